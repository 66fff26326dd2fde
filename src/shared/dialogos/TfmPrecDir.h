#pragma once

#include "Money.h"

#include <QDate>
#include <QDialog>
#include <functional>

class EditValor;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Asks for money values. As created it asks for one amount, such as the opening amount of the
// operator's cash: the caller sets the header, the caption and the starting amount, shows it
// modally and, on OK, reads the amount from Valor (or the text of Edit1). An amount below zero
// is not accepted.
//
// The front desk switches on more: modoQuantia (the cash opening and top-up: the cash limit of
// the settings) and modoValores (the values of a stay: advance and its payment form, guests,
// expected departure, observation). In both, only a user with the AlteraPreco right may change
// Edit1; the others confirm the proposed value.
class TfmPrecDir : public QDialog {
    Q_OBJECT
public:
    explicit TfmPrecDir(QWidget *parent = nullptr);

    QLabel *lbDescricao;  // "Valores"
    QLabel *Label1;       // "Abertura do caixa"
    QLabel *lbQuarto;     // hidden: the room whose stay is being opened
    QLabel *Label2;       // "R$"
    EditValor *Edit1;     // the amount, "0,00" at first
    QFrame *Panel3;       // behind the buttons
    QPushButton *Button2; // "&Confirma"
    QPushButton *Button1; // "&Fechar"

    // The values of a stay, hidden until modoValores.
    QWidget *pnValores;
    QLabel *Label4, *Label5;          // "Pagamento antecipado", "R$"
    EditValor *edentrada;             // the advance, "0,00"
    QLabel *Label8;                   // "Tipo De Pag."
    QLineEdit *EdTipoPagamento;       // the advance's payment form, chosen with BitBtn3
    QPushButton *BitBtn3;             // "..."
    QLabel *Label3;                   // "Hóspedes no quarto"
    QLineEdit *edit2;                 // "1"
    QLabel *Label6;                   // "Previsão de Saída"
    QLineEdit *edPrevSaida;           // dd/mm/yyyy, tomorrow at first
    QLabel *Label7;                   // "Observações"
    QPlainTextEdit *edObs;

    // The withdrawal's reason, hidden until modoSangria.
    QWidget *pnSangria;
    QComboBox *cbMotivo;              // "Tipo": motivosangria, shows motivo, keeps idmotivo
    QPlainTextEdit *edMotivo;         // "Motivo"

    // The amount confirmed (valid after OK).
    Money Valor;
    // The advance's payment form (formapagamento.idformapag), 0 while none was chosen.
    int IdFormaPagamento = 0;

    // The cash opening ("Abertura com") or top-up ("Reforço de") of the proposed amount: the
    // amount may not pass the settings' valormaximocaixa (when above zero), checked when Edit1
    // is left and again on Confirma. The front desk lets only a user with the AlteraPreco right
    // change the proposal; the restaurant asks no right (exigeDireito false).
    void modoQuantia(const QString &rotulo, Money proposta, bool exigeDireito = true);
    // A withdrawal ("Sangria de") of the proposed amount, with its reason from the list and the
    // operator's words; no cash limit. The caller writes it from idMotivo() and motivo().
    void modoSangria(Money proposta);
    int idMotivo() const;
    QString motivo() const;
    // The values of a stay at the proposed rate. With a room name and a warning, a departure
    // typed while edPrevSaida is enabled is handed to avisoReserva, which answers whether to
    // go on (the front desk asks about the room's reservations there).
    void modoValores(Money diaria, const QString &nomeQuarto = {});
    std::function<bool(const QDate &saida)> avisoReserva;

    // The payment form chosen for the advance (what BitBtn3 does after the lookup).
    void escolheFormaPagamento(int id, const QString &descricao);
    // edPrevSaida's date; invalid when it was left empty.
    QDate prevSaida() const;
    // The guests typed (valid after OK).
    int hospedes() const;

    // "&Confirma": validates and closes with OK; a refusal keeps the dialog open.
    void Button2Click();
    // "&Fechar": closes with Cancel.
    void Button1Click();
    // "...": the payment form lookup.
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Whether the amount passes the cash limit; shows why not and puts the focus back.
    bool dentroDoLimite(Money valor);
    void saiuDe(QWidget *antigo, QWidget *novo);

    bool m_exigeDireito = false;
    bool m_limiteCaixa = false;
};
