/*
 * Shared helpers for the period reports. A report turns its two typed dates into a
 * PeriodoRelatorio with LePeriodo, then opens its statement through AbreConsulta with
 * parametros(), and stops with AvisaSeVazio when no row came back. Its bands then sum columns of
 * the report source with the Soma helpers and find group starts with PrimeiraDoGrupo.
 */
#include "relatorios/periodo/PeriodoRelatorio.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "ReportDataSource.h"
#include "inicio/Rotinas.h"

#include <QLineEdit>

QVariantMap PeriodoRelatorio::parametros() const
{
    // pfim is the day after the last day. With ini 01/03 and fim 31/03, the rows asked for run
    // from 01/03 00:00 up to, but not including, 01/04 00:00.
    return {{QStringLiteral("pini"), ini}, {QStringLiteral("pfim"), fim.addDays(1)}};
}

std::optional<PeriodoRelatorio> LePeriodo(const QLineEdit *edIni, const QLineEdit *edFim)
{
    PeriodoRelatorio periodo;
    // The loop stops at the first box that cannot be read, so an unreadable first date is reported
    // without the second being read. The ternaries pick the field that belongs to the box being
    // read.
    for (const QLineEdit *edit : {edIni, edFim}) {
        const std::optional<QDate> dia = FieldBinding::readDate(edit->text());
        if (!dia || !dia->isValid()) {
            Messages::error(QStringLiteral("'%1' não é uma data válida").arg(edit->text()));
            return std::nullopt;
        }
        (edit == edIni ? periodo.ini : periodo.fim) = *dia;
        (edit == edIni ? periodo.textoIni : periodo.textoFim) = edit->text();
    }
    return periodo;
}

bool AbreConsulta(DataSet &consulta, const QStringList &sql, const QVariantMap &parametros)
{
    // Closing first lets the statement and the parameters be replaced even when the data set is
    // still open from the previous report.
    consulta.close();
    consulta.setSql(sql.join(u'\n'));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        consulta.setParam(it.key(), it.value());
    return consulta.open();
}

bool AvisaSeVazio(const DataSet &consulta, const QString &texto, QWidget *foco)
{
    if (!consulta.isEmpty())
        return false;
    Messages::show({texto, QStringLiteral("Aviso"), Messages::Icon::Warning, Messages::Buttons::Ok});
    if (foco)
        foco->setFocus();
    return true;
}

namespace {
int UltimaLinha(const ReportDataSource &dados, int ultima)
{
    // A negative ultima means the source's last row. On an empty source this gives -1, so the sum
    // loops below do not run and return zero.
    return ultima < 0 ? dados.rowCount() - 1 : ultima;
}
}

Money SomaColuna(const ReportDataSource &dados, const QString &coluna, int primeira, int ultima)
{
    const int c = dados.columnIndex(coluna);
    Money soma;
    for (int linha = primeira; linha <= UltimaLinha(dados, ultima); ++linha)
        soma += Money::fromVariant(dados.value(linha, c));
    return soma;
}

qint64 SomaMilesimos(const ReportDataSource &dados, const QString &coluna, int primeira, int ultima)
{
    const int c = dados.columnIndex(coluna);
    qint64 soma = 0;
    for (int linha = primeira; linha <= UltimaLinha(dados, ultima); ++linha)
        soma += Rotinas::Milesimos(dados.value(linha, c));
    return soma;
}

int PrimeiraDoGrupo(const ReportDataSource &dados, const QString &chave)
{
    const int c = dados.columnIndex(chave);
    int linha = dados.currentRow();
    // Walks back while the previous row has the same key. The result is the current row itself
    // when that row starts a group or is row 0. This relies on the rows of one key being adjacent.
    while (linha > 0 && dados.value(linha - 1, c) == dados.value(linha, c))
        --linha;
    return linha;
}

Money SomaUmaVezPorChave(const ReportDataSource &dados, const QString &chave, const QString &coluna)
{
    const int k = dados.columnIndex(chave);
    const int c = dados.columnIndex(coluna);
    Money soma;
    for (int linha = 0; linha < dados.rowCount(); ++linha)
        if (linha == 0 || dados.value(linha, k) != dados.value(linha - 1, k))
            soma += Money::fromVariant(dados.value(linha, c));
    return soma;
}

qint64 SomaInteiros(const ReportDataSource &dados, const QString &coluna)
{
    const int c = dados.columnIndex(coluna);
    qint64 soma = 0;
    for (int linha = 0; linha < dados.rowCount(); ++linha)
        soma += dados.value(linha, c).toLongLong();
    return soma;
}

QString JuncaoQuitacao(const QString &h)
{
    return QStringLiteral(" inner join vw_quitacao_hospedagem quit on quit.cnthospedagem = %1.cnthospedagem").arg(h);
}
