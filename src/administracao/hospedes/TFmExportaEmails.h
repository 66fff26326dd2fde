#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Exportação De Emails": every distinct guest address into a text file the user names, one
// address a line, for a mailing program outside the suite.
class TFmExportaEmails : public QDialog {
    Q_OBJECT
public:
    explicit TFmExportaEmails(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QLineEdit *EdCaminho;
    QPushButton *btCaminho;  // "..."
    QPushButton *btExportar;
    QPushButton *btCancelar;

    void btCaminhoClick();
    void btExportarClick();
};
