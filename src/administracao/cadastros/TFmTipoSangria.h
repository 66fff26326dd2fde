#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;

// The reasons offered when cash is withdrawn, on the data module's query. Deleted at once,
// without a question or a rights check.
class TFmTipoSangria : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmTipoSangria(QWidget *parent = nullptr);

    QLineEdit *DBEdit2;  // the reason

protected:
    void aposIncluir(DataSet &) override;
};
