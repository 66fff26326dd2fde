#pragma once

#include "Money.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/LancamentoRestaurante.h"

#include <QVariant>
#include <QWidget>
#include <optional>

class DataSet;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The left-hand panel of an open account (a table's occupation, an order, a self-service):
// its title, its lines, the three totals, the group "CONSUMO" and a footer where each tab puts
// its groups and buttons; and the actions on the account the panel shows (conta), never on
// whatever a grid's cursor moved to meanwhile. Cancelling a line or the account is AcoesConta's.
class PainelConta : public QWidget {
public:
    // Object names of the parts, and the caption of the middle total ("Tx.Garçon").
    struct Nomes {
        QString painel, titulo, grade, consumo, taxa, total;
        QString rotuloTaxa;
        QString menuCancelarItem, acaoCancelarItem;
        QString separador = QStringLiteral("  ");  // between a total's caption and its amount
    };
    PainelConta(const Nomes &nomes, DataSet *linhas, const EntradaConsumo::Regras &regras = {}, QWidget *parent = nullptr);

    QLabel *lbTitulo;
    QTableView *grade;          // the account's lines
    QLabel *lbConsumo, *lbTaxa, *lbTotal;
    EntradaConsumo *Consumo;    // the group "CONSUMO"
    QAction *acCancelarItem;    // "Cancelar Item" on the lines
    QHBoxLayout *rodape;

    // A footer group with a read-only name and its "..." button ("GARÇON").
    QLineEdit *grupoNome(const QString &titulo, const QString &nomeCampo, const QString &nomeBotao, QPushButton **botao);
    QPushButton *botao(const QString &nome, const QString &texto);

    // "Consumo  R$ 12,00", the fee and the total, each "R$ 0,00" (0 when invalid).
    void escreveTotais(const QVariant &consumo, const QVariant &taxa, const QVariant &total);

    // The account shown (id 0: none).
    LancamentoRestaurante::Conta conta;

    // Writes the line typed in "CONSUMO" to the account; true when written (the entry is then
    // cleared and the lines re-read), otherwise the refusal was shown.
    bool lanca(const LancamentoRestaurante::Item &item);
    // "..." of the waiter: the lookup, then the waiter written to the open account.
    bool escolheGarcon();
    // The sum of the lines, for the closing window.
    std::optional<Money> consumo() const;

private:
    DataSet *m_linhas;
    QString m_rotuloTaxa;
    QString m_separador;
};
