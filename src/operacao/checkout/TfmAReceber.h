#pragma once

#include "checkout/FechamentoConta.h"

#include <QDateTime>
#include <QDialog>
#include <optional>

class EditValor;
class QLabel;
class QLineEdit;
class QPushButton;

// Collects one guest cheque. It writes nothing: the operation that takes the cheque (the
// closing of the account) writes its receivable, so a cheque given up here or in the window
// leaves no receivable behind. A number already registered for this receipt, or already given
// for another payment of the same window, is refused.
class TfmAReceber : public QDialog {
    Q_OBJECT
public:
    // Set by the opener before showing.
    int IdHospede = 0;
    QDateTime DataCheque;
    Money ValorCheque;
    int IdBanco = 0;
    int ReciboNumero = 0;
    QList<qint64> ChequesDaJanela;  // numbers of the cheques the opener's other payments hold

    explicit TfmAReceber(QWidget *parent = nullptr);
    int exec() override;

    // The cheque after "&Adiciona"; nothing after "&Cancela".
    const std::optional<FechamentoConta::Cheque> &cheque() const { return m_cheque; }

    QLabel *lbDescricao;
    QLineEdit *edNome;
    QPushButton *Button2;   // "..." another guest
    QLineEdit *edBanco;
    QPushButton *Button4;   // "..." the bank
    QLineEdit *edCheque;
    QLineEdit *edAgencia;
    QLineEdit *edConta;
    QLineEdit *edData;      // "Bom para"
    QLineEdit *edRecibo;
    EditValor *edValor;
    QLabel *lbObs;
    QPushButton *Button5;   // "&Adiciona"
    QPushButton *Button1;   // "&Cancela"

    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button1Click();

protected:
    // Leaving the cheque's number or account empty is refused at once.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool recusa(const QString &texto, QWidget *campo);
    std::optional<FechamentoConta::Cheque> m_cheque;
};
