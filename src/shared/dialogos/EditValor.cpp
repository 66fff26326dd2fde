#include "dialogos/EditValor.h"

#include "Messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
const QString zero = QStringLiteral("0,00");

bool digitoOuVirgula(QChar c) { return c == u',' || (c >= u'0' && c <= u'9'); }

// Keys with Ctrl, Alt or Meta are shortcuts (select all, copy, paste, undo), never text.
bool atalho(const QKeyEvent *evento)
{
    return evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The separator message keeps its information box; the refusals are warnings.
void mostraProblema(const QString &texto)
{
    if (texto == EditValor::mensagemSeparador())
        EditValor::avisaSeparador();
    else
        Messages::warning(texto);
}
}

EditValor::EditValor(QWidget *parent) : QLineEdit(zero, parent), m_aceito(zero)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (excesso(texto).isEmpty())
            m_aceito = texto;
    });
    // Left for another window, then another widget of this one took the focus (a click on it
    // while this window was not the active one): that was leaving the edit.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (!m_saiuParaOutraJanela || !agora || agora == this || agora->window() != window())
            return;
        m_saiuParaOutraJanela = false;
        if (!isReadOnly())
            sai();
    });
    // Text that arrives without a key (pasted with the mouse, dropped) is cleaned at once.
    connect(this, &QLineEdit::textEdited, this, [this] { limpa(); });
}

// QWidget's destructor runs after this one and moves the focus away: the application's focus
// signal must no longer reach an edit that is half destroyed.
EditValor::~EditValor() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

QString EditValor::mensagemSeparador()
{
    return QStringLiteral("Por favor! Verifique no Painel de Controle em Configurações Gerais,\r"
                          "a configuração do separador de centavos na aba moeda.\r"
                          "Configure o valor para usar a vígula (,)");
}

void EditValor::avisaSeparador() { Messages::information(mensagemSeparador()); }

QString EditValor::mensagemDecimais() { return QStringLiteral("O valor aceita no máximo 2 casas decimais."); }

QString EditValor::mensagemMaximo() const { return QStringLiteral("O valor máximo aceito é %1.").arg(maximo().toGroupedText()); }

void EditValor::setPrecisao(int precisao, int escala)
{
    // Centavos fit in 64 bits up to sixteen whole digits.
    if (precisao > 0)
        m_inteiros = std::clamp(precisao - escala, 1, 16);
}

Money EditValor::maximo() const
{
    qint64 inteiros = 1;
    for (int i = 0; i < m_inteiros; ++i)
        inteiros *= 10;
    return Money::fromCents(inteiros * 100 - 1);
}

QString EditValor::soDigitosEVirgula(const QString &texto)
{
    QString limpo;
    for (const QChar c : texto)
        if (digitoOuVirgula(c))
            limpo += c;
    return limpo;
}

QString EditValor::excesso(const QString &texto) const
{
    const QString limpo = soDigitosEVirgula(texto);
    const qsizetype virgula = limpo.indexOf(u',');
    QString inteiros = virgula < 0 ? limpo : limpo.left(virgula);
    const qsizetype decimais = virgula < 0 ? 0 : QString(limpo.mid(virgula + 1)).remove(u',').size();
    while (inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    if (decimais > 2)
        return mensagemDecimais();
    if (inteiros.size() > m_inteiros)
        return mensagemMaximo();
    return {};
}

QString EditValor::problema() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    // Only the comma separates centavos; points may only group thousands, as this edit writes them.
    if (t.count(u',') > 1)
        return mensagemSeparador();
    if (const QString e = excesso(t); !e.isEmpty())
        return e;
    if (!Money::fromUserText(t))
        return mensagemSeparador();
    return {};
}

std::optional<Money> EditValor::valor() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return Money();
    if (!problema().isEmpty())
        return std::nullopt;
    return Money::fromUserText(t);
}

std::optional<Money> EditValor::leValor() const
{
    const QString p = problema();
    if (!p.isEmpty()) {
        mostraProblema(p);
        return std::nullopt;
    }
    return valor();
}

QString EditValor::textoDe(Money v) const { return m_agrupa ? v.toGroupedText() : v.toUserText(); }

void EditValor::setValor(Money v)
{
    setText(textoDe(v));
    // An amount the form writes while the user is in the edit is replaced by what is typed next.
    if (hasFocus())
        selectAll();
}

bool EditValor::sai()
{
    if (text().isEmpty())
        setText(zero);
    const QString p = problema();
    if (!p.isEmpty()) {
        mostraProblema(p);
        return false;
    }
    setText(textoDe(*valor()));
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
    const QString limpo = text().isEmpty() ? zero : soDigitosEVirgula(text());
    // A pasted amount the column cannot hold is undone, never cut or rounded.
    if (const QString motivo = excesso(limpo); !motivo.isEmpty()) {
        setText(m_aceito);
        Messages::warning(motivo);
        return;
    }
    trocaTexto(limpo);
}

void EditValor::keyPressEvent(QKeyEvent *evento)
{
    m_acabouDeEntrar = false;
    const QString t = evento->text();
    // Printable characters other than digits and the comma are dropped; control keys
    // (backspace, arrows, delete) and shortcuts (paste among them) work as in any edit.
    if (!isReadOnly() && !atalho(evento) && !t.isEmpty() && t.at(0).isPrint()) {
        if (!std::all_of(t.begin(), t.end(), digitoOuVirgula)) {
            evento->accept();
            return;
        }
        QString novo = text();
        novo.replace(hasSelectedText() ? selectionStart() : cursorPosition(), selectedText().size(), t);
        if (const QString motivo = excesso(novo); !motivo.isEmpty()) {
            evento->accept();
            Messages::warning(motivo);
            return;
        }
    }
    QLineEdit::keyPressEvent(evento);
}

void EditValor::keyReleaseEvent(QKeyEvent *evento)
{
    QLineEdit::keyReleaseEvent(evento);
    if (!isReadOnly())
        limpa();
}

void EditValor::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    const Qt::FocusReason motivo = evento->reason();
    const bool voltaDeOutraJanela = m_saiuParaOutraJanela
        && (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason);
    m_saiuParaOutraJanela = false;
    // Back from a message box or another window, the edit is as the user left it.
    if (voltaDeOutraJanela)
        return;
    selectAll();
    m_acabouDeEntrar = true;
}

void EditValor::mousePressEvent(QMouseEvent *evento)
{
    // The click that brings the focus in (or the first one after it) selects the amount when the
    // button is released, unless it drags over a part of it; later clicks place the caret.
    const bool entrando = m_acabouDeEntrar;
    m_acabouDeEntrar = false;
    QLineEdit::mousePressEvent(evento);
    m_selecionaAoSoltar = entrando;
}

void EditValor::mouseReleaseEvent(QMouseEvent *evento)
{
    QLineEdit::mouseReleaseEvent(evento);
    if (m_selecionaAoSoltar && !hasSelectedText())
        selectAll();
    m_selecionaAoSoltar = false;
}

void EditValor::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    // Another window taking the focus (a message box among them) does not leave the edit.
    if (evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason) {
        m_saiuParaOutraJanela = true;
        return;
    }
    m_acabouDeEntrar = false;
    m_selecionaAoSoltar = false;
    if (!isReadOnly())
        sai();
}
