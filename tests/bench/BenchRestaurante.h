// What the restaurant's benchmark steps share, and its script's areas (each in its own file).
#pragma once

#include "MedicaoBench.h"
#include "consumo/LancamentoRestaurante.h"
#include "conta/OperacoesConta.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TfmSitMesa;

namespace BenchRestaurante {

// The first value of a statement of the history (null when it has no row; stops on an error).
QVariant valor(const QString &sql);
// The first value, or the run stops naming the statement.
QString primeiro(const QString &sql);
void executa(const QString &sql);

// A table of the history occupied now, with two lines and, to be finalized, a cash payment and two
// card payments. Committed and removed when the program ends.
OperacoesConta::Finalizacao mesaAberta(bool comPagamentos = true);
// An order and a self-service open now: the history leaves a few.
int pedidoAberto();
int selfServiceAberto();
// The main window as after its start, its timers off: the bench calls the polls itself.
std::shared_ptr<TfmSitMesa> janelaIniciada();
// One unit of the first product, as the entry group posts it.
LancamentoRestaurante::Item umProduto();
// The window on a table freshly occupied (a free table of the history) with one line posted.
std::shared_ptr<TfmSitMesa> mesaComUmaLinha();
// Cancelling needs the "excluir" right (the run rolls this back with its step).
void concedeExcluir();

// The script's steps by area.
std::vector<MedicaoBench::Operacao> roteiroConta();  // RoteiroRestauranteConta.cpp: accounts, room charge, kitchen, printing
std::vector<MedicaoBench::Operacao> roteiroMesas();  // RoteiroRestauranteMesas.cpp: postings, start, orders, tables, registries, self-service

} // namespace BenchRestaurante
