#pragma once

#include "Money.h"

#include <QWidget>
#include <optional>

class DataSet;
class QAction;
class QLabel;
class QMenu;
class QTableView;

// The guest registry's page "Histórico": the guest's stays (a stay still in debt in red), the
// consumption of the selected stay with its total, and "Quitar débito anterior", which takes
// the payment of the selected stay into the operator's cash box.
class PaginaHistorico : public QWidget {
    Q_OBJECT
public:
    explicit PaginaHistorico(QWidget *parent = nullptr);

    // Reads the guest's stays again (0: no guest).
    void abre(int idHospede);

    QTableView *DBGrid2;  // stays
    QTableView *DBGrid3;  // consumption of the selected stay
    QLabel *Label40;      // "Total Consumo:"
    QLabel *lbTotalConsumo;
    QMenu *pmHistorico;
    QAction *Pagardbitoanterior1;  // "Quitar débito anterior"
    DataSet *TbHstHospedagem;
    DataSet *TbHstConsumo;

    // What is still due on the selected stay.
    Money saldoSelecionado() const;
    // "Quitar débito anterior": asks the amount (the balance still due is proposed), opens the
    // cash box first when it is closed, and records the payment.
    void Pagardbitoanterior1Click();
    // The payment itself, once the amount and a possible opening amount are known.
    bool quita(Money valor, std::optional<Money> abertura);

signals:
    // A payment was recorded (the debt indicator reads itself again).
    void pagamentoRegistrado();

private:
    void abreConsumo();

    int m_idHospede = 0;
};
