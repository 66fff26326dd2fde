#include "mapas/MarcacaoMapas.h"

#include <algorithm>

namespace MarcacaoMapas {

namespace {

// Calls marca(index, day) for each day of [primeiro, ultimo] inside the row.
template <typename Marca>
void paraCadaDia(const QStringList &celulas, const QDate &inicio, const QDate &primeiro, const QDate &ultimo, Marca marca)
{
    if (!primeiro.isValid() || !ultimo.isValid())
        return;
    const qint64 de = std::max<qint64>(0, inicio.daysTo(primeiro));
    const qint64 ate = std::min<qint64>(celulas.size() - 1, inicio.daysTo(ultimo));
    for (qint64 i = de; i <= ate; ++i)
        marca(int(i), inicio.addDays(i));
}

} // namespace

void MarcaEstada(QStringList &celulas, const QDate &inicio, const QDate &entrada, const QDate &saida)
{
    paraCadaDia(celulas, inicio, entrada, saida, [&](int i, const QDate &) { celulas[i] = QStringLiteral("O"); });
}

void MarcaReserva(QStringList &celulas, const QDate &inicio, const QDate &chegada, const QDate &saida, const QString &tipo,
                  bool outraSaiNaChegada)
{
    if (tipo.isEmpty())
        return;
    const bool pre = tipo == QLatin1String("P");
    paraCadaDia(celulas, inicio, chegada, saida, [&](int i, const QDate &dia) {
        if (dia == chegada)
            celulas[i] = QLatin1String(outraSaiNaChegada ? "F" : "") + (pre ? QStringLiteral("PP") : QStringLiteral("PR"));
        else
            celulas[i] = tipo;
    });
}

QString TextoReserva(const QString &codigo)
{
    if (codigo == QLatin1String("PP") || codigo == QLatin1String("FPP"))
        return QStringLiteral("P");
    if (codigo == QLatin1String("PR") || codigo == QLatin1String("FPR"))
        return QStringLiteral("R");
    return codigo;
}

bool CodigoReservaConhecido(const QString &codigo)
{
    static const QStringList codigos = {"O", "PP", "FPP", "P", "PR", "FPR", "R"};
    return codigos.contains(codigo);
}

// Codes by kind; "the cell" is what the day holds before this period is written:
//   reserved     first day: cell "RPM" -> "RRR"; cell "OPM" -> "RAO"; else "RAM".  last day "RPM".  others "R"
//   occupied     first day: after check-out and cell "RPM" -> "RAO"; else "OAM".   last day: cell "RAM" -> "RPO"; else "OPM".  others "O"
//   unavailable  first day: after check-out "A"; else "APM".                       last day "AAM".  others "A"
// The first-day rule wins when the period is one day long.
void MarcaPeriodoMapa(QStringList &celulas, const QDate &inicio, const QString &tipo, const QDate &primeiro, const QDate &ultimo,
                      bool aposFechamento)
{
    const QChar tipoPeriodo = tipo.isEmpty() ? QChar() : tipo.at(0).toUpper();
    const char kind = tipoPeriodo == u'P' ? 'R' : char(tipoPeriodo.toLatin1());
    if (kind != 'R' && kind != 'O' && kind != 'A')
        return;
    paraCadaDia(celulas, inicio, primeiro, ultimo, [&](int i, const QDate &dia) {
        const QString celula = celulas[i];
        QString codigo;
        if (dia == primeiro) {
            if (kind == 'R')
                codigo = celula == QLatin1String("RPM") ? QStringLiteral("RRR") : celula == QLatin1String("OPM") ? QStringLiteral("RAO") : QStringLiteral("RAM");
            else if (kind == 'O')
                codigo = aposFechamento && celula == QLatin1String("RPM") ? QStringLiteral("RAO") : QStringLiteral("OAM");
            else
                codigo = aposFechamento ? QStringLiteral("A") : QStringLiteral("APM");
        } else if (dia == ultimo) {
            if (kind == 'R')
                codigo = QStringLiteral("RPM");
            else if (kind == 'O')
                codigo = celula == QLatin1String("RAM") ? QStringLiteral("RPO") : QStringLiteral("OPM");
            else
                codigo = QStringLiteral("AAM");
        } else {
            codigo = QString(QChar::fromLatin1(kind));
        }
        celulas[i] = codigo;
    });
}

} // namespace MarcacaoMapas
