#pragma once

#include "cadastros/TfmCadastroComCidade.h"

class DataSet;
class ExclusaoComDependentes;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

// Companies with agreements: the company's data ("Dados"), the guests linked to it
// ("Conveniados") and the history of its stays paid by agreement ("Histórico"), from which the
// invoices are printed and a stay's balance is received into the cash box. Deleting a company
// deletes its links with it.
class TFmConveniadas : public TfmCadastroComCidade {
public:
    explicit TFmConveniadas(QWidget *parent = nullptr);

    DataSet *qyConveniadas;
    DataSet *qyConveniado;
    DataSet *qyHistorico;

    QTabWidget *PageControl1;
    QLineEdit *edNome;
    QTableView *DBGrid1;    // linked guests
    QLineEdit *Edit1;       // the guest chosen to link
    QLineEdit *Edit2;       // its code (hidden)
    QPushButton *Button4;   // guest "..."
    QPushButton *Button5;   // "Adicionar"
    QPushButton *Button6;   // "Deletar"
    QTableView *DBGrid2;    // history
    QMenu *PopupMenu1;
    QAction *GerarFaturaIndividual1;
    QAction *GerarFaturaGeral1;
    QAction *Quitardebitoanterior1;

    void Button4Click();  // guest lookup
    void Button5Click();  // "Adicionar"
    void Button6Click();  // "Deletar"
    void GerarFaturaIndividual1Click();
    void GerarFaturaGeral1Click();
    void Quitardebitoanterior1Click();

private:
    QWidget *montaConveniados();
    QWidget *montaHistorico();
    void AtualizaCampos();
    void LocalizaHistorico();

    ExclusaoComDependentes *m_exclusao = nullptr;
};
