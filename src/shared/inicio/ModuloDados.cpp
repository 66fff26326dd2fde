/*
 * Base of each program's data module: one instance at a time is reachable through a file-level
 * pointer, and the connection is a QMYSQL connection registered under a fixed name. inicia runs
 * the start-up in order: it picks the workstation folder, connects from HOTEL.INI or through the
 * program's connection dialog, checks the schema version and reads the config row. Connection
 * errors are reworded before they are shown, and every query owned by the module is rebound
 * whenever conecta succeeds. The module also holds the shared query error handlers, the common
 * audit texts and the orderly end of the process.
 */
#include "inicio/ModuloDados.h"

#include "banco/VersaoBanco.h"

#include "inicio/CodificacaoSenha.h"
#include "inicio/FalhaConexao.h"
#include "FailureBox.h"
#include "Messages.h"
#include "Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {
// The data module constructed last. The destructor clears it only while it still points at that
// module, so destroying an older module leaves a newer one reachable.
ModuloDados *instancia = nullptr;

QString textoPortaInvalida(const QString &porta)
{
    // A port of blanks counts as not given. Any other text is quoted back as invalid.
    return porta.trimmed().isEmpty() ? QStringLiteral("Porta do servidor não informada.")
                                     : QStringLiteral("Porta do servidor inválida: \"%1\".").arg(porta);
}

// Why a connection could not be opened, in words; the client library's own text stays in the status.
void emPalavras(DatabaseError &erro)
{
    // A known code gets its own text, an unknown but non-empty code gets a generic text naming it,
    // and an error with no code is left as it is.
    QString texto = FalhaConexao::texto(erro.code);
    if (texto.isEmpty() && !erro.code.isEmpty())
        texto = QStringLiteral("O servidor do banco de dados recusou a conexão (erro %1).\n"
                               "Avise o responsável pelo servidor do banco de dados.").arg(erro.code);
    if (texto.isEmpty())
        return;
    // When the message is replaced, the client library's text moves to status, so it is kept
    // alongside the new wording.
    erro.status = erro.message;
    erro.message = texto;
}

std::function<void()> &encerramento()
{
    // A function-local static shared by every module. While it is empty, Encerra ends the process
    // itself.
    static std::function<void()> fim;
    return fim;
}
}

ModuloDados::ModuloDados(QObject *parent) : QObject(parent)
{
    instancia = this;
    // database() registers the named connection if it is missing, so these queries can be built
    // before any connection is open. conecta rebinds them once it opens.
    qyConfig = novaConsulta(QStringLiteral("select * from config"), this);
    qyPermisso = novaConsulta(QStringLiteral("select * from permisso"), this);
}

ModuloDados::~ModuloDados()
{
    if (instancia == this)
        instancia = nullptr;
}

ModuloDados *ModuloDados::atual() { return instancia; }

QSqlDatabase ModuloDados::conexaoDoPrograma() { return instancia ? instancia->database() : QSqlDatabase(); }

QSqlDatabase ModuloDados::database() const
{
    const QString nome = QString::fromLatin1(nomeConexao);
    // The first call registers the connection. Later calls fetch it with open set to false, so
    // asking for it never tries to connect.
    if (!QSqlDatabase::contains(nome))
        return QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    return QSqlDatabase::database(nome, false);
}

// Reflects the live state of the named connection, which is false before the first successful
// conecta.
bool ModuloDados::conectado() const { return database().isOpen(); }

QString ModuloDados::pastaDaEstacao(const QString &pastaPrograma)
{
    // The packages' folder counts as read-only even for root, so that no HOTEL.INI lands there.
    const bool instalado = QDir(pastaPrograma).absolutePath() == QStringLiteral(VESQUIM_PASTA_PROGRAMAS);
    // The comparison is on the exact absolute path of the install folder. Any other folder the
    // user can write is used as it is.
    if (!instalado && QFileInfo(pastaPrograma).isWritable())
        return pastaPrograma;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(pasta);
    // The fallback folder is made owner-only because HOTEL.INI keeps the stored password there.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

ModuloDados::Partida ModuloDados::inicia(const QString &pastaPrograma)
{
    // Both paths end with a separator, so file names are appended directly.
    CaminhoIni = QDir(pastaDaEstacao(pastaPrograma)).absolutePath() + QDir::separator();
    CaminhoApp = CaminhoIni;
    const QString arquivoIni = CaminhoIni + QStringLiteral("HOTEL.INI");
    ArqIni = std::make_unique<IniFile>(arquivoIni);
    // A missing file means the connection dialog must succeed and leave the connection open.
    // Otherwise the file object is dropped and start-up is cancelled.
    if (!ArqIni->exists()) {
        // The workstation's first start: the connection dialog asks for the server and, once
        // connected, writes the file (readable by its owner only); closing it writes nothing.
        if (!abreDialogoConexao || !abreDialogoConexao() || !conectado()) {
            ArqIni.reset();
            return Partida::ConexaoCancelada;
        }
    } else {
        const QString banco = QStringLiteral("BANCO");
        // Defaults: user and database "hotel". Porta defaults to "3306" only when
        // exigePortaNumerica is off; with it on, a missing Porta arrives empty and ConectaBanco
        // refuses it.
        const bool ok = ConectaBanco(ArqIni->readString(banco, QStringLiteral("HostName")),
                                     ArqIni->readString(banco, QStringLiteral("User"), QStringLiteral("hotel")),
                                     ArqIni->readString(banco, QStringLiteral("database"), QStringLiteral("hotel")),
                                     ArqIni->readString(banco, QStringLiteral("Password")),
                                     ArqIni->readString(banco, QStringLiteral("Porta"),
                                                        exigePortaNumerica ? QString() : QStringLiteral("3306")));
        // ConectaBanco has already fallen back to the dialog, so false means the dialog did not
        // connect either.
        if (!ok)
            return Partida::ConexaoCancelada;
    }
    // The version is checked before the config row is read, so an incompatible schema is never
    // queried for settings.
    if (!versaoConfere())
        return Partida::VersaoIncompativel;
    leConfiguracao();
    return Partida::Conectado;
}

bool ModuloDados::versaoConfere()
{
    DatabaseError erro;
    const int versao = VersaoBanco::doBanco(database(), &erro);
    // A negative version means it could not be read, and erro holds why.
    if (versao < 0) {
        Messages::error(QStringLiteral("Não foi possível ler a versão do banco de dados. Mensagem:\r") + erro.message);
        return false;
    }
    // An empty text means the two versions match.
    const QString texto = VersaoBanco::textoIncompativel(versao, VersaoBanco::doPrograma(), database().databaseName());
    if (texto.isEmpty())
        return true;
    Messages::error(texto);
    return false;
}

bool ModuloDados::conecta(const QString &hostName, const QString &user, const QString &databaseName, const QString &password,
                          int porta, DatabaseError *erro)
{
    ConnectionParameters p;
    p.host = hostName;
    p.user = user;
    p.database = databaseName;
    // The password is decoded here, so both callers may pass either the stored or the typed form.
    p.password = DecodificaSenha(password);
    p.port = porta;
    const bool ok = Sql::open(QString::fromLatin1(nomeConexao), p, erro);
    // Only failures are reworded, and only when the caller asked for the error.
    if (!ok && erro)
        emPalavras(*erro);
    if (ok) {
        // Every query of the data module follows the connection when it is reopened.
        for (DataSet *ds : findChildren<DataSet *>())
            ds->setDatabase(database());
        // Emitted only after every child query has been rebound.
        emit conexaoRestabelecida();
    }
    return ok;
}

bool ModuloDados::ConectaBanco(const QString &hostName, const QString &user, const QString &databaseName,
                               const QString &password, const QString &porta)
{
    const QString banco = QStringLiteral("BANCO");
    // The texts are written back before connecting, so the file holds them even when the
    // connection then fails.
    if (ArqIni) {
        ArqIni->writeString(banco, QStringLiteral("HostName"), hostName);
        ArqIni->writeString(banco, QStringLiteral("User"), user);
        ArqIni->writeString(banco, QStringLiteral("database"), databaseName);
        ArqIni->writeString(banco, QStringLiteral("password"), CodificaSenha(password));
    }
    bool numero = false;
    int port = porta.trimmed().toInt(&numero);
    DatabaseError erro;
    // A port of "abc" or "70000" fails this check. With exigePortaNumerica off it becomes 3306;
    // with it on, the port text becomes the error and no connection is tried.
    if (!numero || port <= 0 || port > 65535) {
        if (exigePortaNumerica)
            erro.message = textoPortaInvalida(porta);
        else
            port = 3306;  // the client's default
    }
    // conecta is reached only when no port error was set.
    if (erro.message.isEmpty() && conecta(hostName, user, databaseName, password, port, &erro))
        return true;
    Messages::error(QStringLiteral("Problemas de conexão ao servidor. Mensagem:\r") + erro.message);
    // After the error box the dialog gets a chance. The result is true only if the dialog reports
    // success and the connection is really open.
    return abreDialogoConexao && abreDialogoConexao() && conectado();
}

bool ModuloDados::conectaEGrava(const QString &databaseName, const QString &hostName, const QString &password,
                                const QString &user, const QString &porta, DatabaseError *erro)
{
    bool numero = false;
    const int port = porta.trimmed().toInt(&numero);
    // The port must be a whole number from 1 to 65535; nothing is written otherwise.
    if (!numero || port <= 0 || port > 65535) {
        if (erro)
            erro->message = textoPortaInvalida(porta);
        return false;
    }
    // conecta decodes the password: a stored (encoded) text and a typed one both work.
    if (!conecta(hostName, user, databaseName, password, port, erro))
        return false;
    // The texts are written only after the connection succeeded. The port is stored trimmed, and
    // the password in encoded form.
    if (ArqIni) {
        const QString banco = QStringLiteral("BANCO");
        ArqIni->writeString(banco, QStringLiteral("Database"), databaseName);
        ArqIni->writeString(banco, QStringLiteral("HostName"), hostName);
        ArqIni->writeString(banco, QStringLiteral("Password"), CodificaSenha(password));
        ArqIni->writeString(banco, QStringLiteral("User"), user);
        ArqIni->writeString(banco, QStringLiteral("Porta"), porta.trimmed());
    }
    return true;
}

bool ModuloDados::leConfiguracao()
{
    // The query is closed and rebound so it follows a connection that was reopened since it last
    // ran.
    qyConfig->close();
    qyConfig->setDatabase(database());
    qyConfig->setSql(QStringLiteral("select * from config"));
    // On failure the fields below keep their previous values.
    if (!qyConfig->open())
        return false;
    DescricaoQuarto = qyConfig->field(QStringLiteral("formatopadrao")).asString();
    EngineDigital = qyConfig->field(QStringLiteral("enginesdk")).asString();
    // Each flag needs the exact text ("S" or "1"). Any other value, including an empty one, gives
    // false.
    UsaDigitalHospede = qyConfig->field(QStringLiteral("digitalhospede")).asString() == QLatin1String("S");
    PrecoDiversificado = qyConfig->field(QStringLiteral("tabelapreco")).asString() == QLatin1String("1");
    UsaCupomFiscal = qyConfig->field(QStringLiteral("cupomfiscal")).asString() == QLatin1String("S");
    return true;
}

void ModuloDados::setEncerramento(std::function<void()> fim) { encerramento() = std::move(fim); }

void ModuloDados::Encerra()
{
    // An installed ending replaces the whole shutdown, so nothing below runs.
    if (encerramento()) {
        encerramento()();
        return;
    }
    ArqIni.reset();
    database().close();
    QThread::msleep(600);
    std::exit(0);
}

void ModuloDados::TrataErroExclusao(DataSet &, const DatabaseError &erro, ErrorAction &acao)
{
    // Only this code gets its own text. The handler always aborts the delete.
    if (erro.code == QLatin1String("1451"))
        Messages::information(QStringLiteral("Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"));
    else
        FailureBox::show(erro);
    acao = ErrorAction::Abort;
}

void ModuloDados::TrataErroGravacao(DataSet &, const DatabaseError &erro, ErrorAction &acao)
{
    // The field name comes from the error when it has one, otherwise from the first quoted text of
    // the message. For example, "Field 'nome' must have a value" gives nome, and a message without
    // quotes gives an empty name.
    if (erro.requiredField || erro.message.toUpper().contains(QLatin1String("MUST HAVE A VALUE"))) {
        QString campo = erro.fieldName;
        if (campo.isEmpty()) {
            const qsizetype a = erro.message.indexOf(u'\'');
            const qsizetype b = erro.message.indexOf(u'\'', a + 1);
            campo = (a >= 0 && b > a) ? erro.message.mid(a + 1, b - a - 1) : QString();
        }
        Messages::information(QStringLiteral("É obrigatório o preenchimento do campo ") + campo);
    } else if (erro.code == QLatin1String("1062")) {
        Messages::information(QStringLiteral("Erro de Chave Primária, Código já Existe !!!"));
    } else if (erro.code == QLatin1String("1451") || erro.code == QLatin1String("1452")) {
        // 1452 (a reference to a row that does not exist) reads the same to the user.
        Messages::information(QStringLiteral("Código de Chave Estrangeira Inválido !!!"));
    } else {
        FailureBox::show(erro);
    }
    acao = ErrorAction::Abort;
}

void ModuloDados::instalaTratadores(DataSet &ds)
{
    ds.onDeleteError = [this](DataSet &d, const DatabaseError &e, ErrorAction &a) { TrataErroExclusao(d, e, a); };
    ds.onPostError = [this](DataSet &d, const DatabaseError &e, ErrorAction &a) { TrataErroGravacao(d, e, a); };
    // Edit errors share the post handler.
    ds.onEditError = ds.onPostError;
}

DataSet *ModuloDados::novaConsulta(const QString &sql, QObject *dono)
{
    // The query belongs to dono, which decides when it is destroyed.
    auto *ds = new DataSet(database(), sql, dono);
    instalaTratadores(*ds);
    return ds;
}

QString ModuloDados::textoAnormalidadeComum(int codigo, const QString &texto)
{
    // Codes not listed return an empty text, so the program's own textoAnormalidade words them.
    switch (codigo) {
    case 3: return QStringLiteral("Relatório diário");
    case 4: return QStringLiteral("Relatório semanal");
    case 5: return QStringLiteral("Relatório analítico");
    case 6: return QStringLiteral("Configuração do PABX");
    case 7: return QStringLiteral("Tarifas do PABX");
    case 8: return QStringLiteral("Formato do layout do PABX");
    case 12: return QStringLiteral("Fechamento de conta ") + texto;
    case 13: return QStringLiteral("Encerramento da conta ") + texto;
    case 15: return QStringLiteral("Exclusão de movimento ") + texto;
    case 30: return QStringLiteral("Senha recusada para o login ") + texto;
    case 31: return QStringLiteral("Senha aceita para o login ") + texto;
    // The guest registry passes the name of the guest it deletes.
    case 25: return QStringLiteral("Exclusão do Hospede ") + texto.toUpper();
    default: return {};
    }
}

void ModuloDados::ExcluiDigital(int idHospede, const QString &dedo)
{
    // Answering no deletes nothing.
    if (!Messages::ask(QStringLiteral("Deseja realmente excluir esta digital?"), QStringLiteral("Aviso")))
        return;
    // Only rows of the configured EngineDigital are deleted, so a fingerprint stored under another
    // engine stays.
    SqlQuery q(database(), QStringLiteral("delete from digital where idhospede = :pidhospede and dedo = :pdedo and enginesdk = :pengine"));
    q.bind(QStringLiteral("pidhospede"), idHospede).bind(QStringLiteral("pdedo"), dedo).bind(QStringLiteral("pengine"), EngineDigital);
    q.execOrReport();
}

QString ModuloDados::pastaDados() const
{
    // CaminhoApp already ends with a separator. The fallback adds one, so both answers take a file
    // name directly.
    if (!CaminhoApp.isEmpty() && QFileInfo(CaminhoApp).isWritable())
        return CaminhoApp;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(pasta);
    return pasta + QDir::separator();
}
