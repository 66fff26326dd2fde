#pragma once

#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QDialog>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What both period dialogs of the report menu share: the header "Período para relatório", the
// group "Período" with the first and last dates (dd/mm/yyyy), "&Visualiza" and "&Fechar".
// "&Visualiza" reads the dates, is disabled while the report runs and enabled again whatever
// way the report ended. Closing drops the scratch tables the reports left on the connection.
class DialogoPeriodo : public QDialog {
    Q_OBJECT
public:
    QLabel *lbDescricao;
    QGroupBox *GroupBox1;  // "Período"
    QLabel *Label1;        // "Início"
    QLineEdit *edIni;
    QLabel *Label2;        // "Final"
    QLineEdit *edFim;
    QPushButton *Button2;  // "&Visualiza"
    QPushButton *Button1;  // "&Fechar"

    void Button2Click();

protected:
    explicit DialogoPeriodo(QWidget *parent);
    // The report of the dialog's kind over the period read from the dates.
    virtual void executa(const PeriodoRelatorio &periodo) = 0;
    void done(int resultado) override;
    // Row of the group's grid below the dates, for the dialog's own controls.
    QGridLayout *grade;
};
