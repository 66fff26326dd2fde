#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;

// The production printers of the kitchen and the bar, which dishes and products name. A
// printer's "Caminho" is the name the restaurant's workstations print its tickets to, mapped
// in each workstation's HOTEL.INI [IMPRESSORAS] to a device or file. Deleted without a question
// (a printer that dishes or products still name is refused by the database).
class TFmPrinters2 : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmPrinters2(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;  // "Caminho"

protected:
    void aposIncluir(DataSet &) override;
};
