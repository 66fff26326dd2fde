#pragma once

#include "Money.h"
#include "consumo/LancamentoRestaurante.h"

#include <QVariant>
#include <QWidget>
#include <optional>

class DataSet;
class EntradaConsumo;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The left-hand panel of an open account (a table's occupation, an order, a self-service):
// its title, its lines, the three totals, the group "CONSUMO" and a footer where each tab puts
// its groups and buttons; and the actions every kind of account shares, acting on the account
// the panel shows (conta), never on whatever a grid's cursor moved to meanwhile.
class PainelConta : public QWidget {
public:
    // Object names of the parts, and the caption of the middle total ("Tx.Garçon").
    struct Nomes {
        QString painel, titulo, grade, consumo, taxa, total;
        QString rotuloTaxa;
        QString menuCancelarItem, acaoCancelarItem;
        QString separador = QStringLiteral("  ");  // between a total's caption and its amount
    };
    PainelConta(const Nomes &nomes, DataSet *linhas, QWidget *parent = nullptr);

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
    // "Cancelar Item": the right "excluir", the question, the line removed with its stock given
    // back; an audit row (code 21, "<rotulo> - item <descrição>") when rotuloAuditoria is given.
    bool cancelaItem(const QString &rotuloAuditoria = {});
    // "..." of the waiter: the lookup, then the waiter written to the open account.
    bool escolheGarcon();
    // "Cancelar": the right "excluir", the question, the account (in the state shown) cancelled;
    // an audit row (code 21) when rotuloAuditoria is given.
    bool cancelaConta(const QString &rotuloAuditoria = {}, const QString &estadoMostrado = QStringLiteral("A"));
    // The sum of the lines, for the closing window.
    std::optional<Money> consumo() const;

    // A refusal in its own words, a server's error as such; false when there was none.
    static bool mostraRecusa(const DatabaseError &erro);

private:
    DataSet *m_linhas;
    QString m_rotuloTaxa;
    QString m_separador;
};
