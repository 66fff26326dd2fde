#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// The order tickets of the kitchen and the bar: the lines of an account not printed yet go to
// the production printer of their dish or product (prato/estoque.idprinter, printers.caminho),
// one ticket per printer, lines of one item with one note summed on one ticket line. A request
// first claims the lines (locked, still unprinted, marked printed, in one transaction) and then
// prints exactly those: two stations asking at once print each line once, and a line another
// station adds after the claim waits for the next ticket. A printer name must be one that the
// workstation's HOTEL.INI [IMPRESSORAS] maps to a device or file; a printer that cannot take its
// ticket gives its lines back unprinted and is reported with them. Lines whose claim (or giving
// back) got no answer are held by the station that claimed them and printed by the account's next
// request once the server tells they are still that station's.
namespace Rotinas {

// One line of a ticket: the item's quantity summed over its unprinted lines with that note.
struct ItemCozinha {
    QString descricao;
    QString obs;
    QString quantidade;      // as printed ("2", "1,5", "0,350")
    QList<int> linhas;       // the consumorefeicao keys it stands for
};

struct TicketCozinha {
    QString impressora;      // printers.caminho
    QList<ItemCozinha> itens;
};

// What a request printed and what it could not.
struct ResultadoCozinha {
    int impressos = 0;                // tickets that reached their printer
    QStringList falhas;               // one text per printer that failed: the reason and its items
    QString erroBanco;                // the selection or the marking failed
    QString incertos;                 // items whose claim is undecided (a lost reply): maybe never printed
    bool vazio() const { return impressos == 0 && falhas.isEmpty() && erroBanco.isEmpty() && incertos.isEmpty(); }
};

// The table's latest occupation, an order, a self-service; `janela`: the tab the person asked it
// in, where the answer of its marking left without the server's answer is told.
ResultadoCozinha ImprimeItensMesa(int idMesa, QObject *janela = nullptr);
ResultadoCozinha ImprimeItensPedido(int idPedido, QObject *janela = nullptr);
ResultadoCozinha ImprimeItensSelfService(int idSelfService, QObject *janela = nullptr);

// The bytes of one ticket: reset, the header (centred, double width), the moment, a rule; each
// item with its note and a rule; the feed.
QByteArray TextoTicketCozinha(const QString &cabecalho, const QDateTime &momento, const QList<ItemCozinha> &itens);

// The box that tells the user which printers failed and with which items (nothing when all printed).
void AvisaFalhasCozinha(const ResultadoCozinha &resultado);

} // namespace Rotinas
