/*
 * Data module of the back office. It creates the shared queries, each a child of the module, and
 * installs the insert and delete rules of the permisso, cidade, estado and pais registries, each
 * of which reloads with its own SQL after a delete. It also builds the texts of logged events,
 * reads two flags from the configuration after the base reading, and deletes a guest's fingerprint
 * after confirmation.
 */
#include "TdmzDados.h"

#include "Messages.h"
#include "Rotinas.h"
#include "Sql.h"

TdmzDados *dmzDados = nullptr;

TdmzDados::TdmzDados(QObject *parent) : ModuloDados(parent)
{
    // The global points at the most recently constructed module, and forms reach the shared
    // queries through it.
    dmzDados = this;
    qyPermisso = novaConsulta(QStringLiteral("select * from permisso"), this);
    qyCidade = novaConsulta(QStringLiteral("select * from cidade"), this);
    qyEstado = novaConsulta(QStringLiteral("select * from estado"), this);
    qyPais = novaConsulta(QStringLiteral("select * from pais"), this);
    qyFormaPgto = novaConsulta(QStringLiteral("select * from formapagamento\norder by descricao"), this);
    qyNormas = novaConsulta(QStringLiteral("select * from normas"), this);
    qyMotivoSangria = novaConsulta(QStringLiteral("Select * from motivosangria"), this);
    QyPontosDeVenda = novaConsulta(QStringLiteral("Select * from PontoDeVenda"), this);
    qyPrinters = novaConsulta(QStringLiteral("select DISTINCT * from printers"), this);
    qyEmails = novaConsulta(QStringLiteral("Select distinct email from hospede where email is not null and email <> ''"), this);
    qySQL = novaConsulta(QString(), this);
    qySQL1 = novaConsulta(QString(), this);

    instalaRegistro(qyPermisso, QStringLiteral("select * from permisso order by login"));
    instalaRegistro(qyCidade, QStringLiteral("select * from cidade"));
    instalaRegistro(qyEstado, QStringLiteral("select * from estado"));
    instalaRegistro(qyPais, QStringLiteral("select * from pais"));
    qyPermisso->afterInsert = [this](DataSet &ds) { qyPermissoAfterInsert(ds); };

    // Every query follows the connection when the connection dialog reopens it.
    connect(this, &ModuloDados::conexaoRestabelecida, this, [this] {
        // findChildren finds the queries because each one above was given this as its parent. It
        // also reaches any other DataSet descendant.
        for (DataSet *ds : findChildren<DataSet *>())
            ds->setDatabase(database());
    });
}

void TdmzDados::instalaRegistro(DataSet *ds, const QString &sqlAposExcluir)
{
    ds->beforeInsert = [](DataSet &) { Rotinas::VerificaPermissaoIncluir(); };
    // The user is asked before the permission check, and throwing Abort cancels the delete when
    // the answer is no.
    ds->beforeDelete = [](DataSet &) {
        if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
            throw Abort();
        Rotinas::VerificaPermissaoExcluir();
    };
    // Reloads with the given SQL, so for example the permisso list comes back ordered by login
    // after a delete.
    ds->afterDelete = [sqlAposExcluir](DataSet &d) {
        d.close();
        d.setSql(sqlAposExcluir);
        d.open();
    };
}

const QStringList &TdmzDados::direitosNovoUsuario()
{
    // Computed once on first use. It holds the first 44 rights columns, or all of them if there
    // are fewer.
    static const QStringList direitos = Rotinas::ColunasDeDireitos().mid(0, 44);
    return direitos;
}

void TdmzDados::qyPermissoAfterInsert(DataSet &ds)
{
    // Every right in that list starts as "S" for a newly inserted user.
    for (const QString &direito : direitosNovoUsuario())
        ds.field(direito).setValue(QStringLiteral("S"));
}

QString TdmzDados::textoAnormalidade(int codigo, const QString &texto) const
{
    switch (codigo) {
    case 1: return QStringLiteral("Abertura do Administração");
    case 2: return QStringLiteral("Fechamento do Administração");
    case 3: return QStringLiteral("Relatório diário");
    case 4: return QStringLiteral("Relatório semanal");
    case 5: return QStringLiteral("Relatório analítico");
    case 6: return QStringLiteral("Configuração do PABX");
    case 7: return QStringLiteral("Tarifas do PABX");
    case 8: return QStringLiteral("Formato do layout do PABX");
    case 9: return QStringLiteral("Ocupação do quarto ") + texto;
    case 10: return QStringLiteral("Cancelamento do quarto ") + texto;
    case 11: return QStringLiteral("Quarto arrumando ") + texto;
    case 12: return QStringLiteral("Fechamento de conta ") + texto;
    case 13: return QStringLiteral("Encerramento da conta ") + texto;
    // Code 14 ignores texto and uses DescricaoQuarto in lower case. Codes 17 to 24 and any other
    // unlisted code give an empty string.
    case 14: return QStringLiteral("Transferência de ") + DescricaoQuarto.toLower();
    case 15: return QStringLiteral("Exclusão de movimento ") + texto;
    case 16: return texto;
    case 25: return QStringLiteral("Exclusão do Hospede ") + texto.toUpper();
    default: return {};
    }
}

bool TdmzDados::leConfiguracao()
{
    if (!ModuloDados::leConfiguracao())
        return false;
    // Each flag is true only for its exact value; a null or any other text gives false.
    PrecoDiversificado = qyConfig->field(QStringLiteral("tabelapreco")).asString() == QLatin1String("1");
    UsaCupomFiscal = qyConfig->field(QStringLiteral("cupomfiscal")).asString() == QLatin1String("S");
    return true;
}

void TdmzDados::ExcluiDigital(int idHospede, const QString &dedo)
{
    if (!Messages::ask(QStringLiteral("Deseja realmente excluir esta digital?"), QStringLiteral("Aviso")))
        return;
    // The delete is limited to the current EngineDigital, so the same finger enrolled under
    // another engine stays.
    SqlQuery q(database(), QStringLiteral("delete from digital where idhospede = :pidhospede and dedo = :pdedo and enginesdk = :pengine"));
    q.bind(QStringLiteral("pidhospede"), idHospede).bind(QStringLiteral("pdedo"), dedo).bind(QStringLiteral("pengine"), EngineDigital);
    q.execOrReport();
}
