#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class EditValor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

// The products the hotel sells or uses, each in a stock group: description, unit, cost, margin
// and sale price, minimum stock, fractional selling, supplier, tax rate, whether receipts show
// it, and the production printer. The quantity in stock is moved by the postings and sales and
// only shown here. The second page lists the products of one group.
class TfmEstoque : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmEstoque(QWidget *parent = nullptr);

    // The sale price from the cost and the margin (double click on the price, leaving the margin).
    void calculaVenda();
    // The "..." of the second page: a group's products.
    void escolheGrupo();

    DataSet *qyEstoque;
    DataSet *qyFornecedores;
    DataSet *qyGrupoEst;
    DataSet *qyAliquota;
    QTabWidget *TabbedNotebook1;
    QLineEdit *dbeDescricao;
    QLineEdit *dbeUnidade;
    QLineEdit *dbeQuantidade;
    EditValor *dbeCusto;
    EditValor *dbeVenda;
    QLineEdit *dbeMinino;
    QLineEdit *dbeFrac_maxima;
    QLineEdit *dbeCont_frac;
    QLineEdit *dbePerc_lucro;
    QComboBox *edGrupo;
    QComboBox *edFornecedor;
    QComboBox *edAliquota;
    QLabel *lbAliquota;
    QComboBox *edImpressora;
    QCheckBox *ckExibir;
    QCheckBox *ckImprimir;
    QLineEdit *edGrupEst;
    QToolButton *btGrupo;
    QTableView *DBGrid1;

protected:
    void aposIncluir(DataSet &ds) override;
    void antesDeGravar(DataSet &ds) override;
    void aposExcluir() override;
    void aoFechar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *montaPaginaEstoque();
    QWidget *montaPaginaProdutos();
    void mudaPagina(int pagina);
    bool editando() const;
};
