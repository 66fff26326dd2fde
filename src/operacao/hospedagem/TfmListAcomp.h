#pragma once

#include <QDialog>

class DataSet;
class QComboBox;
class QLineEdit;
class QTableView;
class QTimer;

// Finds a companion among all recorded ones, by name or document, with the room.
class TfmListAcomp : public QDialog {
    Q_OBJECT
public:
    explicit TfmListAcomp(QWidget *parent = nullptr);

    // "&Localizar Acompanhantes" of the occupied rooms' menu.
    static void LocalizarAcompanhantes1Click(QWidget *pai);

    // The search, 100 ms after the last key.
    void Timer1Timer();

    QLineEdit *edPesquisa;
    QComboBox *cbChave;
    QTableView *DBGrid1;
    QTimer *Timer1;
    DataSet *qyPesquisa;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
