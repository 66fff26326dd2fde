// hotel-instalacao ini <HOTEL.INI> <host> <porta> <banco> <usuario>   (the password on stdin)
// hotel-instalacao usuario <HOTEL.INI>                                (login and password on stdin)
#include "inicio/CodificacaoSenha.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "Sql.h"

#include <QCoreApplication>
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
    if (args.size() != 3)
        return fail(QStringLiteral("uso: hotel-instalacao usuario <HOTEL.INI>"));
    IniFile ini(args[2]);
    if (!ini.exists())
        return fail(QStringLiteral("arquivo não encontrado: ") + args[2]);
    const QString login = readLine().trimmed().toUpper().left(10);
    const QString password = readLine().toUpper().left(10);
    if (login.isEmpty() || password.isEmpty())
        return fail(QStringLiteral("login e senha são obrigatórios"));
    ConnectionParameters p;
    p.host = ini.readString(QStringLiteral("BANCO"), QStringLiteral("HostName"));
    p.port = ini.readInteger(QStringLiteral("BANCO"), QStringLiteral("Porta"), 3306);
    p.user = ini.readString(QStringLiteral("BANCO"), QStringLiteral("User"));
    p.password = DecodificaSenha(ini.readString(QStringLiteral("BANCO"), QStringLiteral("Password")));
    p.database = ini.readString(QStringLiteral("BANCO"), QStringLiteral("database"), QStringLiteral("hotel"));
    DatabaseError error;
    if (!Sql::open(QStringLiteral("hotel"), p, &error))
        return fail(QStringLiteral("sem conexão: ") + error.message);
    QStringList columns{QStringLiteral("login"), QStringLiteral("senha")};
    QStringList values{QStringLiteral(":login"), QStringLiteral(":senha")};
    for (const char *r : rights) {
        columns << QString::fromLatin1(r);
        values << QStringLiteral("'S'");
    }
    SqlQuery insert(QSqlDatabase::database(QStringLiteral("hotel")),
                    QStringLiteral("insert into permisso (%1) values (%2)").arg(columns.join(u','), values.join(u',')));
    insert.bind(QStringLiteral("login"), login).bind(QStringLiteral("senha"), PasswordHash::hash(password));
    if (!insert.exec())
        return fail(QStringLiteral("não criou o usuário: ") + insert.error().message);
    printf("Usuário %s criado com todos os direitos.\n", qPrintable(login));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("ini"))
        return writeIni(args);
    if (args.size() >= 2 && args[1] == QLatin1String("usuario"))
        return createUser(args);
    return fail(QStringLiteral("uso: hotel-instalacao ini|usuario ..."));
}
