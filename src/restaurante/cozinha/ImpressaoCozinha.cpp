#include "cozinha/ImpressaoCozinha.h"
#include "DataSet.h"

#include "Clock.h"
#include "ImpressoraTexto.h"
#include "UndecidedOperation.h"
#include "Messages.h"
#include "Sql.h"
#include "impressao/ComandosEscP.h"
#include "impressao/RotinasTexto.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QHash>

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
    QString chave;       // the account's column in consumorefeicao
    int conta = 0;       // its key there (a table's latest occupation)
    QString cabecalho;
    QString nome;        // as words name the account: "da mesa 5"
    bool tresCasas = false;
};

// The account whose lines a request prints; a table's is its latest occupation.
std::optional<Selecao> selecao(Conta conta, int id, DatabaseError &erro)
{
    switch (conta) {
    case Conta::Mesa: {
        SqlQuery mesa(dmzDados->database(), QStringLiteral("select m.nome, v.UltimoMovimento from mesa m "
                                                           "left join vw_pesquisa_mesa v on v.idmesa = m.idmesa "
                                                           "where m.idmesa = :pidmesa"));
        mesa.bind(QStringLiteral("pidmesa"), id);
        if (!mesa.exec()) {
            erro = mesa.error();
            return std::nullopt;
        }
        if (!mesa.next())
            return std::nullopt;
        return Selecao{QStringLiteral("IdRegMesa"), mesa.value(1).toInt(), QStringLiteral("MESA : ") + mesa.value(0).toString(),
                       QStringLiteral("da mesa ") + mesa.value(0).toString()};
    }
    case Conta::Pedido:
        return Selecao{QStringLiteral("IdRefeicao"), id, QStringLiteral("PEDIDO : %1").arg(id),
                       QStringLiteral("do pedido %1").arg(id)};
    case Conta::SelfService:
        return Selecao{QStringLiteral("IdSelfService"), id, QStringLiteral("SELF-SERVICE : %1").arg(id),
                       QStringLiteral("do self-service %1").arg(id), true};
    }
    return std::nullopt;
}

QString marcadores(const QList<int> &linhas)
{
    QStringList marcas;
    for (int i = 0; i < linhas.size(); ++i)
        marcas << QStringLiteral(":p%1").arg(i);
    return marcas.join(u',');
}

void ligaLinhas(SqlQuery &q, const QList<int> &linhas)
{
    for (int i = 0; i < linhas.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), linhas.at(i));
}

struct LinhaCozinha {
    int id = 0;
    QString descricao, obs;
    qint64 milesimos = 0;
    QString item;        // product or dish, with the note: lines of one item are summed
    int idPrinter = 0;
    QString caminho;
};

// Claims the account's unprinted lines that have a production printer: locked, read again as
// they stand and marked printed in one transaction, so a line goes to one ticket only however
// many stations ask at once. Returns them by printer, then line.
DatabaseError reivindica(const Selecao &s, QList<LinhaCozinha> &linhas)
{
    return Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        linhas.clear();
        SqlQuery trava(dmzDados->database(), QStringLiteral("select IdConsumoRefeicao from consumorefeicao where %1 = :pid "
                                                            "and coalesce(Impresso, 'N') <> 'S' for update")
                                                 .arg(s.chave));
        trava.bind(QStringLiteral("pid"), s.conta);
        if (!trava.exec())
            return trava.error();
        QList<int> travadas;
        while (trava.next())
            travadas << trava.value(0).toInt();
        if (travadas.isEmpty())
            return {};
        SqlQuery le(dmzDados->database(),
                    QStringLiteral("select cons.IdConsumoRefeicao, cons.Descricao, cons.obs, cons.Quantidade, cons.IdEstoque, "
                                   "cons.IdPrato, print.idprinter, print.caminho from consumorefeicao cons "
                                   "left join prato prat on prat.idprato = cons.IdPrato "
                                   "left join estoque esto on esto.idestoque = cons.IdEstoque "
                                   "join printers print on print.idprinter = coalesce(prat.idprinter, esto.idprinter) "
                                   "where cons.IdConsumoRefeicao in (%1) order by print.idprinter, cons.IdConsumoRefeicao")
                        .arg(marcadores(travadas)));
        ligaLinhas(le, travadas);
        if (!le.exec())
            return le.error();
        QList<int> ids;
        while (le.next()) {
            linhas.append(LinhaCozinha{le.value(0).toInt(), le.value(1).toString(), le.value(2).toString(), Milesimos(le.value(3)),
                                       QStringLiteral("%1|%2|%3").arg(le.value(4).toString(), le.value(5).toString(),
                                                                      le.value(2).toString()),
                                       le.value(6).toInt(), le.value(7).toString()});
            ids << linhas.last().id;
        }
        if (ids.isEmpty())
            return {};
        SqlQuery marca(dmzDados->database(), QStringLiteral("update consumorefeicao set Impresso = 'S' where IdConsumoRefeicao in (%1)")
                                                 .arg(marcadores(ids)));
        ligaLinhas(marca, ids);
        return marca.exec() ? DatabaseError() : marca.error();
    });
}

QString textoItens(const QList<ItemCozinha> &itens)
{
    QStringList linhas;
    for (const ItemCozinha &item : itens)
        linhas << QStringLiteral("%1 - %2").arg(item.quantidade, item.descricao);
    return linhas.join(u'\r');
}

// One ticket per printer; on it one line per item and note, its quantities summed. The lines come
// ordered by printer, then line.
QList<TicketCozinha> ticketsDe(const QList<LinhaCozinha> &linhas, bool tresCasas)
{
    struct Acumulado {
        ItemCozinha item;
        qint64 milesimos = 0;
        QString chave;
    };
    QList<std::pair<TicketCozinha, QList<Acumulado>>> porImpressora;
    int impressoraAtual = -1;
    for (const LinhaCozinha &linha : linhas) {
        if (porImpressora.isEmpty() || linha.idPrinter != impressoraAtual) {
            impressoraAtual = linha.idPrinter;
            porImpressora.append({TicketCozinha{linha.caminho, {}}, {}});
        }
        auto &itens = porImpressora.last().second;
        auto it = std::find_if(itens.begin(), itens.end(), [&](const Acumulado &a) { return a.chave == linha.item; });
        if (it == itens.end()) {
            itens.append(Acumulado{ItemCozinha{linha.descricao, linha.obs, {}, {}}, 0, linha.item});
            it = itens.end() - 1;
        }
        it->milesimos += linha.milesimos;
        it->item.linhas.append(linha.id);
    }
    QList<TicketCozinha> tickets;
    for (auto &[ticket, acumulados] : porImpressora) {
        for (const Acumulado &a : acumulados) {
            ItemCozinha item = a.item;
            item.quantidade = tresCasas ? quantidadeTresCasas(a.milesimos) : quantidadeCurta(a.milesimos);
            ticket.itens.append(item);
        }
        tickets.append(ticket);
    }
    return tickets;
}

QString textoLinhas(const QList<LinhaCozinha> &linhas, bool tresCasas)
{
    QStringList textos;
    for (const TicketCozinha &ticket : ticketsDe(linhas, tresCasas))
        textos << textoItens(ticket.itens);
    return textos.join(u'\r');
}

// Gives claimed lines back, unprinted again, when their printer refused the ticket.
DatabaseError devolve(const QList<int> &linhas)
{
    return Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        SqlQuery q(dmzDados->database(), QStringLiteral("update consumorefeicao set Impresso = null where IdConsumoRefeicao in (%1)")
                                             .arg(marcadores(linhas)));
        ligaLinhas(q, linhas);
        return q.exec() ? DatabaseError() : q.error();
    });
}

// Lines of an account that this station may hold unprinted: the reply to their claim, or to their
// giving back, was lost. Only this station knows them (another sees them printed), so they stay
// here until the server tells what that operation did; the account's next request prints the
// ones that turn out to be this station's.
struct Pendencia {
    quint64 operacao = 0;    // the undecided operation; 0: known to be this station's
    bool devolucao = false;  // it gave the lines back: written, they are for any request again
    QList<LinhaCozinha> linhas;
};

QHash<QString, QList<Pendencia>> &pendencias()
{
    static QHash<QString, QList<Pendencia>> porConta;
    return porConta;
}

QString chaveDa(const Selecao &s) { return s.chave + QString::number(s.conta); }

// Asks about the account's held lines: those that are this station's go to `nossas`; those still
// undecided stay held and go to `incertas`.
void resolvePendencias(const Selecao &s, QList<LinhaCozinha> &nossas, QList<LinhaCozinha> &incertas)
{
    const auto it = pendencias().find(chaveDa(s));
    if (it == pendencias().end())
        return;
    QList<Pendencia> indecisas;
    for (const Pendencia &p : std::as_const(*it)) {
        if (p.operacao == 0) {
            nossas += p.linhas;
            continue;
        }
        const LostCommit::Outcome resultado = LostCommit::settle(dmzDados->database(), p.operacao);
        if (resultado == LostCommit::Outcome::Unknown) {
            indecisas.append(p);
            incertas += p.linhas;
        } else if ((resultado == LostCommit::Outcome::Written) != p.devolucao) {
            nossas += p.linhas;
        }
    }
    if (indecisas.isEmpty())
        pendencias().erase(it);
    else
        *it = indecisas;
}

void guarda(const Selecao &s, const Pendencia &p) { pendencias()[chaveDa(s)].append(p); }

ResultadoCozinha imprime(Conta conta, int id, QObject *janela)
{
    ResultadoCozinha resultado;
    DatabaseError erroSelecao;
    const std::optional<Selecao> s = selecao(conta, id, erroSelecao);
    if (erroSelecao.isValid())
        resultado.erroBanco = DataSet::errorText(erroSelecao);
    if (!s || s->conta == 0)
        return resultado;
    // Its marking and giving back, left undecided, are told in the tab that asked, naming the account.
    const LostCommit::MadeIn feito(janela, QStringLiteral("A marcação dos itens %1 como enviados à cozinha").arg(s->nome));
    QList<LinhaCozinha> linhas, incertas;
    resolvePendencias(*s, linhas, incertas);
    if (incertas.isEmpty()) {
        QList<LinhaCozinha> reivindicadas;
        if (DatabaseError e = reivindica(*s, reivindicadas); e.isValid()) {
            if (const quint64 operacao = LostCommit::undecidedBy(e, dmzDados->database())) {
                guarda(*s, Pendencia{operacao, false, reivindicadas});
                incertas = reivindicadas;
            } else {
                resultado.erroBanco = DataSet::errorText(e);
            }
        } else {
            linhas += reivindicadas;
        }
    }
    if (!incertas.isEmpty())
        resultado.incertos = textoLinhas(incertas, s->tresCasas);
    std::sort(linhas.begin(), linhas.end(), [](const LinhaCozinha &a, const LinhaCozinha &b) {
        return std::pair(a.idPrinter, a.id) < std::pair(b.idPrinter, b.id);
    });
    const ImpressoraTexto impressoras(dmzDados->ArqIni.get(), true);
    const QDateTime agora = Clock::now();
    for (const TicketCozinha &ticket : ticketsDe(linhas, s->tresCasas)) {
        QString erro;
        // Only names the workstation's settings map reach a device: a path typed in the registry does not.
        if (impressoras.envia(ticket.impressora, TextoTicketCozinha(s->cabecalho, agora, ticket.itens), &erro)) {
            ++resultado.impressos;
            continue;
        }
        resultado.falhas << QStringLiteral("%1: %2\r%3").arg(ticket.impressora, erro, textoItens(ticket.itens));
        QList<int> ids;
        for (const ItemCozinha &item : ticket.itens)
            ids += item.linhas;
        QList<LinhaCozinha> devolvidas;
        for (const LinhaCozinha &linha : std::as_const(linhas))
            if (ids.contains(linha.id))
                devolvidas.append(linha);
        if (DatabaseError falha = devolve(ids); falha.isValid()) {
            // Still marked printed, or maybe: the account's next request prints them, as the
            // failure's box says; only a failure the server told is told besides.
            const quint64 operacao = LostCommit::undecidedBy(falha, dmzDados->database());
            guarda(*s, Pendencia{operacao, operacao != 0, devolvidas});
            if (operacao == 0)
                resultado.erroBanco = DataSet::errorText(falha);
        }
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

ResultadoCozinha ImprimeItensMesa(int idMesa, QObject *janela) { return imprime(Conta::Mesa, idMesa, janela); }
ResultadoCozinha ImprimeItensPedido(int idPedido, QObject *janela) { return imprime(Conta::Pedido, idPedido, janela); }
ResultadoCozinha ImprimeItensSelfService(int idSelfService, QObject *janela)
{
    return imprime(Conta::SelfService, idSelfService, janela);
}

void AvisaFalhasCozinha(const ResultadoCozinha &resultado)
{
    if (!resultado.incertos.isEmpty())
        Messages::warning(QStringLiteral("O servidor do banco de dados não respondeu se estes itens foram marcados como impressos: "
                                         "eles podem não ter chegado à cozinha ou ao bar.\r\r")
                          + resultado.incertos
                          + QStringLiteral("\r\rUse \"Imprimir Itens\" de novo quando o servidor responder: "
                                           "os que não foram impressos saem então, uma vez só."));
    if (!resultado.erroBanco.isEmpty())
        Messages::error(QStringLiteral("Erro ao imprimir os itens:\r") + resultado.erroBanco);
    if (!resultado.falhas.isEmpty())
        Messages::warning(QStringLiteral("Itens não impressos (ficam para a próxima impressão):\r\r") + resultado.falhas.join(QStringLiteral("\r\r")));
}

} // namespace Rotinas
