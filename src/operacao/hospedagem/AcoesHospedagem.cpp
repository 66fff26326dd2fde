/*
 * Connects the main window's stay actions to the rows under the data module's list cursors. Each
 * action reads the current key and stops when it is 0. Otherwise it hands the key to the matching
 * operation and returns that operation's result.
 */
#include "hospedagem/AcoesHospedagem.h"

#include "hospedagem/AlteracaoHospedagem.h"
#include "hospedagem/CancelamentoHospedagem.h"
#include "reservas/CheckInReserva.h"
#include "DataSet.h"
#include "inicio/TdmzDados.h"
#include "hospede/TfmHospedes.h"
#include "hospedagem/TransferenciaQuarto.h"

#include <QPushButton>

namespace AcoesHospedagem {
namespace {
// A null list gives 0. Callers treat any key of 0 or less as no row.
int chaveAtual(DataSet *lista, const char *coluna) { return lista ? lista->currentKey(QString::fromLatin1(coluna)).toInt() : 0; }
} // namespace

int reservaAtual() { return chaveAtual(dmzDados->qyReservado, "idreserva"); }
int hospedagemAtual() { return chaveAtual(dmzDados->qyOcupado, "codigo"); }
int quartoLivreAtual() { return chaveAtual(dmzDados->qyDesocupado, "idquarto"); }

bool checkIn(QWidget *pai)
{
    const int idReserva = reservaAtual();
    // The && short-circuits: with no reservation selected, the check-in never starts and false
    // leaves the window's lists as they are.
    return idReserva > 0 && CheckInReserva::executa(pai, idReserva);
}

bool cancela(QWidget *pai)
{
    const int cnt = hospedagemAtual();
    return cnt > 0 && CancelamentoHospedagem::executa(pai, cnt);
}

bool altera(QWidget *pai)
{
    const int cnt = hospedagemAtual();
    return cnt > 0 && AlteracaoHospedagem::executa(pai, cnt);
}

bool transfereQuarto(QWidget *pai)
{
    const int cnt = hospedagemAtual();
    // The free room is read as it stands, so it can be 0 when the free list has no current row.
    return cnt > 0 && TransferenciaQuarto::executa(pai, cnt, quartoLivreAtual());
}

void abreHospedes(QWidget *pai)
{
    TfmHospedes hospedes(pai);
    // The button is hidden before the registry runs modally.
    hospedes.btLancaHospede->setVisible(false);
    hospedes.exec();
}

} // namespace AcoesHospedagem
