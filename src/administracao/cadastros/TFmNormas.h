#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;
class QPlainTextEdit;

// The house rules the front desk shows, on the data module's query. Deleted at once, without
// a question or a rights check.
class TFmNormas : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmNormas(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;  // the rule's code, read-only
    QPlainTextEdit *DBMemo1;

protected:
    void aposIncluir(DataSet &) override;
};
