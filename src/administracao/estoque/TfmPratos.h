#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class EditValor;
class ExclusaoComDependentes;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QSqlDatabase;
class QVariant;

// The dishes the restaurant and the front desk sell, with the products that go into each
// (how many units of each product one dish takes), and the production printer of the dish.
class TfmPratos : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmPratos(QWidget *parent = nullptr);

    void BitBtn1Click();  // "&Adiciona": a product and its quantity into the dish
    void BitBtn2Click();  // "&Remove": the ingredient under the grid's cursor

    // Puts one product into a dish with its quantity, replacing its earlier quantity.
    static bool gravaIngrediente(QSqlDatabase db, const QVariant &idPrato, const QVariant &idEstoque, int quantidade);

    DataSet *qyPrato;
    DataSet *qyItemPrato;
    QGroupBox *gbPrato;
    QLineEdit *edDescricao;
    EditValor *edValor;
    QLineEdit *edTipo;
    QComboBox *edImpressora;
    QGroupBox *gbItens;
    QTableView *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

protected:
    void aposIncluir(DataSet &ds) override;

private:
    bool temPrato();
    static bool temDireito(void (*verificacao)());
    ExclusaoComDependentes *m_exclusao;
};
