#pragma once

#include "checkout/FechamentoConta.h"

#include <QDialog>
#include <optional>

class DataSet;
class EditValor;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Advances on the open stay under the cursor of the occupied list: the stay's history, a new
// advance (cash, card with its fee, cheque) and the reversal of the selected one.
class TfmAdiantamento : public QDialog {
    Q_OBJECT
public:
    // Set by the opener before showing.
    QString ReciboNumero;
    QString IdHospede;
    QString NomeQuarto;
    int IdCartao = 0;
    Percentual PercCartao;

    explicit TfmAdiantamento(QWidget *parent = nullptr);

    // The occupied list's "&Adiantamento": the dialog for the stay under its cursor.
    static void Adiantamento1Click(QWidget *pai);

    // The stay whose advances the dialog lists and takes.
    void setHospedagem(int cntHospedagem);

    QLabel *lbQuarto;
    QTableView *DBGrid1;
    DataSet *qyAdiantamento;
    QMenu *pmAdiantamento;
    QAction *Cancela1;       // "&Apagar"
    QLineEdit *edData;
    EditValor *edValor;
    QPlainTextEdit *mmObs;
    QLineEdit *Edit1;        // the payment form
    QPushButton *Button3;
    QLineEdit *Edit2;        // hidden: its idformapag
    QLabel *Label4;
    QLineEdit *Edit3;        // the card brand
    QPushButton *Button4;
    QPushButton *Button2;    // "&Confirma"
    QPushButton *Button1;    // "&Fechar"

    void Button3Click();
    void Button4Click();
    void Button2Click();
    void Cancela1Click();

private:
    void mostraCartao(bool visivel);
    int m_cntHospedagem = 0;
    std::optional<FechamentoConta::Cheque> m_cheque;
};
