#pragma once

#include "DataSet.h"
#include "IniFile.h"
#include "Money.h"
#include "inicio/RecusasSenha.h"

#include <QObject>
#include <QSqlDatabase>
#include <functional>
#include <memory>

// What every program's data module (TdmzDados) holds and does alike: HOTEL.INI, the connection,
// the settings the whole program needs, the current login and cash state, the scratch queries
// and the two database-error handlers. Shared components reach their program's data module
// through ModuloDados::atual(); each program derives its TdmzDados from this class.
class ModuloDados : public QObject {
    Q_OBJECT
public:
    static constexpr const char *nomeConexao = "hotel";

    explicit ModuloDados(QObject *parent = nullptr);
    ~ModuloDados() override;

    // The data module of the running program.
    static ModuloDados *atual();
    // The same where a program is known to be running (a form, a report of it).
    static ModuloDados &doPrograma() { return *atual(); }
    // Its connection; an invalid one when no program runs (a tool, a test without one).
    static QSqlDatabase conexaoDoPrograma();

    // --- start-up ---------------------------------------------------------------------------
    enum class Partida { Conectado, ConexaoCancelada, VersaoIncompativel };
    // The workstation's folder, HOTEL.INI, the connection (with the connection dialog on failure,
    // or first of all when the folder has no HOTEL.INI yet), the schema's version (a database at
    // another version than the program's is refused with a box) and the settings row. On
    // anything but Conectado the caller ends the program.
    Partida inicia(const QString &pastaPrograma);
    // Where the workstation keeps HOTEL.INI and its files: the program's folder when the user
    // can write it (a build, a copy of its own), otherwise, and always for the programs the
    // packages install, a folder of the user's (~/.local/share/Vesquim/<program>), readable by
    // its owner only.
    static QString pastaDaEstacao(const QString &pastaPrograma);
    // Sets the connection from HOTEL.INI's texts, writes them back (password in stored form)
    // and connects; on failure shows the error and opens the connection dialog.
    bool ConectaBanco(const QString &hostName, const QString &user, const QString &database,
                      const QString &password, const QString &porta);
    // The connection dialog's confirmation: connects with the typed texts (the port as typed)
    // and, once connected, writes them to HOTEL.INI [BANCO] (the password in stored form).
    bool conectaEGrava(const QString &database, const QString &hostName, const QString &password, const QString &user,
                       const QString &porta, DatabaseError *erro = nullptr);
    // Connects with the given texts without any dialog; the error says why it failed.
    bool conecta(const QString &hostName, const QString &user, const QString &database, const QString &password,
                 int porta, DatabaseError *erro = nullptr);
    // Whether the connected database is at the program's schema version; false after the box.
    bool versaoConfere();
    // Re-reads "select * from config" and the fields taken from it.
    virtual bool leConfiguracao();

    // The connection dialog in database mode; returns true when it left the connection open.
    // Each program sets it to its own dialog.
    std::function<bool()> abreDialogoConexao;
    // A [BANCO] Porta that is missing or no number: false uses 3306, true refuses to connect
    // (the connection dialog then asks for the port).
    bool exigePortaNumerica = false;

    // --- orderly end ------------------------------------------------------------------------
    // Frees HOTEL.INI, disconnects, waits 600 ms and ends the process. Tests replace the
    // ending with their own function; callers return right after calling it.
    void Encerra();
    static void setEncerramento(std::function<void()> encerramento);

    // --- database ---------------------------------------------------------------------------
    QSqlDatabase database() const;
    bool conectado() const;

    // The deletion-error handler of every query ("1451" has its own text; any other as FailureBox tells it).
    void TrataErroExclusao(DataSet &dataSet, const DatabaseError &erro, ErrorAction &acao);
    // The post- and edit-error handler ("must have a value", "1062", "1451"; any other as FailureBox tells it).
    void TrataErroGravacao(DataSet &dataSet, const DatabaseError &erro, ErrorAction &acao);
    // Installs both handlers on a form's query, as every form with queries does.
    void instalaTratadores(DataSet &dataSet);
    // A new read-write query on the program's connection with the handlers installed.
    DataSet *novaConsulta(const QString &sql, QObject *dono);

    // Asks "Deseja realmente excluir esta digital?" and deletes one stored fingerprint of the guest.
    void ExcluiDigital(int idHospede, const QString &dedo);

    // --- audit log --------------------------------------------------------------------------
    // The text the program's audit table gives a code (each program has its own table).
    virtual QString textoAnormalidade(int codigo, const QString &texto) const = 0;
    // The texts every program's table gives alike (reports, PABX, accounts, movements, the
    // deleted guest, passwords refused and passed after refusals); empty for the codes each
    // program words its own way.
    static QString textoAnormalidadeComum(int codigo, const QString &texto);

    // --- state kept for the whole run -------------------------------------------------------
    QString CaminhoIni;  // program folder, with trailing separator
    QString CaminhoApp;  // the same folder: base of "Monitora" and of working files
    std::unique_ptr<IniFile> ArqIni;
    QString LoginAtual;
    RecusasSenha RecusasDeSenha;  // refused passwords: counted in the audit log, so by every run
    QString DescricaoQuarto;   // config.formatopadrao: the house's word for a room
    QString EngineDigital;     // config.enginesdk
    bool UsaDigitalHospede = false;
    bool PrecoDiversificado = false;  // config.tabelapreco = "1": rates per weekday (precoclassif)
    bool UsaCupomFiscal = false;      // config.cupomfiscal = "S"
    Money SaldoCaixa;
    bool CaixaAberto = false;
    bool DiaFeriado = false;
    int RetornoImpressora = 1;
    int TipoRelatorio = 0;
    int ContadorLinhas = 0;
    QString CaminhoLogotipo;
    // Put before the memo of every cash row the program writes ("Restaurante - " marks the
    // restaurant's rows in the one cash book every program shares).
    QString PrefixoMemorandoCaixa;
    QString Destinatarios;

    DataSet *qyConfig = nullptr;    // "select * from config"
    DataSet *qyPermisso = nullptr;  // users; the login leaves it on the current user's row

    // Folder for files the program writes (e-mails, traces, working pictures): the program
    // folder when it is writable, otherwise a folder of the user's own.
    QString pastaDados() const;

signals:
    void conexaoRestabelecida();
};
