#pragma once

#include "relatorios/periodo/DialogoPeriodo.h"

class QButtonGroup;
class QComboBox;

// The period dialog of nine reports; the kind is the data module's TipoRelatorio, set by the
// menu item that opens it (AbreRelPeriodo):
// 1 expenses, 2 audit log, 3 receivables, 4 payables, 5 occupancy map, 6 settled stays,
// 7 settled receipts, 8 descriptive stay summary, 9 receipts by payment form.
class TfmRelPeriodo : public DialogoPeriodo {
    Q_OBJECT
public:
    explicit TfmRelPeriodo(QWidget *parent = nullptr);

    QLabel *Label3;          // "Filtro" ("Usuário" for the audit log)
    QComboBox *cbFiltro;
    QGroupBox *RadioGroup1;  // "Ordem"
    QButtonGroup *ordens;
    QLabel *lbHospede;
    QLineEdit *edHospede;    // the chosen guest's name; a double click clears it
    QLineEdit *edidHospede;  // hidden: the chosen guest's key
    QPushButton *Button3;    // "...": chooses the guest

    // The order choices, the first selected.
    void setOrdens(const QStringList &itens);
    int ordem() const;
    // The filter's text; an empty selection counts as "TODOS".
    QString filtro() const;
    // Shows or hides the guest choice (receipts by payment form).
    void mostraHospede(bool mostra);
    void Button3Click();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void executa(const PeriodoRelatorio &periodo) override;

private:
    bool m_datasPostas = false;
};

// The menu items: creates the dialog for the kind, arranges its controls and lists, shows it
// modally and frees it.
void AbreRelPeriodo(int tipo, QWidget *pai = nullptr);
// What AbreRelPeriodo does before showing the dialog: the kind, the controls it shows and the
// lists filled.
void PreparaRelPeriodo(TfmRelPeriodo &dialogo, int tipo);
