#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The wake-up call of a stay: at a typed date and time, a whole number of hours after the
// stay's entry, or none. The caller sets the stay, shows the dialog and, on OK, writes the
// choice with grava().
class TfmDespertador : public QDialog {
    Q_OBJECT
public:
    explicit TfmDespertador(QWidget *parent = nullptr);

    // "&Despertador" of the occupied rooms' menu: the dialog for the current stay of qyOcupado.
    static void Despertador1Click(QWidget *pai);

    // The stay the call belongs to, its room's name and its entry (fills edDataHora).
    void setHospedagem(int cntHospedagem, const QString &quarto, const QDateTime &entrada);
    // "&Confirma": checks the choice and closes with OK when it can be written.
    void Button2Click();
    // Writes the confirmed choice on the stay; false (with the reason shown) when it could not.
    bool grava();

    // The call "Após X horas:" gives for a stay entered at the moment.
    static QDateTime aposHoras(const QDateTime &entrada, int horas);

    QLabel *lbQuarto;
    QLabel *lbUH;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QGroupBox *RadioGroup1;
    QButtonGroup *horas;  // ids 0..14: "01:00".."15:00"
    QLineEdit *edDataHora;
    QPushButton *Button2;
    QPushButton *Button1;

private:
    void habilita();

    int m_cntHospedagem = 0;
    QDateTime m_entrada;
    std::optional<QDateTime> m_chamada;  // empty: "Não Despertar"
};
