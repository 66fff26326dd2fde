#include "inicio/CodificacaoSenha.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

// A front desk as its own process (estacao_operacao), with its own folder for HOTEL.INI and
// its own runtime folder, as on a workstation of its own.
class Estacao {
public:
    Estacao(const QString &pastaIni, const QString &pastaRuntime, const QString &login, const QString &senha)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pastaRuntime);
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/estacao_operacao"), {pastaIni, login});
        processo.write((senha + u'\n').toUtf8());
        inicio = resposta();
    }
    ~Estacao()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.write("fim\n");
            processo.waitForFinished(60000);
        }
    }
    QStringList comando(const QString &linha)
    {
        processo.write((linha + u'\n').toUtf8());
        return resposta();
    }
    QStringList inicio;
    QProcess processo;

private:
    // The lines up to ".": the wait only keeps a broken station from hanging the test.
    QStringList resposta()
    {
        QStringList linhas;
        while (true) {
            while (!processo.canReadLine())
                if (!processo.waitForReadyRead(120000))
                    return linhas << QStringLiteral("(a estação parou)");
            const QString linha = QString::fromUtf8(processo.readLine()).chopped(1);
            if (linha == QLatin1String("."))
                return linhas;
            linhas << linha;
        }
    }
};

// The hotel's network in small: the programs' own account on the server, with the rights a
// hotel's installation gives it.
class EstacoesTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values (1, 'STD', 150, 150)");
        TestDatabase::exec("insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values "
                           "(1, '101', 'A', 1, 'D'), (2, '102', 'B', 1, 'D')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'MARIA', 'N'), (2, 'JOAO', 'N')");
        criaUsuario(QStringLiteral("RECEPCAO"), QStringLiteral("S"), PasswordHash::hash(QStringLiteral("SENHA1")));
        conta = TestDatabase::parameters().user;
        senhaConta = TestDatabase::parameters().password;
    }
    // A workstation's folders and its HOTEL.INI, as its connection dialog writes it.
    std::unique_ptr<Estacao> estacao(QTemporaryDir &pastaIni, QTemporaryDir &pastaRuntime)
    {
        IniFile ini(pastaIni.filePath(QStringLiteral("HOTEL.INI")));
        ini.writeString("BANCO", "HostName", "127.0.0.1");
        ini.writeString("BANCO", "Porta", QString::number(TestDatabase::parameters().port));
        ini.writeString("BANCO", "Database", TestDatabase::name());
        ini.writeString("BANCO", "User", conta);
        ini.writeString("BANCO", "Password", CodificaSenha(senhaConta));
        return std::make_unique<Estacao>(pastaIni.path(), pastaRuntime.path(), QStringLiteral("RECEPCAO"), QStringLiteral("SENHA1"));
    }

    QString conta;
    QString senhaConta;
};

TEST_F(EstacoesTest, TwoDesksOverTheNetworkSeeEachOthersWalkInsInTheirPolls)
{
    QTemporaryDir iniA, runtimeA, iniB, runtimeB;
    std::unique_ptr<Estacao> a = estacao(iniA, runtimeA);
    std::unique_ptr<Estacao> b = estacao(iniB, runtimeB);
    ASSERT_EQ(a->inicio, QStringList{"pronto"});
    ASSERT_EQ(b->inicio, QStringList{"pronto"});
    // Over TCP with the programs' account: the server sees the desk's address, not the socket.
    EXPECT_EQ(b->comando("conta"), QStringList{conta + "@127.0.0.1"});
    EXPECT_EQ(b->comando("ocupados"), QStringList{});

    EXPECT_EQ(a->comando("walkin 1 1").value(0).left(11), "hospedagem ");
    EXPECT_EQ(b->comando("ocupados"), QStringList{"101 MARIA"});

    EXPECT_EQ(b->comando("walkin 2 2").value(0).left(11), "hospedagem ");
    EXPECT_EQ(a->comando("ocupados"), (QStringList{"101 MARIA", "102 JOAO"}));

    // A second copy of the program on one workstation is refused.
    QTemporaryDir iniC;
    std::unique_ptr<Estacao> c = estacao(iniC, runtimeA);
    EXPECT_EQ(c->inicio, (QStringList{"encerrado", "caixa: Já existe uma Aplicação do Vesquim em Execução"}));
}

} // namespace
