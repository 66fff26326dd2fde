#include "cozinha/ImpressaoCozinha.h"

#include "Clock.h"
#include "ImpressoraTexto.h"
#include "Messages.h"
#include "Sql.h"
#include "impressao/ComandosEscP.h"
#include "impressao/RotinasTexto.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <algorithm>
#include <optional>

namespace Rotinas {
namespace {

using namespace ComandosEscP;

enum class Conta { Mesa, Pedido, SelfService };

// Reset: character table 3, condensed off, left, double width, bold and underline off.
const QByteArray reinicio = esc + "t3" + condensadoDesliga + alinhaEsquerda + larguraDuplaDesliga + negritoDesliga + esc + "-0";
const QByteArray fimDeLinha = "\n" + alinhaEsquerda;

QByteArray regua() { return tracosCondensados(colunasCondensadas); }

// "2", "1,5": the number's shortest text with the comma.
QString quantidadeCurta(qint64 milesimos)
{
    QString texto = QString::number(double(milesimos) / 1000.0, 'f', 3);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(u'.'))
        texto.chop(1);
    return texto.replace(u'.', u',');
}

// "0,350": three decimals, the weighed plates of the self-service.
QString quantidadeTresCasas(qint64 milesimos) { return QString::number(double(milesimos) / 1000.0, 'f', 3).replace(u'.', u','); }

struct Selecao {
    QString sql;
    QString cabecalho;
    bool tresCasas = false;
};

// The unprinted lines of the account whose item has a production printer, by printer, then line.
std::optional<Selecao> selecao(Conta conta, int id)
{
    const QString base = QStringLiteral(
        "select cons.IdConsumoRefeicao, cons.Descricao, cons.obs, cons.Quantidade, cons.IdEstoque, cons.IdPrato, print.idprinter, "
        "print.caminho from consumorefeicao cons "
        "left join prato prat on prat.idprato = cons.IdPrato "
        "left join estoque esto on esto.idestoque = cons.IdEstoque "
        "join printers print on print.idprinter = coalesce(prat.idprinter, esto.idprinter) "
        "where %1 and (cons.Impresso <> 'S' or cons.Impresso is null) "
        "order by print.idprinter, cons.IdConsumoRefeicao");
    switch (conta) {
    case Conta::Mesa: {
        SqlQuery mesa(dmzDados->database(), QStringLiteral("select nome from mesa where idmesa = :pidmesa"));
        mesa.bind(QStringLiteral("pidmesa"), id);
        if (!mesa.exec() || !mesa.next())
            return std::nullopt;
        return Selecao{base.arg(QStringLiteral(
                           "cons.IdRegMesa = (select UltimoMovimento from vw_pesquisa_mesa where idmesa = :pid)")),
                       QStringLiteral("MESA : ") + mesa.value(0).toString()};
    }
    case Conta::Pedido:
        return Selecao{base.arg(QStringLiteral("cons.IdRefeicao = :pid")), QStringLiteral("PEDIDO : %1").arg(id)};
    case Conta::SelfService:
        return Selecao{base.arg(QStringLiteral("cons.IdSelfService = :pid")), QStringLiteral("SELF-SERVICE : %1").arg(id), true};
    }
    return std::nullopt;
}

QString textoItens(const QList<ItemCozinha> &itens)
{
    QStringList linhas;
    for (const ItemCozinha &item : itens)
        linhas << QStringLiteral("%1 - %2").arg(item.quantidade, item.descricao);
    return linhas.join(u'\r');
}

ResultadoCozinha imprime(Conta conta, int id)
{
    ResultadoCozinha resultado;
    const std::optional<Selecao> s = selecao(conta, id);
    if (!s)
        return resultado;
    SqlQuery q(dmzDados->database(), s->sql);
    q.bind(QStringLiteral("pid"), id);
    if (!q.exec()) {
        resultado.erroBanco = q.error().message;
        return resultado;
    }
    // One ticket per printer; on it one line per item and note, its quantities summed.
    struct Acumulado {
        ItemCozinha item;
        qint64 milesimos = 0;
        QString chave;
    };
    QList<std::pair<TicketCozinha, QList<Acumulado>>> tickets;
    int impressoraAtual = -1;
    while (q.next()) {
        const int idPrinter = q.value(6).toInt();
        if (tickets.isEmpty() || idPrinter != impressoraAtual) {
            impressoraAtual = idPrinter;
            tickets.append({TicketCozinha{q.value(7).toString(), {}}, {}});
        }
        auto &itens = tickets.last().second;
        const QString chave = QStringLiteral("%1|%2|%3").arg(q.value(4).toString(), q.value(5).toString(), q.value(2).toString());
        auto it = std::find_if(itens.begin(), itens.end(), [&](const Acumulado &a) { return a.chave == chave; });
        if (it == itens.end()) {
            itens.append(Acumulado{ItemCozinha{q.value(1).toString(), q.value(2).toString(), {}, {}}, 0, chave});
            it = itens.end() - 1;
        }
        it->milesimos += Milesimos(q.value(3));
        it->item.linhas.append(q.value(0).toInt());
    }
    const ImpressoraTexto impressoras(dmzDados->ArqIni.get(), true);
    const QDateTime agora = Clock::now();
    for (auto &[ticket, acumulados] : tickets) {
        for (const Acumulado &a : acumulados) {
            ItemCozinha item = a.item;
            item.quantidade = s->tresCasas ? quantidadeTresCasas(a.milesimos) : quantidadeCurta(a.milesimos);
            ticket.itens.append(item);
        }
        QString erro;
        // Only names the workstation's settings map reach a device: a path typed in the registry does not.
        if (!impressoras.envia(ticket.impressora, TextoTicketCozinha(s->cabecalho, agora, ticket.itens), &erro)) {
            resultado.falhas << QStringLiteral("%1: %2\r%3").arg(ticket.impressora, erro, textoItens(ticket.itens));
            continue;
        }
        QList<int> linhas;
        for (const ItemCozinha &item : ticket.itens)
            linhas += item.linhas;
        DatabaseError falha;
        if (!MarcaItensImpressos(linhas, &falha)) {
            resultado.erroBanco = falha.message;
            continue;
        }
        ++resultado.impressos;
    }
    return resultado;
}

} // namespace

QByteArray TextoTicketCozinha(const QString &cabecalho, const QDateTime &momento, const QList<ItemCozinha> &itens)
{
    // The header's fixed part ("MESA : ") has no accents; the name or number after it is converted.
    const qsizetype separador = cabecalho.indexOf(QStringLiteral(" : "));
    const QString fixo = separador < 0 ? QString() : cabecalho.left(separador + 3);
    QByteArray t = reinicio;
    t += alinhaCentro + larguraDuplaLiga + b(fixo) + convertido(cabecalho.mid(fixo.size())) + larguraDuplaDesliga + fimDeLinha;
    t += alinhaCentro + condensadoLiga
         + convertido(QStringLiteral("Impressao : ") + momento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" as ")
                      + momento.toString(QStringLiteral("hh:mm:ss")))
         + condensadoDesliga + fimDeLinha;
    t += regua();
    for (const ItemCozinha &item : itens) {
        t += larguraDuplaLiga + convertido(QStringLiteral("Produto   : ") + item.quantidade + QStringLiteral(" - ") + item.descricao)
             + larguraDuplaDesliga + fimDeLinha;
        if (!item.obs.isEmpty())
            t += condensadoLiga + convertido(QStringLiteral("OBS       : ") + item.obs) + condensadoDesliga + fimDeLinha;
        t += regua();
    }
    t += repete("\r\n", 8);
    return t;
}

bool MarcaItensImpressos(const QList<int> &linhas, DatabaseError *erro)
{
    if (linhas.isEmpty())
        return true;
    QStringList marcas;
    for (int i = 0; i < linhas.size(); ++i)
        marcas << QStringLiteral(":p%1").arg(i);
    SqlQuery q(dmzDados->database(), QStringLiteral("update consumorefeicao set Impresso = 'S' where IdConsumoRefeicao in (%1)")
                                          .arg(marcas.join(u',')));
    for (int i = 0; i < linhas.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), linhas.at(i));
    if (q.exec())
        return true;
    if (erro)
        *erro = q.error();
    return false;
}

ResultadoCozinha ImprimeItensMesa(int idMesa) { return imprime(Conta::Mesa, idMesa); }
ResultadoCozinha ImprimeItensPedido(int idPedido) { return imprime(Conta::Pedido, idPedido); }
ResultadoCozinha ImprimeItensSelfService(int idSelfService) { return imprime(Conta::SelfService, idSelfService); }

void AvisaFalhasCozinha(const ResultadoCozinha &resultado)
{
    if (!resultado.erroBanco.isEmpty())
        Messages::error(QStringLiteral("Erro ao imprimir os itens:\r") + resultado.erroBanco);
    if (!resultado.falhas.isEmpty())
        Messages::warning(QStringLiteral("Itens não impressos (ficam para a próxima impressão):\r\r") + resultado.falhas.join(QStringLiteral("\r\r")));
}

} // namespace Rotinas
