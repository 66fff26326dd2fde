#pragma once

#include "checkout/CalculoCheckout.h"
#include "checkout/FechamentoConta.h"
#include "UndecidedOperation.h"

#include <QDateTime>
#include <QDialog>
#include <QTime>
#include <optional>

class EditValor;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The check-out of one stay: reads the stay, its rows and the settings once when it opens (the
// check-out moment is that one), totals lodging, consumption, surcharges, discounts and
// advances, takes up to two payments and closes the account in one transaction. After the
// closing the window is locked and only the receipt acts.
class TFFechaConta : public QDialog {
    Q_OBJECT
public:
    // The front desk's entry: a new window for the stay, shown modally; the occupied list is
    // read again when it closes. Nothing opens (after a box saying why) when the stay is not
    // open or the settings cannot be read. `dono`: the lasting window it is opened from, where the
    // answer of a closing left without the server's answer is told once this window is closed.
    static void abre(int cntHospedagem, QWidget *parent = nullptr, QObject *dono = nullptr);
    // The connection dropped while the account was being closed: the server undid all of it.
    static QString encerramentoInterrompido();
    // The closing of the room named ("quarto 101") that got no answer from the server was written after all.
    static QString encerramentoSemRespostaFeito(const QString &quarto);
    // How the answer of its closing left undecided names it outside this window.
    static QString encerramentoDo(const QString &quarto);

    explicit TFFechaConta(QWidget *parent = nullptr, QObject *dono = nullptr);
    // Reads the stay and computes the account; false after the box that says why.
    bool carrega(int cntHospedagem);

    void CalculaTotalizadores();
    void BotForma1Click() { escolheForma(1); }
    void BotForma2Click() { escolheForma(2); }
    void BotCartao1Click() { escolheCartao(1); }
    void BotCartao2Click() { escolheCartao(2); }
    void btEncerraContaClick();
    void btReciboClick();
    // The closing itself; true once committed.
    bool FecharConta(const std::optional<Money> &abertura);
    void DesabilitaCampos();
    bool encerrada() const { return m_encerrada; }

    // --- state read when the window opens ------------------------------------------------------
    QDateTime DataHoraAbertura;
    int CntHospedagem = 0;
    int IdHospede = 0;
    FechamentoConta::EstadaLida Estada;  // room, rate, transfer and closed periods as read
    int ReciboNumero = 0;
    QString NomeQuarto;
    QTime HoraFechamento, Tolerancia;
    int QuantDias = 0;
    Percentual TxAcrescimo;
    int PercRestaurante = 0;
    Percentual ComissaoGarcon;
    // The consumption shown: its lines, the restaurant's surcharge and the waiter's commission.
    CalculoCheckout::Consumo ConsumoCobrado;
    bool UsaDescontoAntes = false;
    QString DiasVip;
    // The loyalty rule found for this guest (0 when none): the window's own, never the program's.
    Percentual PercDescontoHospedagem;
    Percentual PercDescontoConsumo;
    CalculoCheckout::Diarias Diarias;  // days at the current rate and the periods already closed
    bool TemTransferencia = false;
    FechamentoConta::Conferencia Lido;
    CalculoCheckout::Totais Totais;

    // --- payments -------------------------------------------------------------------------------
    struct Forma {
        QLineEdit *EdForma;
        QPushButton *BotForma;
        QLabel *LabelCartao;
        QLineEdit *EdCartao;
        QPushButton *BotCartao;
        QLabel *LabelValor;
        EditValor *EdValor;
        int IdFormaPag = 0;
        int IdCartao = 0;
        Percentual PercCartao;
        std::optional<FechamentoConta::Cheque> Cheque;
    };
    Forma forma[2];

    // --- controls -------------------------------------------------------------------------------
    QLabel *LbTitulo;
    QLineEdit *EdPrecoDiaria, *EdQuantDiaria, *EdConsumo;
    QLabel *LabelAntiga1, *LabelAntiga2;
    QLineEdit *EdPrecoDiariaAntiga, *EdQuantDiariaAntiga;
    // Periods closed by changes of rate: their amount and days.
    QLabel *LabelAltera1, *LabelAltera2;
    QLineEdit *EdValorAltera, *EdDiasAltera;
    QLabel *Label_Taxa, *Label_Garcon;
    QLineEdit *EdTaxa, *EdGarcon, *EdTaxaReal;
    QLineEdit *EdDConsumoP, *EdDHospedagemP;
    EditValor *EdDConsumoR, *EdDHospedagemR;
    QLineEdit *EdAdiantamento, *EdObs, *EdRecibo;
    QLabel *LbCreditos, *LbDescontos, *LbPagamentos, *LbTotal, *LbTituloTotal;
    QPushButton *btRecibo, *btNotaFiscal, *btEncerraConta, *BtExtrato, *BtLigacoes;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void montaJanela();
    bool leTotais(CalculoCheckout::Totais &totais);
    void escolheForma(int n);
    void escolheCartao(int n);
    bool informa(const QString &texto);
    FechamentoConta::Pagamento pagamento(int n) const;
    bool resolveEncerramentoIncerto();
    void mostraEncerrada();
    QString quartoNomeado() const;
    bool m_encerrada = false;
    QObject *m_dono = nullptr;
    // This window's closing whose commit got no answer the server could be asked about.
    LostCommit::UndecidedOperation m_encerramentoIncerto;
};
