#pragma once

#include <QDialog>

class DataSet;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

// The companions of a stay: who else sleeps in the room, by name, birth date and document.
// Added with "&Confirma", deleted with the grid's "&Apagar".
class TfmAcompanha : public QDialog {
    Q_OBJECT
public:
    explicit TfmAcompanha(QWidget *parent = nullptr);

    // "A&companhantes" of the occupied rooms' menu: the dialog for the current stay of qyOcupado.
    static void Acompanhantes1Click(QWidget *pai);

    // The stay whose companions the dialog lists and adds to.
    void setHospedagem(int cntHospedagem);
    void Button2Click();
    void Apagar1Click();

    QLabel *lbQuarto;
    QLineEdit *edNascimento;
    QLineEdit *edDoc;
    QLineEdit *edNome;
    QPushButton *Button2;
    QTableView *DBGrid1;
    QMenu *pmAcompanhante;
    QAction *Apagar1;
    QPushButton *Button1;
    DataSet *qyAcompanha;

private:
    int m_cntHospedagem = 0;
};
