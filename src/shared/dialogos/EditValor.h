#pragma once

#include "Money.h"

#include <QLineEdit>
#include <optional>

// The one edit for amounts of money in reais. Only digits, the comma and backspace can be
// typed; on every key release an emptied edit becomes "0,00" and whatever else got in (a
// pasted text) is removed; leaving the edit writes the amount back with two decimals.
// The edit reads back every text it writes itself, grouped thousands included ("1.234,50").
// Entering it selects its text, so what is typed replaces the amount. An amount the column
// behind the edit cannot hold (more decimals or more whole digits than it keeps) is refused
// as it is typed or pasted, with a message saying why: nothing is rounded.
class EditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit EditValor(QWidget *parent = nullptr);
    ~EditValor() override;

    // Leaving writes "1.234,50" with grouping, "1234,50" without (the default).
    void setAgrupaMilhares(bool agrupa) { m_agrupa = agrupa; }
    bool agrupaMilhares() const { return m_agrupa; }

    // The whole digits the column behind the edit holds, DECIMAL(precisao, escala); the
    // default is the DECIMAL(15,2) of the amounts' columns. Centavos are always two decimals.
    void setPrecisao(int precisao, int escala);
    int digitosInteiros() const { return m_inteiros; }
    // The largest amount the edit takes.
    Money maximo() const;

    // The amount of the text ("" reads as zero); nullopt when the text cannot be read or is
    // more than the column holds.
    std::optional<Money> valor() const;
    // The amount, or the message saying why there is none and nullopt.
    std::optional<Money> leValor() const;
    void setValor(Money valor);
    QString textoDe(Money valor) const;

    // What leaving the edit does: "0,00" when empty, then the amount written back with two
    // decimals; a text without an amount shows why and stays as it is.
    bool sai();

    static QString mensagemSeparador();
    // Shows the separator message (information box).
    static void avisaSeparador();
    // The refusals of an amount the column cannot hold.
    static QString mensagemDecimais();
    QString mensagemMaximo() const;
    // The text without every character other than the digits and the comma.
    static QString soDigitosEVirgula(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    // Why the column cannot hold the text's amount; empty when it can (or when the text is
    // no amount at all, which the separator message covers).
    QString excesso(const QString &texto) const;
    // The message of a text without an amount; empty when it has one.
    QString problema() const;
    void trocaTexto(const QString &novo);
    void limpa();

    bool m_agrupa = false;
    int m_inteiros = 13;
    QString m_aceito;               // the last text the column could hold, for undoing a refused paste
    bool m_acabouDeEntrar = false;    // entered, and no key or click since
    bool m_selecionaAoSoltar = false;
    bool m_saiuParaOutraJanela = false;
};
