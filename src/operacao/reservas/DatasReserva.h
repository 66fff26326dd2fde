#pragma once

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

// The dd/mm/yyyy date edits of the reservation dialogs and the checks they share.
namespace DatasReserva {

QLineEdit *novaData(QWidget *pai, const QString &nome);
// The edit's date; invalid when it holds none.
QDate le(const QLineEdit *edit);
void escreve(QLineEdit *edit, const QDate &data);
// Nothing typed: only the mask's separators.
bool vazia(const QLineEdit *edit);

// The new period of a moved reservation: both dates valid, not before today, the departure
// not before the arrival; otherwise the box and false.
bool verificaPeriodo(const QLineEdit *entrada, const QLineEdit *saida, const QDate &hoje, QDate &chegada, QDate &partida);

} // namespace DatasReserva
