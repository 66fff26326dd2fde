#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// The report dialogs' lookups: the chosen row's nome goes into the box and its key into id.
bool EscolhePorChave(QWidget *pai, const QString &titulo, const QString &colunas, const QString &tabela, const QString &campos,
                     const QString &chave, QLineEdit *nome, int &id);
// A read-only name box with its "..." button side by side.
QWidget *LinhaDeEscolha(QWidget *pai, QLineEdit *nome, QPushButton *botao);
