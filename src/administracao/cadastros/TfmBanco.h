/*
 * Declares the bank registry window with its query and its one name box.
 */
#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// Banks.
class TfmBanco : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmBanco(QWidget *parent = nullptr);

    DataSet *qyBanco;
    QLineEdit *edBanco;
};
