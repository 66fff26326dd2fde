// hotel-instalacao ini <HOTEL.INI> <host> <porta> <banco> <usuario>   (the password on stdin)
// hotel-instalacao porta <HOTEL.INI> <porta>                          (the server moved to another port)
// hotel-instalacao usuario <HOTEL.INI>                                (login and password on stdin)
// hotel-instalacao usuario --socket <socket> <banco>                   (the same, as the server's administrator)
//   a login or password longer than the login window types is refused, exit status 2
// hotel-instalacao esquema <socket> <banco> <pasta db>                 (as the server's administrator)
// hotel-instalacao direitos <banco> <conta> <host>...                   (prints the account's grants)
// hotel-instalacao refaz <socket> <banco> <id>                         (makes a text an upgrade saved again,
//                                                                        as the server's administrator)
#include "banco/AtualizacaoBanco.h"
#include "banco/ContaProgramas.h"
#include "banco/DefinicaoGuardada.h"
#include "banco/VersaoBanco.h"
#include "inicio/CodificacaoSenha.h"
#include "inicio/TamanhoAcesso.h"
#include "AdministradorSocket.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

QString readLine()
{
    static QTextStream in(stdin);  // one stream: a second one would miss what the first buffered
    return in.readLine();
}

int writeIni(const QStringList &args)
{
    if (args.size() != 7)
        return fail(QStringLiteral("uso: hotel-instalacao ini <HOTEL.INI> <host> <porta> <banco> <usuario>"));
    IniFile ini(args[2]);
    const QString password = readLine();
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("HostName"), args[3]);
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("Porta"), args[4]);
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("database"), args[5]);
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("User"), args[6]);
    if (!ini.writeString(QStringLiteral("BANCO"), QStringLiteral("Password"), CodificaSenha(password)))
        return fail(QStringLiteral("não foi possível gravar ") + args[2]);
    return 0;
}

int writePort(const QStringList &args)
{
    if (args.size() != 4 || args[3].toInt() <= 0)
        return fail(QStringLiteral("uso: hotel-instalacao porta <HOTEL.INI> <porta>"));
    IniFile ini(args[2]);
    if (!ini.exists())
        return fail(QStringLiteral("arquivo não encontrado: ") + args[2]);
    if (!ini.writeString(QStringLiteral("BANCO"), QStringLiteral("Porta"), args[3]))
        return fail(QStringLiteral("não foi possível gravar ") + args[2]);
    return 0;
}

// Every right of the users table, so the first user can reach every window.
const char *const rights[] = {
    "cclassificacao", "cquarto", "chospede", "cfornecedor", "caliquota", "cformapag", "ccartao", "cferiados",
    "crestaurante", "cproduto", "cdespesa", "cdescontofid", "rpreco", "rhospede", "rcaixa", "restoque",
    "rfornecedor", "rplanoconta", "rtarifa", "ranormalidade", "rdespesa", "rquarto", "rselecaocontas",
    "fcontareceber", "fcontapagar", "ftransferencia", "fcaixa", "fabrircaixa", "ffecharcaixa", "freforcocaixa",
    "uexclusaomov", "ufuncionario", "hprereserva", "hreserva", "hcheckin", "hmapa", "hcancelar", "halterar",
    "cogerais", "coformimporta", "cotarifas", "coformcaptura", "incluir", "excluir", "desconto", "CortesiaP",
    "DescontoP", "AlteraPreco", "AltPrecoConsumo"};

int createUser(const QStringList &args)
{
    ConnectionParameters p;
    if (args.size() == 5 && args[2] == QLatin1String("--socket")) {
        p.socket = args[3];
        p.user = administradorDoSocket();
        p.database = args[4];
    } else if (args.size() == 3) {
        IniFile ini(args[2]);
        if (!ini.exists())
            return fail(QStringLiteral("arquivo não encontrado: ") + args[2]);
        p.host = ini.readString(QStringLiteral("BANCO"), QStringLiteral("HostName"));
        p.port = ini.readInteger(QStringLiteral("BANCO"), QStringLiteral("Porta"), 3306);
        p.user = ini.readString(QStringLiteral("BANCO"), QStringLiteral("User"));
        p.password = DecodificaSenha(ini.readString(QStringLiteral("BANCO"), QStringLiteral("Password")));
        p.database = ini.readString(QStringLiteral("BANCO"), QStringLiteral("database"), QStringLiteral("hotel"));
    } else {
        return fail(QStringLiteral("uso: hotel-instalacao usuario <HOTEL.INI> | usuario --socket <socket> <banco>"));
    }
    // In upper case, as the login window types them; longer than it types, refused (a cut
    // password would be one its owner never typed).
    const QString login = readLine().trimmed().toUpper();
    const QString password = readLine().toUpper();
    if (login.isEmpty() || password.isEmpty())
        return fail(QStringLiteral("login e senha são obrigatórios"));
    if (const QString refusal = TamanhoAcesso::recusa(login, password); !refusal.isEmpty()) {
        fail(refusal);
        return 2;
    }
    DatabaseError error;
    if (!Sql::open(QStringLiteral("hotel"), p, &error))
        return fail(QStringLiteral("sem conexão: ") + error.message);
    QStringList columns{QStringLiteral("login"), QStringLiteral("senha")};
    QStringList values{QStringLiteral(":login"), QStringLiteral(":senha")};
    QStringList allRights;
    for (const char *r : rights) {
        columns << QString::fromLatin1(r);
        values << QStringLiteral("'S'");
        allRights << QString::fromLatin1(r) + QStringLiteral(" = 'S'");
    }
    // A user without a password (the generated history's staff) is given this one; a user who
    // has one keeps it.
    SqlQuery insert(QSqlDatabase::database(QStringLiteral("hotel")),
                    QStringLiteral("insert into permisso (%1) values (%2) on duplicate key update %3, senha = values(senha)")
                        .arg(columns.join(u','), values.join(u','), allRights.join(u',')));
    SqlQuery existing(QSqlDatabase::database(QStringLiteral("hotel")),
                      QStringLiteral("select coalesce(senha, '') <> '' from permisso where login = :login"));
    existing.bind(QStringLiteral("login"), login);
    if (!existing.exec())
        return fail(QStringLiteral("não leu os usuários: ") + existing.error().message);
    const bool exists = existing.next();
    if (exists && existing.value(0).toBool())
        return fail(QStringLiteral("o usuário %1 já existe e tem senha").arg(login));
    insert.bind(QStringLiteral("login"), login).bind(QStringLiteral("senha"), PasswordHash::hash(password));
    if (!insert.exec())
        return fail(QStringLiteral("não criou o usuário: ") + insert.error().message);
    printf(exists ? "Usuário %s, que não tinha senha, recebeu a senha e todos os direitos.\n"
                  : "Usuário %s criado com todos os direitos.\n",
           qPrintable(login));
    return 0;
}

// Creates the database when it is missing and applies the schema's changes it lacks, connected
// over the server's socket as the operating system's user (administradorDoSocket).
int upgradeSchema(const QStringList &args)
{
    if (args.size() != 5)
        return fail(QStringLiteral("uso: hotel-instalacao esquema <socket> <banco> <pasta db>"));
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    const QString banco = args[3];
    if (!nomeValido.match(banco).hasMatch())
        return fail(QStringLiteral("nome de banco inválido: ") + banco);
    ConnectionParameters p;
    p.socket = args[2];
    p.user = administradorDoSocket();
    DatabaseError error;
    if (!Sql::open(QStringLiteral("servidor"), p, &error))
        return fail(QStringLiteral("sem conexão com o servidor: ") + error.message);
    {
        // The name was checked above: a database name cannot be a bound parameter.
        SqlQuery cria(QSqlDatabase::database(QStringLiteral("servidor")),
                      QStringLiteral("create database if not exists `%1` character set utf8mb4").arg(banco));
        if (!cria.exec())
            return fail(QStringLiteral("não criou o banco %1: %2").arg(banco, cria.error().message));
    }
    QSqlDatabase::database(QStringLiteral("servidor")).close();
    p.database = banco;
    AtualizacaoBanco atualizacao(p, args[4]);
    atualizacao.informa = [](const QString &linha) { printf("%s\n", qPrintable(linha)); fflush(stdout); };
    if (!atualizacao.aplica())
        return fail(QStringLiteral("a atualização do banco %1 parou: %2").arg(banco, atualizacao.erro()));
    if (atualizacao.versaoFinal() != atualizacao.versaoAnterior())
        printf("Banco %s: versão %d -> %d.\n", qPrintable(banco), atualizacao.versaoAnterior(), atualizacao.versaoFinal());
    if (!atualizacao.avisoFinal().isEmpty())
        printf("%s\n", qPrintable(atualizacao.avisoFinal()));
    if (atualizacao.versaoFinal() != VersaoBanco::doPrograma())
        return fail(QStringLiteral("o banco %1 ficou na versão %2; estes programas são da versão %3")
                        .arg(banco)
                        .arg(atualizacao.versaoFinal())
                        .arg(VersaoBanco::doPrograma()));
    return 0;
}

// Prints the statements that leave the programs' account, on each host, with exactly the
// programs' rights on the database; the set-up scripts feed them to the server's administrator.
int printGrants(const QStringList &args)
{
    if (args.size() < 5)
        return fail(QStringLiteral("uso: hotel-instalacao direitos <banco> <conta> <host>..."));
    QStringList statements;
    for (const QString &host : args.mid(4)) {
        const QStringList grants = ContaProgramas::direitos(args[2], args[3], host);
        if (grants.isEmpty())
            return fail(QStringLiteral("banco, conta ou host inválido: %1 %2 %3").arg(args[2], args[3], host));
        statements << grants;
    }
    for (const QString &statement : statements)
        printf("%s;\n", qPrintable(statement));
    return 0;
}

// Makes again a view, trigger or routine an upgrade's statements saved in <banco>_extras, by its
// id, over the server's socket as the operating system's user (administradorDoSocket).
int remakeSaved(const QStringList &args)
{
    bool numero = false;
    const int id = args.size() == 5 ? args[4].toInt(&numero) : 0;
    if (!numero)
        return fail(QStringLiteral("uso: hotel-instalacao refaz <socket> <banco> <id>"));
    ConnectionParameters p;
    p.socket = args[2];
    p.user = administradorDoSocket();
    QString feito;
    QString erro;
    if (!DefinicaoGuardada::refaz(p, args[3], id, &feito, &erro))
        return fail(erro);
    printf("%s\n", qPrintable(feito));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("ini"))
        return writeIni(args);
    if (args.size() >= 2 && args[1] == QLatin1String("porta"))
        return writePort(args);
    if (args.size() >= 2 && args[1] == QLatin1String("usuario"))
        return createUser(args);
    if (args.size() >= 2 && args[1] == QLatin1String("esquema"))
        return upgradeSchema(args);
    if (args.size() >= 2 && args[1] == QLatin1String("direitos"))
        return printGrants(args);
    if (args.size() >= 2 && args[1] == QLatin1String("refaz"))
        return remakeSaved(args);
    return fail(QStringLiteral("uso: hotel-instalacao ini|porta|usuario|esquema|direitos|refaz ..."));
}
