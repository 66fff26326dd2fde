/*
 * Login dialog shown before the main window. An event filter on the two boxes drives the checks:
 * leaving the login box checks that the user exists, leaving the password box checks the password,
 * and Enter in the password box checks it and confirms. Confirmation reloads qyPermisso with the
 * user's row, hands it to aplicaDireitos and accepts. Cancel, Esc and running out of attempts end
 * the data module, and after that m_encerrando keeps the exit handlers quiet.
 */
#include "TfmSenha.h"

#include "DataSet.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "Sql.h"
#include "TdmzDados.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Upper case as the user types, like the login boxes always were.
void emMaiusculas(QLineEdit *edit)
{
    // textEdited fires only on user edits, not on setText, so replacing the text here does not
    // recurse. The cursor is put back where the user left it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maior = texto.toUpper();
        if (maior != texto) {
            const int pos = edit->cursorPosition();
            edit->setText(maior);
            edit->setCursorPosition(pos);
        }
    });
}
}

TfmSenha::TfmSenha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSenha"));
    setWindowTitle(QStringLiteral("Vesquim"));
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    lbDescricao = new QLabel(QStringLiteral("Acesso ao sistema"), this);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    QFont titulo = lbDescricao->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    lbDescricao->setFont(titulo);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    edLogin = new QLineEdit(GroupBox1);
    edLogin->setObjectName(QStringLiteral("edLogin"));
    // Both boxes take at most 10 characters and are upper-cased, so passwords are compared in
    // capitals.
    edLogin->setMaxLength(10);
    emMaiusculas(edLogin);
    edSenha = new QLineEdit(GroupBox1);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setMaxLength(10);
    edSenha->setEchoMode(QLineEdit::Password);
    emMaiusculas(edSenha);
    auto *campos = new QGridLayout(GroupBox1);
    campos->addWidget(new QLabel(QStringLiteral("Login"), GroupBox1), 0, 0);
    campos->addWidget(edLogin, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), GroupBox1), 1, 0);
    campos->addWidget(edSenha, 1, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Digital (F8)"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    sbDigital = new QToolButton(GroupBox3);
    sbDigital->setObjectName(QStringLiteral("sbDigital"));
    sbDigital->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    sbDigital->setIconSize(QSize(40, 40));
    (new QVBoxLayout(GroupBox3))->addWidget(sbDigital, 0, Qt::AlignCenter);

    btConfirma = new QPushButton(QStringLiteral("&OK"), this);
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    btConfirma->setAutoDefault(false);
    btCancela = new QPushButton(QStringLiteral("&Cancel"), this);
    btCancela->setObjectName(QStringLiteral("btCancela"));
    btCancela->setAutoDefault(false);

    auto *painel = new QHBoxLayout;
    painel->addWidget(GroupBox1, 1);
    painel->addWidget(GroupBox3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirma);
    botoes->addWidget(btCancela);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbDescricao);
    layout->addLayout(painel);
    layout->addLayout(botoes);

    connect(btConfirma, &QPushButton::clicked, this, &TfmSenha::btConfirmaClick);
    connect(btCancela, &QPushButton::clicked, this, &TfmSenha::btCancelaClick);
    connect(sbDigital, &QToolButton::clicked, this, &TfmSenha::sbDigitalClick);
    edLogin->installEventFilter(this);
    edSenha->installEventFilter(this);

    // If the config query fails or returns no row, both flags keep their initial values.
    SqlQuery q(dmzDados->database(), QStringLiteral("select usardigital, digitaldireto from config"));
    if (q.exec() && q.next()) {
        m_usaDigital = q.value(0).toString() == QLatin1String("S");
        m_digitalDireta = q.value(1).toString() == QLatin1String("S");
    }
    GroupBox3->setVisible(m_usaDigital);
    // The wider size makes room for the fingerprint group.
    setFixedWidth(m_usaDigital ? 416 : 299);
    Tentativas = 0;
    edLogin->setFocus();
}

bool TfmSenha::tentativa()
{
    // Attempts are counted by both exit handlers and by failed confirmations. The first three
    // calls pass, and the fourth ends the data module instead of allowing a check.
    if (Tentativas >= 3) {
        m_encerrando = true;
        dmzDados->Encerra();
        return false;
    }
    ++Tentativas;
    return true;
}

bool TfmSenha::senhaConfere(const QString &login, const QString &senha) const
{
    // Only the typed login's own row is checked: no statement ever asks whether some user has a password.
    SqlQuery q(dmzDados->database(), QStringLiteral("select senha from permisso where login = :plogin"));
    q.bind(QStringLiteral("plogin"), login);
    // A missing row, a failed query or a hash mismatch all give false.
    return q.exec() && q.next() && PasswordHash::verify(q.value(0).toString(), senha);
}

void TfmSenha::edLoginExit()
{
    // An empty box is not a check and costs no attempt.
    if (m_encerrando || edLogin->text().isEmpty())
        return;
    if (!tentativa())
        return;
    SqlQuery q(dmzDados->database(), QStringLiteral("select count(*) as total from permisso where login = :plogin"));
    q.bind(QStringLiteral("plogin"), edLogin->text());
    // Only a successful count of zero warns; a failed query lets the user go on to the password.
    if (q.exec() && q.next() && q.value(0).toInt() == 0) {
        Messages::information(QStringLiteral("Usuário não cadastrado!"), QStringLiteral("Vesquim"));
        edLogin->setFocus();
    }
}

void TfmSenha::edSenhaExit()
{
    if (m_encerrando || edSenha->text().isEmpty())
        return;
    if (!tentativa())
        return;
    if (!senhaConfere(edLogin->text(), edSenha->text())) {
        Messages::information(QStringLiteral("Senha incorreta!"), QStringLiteral("Vesquim"));
        edSenha->setFocus();
    }
}

void TfmSenha::edSenhaEnter()
{
    // Checks the password without spending an attempt. ValidaSenha, reached through
    // btConfirmaClick, checks it again.
    if (!senhaConfere(edLogin->text(), edSenha->text())) {
        Messages::information(QStringLiteral("Senha incorreta!"), QStringLiteral("Vesquim"));
        edSenha->setFocus();
        return;
    }
    btConfirmaClick();
}

void TfmSenha::btConfirmaClick()
{
    if (m_encerrando)
        return;
    // ValidaSenha sets LoginAtual before checking, so it holds the typed login even after a
    // failure; here it is set again on success.
    if (ValidaSenha(edLogin->text(), edSenha->text()))
        dmzDados->LoginAtual = edLogin->text();
}

void TfmSenha::sbDigitalClick()
{
    if (!m_usaDigital)
        return;
    if (edLogin->text().isEmpty()) {
        Messages::warning(QStringLiteral("Informe o login"));
        return;
    }
    // No fingerprint reader is connected to this workstation yet: the password still decides.
    Messages::warning(QStringLiteral("Leitor de digitais indisponível. Entre com a senha."));
}

bool TfmSenha::ValidaSenha(const QString &login, const QString &senha)
{
    dmzDados->LoginAtual = login;
    // A failure clears the password, returns the focus to the login box and spends an attempt,
    // which may end the data module.
    if (!senhaConfere(login, senha)) {
        Messages::warning(QStringLiteral("Senha inválida!"));
        edLogin->setFocus();
        edSenha->clear();
        tentativa();
        return false;
    }
    DataSet &usuario = *dmzDados->qyPermisso;
    // qyPermisso is reopened with just this user's row, so aplicaDireitos sees that user's rights
    // columns.
    usuario.close();
    usuario.setSql(QStringLiteral("select * from permisso where login = :plogin"));
    usuario.setParam(QStringLiteral("plogin"), login);
    usuario.open();
    if (aplicaDireitos)
        aplicaDireitos(usuario);
    m_encerrando = true;  // no exit handler runs while the dialog closes
    accept();
    return true;
}

void TfmSenha::btCancelaClick()
{
    // Set before Encerra so that focus leaving the boxes as the dialog closes triggers no check.
    m_encerrando = true;
    dmzDados->Encerra();
    QDialog::reject();
}

// Esc routes here, so it ends the data module just like Cancel.
void TfmSenha::reject() { btCancelaClick(); }

bool TfmSenha::eventFilter(QObject *watched, QEvent *event)
{
    // Focus taken by a message box or popup opened from an exit handler does not fire that handler
    // again.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A box of our own taking the focus is not the user leaving the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == edLogin)
                edLoginExit();
            else if (watched == edSenha)
                edSenhaExit();
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the login box moves to the password, and that focus change runs the login
            // check. Returning true keeps Enter from reaching the dialog's buttons.
            if (watched == edLogin)
                edSenha->setFocus();
            else
                edSenhaEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSenha::keyPressEvent(QKeyEvent *event)
{
    // F8 is the shortcut shown in the fingerprint group's title.
    if (event->key() == Qt::Key_F8) {
        sbDigitalClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc reaches reject()
}
