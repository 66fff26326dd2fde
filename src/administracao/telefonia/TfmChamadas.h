#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// The call report's dialog: the period (a week up to today at first) and one extension of the
// rooms or "TODOS".
class TfmChamadas : public QDialog {
    Q_OBJECT
public:
    explicit TfmChamadas(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QDateEdit *DateIni;
    QDateEdit *DateFim;
    QComboBox *cbRamal;
    QPushButton *btVisualiza;
    QPushButton *btFechar;

    void btVisualizaClick();
};
