#pragma once

#include <QDialog>

class DataSet;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The reprint of a closed stay's receipt: the user finds it by receipt number or by guest and
// period, and "&Visualiza" prints the current row's receipt again in the layout the settings
// choose, with the amounts its closing stored (ReemiteRecibo). It writes nothing.
class TfmRelRecibo : public QDialog {
public:
    explicit TfmRelRecibo(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QCheckBox *ckRecibo;   // "Pesquisa por número do recibo"
    QLabel *lbRecibo;
    QLineEdit *edRecibo;   // digits; any part of the number
    QCheckBox *ckHospede;  // "Pesquisa por hóspede e data"
    QLineEdit *edHospede;  // the chosen guest's name (read-only)
    QPushButton *btHospede;
    QDateEdit *edIni;
    QDateEdit *edFim;
    QPushButton *btPesquisa;
    QTableView *grdRecibos;  // "Recibos cadastrados": its current row is the receipt printed
    DataSet *qyRecibos;
    QPushButton *btVisualiza;
    QPushButton *btFechar;

    int IdHospede = 0;  // the guest chosen with "...", 0: none

    // The receipts whose number holds the typed digits.
    void edReciboChange();
    // The guest through the lookup, then that guest's receipts in the period.
    void btHospedeClick();
    // The receipts of the period (of the chosen guest, when there is one).
    void btPesquisaClick();
    void btVisualizaClick();

private:
    void ckReciboClick(bool marcado);
    void ckHospedeClick(bool marcado);
    void ultimosTrintaDias();
    bool listaPeriodo();
};
