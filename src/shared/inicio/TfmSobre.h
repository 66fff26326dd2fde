#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: program name, version and the database server the program talks to
// (HOTEL.INI [BANCO] HostName of the running program's data module).
class TfmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfmSobre(QWidget *parent = nullptr);

private:
    QLabel *lbDescricao;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Label7;
    QLabel *Label6;
    QPushButton *Button1;
};
