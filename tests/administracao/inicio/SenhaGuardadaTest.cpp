#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using SenhaGuardadaTest = ProgramaTeste<TdmzDados>;

// A stored password is a salted hash: never the password itself, nor something that contains it.
TEST_F(SenhaGuardadaTest, TheFirstUsersPasswordIsStoredAsAHash)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("HOTEL.INI"));
    const QString instalacao = QCoreApplication::applicationDirPath() + QStringLiteral("/hotel-instalacao");
    const ConnectionParameters p = TestDatabase::parameters();
    auto roda = [&](const QStringList &argumentos, const QByteArray &entrada) {
        QProcess processo;
        processo.start(instalacao, argumentos);
        processo.write(entrada);
        processo.closeWriteChannel();
        EXPECT_TRUE(processo.waitForFinished(60000));
        EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().constData();
    };
    roda({"ini", ini, p.host, QString::number(p.port), p.database, p.user}, p.password.toUtf8() + "\n");
    roda({"usuario", ini}, "GERENTE\nSEGREDO9\n");

    const QString guardada = TestDatabase::scalar("select senha from permisso where login = 'GERENTE'").toString();
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains(QStringLiteral("SEGREDO9"), Qt::CaseInsensitive));
    EXPECT_TRUE(PasswordHash::verify(guardada, QStringLiteral("SEGREDO9")));
    EXPECT_FALSE(PasswordHash::verify(guardada, QStringLiteral("SEGREDO8")));
}

// A row whose column holds the password in the clear (a copy from elsewhere, a hand edit)
// never lets that password in: the login compares hashes, not texts.
TEST_F(SenhaGuardadaTest, APasswordStoredInTheClearDoesNotLogIn)
{
    criaUsuario(QStringLiteral("PLANO"), QStringLiteral("S"), QStringLiteral("SEGREDO"));
    dados->LoginAtual.clear();
    TfmSenha f;
    f.edLogin->setText(QStringLiteral("PLANO"));
    f.edSenha->setText(QStringLiteral("SEGREDO"));
    f.btConfirmaClick();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(caixas().saw(QStringLiteral("Senha inválida!")));
}

} // namespace
