#pragma once

#include <QDialog>

#include <functional>

class EditValor;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// A manual credit or debit in the user's cash box, recorded with it as a received receivable
// (credit) or a paid expense (debit).
class TfmLancarConta : public QDialog {
    Q_OBJECT
public:
    explicit TfmLancarConta(QWidget *parent = nullptr);

    void Button1Click();  // "&Lançar"

    // The list of the window that opened it, read again before a box says that an earlier
    // operation, left without the server's answer, was written (its window is also where such an
    // operation of this dialog is told).
    std::function<void()> releLista;

    QLabel *lbDescricao;
    QButtonGroup *rgMovimentacao;  // 0 "Crédito", 1 "Débito"
    QLineEdit *edData;
    QLineEdit *edDescricao;
    QLineEdit *edObs;
    EditValor *edValor;
    QPushButton *Button1;
    QPushButton *Button2;
};
