/*
 * Shows the database connection dialog. It is filled with fixed defaults, or with the ini file's
 * BANCO values when that section lacks a database or host. Confirmar asks ModuloDados to connect
 * and save the typed values, keeping the dialog open on failure. Fechar ends the program. abre and
 * abreRestaurante differ only in the Programa passed, which relabels the port row. Both report
 * ModuloDados' connection state after the dialog closes, not the dialog's own result.
 */
#include "inicio/DialogoConexao.h"

#include "dialogos/CabecalhoDialogo.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoConexao::DialogoConexao(QWidget *parent, Programa programa) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmConfig"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Banco de dados"));

    auto novo = [this](const QString &nome, const QString &texto) {
        auto *ed = new QLineEdit(texto, this);
        ed->setObjectName(nome);
        return ed;
    };
    edDatabase = novo(QStringLiteral("edDatabase"), QStringLiteral("hotel"));
    edHostName = novo(QStringLiteral("edHostName"), QStringLiteral("localhost"));
    edPassword = novo(QStringLiteral("edPassword"), QString());
    edPassword->setEchoMode(QLineEdit::Password);
    edUser = novo(QStringLiteral("edUser"), QStringLiteral("hotel"));
    EdPorta = novo(QStringLiteral("EdPorta"), QStringLiteral("3306"));
    // Only whole numbers from 1 to 65535, the TCP port range, can be accepted.
    EdPorta->setValidator(new QIntValidator(1, 65535, EdPorta));
    EdPorta->setMaximumWidth(80);

    // The file's texts are offered only when it lacks a database or a host; otherwise the
    // dialog starts from the usual ones.
    if (IniFile *ini = ModuloDados::atual()->ArqIni.get()) {
        const QString banco = QStringLiteral("BANCO");
        // The file is used only when either key is empty. Each box then reads its key again with
        // the same default it started with.
        if (ini->readString(banco, QStringLiteral("Database")).isEmpty() || ini->readString(banco, QStringLiteral("HostName")).isEmpty()) {
            edDatabase->setText(ini->readString(banco, QStringLiteral("Database"), QStringLiteral("hotel")));
            edHostName->setText(ini->readString(banco, QStringLiteral("HostName"), QStringLiteral("localhost")));
            edPassword->setText(ini->readString(banco, QStringLiteral("Password")));
            edUser->setText(ini->readString(banco, QStringLiteral("User"), QStringLiteral("hotel")));
            EdPorta->setText(ini->readString(banco, QStringLiteral("Porta"), QStringLiteral("3306")));
        }
    }

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Database"), edDatabase);
    campos->addRow(QStringLiteral("HostName"), edHostName);
    campos->addRow(QStringLiteral("Password"), edPassword);
    campos->addRow(QStringLiteral("User"), edUser);
    campos->addRow(QStringLiteral("Port"), EdPorta);
    // addRow created a QLabel for the port row, which is why the cast holds; the restaurant
    // program shows "Porta" instead of "Port".
    if (programa == Programa::Restaurante)
        static_cast<QLabel *>(campos->labelForField(EdPorta))->setText(QStringLiteral("Porta"));

    auto *Button3 = new QPushButton(QStringLiteral("&Confirmar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Button3 is the default, so Enter confirms. Button2 is not auto-default, so focusing it does
    // not take Enter.
    Button3->setDefault(true);
    auto *Button2 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &DialogoConexao::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &DialogoConexao::Button2Click);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button3);
    botoes->addWidget(Button2);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 12, 16, 12);
    corpo->addLayout(campos);
    corpo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cabecalho.painel);
    layout->addLayout(corpo);
    setMinimumWidth(360);
}

namespace {
bool abreDe(DialogoConexao::Programa programa)
{
    DialogoConexao dialogo(nullptr, programa);
    dialogo.exec();
    // The exec result is ignored: the return is whatever conectado() says once the dialog closes,
    // whichever way it was closed.
    return ModuloDados::atual()->conectado();
}
} // namespace

bool DialogoConexao::abre() { return abreDe(Programa::Recepcao); }
bool DialogoConexao::abreRestaurante() { return abreDe(Programa::Restaurante); }

void DialogoConexao::Button3Click()
{
    // The typed port is always used, 3306 included: it is the one written for the next start.
    DatabaseError erro;
    // A failed connection shows the server's message and returns, leaving the dialog open so the
    // fields can be corrected.
    if (!ModuloDados::atual()->conectaEGrava(edDatabase->text(), edHostName->text(), edPassword->text(), edUser->text(), EdPorta->text(), &erro)) {
        Messages::error(QStringLiteral("Problemas de conexão ao servidor. Mensagem:\r") + erro.message);
        return;
    }
    accept();
}

void DialogoConexao::Button2Click()
{
    // The program is told to end before the dialog closes with reject.
    ModuloDados::atual()->Encerra();
    reject();
}
