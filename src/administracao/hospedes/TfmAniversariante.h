#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Aniversariantes": the guests born in a chosen month, as a report or as one e-mail message to
// all of them (their addresses in Bcc) left for the workstation's mail program.
class TfmAniversariante : public QDialog {
    Q_OBJECT
public:
    explicit TfmAniversariante(QWidget *parent = nullptr);

    QLabel *lbDescricao;
    QComboBox *edMes;  // "01" to "12", none chosen at first
    QButtonGroup *rgOrdem;
    QRadioButton *rbNome;
    QRadioButton *rbNascimento;
    QPushButton *btVisualiza;
    QPushButton *btEmail;
    QPushButton *btFechar;

    void btVisualizaClick();
    void btEmailClick();

private:
    // The chosen month (1 to 12); 0 after "Escolha um mês".
    int mesEscolhido();
    // False, after the message, when the registry has no guest.
    bool temHospedes();
};
