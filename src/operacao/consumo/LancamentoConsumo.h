#pragma once

#include "Money.h"
#include "Sql.h"

#include <QString>
#include <optional>

// The consumption lines of an open stay: posting products, minibar items, dishes and general
// charges, turning a line into a courtesy and deleting lines. Each operation is one
// transaction: the stay row is locked and must still be open (another workstation may have
// closed it), and a line is written together with its stock movement.
namespace LancamentoConsumo {

// One line to post. Stock moves for idEstoque (products, minibar items) or, for a dish,
// for each ingredient times the number of dishes.
struct Item {
    QString tipo;        // "ESTOQUE", "FRIGOBAR", "GERAL", "TAXA"
    QString descricao;
    int quantidade = 1;
    Money unitario;
    int idEstoque = 0;
    int idFrigobar = 0;
    int idPrato = 0;
    int idPontoDeVenda = 0;
    bool comPontoDeVenda = false;  // products, minibar items and dishes record the point of sale
};

// Posts the line to the stay; the new line's key, or nullopt with erro saying why. Refused, with
// nothing written, a line that would carry what the stay owes (its lines and its days so far)
// past what its money columns store: its check-out could never be written.
std::optional<int> Lanca(int cntHospedagem, const Item &item, DatabaseError *erro = nullptr);
// The line keeps its quantity and unit price, its total becomes 0 and its kind "CORTESIA";
// the stock stays as it is (the goods were consumed).
DatabaseError Cortesia(int idConsumo);
// Deletes the line and gives its stock back.
DatabaseError Exclui(int idConsumo);
// Deletes every line of the stay, giving their stock back.
DatabaseError ExcluiTodos(int cntHospedagem);

// Inside the caller's transaction: writes the line (no stay check, no stock).
std::optional<int> InsereLinha(int cntHospedagem, int idQuarto, int idHospede, const Item &item, DatabaseError *erro);

// The stay's lines summed (courtesies count 0); nullopt: the read failed.
std::optional<Money> Total(int cntHospedagem);

// The product's stock against its minimum, both as whole numbers: the warning to show, if any
// (a stock that could not be read is warned about as such, never taken for a stock above it).
QString AvisoEstoqueMinimo(int idEstoque);

} // namespace LancamentoConsumo
