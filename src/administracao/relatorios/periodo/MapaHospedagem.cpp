/*
 * Builds the rooms-by-day occupancy map. MontaMapa runs three queries: rooms, reservations
 * overlapping the span, and holidays in the span. It groups the reservations by room. For each
 * room and each of the layout's days, it marks Sundays and holidays and asks FormasDoDia for the
 * shapes to draw. FormasDoDia adds green reservation shapes first, then the room's current state
 * through formasDoEstado, which draws only states A, O and R when both dates are set. The rows go
 * to TfmRelMapaHospedagemq, which is previewed after the normal cursor is back.
 */
#include "relatorios/periodo/MapaHospedagem.h"

#include "inicio/TdmzDados.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "Sql.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace {
using Tipo = FormaMapa::Tipo;

// s is the map's first day and d the day being drawn. Shapes are appended to formas, and several
// cases can add to the same day.
void formasDoEstado(QVector<FormaMapa> &formas, const QDate &s, const QDate &d, const EstadoQuarto &quarto)
{
    QColor cor;
    if (quarto.situacao == QLatin1String("A"))
        cor = EstiloRelatorio::vermelho();
    else if (quarto.situacao == QLatin1String("O"))
        cor = EstiloRelatorio::azul();
    else if (quarto.situacao == QLatin1String("R"))
        cor = EstiloRelatorio::verde();
    // A code other than A, O or R has no colour, and a missing date also means nothing is drawn.
    if (!cor.isValid() || !quarto.dataIni.isValid() || !quarto.dataFim.isValid())
        return;
    const QDateTime &tIni = quarto.dataIni;
    const QDateTime &tFim = quarto.dataFim;
    const QDate dIni = tIni.date();
    const QDate dFim = tFim.date();
    const QDateTime inicioDoDia(d, QTime(0, 0));
    // A: the days of the period after its first one; the last one by the hour it ends.
    if (s <= dFim && d <= dFim && d > dIni) {
        if (d != dFim)
            formas.append({Tipo::Cheia, cor});
        else if (tFim.time() <= QTime(12, 0))
            formas.append({Tipo::MetadeInferiorEsquerda, cor});
    }
    // B: a period that ended before the map shows on its first day.
    if (d >= dFim && d == s)
        formas.append({tFim.time() == QTime(0, 0) ? Tipo::MetadeInferiorEsquerda : Tipo::Cheia, cor});
    // C: begun in the morning of the day.
    if (tIni >= inicioDoDia && tIni <= QDateTime(d, QTime(12, 0))) {
        // Example: a start on the 10th at 09:00 with an end on the 12th fills the 10th. An end
        // before the start gives only the lower-left half.
        if (tFim >= tIni) {
            if (tFim > inicioDoDia)
                formas.append({Tipo::Cheia, cor});
        } else {
            formas.append({Tipo::MetadeInferiorEsquerda, cor});
        }
    }
    // D: begun in the afternoon or evening of the day.
    if (tIni >= QDateTime(d, QTime(12, 0, 1)) && tIni <= QDateTime(d, QTime(23, 59, 59)))
        formas.append({Tipo::MetadeSuperiorDireita, cor});
}
}

QVector<FormaMapa> FormasDoDia(const QDate &primeiroDia, const QDate &dia, const EstadoQuarto &quarto,
                               const QVector<ReservaMapa> &reservas)
{
    QVector<FormaMapa> formas;
    const QColor verde = EstiloRelatorio::verde();
    for (const ReservaMapa &r : reservas) {
        // The arrival day gets the upper-right half and the departure day the lower-left half.
        // Because of the else-if, a reservation that arrives and leaves on the same day shows only
        // the upper-right half. With no departure date, every day after arrival is full.
        if (dia == r.chegada)
            formas.append({Tipo::MetadeSuperiorDireita, verde});
        else if (dia == r.saida)
            formas.append({Tipo::MetadeInferiorEsquerda, verde});
        else if (dia > r.chegada && (!r.saida.isValid() || dia < r.saida))
            formas.append({Tipo::Cheia, verde});
    }
    // The state shapes come after the reservation shapes in the day's list, and a free room ("D")
    // adds none.
    if (!quarto.situacao.isEmpty() && quarto.situacao != QLatin1String("D"))
        formasDoEstado(formas, primeiroDia, dia, quarto);
    return formas;
}

void MontaMapa(const QDate &primeiroDia, const QString &textoPrimeiroDia, const QString &classe, QWidget *pai)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // depois is the exclusive end of the span, dias days after primeiroDia.
    const QDate depois = primeiroDia.addDays(TfmRelMapaHospedagemq::dias);
    const bool todas = classe == QLatin1String("TODOS");
    const QString daClasse = todas ? QString() : QStringLiteral(" and p.descricao = :pdescricao");

    SqlQuery quartos(dmzDados->database(),
                     QStringLiteral("select q.idquarto, q.nome, q.situacao, q.dataini, q.datafim, p.descricao as classif"
                                    " from quarto q inner join precosimples p on p.idprecosimples = q.idprecosimples"
                                    " where 1 = 1") + daClasse + QStringLiteral(" order by q.nome"));
    // A reservation overlaps the map when its tipo is "R", it arrives before the end, and it
    // leaves on or after the first day or has no departure date.
    SqlQuery reservas(dmzDados->database(),
                      QStringLiteral("select r.idquarto, r.dtchegada, r.dtsaida from reserva r"
                                     " inner join quarto q on q.idquarto = r.idquarto"
                                     " inner join precosimples p on p.idprecosimples = q.idprecosimples"
                                     " where r.tipo = 'R' and r.dtchegada < :pdepois"
                                     " and (r.dtsaida >= :pini or r.dtsaida is null)") + daClasse +
                          QStringLiteral(" order by r.idquarto, r.dtchegada"));
    SqlQuery feriados(dmzDados->database(),
                      QStringLiteral("select dia from feriado where dia >= :pini and dia < :pdepois"));
    for (SqlQuery *q : {&quartos, &reservas, &feriados}) {
        q->bind(QStringLiteral("pini"), primeiroDia).bind(QStringLiteral("pdepois"), depois);
        if (!todas)
            q->bind(QStringLiteral("pdescricao"), classe);
        // The first query that fails ends MontaMapa with no map, and the guard restores the
        // cursor.
        if (!q->execOrReport())
            return;
    }
    QSet<QDate> destacados;
    while (feriados.next())
        destacados.insert(feriados.value(0).toDate());
    // Keyed by idquarto; each room's list keeps the query's arrival order.
    QHash<int, QVector<ReservaMapa>> reservasDoQuarto;
    while (reservas.next())
        reservasDoQuarto[reservas.value(0).toInt()].append({reservas.value(1).toDate(), reservas.value(2).toDate()});

    QVector<LinhaMapa> linhas;
    while (quartos.next()) {
        const EstadoQuarto estado{quartos.value(2).toString(), quartos.value(3).toDateTime(), quartos.value(4).toDateTime()};
        LinhaMapa linha;
        // Example: class "Luxo" and room "101" give the label "LUX - 101".
        linha.rotulo = quartos.value(5).toString().left(3).toUpper() + QStringLiteral(" - ") + quartos.value(1).toString();
        // A room with no reservations gets an empty list, so only its state is drawn.
        const QVector<ReservaMapa> doQuarto = reservasDoQuarto.value(quartos.value(0).toInt());
        for (int i = 0; i < TfmRelMapaHospedagemq::dias; ++i) {
            const QDate dia = primeiroDia.addDays(i);
            // A day is highlighted when it is a Sunday or appears in the holiday table.
            linha.destacado.append(dia.dayOfWeek() == Qt::Sunday || destacados.contains(dia));
            linha.formas.append(FormasDoDia(primeiroDia, dia, estado, doQuarto));
        }
        linhas.append(std::move(linha));
    }

    TfmRelMapaHospedagemq layout(primeiroDia, std::move(linhas));
    // The end date shown is always primeiroDia plus 29 days. The start keeps the caller's own
    // text.
    layout.qrPeriodo->setText(QStringLiteral("Período %1 a %2         CLASSIFICAÇÃO : %3")
                                  .arg(textoPrimeiroDia, primeiroDia.addDays(29).toString(QStringLiteral("dd/MM/yyyy")),
                                       classe));
    // The guard is dismissed and the cursor restored by hand, so the preview opens with the normal
    // cursor and the guard does nothing afterwards.
    cursor.dismiss();
    QApplication::restoreOverrideCursor();
    layout.QuickRep1.preview(pai);
}
