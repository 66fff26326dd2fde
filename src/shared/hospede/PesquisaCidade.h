#pragma once

#include <QString>

class QWidget;

// The city lookup that every form with a city uses: the lookup dialog over "cidade" titled
// with the caller's title; true with the chosen city's key.
bool PesquisaCidade(QWidget *parent, const QString &titulo, int &idCidade);
