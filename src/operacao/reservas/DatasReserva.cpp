/*
 * Builds masked date edits for the reservation dialogs and reads, writes and checks their dates.
 * `le` and `escreve` share one format, so a date written by `escreve` reads back unchanged.
 */
#include "reservas/DatasReserva.h"

#include "Messages.h"

#include <QLineEdit>

#include <algorithm>

namespace DatasReserva {

namespace {
const QString formato = QStringLiteral("dd/MM/yyyy");
}

QLineEdit *novaData(QWidget *pai, const QString &nome)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    // Each 9 takes one digit and `_` marks a blank position, so the slashes are always in the
    // text.
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    edit->setMaximumWidth(110);
    return edit;
}

// A partly typed or impossible date, such as 31/02/2025, reads as an invalid QDate.
QDate le(const QLineEdit *edit) { return QDate::fromString(edit->text(), formato); }

// An invalid date clears the edit instead of writing placeholder text.
void escreve(QLineEdit *edit, const QDate &data) { edit->setText(data.isValid() ? data.toString(formato) : QString()); }

bool vazia(const QLineEdit *edit)
{
    const QString texto = edit->text();
    // A partly typed date has digits, so it is not empty, yet `le` still reads it as invalid.
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
}

bool verificaPeriodo(const QLineEdit *entrada, const QLineEdit *saida, const QDate &hoje, QDate &chegada, QDate &partida)
{
    chegada = le(entrada);
    partida = le(saida);
    // Only the first failed rule is shown. An equal arrival and departure passes, because only
    // `chegada > partida` is refused.
    const char *recusa = nullptr;
    if (!chegada.isValid())
        recusa = "Data Inicial inválida";
    else if (chegada < hoje)
        recusa = "A data inicial para reserva não pode ser menor que hoje";
    else if (!partida.isValid())
        recusa = "Data final inválida";
    else if (partida < hoje)
        recusa = "A data final para reserva não pode ser menor que hoje";
    else if (chegada > partida)
        recusa = "A data final não pode ser menor a data inicial";
    if (recusa)
        Messages::information(QString::fromUtf8(recusa));
    return !recusa;
}

} // namespace DatasReserva
