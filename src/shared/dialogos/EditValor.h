#pragma once

#include "Money.h"

#include <QLineEdit>
#include <optional>

// The one edit for amounts of money in reais, typed with the comma before the centavos. Digits,
// the comma and backspace can be typed; other letters are dropped as typed. A key that would leave
// a text the edit cannot read as typed is refused with the message saying why, and is not taken:
// a point (the separator of another setting: "10.50" is never 1050), a second comma, more decimals
// or more whole digits than the column behind the edit holds. What was typed before it stays
// ("10" of "10.50"), the caret after it; when nothing was typed yet, the edit is emptied ("0,00",
// selected): a refusal never leaves the amount held before (a proposed balance, a default) in
// place of a smaller one being typed. A pasted text is read the same way ("R$ 1.234,56": points
// only group thousands); one the edit cannot read is undone whole, or emptied as a refused key
// is when nothing was typed before it. An amount is taken as typed or not at all: nothing is cut
// or rounded. An emptied edit becomes "0,00" (on every key release and when
// left): empty is zero, and an operation that needs an amount refuses zero with its own message.
// Leaving the edit writes the amount back with two decimals; the edit reads back every text it
// writes itself, grouped thousands included ("1.234,50"). Entering it selects its text, so what is
// typed replaces the amount.
class EditValor : public QLineEdit {
    Q_OBJECT
public:
    explicit EditValor(QWidget *parent = nullptr);
    ~EditValor() override;

    // Leaving writes "1.234,50" with grouping, "1234,50" without (the default).
    void setAgrupaMilhares(bool agrupa) { m_agrupa = agrupa; }
    bool agrupaMilhares() const { return m_agrupa; }
    // Leaving (and setValor) writes "R$ 1234,50" instead of "1234,50"; typing drops the "R$ ".
    void setMostraReais(bool mostra) { m_reais = mostra; }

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
    // The text as the edit keeps it while typing ("R$ 1.234,5" gives "1234,5"); nullopt when it
    // is not written as an amount is (points only grouping thousands, one comma).
    static std::optional<QString> semFormatacao(const QString &texto);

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
    // Why the text is no amount the edit can read (empty when it is): not written as an amount,
    // or more than the column holds. A text still being typed (",", "7,") is read.
    QString recusaLeitura(const QString &texto) const;
    // The same for what a person typed or pasted, which never holds a minus.
    QString recusa(const QString &texto) const;
    // The message of a text without an amount; empty when it has one.
    QString problema() const;
    void trocaTexto(const QString &novo);
    void limpa();
    // Whether texto is still the amount held before this one was begun: nothing typed of it yet.
    bool aindaOAnterior(const QString &texto) const;
    // "0,00" selected, which a form bound to the edit follows.
    void esvazia();
    // A key refused: not taken (emptied when nothing was typed of this amount yet), then why.
    void recusaTecla(QKeyEvent *evento, const QString &motivo);

    bool m_agrupa = false;
    bool m_reais = false;
    int m_inteiros = 13;
    QString m_aceito;               // the last text the edit could hold, for undoing a refused paste
    QString m_antes;                // the amount held before the one being typed
    bool m_naTecla = false;         // a key is being handled: its changes are typing, not a new amount
    bool m_acabouDeEntrar = false;    // entered, and no key or click since
    bool m_selecionaAoSoltar = false;
    bool m_saiuParaOutraJanela = false;
};
