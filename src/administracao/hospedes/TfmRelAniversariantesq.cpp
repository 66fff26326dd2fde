/*
 * Layout of the birthday list. It has a 130 mm name column and a 40 mm birth date column printed
 * as dd/MM/yyyy, in cream and white stripes, with a period line that serves as the month label.
 * The report is not printed when there are no rows.
 */
#include "hospedes/TfmRelAniversariantesq.h"

#include "impressao/ListrasRelatorio.h"

TfmRelAniversariantesq::TfmRelAniversariantesq()
    : LayoutLista(QStringLiteral("Aniversariantes"),
                  {
                      {QStringLiteral("Hóspede"), QStringLiteral("nome"), 130},
                      {QStringLiteral("Data de nascimento"), QStringLiteral("nascimento"), 40, Qt::AlignLeft,
                       ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                  },
                  OpcoesLayout{.listras = ListrasRelatorio::cremeEBranco(), .periodo = true})
{
    // qrMes is simply another name for the period label that the layout creates when periodo is
    // set.
    qrMes = qrPeriodo;
    QuickRep1.setPrintIfEmpty(false);
}
