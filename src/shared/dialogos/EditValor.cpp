#include "dialogos/EditValor.h"

#include "Messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>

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

EditValor::EditValor(QWidget *parent) : QLineEdit(zero, parent), m_aceito(zero), m_antes(zero)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (recusa(texto).isEmpty())
            m_aceito = texto;
        // Written by the form, left, pasted with the mouse: the amount the next keys begin from.
        if (!m_naTecla)
            m_antes = texto;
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

std::optional<QString> EditValor::semFormatacao(const QString &texto)
{
    // Digits whose points group thousands, or plain digits; the comma and the centavos after it.
    // The minus of a negative amount a form wrote reads back; a person cannot type one.
    static const QRegularExpression forma(QStringLiteral("^(-?)(?:R\\$\\s*)?(\\d*|\\d{1,3}(?:\\.\\d{3})+)(,\\d*)?$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + QString(m.captured(2)).remove(u'.') + m.captured(3);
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

QString EditValor::recusaLeitura(const QString &texto) const
{
    if (texto.trimmed().isEmpty())
        return {};
    // Only the comma separates centavos; points may only group thousands, as this edit writes them.
    if (!semFormatacao(texto))
        return mensagemSeparador();
    return excesso(texto);
}

QString EditValor::recusa(const QString &texto) const
{
    // The minus cannot be typed: a pasted one is no amount the person could have typed either.
    if (texto.trimmed().startsWith(u'-'))
        return mensagemSeparador();
    return recusaLeitura(texto);
}

QString EditValor::problema() const
{
    if (const QString r = recusaLeitura(text()); !r.isEmpty())
        return r;
    // Held while typing, but no amount yet: a comma alone.
    if (!text().trimmed().isEmpty() && !Money::fromUserText(semFormatacao(text()).value_or(QString())))
        return mensagemSeparador();
    return {};
}

std::optional<Money> EditValor::valor() const
{
    if (text().trimmed().isEmpty())
        return Money();
    if (!problema().isEmpty())
        return std::nullopt;
    return Money::fromUserText(semFormatacao(text()).value_or(QString()));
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

QString EditValor::textoDe(Money v) const
{
    const QString numero = m_agrupa ? v.toGroupedText() : v.toUserText();
    return m_reais ? QStringLiteral("R$ ") + numero : numero;
}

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
    if (text().isEmpty()) {
        trocaTexto(zero);
        return;
    }
    // A pasted text the edit cannot read as it is is undone whole, never cut or rounded; pasted
    // over an amount nothing was typed of yet, it does not leave that amount in its place.
    if (const QString motivo = recusa(text()); !motivo.isEmpty()) {
        if (aindaOAnterior(m_aceito))
            esvazia();
        else
            setText(m_aceito);
        mostraProblema(motivo);
        return;
    }
    trocaTexto(semFormatacao(text()).value_or(text()));
}

bool EditValor::aindaOAnterior(const QString &texto) const
{
    // The points of a grouped amount go at the first key's release: the same amount still.
    return semFormatacao(texto).value_or(texto) == semFormatacao(m_antes).value_or(m_antes);
}

void EditValor::esvazia()
{
    setText(zero);
    m_antes = zero;
    selectAll();  // what is typed next replaces it
    // A form bound to the edit follows it.
    emit textEdited(text());
}

void EditValor::recusaTecla(QKeyEvent *evento, const QString &motivo)
{
    evento->accept();
    if (aindaOAnterior(text()))
        esvazia();
    mostraProblema(motivo);
}

void EditValor::keyPressEvent(QKeyEvent *evento)
{
    m_acabouDeEntrar = false;
    const QString t = evento->text();
    // Printable characters other than digits, the comma and the point are dropped; control keys
    // (backspace, arrows, delete) and shortcuts (paste among them) work as in any edit.
    if (!isReadOnly() && !atalho(evento) && !t.isEmpty() && t.at(0).isPrint()) {
        if (t.contains(u'.'))
            return recusaTecla(evento, mensagemSeparador());
        if (!std::all_of(t.begin(), t.end(), digitoOuVirgula)) {
            evento->accept();
            return;
        }
        QString novo = text();
        novo.replace(hasSelectedText() ? selectionStart() : cursorPosition(), selectedText().size(), t);
        // The points of an amount the edit wrote grouped go when the key is released.
        if (const QString motivo = recusa(novo.remove(u'.')); !motivo.isEmpty())
            return recusaTecla(evento, motivo);
    }
    const QScopedValueRollback naTecla(m_naTecla, true);
    QLineEdit::keyPressEvent(evento);
}

void EditValor::keyReleaseEvent(QKeyEvent *evento)
{
    QLineEdit::keyReleaseEvent(evento);
    // The "0,00" of an emptied edit belongs to the amount being typed.
    const QScopedValueRollback naTecla(m_naTecla, true);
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
