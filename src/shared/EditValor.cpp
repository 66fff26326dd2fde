#include "EditValor.h"

#include "Messages.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {
const QString zero = QStringLiteral("0,00");

bool digitoOuVirgula(QChar c) { return c == u',' || (c >= u'0' && c <= u'9'); }
}

EditValor::EditValor(QWidget *parent) : QLineEdit(zero, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Text that arrives without a key (pasted with the mouse, dropped) is cleaned at once.
    connect(this, &QLineEdit::textEdited, this, [this] { limpa(); });
}

QString EditValor::mensagemSeparador()
{
    return QStringLiteral("Por favor! Verifique no Painel de Controle em Configurações Gerais,\r"
                          "a configuração do separador de centavos na aba moeda.\r"
                          "Configure o valor para usar a vígula (,)");
}

void EditValor::avisaSeparador() { Messages::information(mensagemSeparador()); }

QString EditValor::soDigitosEVirgula(const QString &texto)
{
    QString limpo;
    for (const QChar c : texto)
        if (digitoOuVirgula(c))
            limpo += c;
    return limpo;
}

std::optional<Money> EditValor::valor() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return Money();
    // Only the comma separates centavos; points may only group thousands, as this edit writes them.
    if (t.count(u',') > 1)
        return std::nullopt;
    return Money::fromUserText(t);
}

std::optional<Money> EditValor::leValor() const
{
    const auto v = valor();
    if (!v)
        avisaSeparador();
    return v;
}

QString EditValor::textoDe(Money v) const { return m_agrupa ? v.toGroupedText() : v.toUserText(); }

void EditValor::setValor(Money v) { setText(textoDe(v)); }

bool EditValor::sai()
{
    if (text().isEmpty())
        setText(zero);
    const auto v = valor();
    if (!v) {
        avisaSeparador();
        return false;
    }
    setText(textoDe(*v));
    return true;
}

void EditValor::trocaTexto(const QString &novo)
{
    if (novo == text())
        return;
    const bool tudoSelecionado = hasSelectedText() && selectedText() == text();
    // The caret keeps its place among the characters that stay.
    int cursor = cursorPosition();
    if (novo != zero)
        cursor = int(soDigitosEVirgula(text().left(cursor)).size());
    setText(novo);
    if (tudoSelecionado || novo == zero)
        selectAll();  // typing then replaces the zero instead of appending to it
    else
        setCursorPosition(qMin(cursor, int(novo.size())));
}

void EditValor::limpa()
{
    trocaTexto(text().isEmpty() ? zero : soDigitosEVirgula(text()));
}

void EditValor::keyPressEvent(QKeyEvent *evento)
{
    const QString t = evento->text();
    // Printable characters other than digits and the comma are dropped; control keys
    // (backspace, arrows, delete, shortcuts such as paste) work as in any edit.
    if (!isReadOnly() && !t.isEmpty() && t.at(0).isPrint() && !std::all_of(t.begin(), t.end(), digitoOuVirgula)) {
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void EditValor::keyReleaseEvent(QKeyEvent *evento)
{
    QLineEdit::keyReleaseEvent(evento);
    if (!isReadOnly())
        limpa();
}

void EditValor::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    // Another window taking the focus (a message box among them) does not leave the edit.
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    if (!isReadOnly())
        sai();
}
