#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class EditValor;
class EditableGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The minibar list: the stock products the rooms' minibars offer, each once, with its price and
// quantity. A product is taken from the stock registry; including it again takes the new
// quantity and price. The grid edits a row in place.
class TfmFrigobar : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmFrigobar(QWidget *parent = nullptr);

    void escolheProduto();  // "..."
    void incluiClick();     // include (or update) the chosen product
    void excluiClick();     // delete the row under the grid's cursor

    DataSet *qyFrigobar;
    QGroupBox *gbFrigobar;
    EditableGrid *DBGrid1;
    QGroupBox *gbLanca;
    QLineEdit *edProduto;
    QToolButton *btProduto;
    QLineEdit *edQuantidade;
    EditValor *edValor;
    QPushButton *btIncluir;
    QPushButton *btExcluir;

protected:
    void antesDeGravar(DataSet &ds) override;  // a quantity edited in the grid

private:
    int m_idEstoque = 0;
};
