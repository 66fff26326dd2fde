#include "quartos/DiariaTabela.h"

#include "inicio/Rotinas.h"
#include "Messages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

namespace Rotinas {
namespace {
// What a lookup that found nothing names: the class, and the holiday's name on a holiday.
QString leTexto(const QString &sql, const QString &parametro, const QVariant &valor)
{
    SqlQuery q(dmzDados->database(), sql);
    q.bind(parametro, valor);
    return q.exec() && q.next() ? q.value(0).toString().trimmed() : QString();
}

// What a price that does not exist names: the class, and the day or the holiday it has no price for.
QString textoPrecoInexistente(int idPrecoSimples, const QDate &dia, bool feriado)
{
    const QString classe = leTexto(QStringLiteral("select descricao from precosimples where idprecosimples = :preco"),
                                   QStringLiteral("preco"), idPrecoSimples);
    const QString nomeClasse = classe.isEmpty() ? QString::number(idPrecoSimples) : classe;
    QString quando;
    if (feriado) {
        const QString nome = leTexto(QStringLiteral("select descricao from feriado where dia = :pdia"), QStringLiteral("pdia"), dia);
        quando = QStringLiteral("o feriado ") + (nome.isEmpty() ? QString() : nome + QStringLiteral(", "))
                 + dia.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        quando = NomeDiaSemana(dia).toLower() + QStringLiteral(", ") + dia.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return QStringLiteral("A classe ") + nomeClasse + QStringLiteral(" não tem preço para ") + quando + QStringLiteral(".");
}
} // namespace

QString CodigoDiaSemana(const QDate &dia, bool feriado)
{
    return feriado ? QStringLiteral("8") : QString::number(dia.dayOfWeek() % 7 + 1);
}

QString NomeDiaSemana(const QDate &dia)
{
    static const char *const nomes[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                                        "Sexta-feira",   "Sábado",      "Domingo"};
    return dia.isValid() ? QString::fromUtf8(nomes[dia.dayOfWeek() - 1]) : QString();
}

std::optional<Money> DiariaTabela(int idPrecoSimples, const QDate &dia, QString *semPreco)
{
    const std::optional<bool> ehFeriado = VerificaFeriado(dia);
    if (!ehFeriado)
        return std::nullopt;
    const bool feriado = *ehFeriado;
    const QSqlDatabase db = dmzDados->database();
    QVariant preco;
    if (dmzDados->PrecoDiversificado) {
        dmzDados->DiaSemana = CodigoDiaSemana(dia, feriado);
        SqlQuery q(db, QStringLiteral("Select diasemana, valor from precoclassif\n"
                                      "where ((idprecosimples = :preco) and (diasemana = :pdia))"));
        q.bind(QStringLiteral("preco"), QString::number(idPrecoSimples)).bind(QStringLiteral("pdia"), dmzDados->DiaSemana);
        if (!q.execOrReport())
            return std::nullopt;
        if (q.next())
            preco = q.value(1);
    } else {
        SqlQuery q(db, QStringLiteral("select preconormal, precotemporada from precosimples where idprecosimples = :preco"));
        q.bind(QStringLiteral("preco"), idPrecoSimples);
        if (!q.execOrReport())
            return std::nullopt;
        if (q.next())
            preco = q.value(feriado ? 1 : 0);
    }
    // No row, or a row whose price was never typed: it stops the operation as a price that could
    // not be read does, in its own words.
    if (preco.isNull()) {
        const QString falta = textoPrecoInexistente(idPrecoSimples, dia, feriado);
        if (semPreco)
            *semPreco = falta;
        else
            Messages::warning(falta + QStringLiteral("\rCadastre o preço na classificação de preços. Nada foi gravado."));
        return std::nullopt;
    }
    return Money::fromVariant(preco);
}

} // namespace Rotinas
