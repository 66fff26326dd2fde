/*
 * Lays out the rooms list in landscape with eight columns from the rooms query. Through coreLinha,
 * it colours each detail row's state text according to that row's raw situacao code.
 */
#include "relatorios/parametros/TfmRelQuartq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelQuartq::TfmRelQuartq()
    : LayoutLista(QStringLiteral("Relatório"),
                  {
                      {QStringLiteral("Nome/Nº"), QStringLiteral("nome"), 22},
                      {QStringLiteral("Ramal"), QStringLiteral("ramal"), 14, Qt::AlignRight},
                      {QStringLiteral("Cliente"), QStringLiteral("cliente"), 58},
                      {QStringLiteral("Tipo"), QStringLiteral("descricao"), 34},
                      {QStringLiteral("Situação atual"), QStringLiteral("textosituacao"), 28},
                      {QStringLiteral("Início"), QStringLiteral("dataini"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("Previsão saída"), QStringLiteral("datafim"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("OBS."), QStringLiteral("obs"), 41},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape})
{
    // The colour is chosen from the one-letter situacao code, while textosituacao only carries the
    // printed word.
    EstiloRelatorio::coreLinha(QuickRep1.band(BandKind::Detail), QStringLiteral("textosituacao"), [](const ReportDataSource &d) {
        const QString situacao = d.current(QStringLiteral("situacao")).toString();
        if (situacao == QLatin1String("A"))
            return QColor(128, 0, 0);  // maroon
        if (situacao == QLatin1String("D"))
            return EstiloRelatorio::verde();
        if (situacao == QLatin1String("O"))
            return EstiloRelatorio::vermelho();
        // Every other code prints blue: "R", and also an empty or unknown code.
        return EstiloRelatorio::azul();
    });
}
