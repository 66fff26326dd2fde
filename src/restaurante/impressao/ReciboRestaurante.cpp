/*
 * Produces the receipt of a restaurant account. `Le` gathers into a `Recibo` the settings' header,
 * footer, printer and server time, the consumption lines, the payments and advances, and for an
 * order its provider and client; the totals come from the caller. `Gera` sends the ESC/P bytes of
 * `Texto` to the configured text printer when one is named, and otherwise previews the report form
 * of a table or an order. `Texto` writes the reset, header, title, time, order data, consumption
 * table, payment blocks, totals, footer and paper feed, in that order.
 */
#include "impressao/ReciboRestaurante.h"

#include "ImpressoraTexto.h"
#include "impressao/ComandosEscP.h"
#include "impressao/RotinasTexto.h"
#include "impressao/TFmReciboMesaQ.h"
#include "impressao/TFmReciboPedidoQ.h"
#include "inicio/ModuloDados.h"

namespace ReciboRestaurante {

using namespace ComandosEscP;
using CalculoConta::FormataReais;
using CalculoConta::TipoConta;

namespace {

QSqlDatabase conexao() { return ModuloDados::atual()->database(); }

// Only the letters a to z change, as the printer's texts always did.
QString maiusculasAZ(QString texto)
{
    for (QChar &c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return texto;
}

const QByteArray lf("\n");
const QByteArray inicio = esc + "t3" + condensadoDesliga + alinhaEsquerda + larguraDuplaDesliga + negritoDesliga + esc + "-0";
// Number of spaces placed before every total's caption, including the situation line.
constexpr int margemTotais = 19;

// Only switches condensed mode on; the piece is left condensed until a later command turns it off.
QByteArray c(const QByteArray &pedaco) { return condensadoLiga + pedaco; }
QByteArray conv(const QString &texto) { return convertido(texto); }

QByteArray centrada(const QString &texto) { return alinhaCentro + condensadoLiga + conv(texto) + condensadoDesliga + lf + alinhaEsquerda; }

// The dashes are condensed too, for example 29 dashes, " CONSUMO " and 29 dashes. The consumption,
// payment and advance rules all come to 67 characters.
QByteArray regua(int antes, const char *titulo, int depois)
{
    return tracosCondensados(antes) + condensadoLiga + titulo + condensadoDesliga + tracosCondensados(depois);
}

QByteArray bloco(const QList<Movimento> &lista, int antes, const char *titulo, int depois)
{
    // An empty list prints nothing at all, not even its rule or column header.
    if (lista.isEmpty())
        return {};
    QByteArray t = lf + regua(antes, titulo, depois);
    t += alinhaEsquerda + c(conv(QStringLiteral("DATA / HORA")).leftJustified(28)) + c(conv(QStringLiteral("FORMA PAGAMENTO")).leftJustified(29)) +
         c(QByteArray("VALOR").leftJustified(10));
    for (const Movimento &m : lista)
        t += alinhaEsquerda + c(Rotinas::CompletaTexto(conv(m.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))), 28)) +
             c(Rotinas::CompletaTexto(conv(maiusculasAZ(m.forma)), 26)) + c("   R$ " + Rotinas::CortaTexto(b(ZerosValor(m.valor)), 7));
    return t + tracosCondensados(colunasCondensadas);
}

QByteArray linhaTotal(const char *rotulo, Money valor)
{
    // Each total is the 19-space margin, the fixed-width caption, then the amount in reais.
    return alinhaEsquerda + Rotinas::Espacos(margemTotais) + rotulo + b(FormataReais(valor)) + lf;
}

QByteArray linhaPedido(const char *rotulo, const QString &valor, bool comValor)
{
    QByteArray t = alinhaEsquerda + condensadoLiga + conv(QString::fromUtf8(rotulo));
    // The caption always prints. Only when `comValor` holds is the value added, in bold and cut to
    // 55 characters, so an order without a client shows empty client captions.
    if (comValor)
        t += negritoLiga + conv(valor.left(55)) + negritoDesliga;
    return t + condensadoDesliga + lf;
}

QString zeros(qint64 centesimos, int inteiros)
{
    const qint64 a = std::llabs(centesimos);
    // Sign, zero-padded integer part and two decimals; for example -1234 cents with 4 integer
    // digits gives "-0012,34".
    return QStringLiteral("%1%2,%3")
        .arg(centesimos < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100, inteiros, 10, QChar(u'0'))
        .arg(a % 100, 2, 10, QChar(u'0'));
}

} // namespace

// For example 1050 cents gives "0010,50".
QString ZerosValor(Money valor) { return zeros(valor.cents(), 4); }

QString ZerosQuantidade(qint64 milesimos)
{
    // Halves go away from zero, to the hundredth.
    const qint64 centesimos = milesimos >= 0 ? (milesimos + 5) / 10 : -((-milesimos + 5) / 10);
    return zeros(centesimos, 3);
}

QByteArray Texto(const Recibo &r)
{
    QByteArray t = inicio;
    for (const QString &linha : r.topo)
        if (!linha.isEmpty())
            t += centrada(linha);

    QString titulo;
    switch (r.conta.tipo) {
    // The table's name is uppercased only for the letters a to z, like the rest of the receipt.
    case TipoConta::Mesa: titulo = QStringLiteral("MESA : ") + maiusculasAZ(r.conta.mesa); break;
    case TipoConta::Pedido: titulo = QStringLiteral("PEDIDO : %1").arg(r.conta.idConta); break;
    case TipoConta::SelfService: titulo = QStringLiteral("SELF-SERVICE : %1").arg(r.conta.idConta); break;
    }
    t += alinhaCentro + larguraDuplaLiga + conv(titulo) + larguraDuplaDesliga + lf + alinhaEsquerda;
    t += centrada(QStringLiteral("IMPRESSAO : ") + r.impressao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" as ") +
                  r.impressao.toString(QStringLiteral("hh:mm:ss")));
    t += lf;

    if (r.conta.tipo == TipoConta::Pedido) {
        t += linhaPedido("PRESTADOR : ", r.prestador, true);
        const bool temCliente = r.cliente.has_value();
        // Without a client the fields are empty and `temCliente` keeps them from printing.
        const Cliente cli = r.cliente.value_or(Cliente());
        t += linhaPedido("CLIENTE   : ", cli.nome, temCliente);
        t += linhaPedido("ENDERECO  : ", cli.endereco, temCliente);
        t += linhaPedido("TELEFONE 1: ", cli.telefone1, temCliente);
        t += linhaPedido("TELEFONE 2: ", cli.telefone2, temCliente);
    }

    t += regua(29, " CONSUMO ", 29);
    // Without items only the rule and the closing dashes print.
    if (!r.itens.isEmpty()) {
        t += alinhaEsquerda + c(QByteArray("PRODUTO").leftJustified(35)) + c(QByteArray("V.UNITARIO").leftJustified(13)) +
             c(QByteArray("QUANT.").leftJustified(9)) + c(QByteArray("V.TOTAL").leftJustified(10));
        for (const Item &i : r.itens)
            t += alinhaEsquerda + c(Rotinas::CompletaTexto(conv(maiusculasAZ(i.descricao)), 34)) +
                 c(" R$ " + Rotinas::CortaTexto(b(ZerosValor(i.unitario)), 7)) +
                 c(Rotinas::Espacos(3) + Rotinas::CortaTexto(b(ZerosQuantidade(i.quantidadeMilesimos)), 6)) +
                 c("   R$ " + Rotinas::CortaTexto(b(ZerosValor(i.total)), 7));
    }
    t += tracosCondensados(colunasCondensadas);
    t += bloco(r.pagamentos, 27, " PAGAMENTOS ", 28);
    t += bloco(r.adiantamentos, 26, " ADIANTAMENTOS ", 26);

    const CalculoConta::Totais &tot = r.totais;
    t += linhaTotal("CONSUMO          : ", tot.consumo);
    if (r.conta.tipo == TipoConta::Pedido)
        t += linhaTotal("TX.ENTREGA   (R$): ", tot.txEntrega);
    else
        t += linhaTotal("TX.GARCON    (R$): ", tot.txGarcon);
    t += linhaTotal("DESCONTO     (R$): ", tot.desconto);
    t += linhaTotal("PAGAMENTOS   (R$): ", tot.pagamentos);
    t += linhaTotal("ADIANTAMENTOS(R$): ", tot.adiantamentos);
    // The situation line is set apart by a blank line and printed in bold.
    t += lf + alinhaEsquerda + Rotinas::Espacos(margemTotais) + negritoLiga + b(CalculoConta::TextoTotal(tot.saldo)) + negritoDesliga + lf + lf;

    for (const QString &linha : r.rodape)
        if (!linha.isEmpty())
            t += centrada(linha);
    return t + repete(lf, 8);
}

std::optional<Recibo> Le(const OperacoesConta::Conta &conta, const CalculoConta::Totais &totais, DatabaseError *erro)
{
    // Copies the failed query's error only when `erro` is given, then ends the read.
    auto falha = [&](const SqlQuery &q) -> std::optional<Recibo> {
        if (erro)
            *erro = q.error();
        return std::nullopt;
    };
    Recibo r;
    r.conta = conta;
    r.totais = totais;
    SqlQuery config(conexao(), QStringLiteral("select topo1, topo2, topo3, rodape1, rodape2, rodape3, impressoraRestaurante, now()\n"
                                              "from config limit 1"));
    if (!config.exec())
        return falha(config);
    // If config has no row, the header, footer, printer and time stay empty, and `Gera` then takes
    // the report path.
    if (config.next()) {
        for (int i = 0; i < 3; ++i) {
            r.topo[i] = config.value(i).toString();
            r.rodape[i] = config.value(3 + i).toString();
        }
        // Trimming makes a name of only spaces count as no printer.
        r.impressora = config.value(6).toString().trimmed();
        r.impressao = config.value(7).toDateTime();
    }

    // Any account type other than table or order reads the self-service column.
    const char *coluna = conta.tipo == TipoConta::Mesa ? "IdRegMesa" : conta.tipo == TipoConta::Pedido ? "IdRefeicao" : "IdSelfService";
    SqlQuery itens(conexao(), QStringLiteral("select Descricao, VUnitario, Quantidade, VTotal from consumorefeicao\n"
                                             "where %1 = :pid order by IdConsumoRefeicao")
                                  .arg(QLatin1String(coluna)));
    itens.bind(QStringLiteral("pid"), conta.idConta);
    if (!itens.exec())
        return falha(itens);
    while (itens.next()) {
        Item i;
        i.descricao = itens.value(0).toString();
        i.unitario = Money::fromVariant(itens.value(1));
        // DECIMAL(15,3): the text read as thousandths.
        const QString q = itens.value(2).toString();
        const qsizetype ponto = q.indexOf(u'.');
        // The decimal text becomes thousandths without going through a double: "1.5" gives
        // "1"+"500" = 1500, "2" gives 2000, "-0.5" gives "-0500" = -500, and "1.2345" is truncated
        // to 1234.
        i.quantidadeMilesimos = ponto < 0 ? q.toLongLong() * 1000 : (q.left(ponto) + q.mid(ponto + 1).leftJustified(3, u'0').left(3)).toLongLong();
        i.total = Money::fromVariant(itens.value(3));
        r.itens << i;
    }

    DatabaseError e;
    const auto m = OperacoesConta::LeMovimentos(conta, &e);
    // A failure reading the payments passes on that call's error.
    if (!m) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    for (const OperacoesConta::Lancamento &l : m->pagamentos)
        r.pagamentos << Movimento{l.dataHora, l.forma, l.valor};
    for (const OperacoesConta::Lancamento &l : m->adiantamentos)
        r.adiantamentos << Movimento{l.dataHora, l.forma, l.valor};

    if (conta.tipo == TipoConta::Pedido) {
        SqlQuery pedido(conexao(), QStringLiteral("select pre.Nome, cli.IdClienteRapido, cli.Nome, cli.Endereco, cli.Telefone1, cli.Telefone2\n"
                                                  "from refeicao ref\n"
                                                  "left join prestadores pre on pre.idprestador = ref.idprestador\n"
                                                  "left join clientepedidos cli on cli.IdClienteRapido = ref.idcliente\n"
                                                  "where ref.IdRefeicao = :pid"));
        pedido.bind(QStringLiteral("pid"), conta.idConta);
        if (!pedido.exec())
            return falha(pedido);
        if (pedido.next()) {
            r.prestador = pedido.value(0).toString();
            // The client is set only when the left join found a quick-client row; otherwise
            // `cliente` stays empty.
            if (!pedido.value(1).isNull())
                r.cliente = Cliente{pedido.value(2).toString(), pedido.value(3).toString(), pedido.value(4).toString(),
                                    pedido.value(5).toString()};
        }
    }
    return r;
}

bool Gera(const Recibo &r, QWidget *pai)
{
    // A named printer takes the text receipt, and the result of printing is returned.
    if (!r.impressora.isEmpty()) {
        const ImpressoraTexto impressora(ModuloDados::atual()->ArqIni.get());
        return impressora.imprime(r.impressora, Texto(r), QStringLiteral("O recibo pode ser impresso novamente."));
    }
    // With no printer, the table and order forms are previewed. A self-service account shows
    // nothing and still returns true.
    if (r.conta.tipo == TipoConta::Mesa) {
        TFmReciboMesaQ relatorio(r);
        relatorio.QuickRep1.preview(pai);
    } else if (r.conta.tipo == TipoConta::Pedido) {
        TFmReciboPedidoQ relatorio(r);
        relatorio.QuickRep1.preview(pai);
    }
    return true;
}

// The three entry points share `Gera`, which chooses by the receipt's account type.
bool GeraReciboMesa(const Recibo &r, QWidget *pai) { return Gera(r, pai); }
bool GeraReciboPedido(const Recibo &r, QWidget *pai) { return Gera(r, pai); }
bool GeraReciboSelfService(const Recibo &r, QWidget *pai) { return Gera(r, pai); }

} // namespace ReciboRestaurante
