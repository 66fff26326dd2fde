#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVariant;

// Posts a stock entry (against a registered purchase invoice, with the goods' expiry date) or a
// stock exit of one product, and shows the product's quantity after it. Each posting is final:
// a wrong one is corrected by an opposite one.
class TfmLogEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TfmLogEstoque(QWidget *parent = nullptr);

    void escolheProduto();    // "...": the product lookup
    void mudaSituacao();      // "Entrada" / "Saída"
    void Button3Click();      // "&Lançar"
    // The invoices of cbNumNota: the latest registered, or those of one number.
    void preencheNotas(qlonglong numero = 0);

    QLabel *lbDescricao;
    QGroupBox *rgSituacao;
    QRadioButton *rbEntrada;
    QRadioButton *rbSaida;
    QLineEdit *edProduto;
    QToolButton *btProduto;
    QLabel *Label7;
    QLineEdit *edQtdade;
    QLabel *lbNumNota;
    QComboBox *cbNumNota;
    QLineEdit *edData;
    QLabel *lbVenc;
    QLineEdit *edVenc;
    QLineEdit *edObs;
    QPushButton *Button3;
    QPushButton *Button1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraQuantidade(const QVariant &quantidade);
    // The invoice of an entry: its key, or 0 after telling the user why there is none.
    int notaEscolhida();

    int m_idEstoque = 0;
};
