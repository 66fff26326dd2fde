#pragma once

#include "relatorios/parametros/DialogoParametros.h"

class DataSet;
class QTableView;

// The guests' visits, on screen: the guests whose name starts with the typed text and, for the
// guest under the cursor, the days of his stays with their count.
class TfmRelVisitas : public DialogoParametros {
public:
    explicit TfmRelVisitas(QWidget *parent = nullptr);

    // The guests a search shows at the most (the first by name).
    static constexpr int limiteHospedes = 200;

    QLineEdit *edHospede;
    QTableView *grHospedes;
    QTableView *grVisitas;
    QLabel *lbStatus;
    DataSet *qyHospedes;
    DataSet *qyVisitas;

    void edHospedeChange();

protected:
    void executa() override {}
    void done(int resultado) override;
};
