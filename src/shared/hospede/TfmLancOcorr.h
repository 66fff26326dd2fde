#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Takes the text of an incident noted on a guest. The caller puts the guest's name and the
// date in lbCliente and lbData and, on OK, reads the text (an empty text is the caller's matter).
// The text is held to the length of the column it is stored in.
class TfmLancOcorr : public QDialog {
    Q_OBJECT
public:
    static constexpr int tamanhoOcorrencia = 240;  // ocorrencia.observacao

    explicit TfmLancOcorr(QWidget *parent = nullptr);

    QLabel *lbDescricao;           // "Lança ocorrências"
    QLabel *lbCliente;
    QLabel *lbData;
    QPlainTextEdit *edOcorrencia;
    QPushButton *Button1;          // "&Fechar"
    QPushButton *Button2;          // "&Confirma"

    QString ocorrencia() const;
    int limite() const { return m_limite; }
    void setLimite(int caracteres);

protected:
    // Enter confirms and Esc cancels when no control takes the key (in the text box Enter
    // starts a new line).
    void keyPressEvent(QKeyEvent *evento) override;

private:
    int m_limite = tamanhoOcorrencia;
};
