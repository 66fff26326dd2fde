#pragma once

#include "Money.h"

#include <QDialog>
#include <QList>

class EditValor;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Books several rooms at once for one guest and one period, with one daily rate and one
// advance split over the rooms in centavos. All the rooms are booked in one transaction, or
// none of them.
class TFmMultiReserva : public QDialog {
    Q_OBJECT
public:
    explicit TFmMultiReserva(QWidget *parent = nullptr);

    // Entry point of the reservation map's "&Multi-Reserva".
    static void abre(QWidget *pai);

    QList<int> Quartos;  // room key of each item of the check list
    int IdHospede = 0;

    QListWidget *CheckQuartos;
    QPushButton *Button3;  // "Selecionar Todos"
    QPushButton *Button4;  // "Selecionar Nenhum"
    QPushButton *Button5;  // "Selecionar Inverso"
    QLineEdit *edHospede;
    QPushButton *Button6;  // guest lookup
    QDateEdit *DataIni;
    QDateEdit *DataFim;
    EditValor *VlHospedagem;
    QLineEdit *EdTotal;
    QLabel *LbSemPreco;  // the table price a ticked room lacks, shown only then
    QComboBox *JvDBSearchComboBox1;  // payment form (item data: idformapag)
    EditValor *VlAdiantamento;
    QLabel *LbPacote;
    QLabel *LbAdiantamento;
    QPlainTextEdit *Memo1;
    QPushButton *Button1;  // "Lançar"
    QPushButton *Button2;  // "Cancelar"

    int ContaQuartos() const;
    void TotalizaCaption();
    void defineHospede(int idHospede, const QString &nome);
    void Button1Click();
    void Button6Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void marca(int modo);  // 0 all, 1 none, 2 invert
    Money totalPorQuarto() const;
    void mostraTarifaDaTabela();

    bool m_alteraPreco = false;  // the user types the rate; otherwise each room takes its table's
};
