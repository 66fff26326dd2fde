#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// The delivery people (providers) an order can be given.
class TFmPrestadores : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmPrestadores(QWidget *parent = nullptr);

    DataSet *qyPrestadores;
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;  // Nome, Documento, Telefone1, Telefone2
};
