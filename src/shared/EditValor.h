#pragma once

#include "Money.h"

#include <QLineEdit>
#include <optional>

// The one edit for amounts of money in reais. Only digits, the comma and backspace can be
// typed; on every key release an emptied edit becomes "0,00" and whatever else got in (a
// pasted text) is removed; leaving the edit writes the amount back with two decimals.
// The edit reads back every text it writes itself, grouped thousands included ("1.234,50").
class EditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit EditValor(QWidget *parent = nullptr);

    // Leaving writes "1.234,50" with grouping, "1234,50" without (the default).
    void setAgrupaMilhares(bool agrupa) { m_agrupa = agrupa; }
    bool agrupaMilhares() const { return m_agrupa; }

    // The amount of the text ("" reads as zero); nullopt when the text cannot be read.
    std::optional<Money> valor() const;
    // The amount, or the separator message and nullopt.
    std::optional<Money> leValor() const;
    void setValor(Money valor);
    QString textoDe(Money valor) const;

    // What leaving the edit does: "0,00" when empty, then the amount written back with two
    // decimals; a text that cannot be read shows the separator message and stays as it is.
    bool sai();

    static QString mensagemSeparador();
    // Shows the separator message (information box).
    static void avisaSeparador();
    // The text without every character other than the digits and the comma.
    static QString soDigitosEVirgula(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void trocaTexto(const QString &novo);
    void limpa();

    bool m_agrupa = false;
};
