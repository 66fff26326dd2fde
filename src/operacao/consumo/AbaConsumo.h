#pragma once

#include <QWidget>

class DataSet;
class EditValor;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// The "Consumo" tab: the occupied rooms (the data module's qyOcupado, whose current row is
// the current stay), the pickers and posting rows of products, minibar items and dishes, the
// general charge, the stay's lines (qyConsumo) with courtesy and deletion, and their total.
class AbaConsumo : public QWidget {
    Q_OBJECT
public:
    explicit AbaConsumo(QWidget *parent = nullptr);

    // What showing the tab does: the occupied rooms read again, the points of sale from their
    // first row, the price edits by the AltPrecoConsumo right, then MostraConsumo.
    void mostra();
    // The current stay's lines and total; the buttons enabled only when there is a stay.
    void MostraConsumo();

    // Pickers and postings.
    void Button8Click();       // product
    void SpeedButton2Click();  // minibar item
    void SpeedButton3Click();  // posts the product or minibar item
    void Button5Click();       // dish
    void SpeedButton4Click();  // posts the dish
    void SpeedButton1Click();  // general charge
    // The lines' popup.
    void Cortesia1Click();
    void Excluiratual1Click();
    void Excluirtodos1Click();

    QTableView *DBGrid4;  // occupied rooms
    QTableView *DBGrid5;  // the stay's lines
    QPushButton *Button8, *SpeedButton2, *SpeedButton3, *Button5, *SpeedButton4, *SpeedButton1;
    QLineEdit *edProduto, *edUnidade, *edQuantidade, *edPrato, *edUnidPrato, *edQtdPrato;
    EditValor *edValor, *edValorPrato;
    QComboBox *DBComboBox1, *DBComboBox2;  // points of sale
    QLabel *lbConsumo;
    QMenu *pmConsumo;

    // The chosen item until it is posted.
    int IdEstoque = 0;
    int IdFrigobar = 0;
    int IdPrato = 0;

private:
    QWidget *criaLinhaProdutos();
    QWidget *criaLinhaPratos();
    void preenchePontosDeVenda();
    int pontoDeVenda() const;
    int estadiaAtual() const;
    bool temEstadia() const;
    void mostraErro(const struct DatabaseError &erro);
    bool quantidadeValida(QLineEdit *edit, int &quantidade);

    int m_estadiaMostrada = -1;
    bool m_consumoLido = false;  // the shown room's postings and total as the server has them
};
