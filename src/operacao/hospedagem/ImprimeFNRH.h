#pragma once

#include <QString>

class QWidget;
class TfmRelFNRH;

// Fills the registration form of the guest for the room whose stay is being opened, at the
// moment of entry.
void PreencheFNRH(TfmRelFNRH &ficha, int idHospede, const QString &nomeQuarto);
// Fills the form and shows it in the print preview (print and PDF from there).
void ImprimeFNRH(QWidget *pai, int idHospede, const QString &nomeQuarto);
