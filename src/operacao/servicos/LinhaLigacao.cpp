/*
 * Reads one call line of the exchange's file by fixed columns. A layout holds a 1-based position
 * and a length for each field, read from importatxt columns named posicao or tamanho plus the
 * field's name. le cuts out each field and turns the day, month, year, time, duration and price
 * into checked values, rejecting the whole line when any of them fails.
 */
#include "servicos/LinhaLigacao.h"

#include <QRegularExpression>
#include <QTime>

namespace {
// Indexed by Campo: each name completes the importatxt column names built by colunaPosicao and
// colunaTamanho.
const char *const nomesCampos[LayoutLigacao::Total] = {"numero", "cidade", "ramal", "valor", "dia", "mes", "ano",
                                                     "hora", "minuto", "horaduracao", "minutoduracao", "segundoduracao"};

std::optional<int> inteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A time of day from its pieces, as "hh:mm:ss"; nullopt when a piece is not a number or the
// time does not exist.
std::optional<QString> horario(const QString &h, const QString &m, const QString &s)
{
    const auto hora = inteiro(h), minuto = inteiro(m), segundo = inteiro(s);
    if (!hora || !minuto || !segundo || !QTime::isValid(*hora, *minuto, *segundo))
        return std::nullopt;
    return QTime(*hora, *minuto, *segundo).toString(QStringLiteral("HH:mm:ss"));
}
} // namespace

QString LayoutLigacao::corta(const QString &linha, Campo campo) const
{
    // Positions are 1-based: posicao 5 with tamanho 3 takes the characters at indexes 4 to 6,
    // clipped at the line's end. A field that starts past the end or has no length comes out
    // empty, and an empty numeric field then fails to parse.
    const int inicio = posicao[campo] - 1;
    if (inicio < 0 || inicio >= linha.size() || tamanho[campo] <= 0)
        return {};
    return linha.mid(inicio, tamanho[campo]);
}

QString LayoutLigacao::colunaPosicao(Campo campo) { return QStringLiteral("posicao") + QLatin1String(nomesCampos[campo]); }
QString LayoutLigacao::colunaTamanho(Campo campo) { return QStringLiteral("tamanho") + QLatin1String(nomesCampos[campo]); }

std::optional<LinhaLigacao> LinhaLigacao::le(const QString &linha, const LayoutLigacao &layout)
{
    using L = LayoutLigacao;
    LinhaLigacao l;
    l.ramal = layout.corta(linha, L::Ramal);
    l.cidade = layout.corta(linha, L::Cidade);
    l.numero = layout.corta(linha, L::Numero);

    const auto dia = inteiro(layout.corta(linha, L::Dia)), mes = inteiro(layout.corta(linha, L::Mes));
    const QString textoAno = layout.corta(linha, L::Ano).trimmed();
    auto ano = inteiro(textoAno);
    if (!dia || !mes || !ano)
        return std::nullopt;
    // The count is taken after trimming, so " 7" is one character and gets 2000 added, the same as
    // "07".
    if (textoAno.size() <= 2)
        *ano += 2000;  // the exchanges that write two digits write this century's calls
    l.data = QDate(*ano, *mes, *dia);
    if (!l.data.isValid())
        return std::nullopt;

    // The call's start has no seconds field, so its seconds are always zero: hour 9 and minute 5
    // give "09:05:00".
    const auto hora = horario(layout.corta(linha, L::Hora), layout.corta(linha, L::Minuto), QStringLiteral("0"));
    const auto duracao = horario(layout.corta(linha, L::HoraDuracao), layout.corta(linha, L::MinutoDuracao),
                                 layout.corta(linha, L::SegundoDuracao));
    if (!hora || !duracao)
        return std::nullopt;
    l.hora = *hora;
    l.duracao = *duracao;

    // Only the comma separates the centavos: a price written with the point is not read as
    // a hundred times larger or smaller.
    static const QRegularExpression preco(QStringLiteral("^\\d{1,13}(,\\d{1,2})?$"));
    // "12,5" passes and is read as 12.5. "12.50" and "1.234,00" fail, which rejects the whole
    // line.
    const QString textoValor = layout.corta(linha, L::Valor).trimmed();
    if (!preco.match(textoValor).hasMatch())
        return std::nullopt;
    const auto valor = Money::fromDecimalText(QString(textoValor).replace(u',', u'.'));
    if (!valor)
        return std::nullopt;
    l.valor = *valor;
    return l;
}

// A blank or non-numeric extension gives nullopt, so lanca looks up no room for it.
std::optional<int> LinhaLigacao::ramalNumerico() const { return inteiro(ramal); }
