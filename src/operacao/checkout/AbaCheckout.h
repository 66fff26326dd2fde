#pragma once

#include <QWidget>

class QPushButton;
class QTableView;

// The tab "Check-out": the open stays (the data module's occupied list); a double click or Enter
// on one opens its account closing.
class AbaCheckout : public QWidget {
    Q_OBJECT
public:
    explicit AbaCheckout(QWidget *parent = nullptr);

    QTableView *DBGrid7;
    QPushButton *btFechaConta;  // "&Fechar conta": invisible, bound to the same handler

    // Opens the check-out of the stay under the cursor; nothing when there is no open stay.
    void btFechaContaClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
