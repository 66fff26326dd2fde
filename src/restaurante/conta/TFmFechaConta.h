#pragma once

#include "conta/CalculoConta.h"
#include "conta/OperacoesConta.h"
#include "Money.h"

#include <QDialog>
#include <functional>

class EditValor;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Fechamento de Conta": closes a table, an order or a self-service. Shows the account's
// payments and advances (added and removed here), the fee of its kind and the discount, the
// totals, and offers the pre-receipt, the finalizing (one transaction, then the receipt), the
// room charge of a table and the cancellation. The caller sets Tipo, IdConta, Consumo and, for
// a table, Mesa, then shows it modally.
class TFmFechaConta : public QDialog {
    Q_OBJECT
public:
    explicit TFmFechaConta(QWidget *parent = nullptr);

    // What the main window runs for the account under its cursor: the window set up and shown
    // modally; aoEncerrar refreshes the main window after a finalizing or a cancellation.
    static void abre(QWidget *pai, const QString &tipo, int idConta, Money consumo, const QString &mesa,
                     std::function<void()> aoEncerrar, std::function<void()> transfereParaQuarto = {});

    QString Tipo;     // "Mesa", "Pedido" or "SelfService"
    int IdConta = 0;
    Money Consumo;
    QString Mesa;     // the table's name as the main window shows it

    // The main window's refresh after a finalizing or a cancellation, and its room charge.
    std::function<void()> aoEncerrar;
    std::function<void()> transfereParaQuarto;

    QLabel *lbDescricao;
    QGroupBox *gbGarcon;
    QLineEdit *edGarcon;
    QPushButton *btGarcon;
    QGroupBox *gbCliente;
    QLineEdit *edCliente, *edPrestador;
    QPushButton *btCliente, *btPrestador;
    QGroupBox *gbTxEntrega;
    EditValor *edTxEntrega;
    QGroupBox *gbTxGarcon;
    QLineEdit *edTxGarcon;        // percent, with the comma
    QGroupBox *gbDesconto;
    EditValor *edDesconto;
    QTableWidget *gridPagamentos, *gridAdiantamentos;
    QAction *acAdicionaPagamento, *acExcluiPagamento, *acAdicionaAdiantamento, *acExcluiAdiantamento;
    QLabel *lbConsumo, *lbTxEntrega, *lbTxGarcon, *lbDescontos, *lbPagamentos, *lbAdiantamentos, *lbTotal;
    QPushButton *Button1;         // "Pre-Recibo"
    QPushButton *Button2;         // "Finalizar"
    QPushButton *BtTransferencia; // "Transferir"
    QPushButton *Button4;         // "Cancelar"

    // Re-reads the payments and advances and shows the totals.
    void TotalizaItens();
    const CalculoConta::Totais &totais() const { return m_totais; }
    OperacoesConta::Conta conta() const;

    void Button1Click();
    void Button2Click();
    void BtTransferenciaClick();
    void Button4Click();
    void adiciona(OperacoesConta::Tipo tipo);
    void exclui(OperacoesConta::Tipo tipo);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    // After a refused finalizing: the account as its rows hold it now (lines, payments,
    // advances), so the next "Finalizar" is checked against what is shown.
    void releConta();
    void escolheGarcon();
    void escolheCliente();
    void escolhePrestador();
    bool imprimeRecibo();
    QLabel *linhaTotal(class QVBoxLayout *painel, const QString &rotulo, const char *nome, const QColor &cor, QWidget **linha = nullptr);

    // The waiter's rate charged: the settings' when they fix it, else the one typed.
    Percentual taxaGarcon() const;
    // The fee and discount boxes as the operator left them: false (the box told and focused)
    // when one holds no amount or rate, which the totals would otherwise count as zero.
    bool caixasLegiveis();

    CalculoConta::TipoConta m_tipo = CalculoConta::TipoConta::Mesa;
    CalculoConta::CampoTaxa m_taxa;
    OperacoesConta::Movimentos m_movimentos;
    CalculoConta::Totais m_totais;
    bool m_mostrado = false;
    QWidget *m_linhaTxEntrega = nullptr;
    QWidget *m_linhaTxGarcon = nullptr;
};
