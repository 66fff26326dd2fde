#include "inicio/DialogoAcesso.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/RecusasSenha.h"
#include "PasswordHash.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/TamanhoAcesso.h"
#include "digital/TfmDigital.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper case as the user types, like the login boxes always were.
void emMaiusculas(QLineEdit *edit)
{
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

DialogoAcesso::DialogoAcesso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSenha"));
    setWindowTitle(QStringLiteral("Vesquim"));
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
    edLogin->setMaxLength(TamanhoAcesso::maximo);
    emMaiusculas(edLogin);
    edSenha = new QLineEdit(GroupBox1);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setMaxLength(TamanhoAcesso::maximo);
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

    connect(btConfirma, &QPushButton::clicked, this, &DialogoAcesso::btConfirmaClick);
    connect(btCancela, &QPushButton::clicked, this, &DialogoAcesso::btCancelaClick);
    connect(sbDigital, &QToolButton::clicked, this, &DialogoAcesso::sbDigitalClick);
    edLogin->installEventFilter(this);
    edSenha->installEventFilter(this);

    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select usardigital, digitaldireto from config"));
    if (q.exec() && q.next()) {
        m_usaDigital = q.value(0).toString() == QLatin1String("S");
        m_digitalDireta = q.value(1).toString() == QLatin1String("S");
    }
    GroupBox3->setVisible(m_usaDigital);
    setFixedWidth(m_usaDigital ? 416 : 299);
    Tentativas = 0;
    edLogin->setFocus();
}

void DialogoAcesso::encerra()
{
    m_encerrando = true;
    if (m_somenteAutoriza) {
        QDialog::reject();  // a refused supervisor ends the check, not the program
        return;
    }
    ModuloDados::doPrograma().Encerra();
}

bool DialogoAcesso::tentativa()
{
    if (Tentativas >= 3) {
        encerra();
        return false;
    }
    ++Tentativas;
    return true;
}

namespace {
// The typed login as the server matches it: the row it names, if any, and the key the run knows
// it by (a password refused again under another spelling is the same refusal). Equal spellings
// under the column's collation ("GERENTE ", "GÊRENTE") name the same row, so the stored login is
// the key; a login no row matches is keyed by its weights under that same collation (the union
// gives the typed text the column's collation), trailing blanks aside as the comparison sets
// them aside. Only the login's own row is read: no
// statement ever asks whether some user has a password.
struct LoginLido {
    QString guardado;  // the row's login; empty when no row matches
    QString senha;     // the row's hash
    QString chave;
};

std::optional<LoginLido> leLogin(const QString &digitado)
{
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("select p.login, p.senha, hex(weight_string(rtrim(t.login)))\n"
                              "from (select login from permisso where false union all select :plogin) t\n"
                              "left join permisso p on p.login = t.login"));
    q.bind(QStringLiteral("plogin"), digitado);
    if (!q.execOrReport())
        return std::nullopt;
    LoginLido lido;
    if (q.next()) {
        lido.guardado = q.value(0).toString();
        lido.senha = q.value(1).toString();
        lido.chave = lido.guardado.isEmpty() ? QStringLiteral("\u0001") + q.value(2).toString() : lido.guardado;
    }
    return lido;
}

std::optional<bool> senhaGuardadaConfere(const QString &login, const QString &senha)
{
    const std::optional<LoginLido> lido = leLogin(login);
    if (!lido)
        return std::nullopt;
    return !lido->guardado.isEmpty() && PasswordHash::verify(lido->senha, senha);
}
}

DialogoAcesso::Conferencia DialogoAcesso::confereSenha(const QString &digitado, const QString &senha, QString *login)
{
    const std::optional<LoginLido> lido = leLogin(digitado);
    if (!lido)
        return Conferencia::NaoLida;
    // Refusals are recorded by the stored login, or as typed for a login no user has.
    const QString registrado = lido->guardado.isEmpty() ? digitado : lido->guardado;
    const std::optional<RecusasSenha::Contagem> antes = RecusasSenha::le(registrado);
    if (!antes)
        return Conferencia::NaoLida;
    if (const int espera = antes->espera(); espera > 0) {
        Messages::warning(RecusasSenha::aviso(espera));
        return Conferencia::Aguarda;
    }
    RecusasSenha &recusas = ModuloDados::doPrograma().RecusasDeSenha;
    if (!lido->guardado.isEmpty() && PasswordHash::verify(lido->senha, senha)) {
        recusas.aceita(lido->chave, registrado, *antes);
        if (login)
            *login = lido->guardado;
        return Conferencia::Confere;
    }
    recusas.recusada(lido->chave, registrado, senha, *antes);
    return Conferencia::Recusada;
}

QString DialogoAcesso::recusa(const QString &texto, const QString &senha) const
{
    // A login kept longer than the box is named only to its user, the one who typed its
    // password: anyone else is refused as for any login.
    if (senha.isEmpty())
        return texto;
    const QString longo = TamanhoAcesso::loginLongoDigitado(ModuloDados::doPrograma().database(), edLogin->text());
    return !longo.isEmpty() && senhaGuardadaConfere(longo, senha) == true ? TamanhoAcesso::avisoLoginLongo(longo) : texto;
}

void DialogoAcesso::edLoginExit()
{
    if (!m_verificaSaidaDoLogin || m_encerrando || edLogin->text().isEmpty())
        return;
    if (!tentativa())
        return;
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select count(*) as total from permisso where login = :plogin"));
    q.bind(QStringLiteral("plogin"), edLogin->text());
    // A read that failed is told, never taken for a login that exists.
    if (!q.execOrReport())
        return;
    if (q.next() && q.value(0).toInt() == 0) {
        Messages::information(recusa(QStringLiteral("Usuário não cadastrado!")), QStringLiteral("Vesquim"));
        edLogin->setFocus();
    }
}

void DialogoAcesso::edSenhaExit()
{
    if (!m_contaSaidaDaSenha || m_encerrando || edSenha->text().isEmpty())
        return;
    if (!tentativa())
        return;
    if (confereSenha(edLogin->text(), edSenha->text()) == Conferencia::Recusada) {
        Messages::information(recusa(QStringLiteral("Senha incorreta!"), edSenha->text()), QStringLiteral("Vesquim"));
        edSenha->setFocus();
    }
}

void DialogoAcesso::edSenhaEnter()
{
    if (m_encerrando)
        return;
    const Conferencia conferencia = confereSenha(edLogin->text(), edSenha->text());
    if (conferencia == Conferencia::Aguarda) {
        tentativa();
        return;
    }
    if (conferencia == Conferencia::NaoLida)
        return;
    if (conferencia == Conferencia::Recusada) {
        // The focus stays in the box, so no exit will count this refusal: it counts here.
        Messages::information(recusa(QStringLiteral("Senha incorreta!"), edSenha->text()), QStringLiteral("Vesquim"));
        if (tentativa())
            edSenha->setFocus();
        return;
    }
    btConfirmaClick();
}

void DialogoAcesso::sbDigitalClick()
{
    if (m_encerrando || !m_usaDigital)
        return;
    const QString login = edLogin->text();
    if (login.isEmpty()) {
        Messages::warning(QStringLiteral("Informe o login"));
        return;
    }
    const std::optional<LoginLido> lido = leLogin(login);
    if (!lido)
        return;
    // The finger stands in for the password; the user enters by the login as stored.
    const QString guardado = lido->guardado.isEmpty() ? login : lido->guardado;
    if (dedoConfere(guardado))
        entra(guardado);
}

std::optional<QString> DialogoAcesso::digitalDoUsuario(const QString &login) const
{
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select digital from permisso where login = :plogin"));
    q.bind(QStringLiteral("plogin"), login);
    if (!q.execOrReport())
        return std::nullopt;
    return q.next() ? q.value(0).toString() : QString();
}

bool DialogoAcesso::dedoConfere(const QString &login)
{
    const std::optional<QString> digital = digitalDoUsuario(login);
    if (!digital)
        return false;
    TfmDigital leitor(this);
    if (leitor.VerificaDigital(*digital))
        return true;
    if (leitor.leituraCancelada())
        return false;
    Messages::warning(QStringLiteral("Digital não confere"));
    encerra();
    return false;
}

void DialogoAcesso::IdentificaUsuario()
{
    if (m_encerrando)
        return;
    TfmDigital leitor(this);
    QString chave;
    leitor.IdentificaDigital(QStringLiteral("permisso"), QStringLiteral("digital"), QStringLiteral("cntpermisso"), chave);
    if (leitor.leituraCancelada()) {
        btCancelaClick();  // giving up the finger is giving up the login
        return;
    }
    if (leitor.leituraFalhou())
        return;  // the error was shown; the finger may be tried again
    QString login;
    if (!chave.isEmpty()) {
        SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("select login from permisso where cntpermisso = :pcntpermisso"));
        q.bind(QStringLiteral("pcntpermisso"), chave.toInt());
        if (!q.execOrReport())
            return;
        if (q.next())
            login = q.value(0).toString();
    }
    if (login.isEmpty()) {
        Messages::warning(QStringLiteral("Digital não localizada!"));
        encerra();
        return;
    }
    // The form shows no fields to try again with: a user without the right ends here.
    m_identificando = true;
    entra(login);
    m_identificando = false;
}

bool DialogoAcesso::ValidaSenha(const QString &login, const QString &senha)
{
    if (m_encerrando)
        return false;
    QString guardado;
    const Conferencia conferencia = confereSenha(login, senha, &guardado);
    if (conferencia == Conferencia::Aguarda) {
        tentativa();
        return false;
    }
    if (conferencia == Conferencia::NaoLida)
        return false;
    if (conferencia == Conferencia::Recusada) {
        Messages::warning(recusa(QStringLiteral("Senha inválida!"), senha));
        edLogin->setFocus();
        edSenha->clear();
        tentativa();
        return false;
    }
    if (!confirmaAposSenha(guardado))
        return false;
    return entra(guardado);
}

bool DialogoAcesso::confirmaAposSenha(const QString &) { return true; }

void DialogoAcesso::entrou(DataSet &) {}

void DialogoAcesso::btConfirmaClick()
{
    if (m_encerrando)
        return;
    if (m_usaDigital) {
        sbDigitalClick();
        return;
    }
    ValidaSenha(edLogin->text(), edSenha->text());
}

bool DialogoAcesso::entra(const QString &login)
{
    // Every route (password, finger of the typed login, finger alone) ends here, so the
    // program's right is checked once for all of them.
    if (!m_direitoExigido.isEmpty() && !Rotinas::LoginTemDireito(login, m_direitoExigido)) {
        Messages::information(QStringLiteral("Você não tem acesso para acessar esse módulo!"), QStringLiteral("Vesquim"));
        if (m_identificando) {
            encerra();
            return false;
        }
        edLogin->setFocus();
        edSenha->clear();
        tentativa();
        return false;
    }
    if (m_somenteAutoriza) {
        m_loginAutorizado = login;
        m_encerrando = true;
        accept();
        return true;
    }
    // The current login changes only here, once a check has accepted the user.
    ModuloDados::doPrograma().LoginAtual = login;
    DataSet &usuario = *ModuloDados::doPrograma().qyPermisso;
    usuario.close();
    usuario.setSql(QStringLiteral("select * from permisso where login = :plogin"));
    usuario.setParam(QStringLiteral("plogin"), login);
    usuario.open();
    entrou(usuario);
    m_encerrando = true;  // no exit handler runs while the dialog closes
    accept();
    return true;
}

void DialogoAcesso::btCancelaClick()
{
    encerra();
    QDialog::reject();
}

void DialogoAcesso::reject() { btCancelaClick(); }

bool DialogoAcesso::eventFilter(QObject *watched, QEvent *event)
{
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
            if (watched == edLogin)
                edSenha->setFocus();
            else
                edSenhaEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogoAcesso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_jaExibido)
        return;
    m_jaExibido = true;
    // Above the splash, which stays up while the user logs in.
    raise();
    activateWindow();
    if (m_usaDigital && m_digitalDireta) {
        // The finger alone decides. The dialog fades out rather than hiding: a hidden dialog
        // would end its own modal loop before the finger is read.
        setWindowOpacity(0.0);
        QTimer::singleShot(0, this, &DialogoAcesso::IdentificaUsuario);
    }
}

void DialogoAcesso::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8) {
        sbDigitalClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc reaches reject()
}
