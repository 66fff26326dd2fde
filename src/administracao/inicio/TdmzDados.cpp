/*
 * Builds the back office's data module and makes it reachable through the global dmzDados. The
 * constructor creates the module's own queries, each owned by the module. It then fits the
 * registry datasets with a permission check before insert, a confirmation and permission check
 * before delete, and a reload after delete. New user rows get every right in direitosNovoUsuario
 * set to "S". Audit texts for the back office's event codes are written here, and the other codes
 * go to the shared module.
 */
#include "inicio/TdmzDados.h"

#include "Messages.h"
#include "inicio/Rotinas.h"

TdmzDados *dmzDados = nullptr;

TdmzDados::TdmzDados(QObject *parent) : ModuloDados(parent)
{
    // Set first, so code reached through dmzDados during construction already sees this instance.
    dmzDados = this;
    qyCidade = novaConsulta(QStringLiteral("select * from cidade"), this);
    qyEstado = novaConsulta(QStringLiteral("select * from estado"), this);
    qyPais = novaConsulta(QStringLiteral("select * from pais"), this);
    qyFormaPgto = novaConsulta(QStringLiteral("select * from formapagamento\norder by descricao"), this);
    qyNormas = novaConsulta(QStringLiteral("select * from normas"), this);
    qyMotivoSangria = novaConsulta(QStringLiteral("Select * from motivosangria"), this);
    QyPontosDeVenda = novaConsulta(QStringLiteral("Select * from PontoDeVenda"), this);
    qyPrinters = novaConsulta(QStringLiteral("select DISTINCT * from printers"), this);
    qyEmails = novaConsulta(QStringLiteral("Select distinct email from hospede where email is not null and email <> ''"), this);
    // The scratch queries start with no statement; the forms set one before each use.
    qySQL = novaConsulta(QString(), this);
    qySQL1 = novaConsulta(QString(), this);

    instalaRegistro(qyPermisso, QStringLiteral("select * from permisso order by login"));
    instalaRegistro(qyCidade, QStringLiteral("select * from cidade"));
    instalaRegistro(qyEstado, QStringLiteral("select * from estado"));
    instalaRegistro(qyPais, QStringLiteral("select * from pais"));
    qyPermisso->afterInsert = [this](DataSet &ds) { qyPermissoAfterInsert(ds); };
}

void TdmzDados::instalaRegistro(DataSet *ds, const QString &sqlAposExcluir)
{
    // The throw that aborts a refused delete shows that these handlers stop the operation by
    // throwing, so a refused insert is expected to throw from VerificaPermissaoIncluir.
    ds->beforeInsert = [](DataSet &) { Rotinas::VerificaPermissaoIncluir(); };
    ds->beforeDelete = [](DataSet &) {
        // The question comes before the permission check, and a "no" throws Abort, which ends the
        // delete without a further message.
        if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
            throw Abort();
        Rotinas::VerificaPermissaoExcluir();
    };
    // After a delete the dataset is closed, given its fixed statement again, and reopened, so the
    // grid shows the rows as stored. sqlAposExcluir is copied into the lambda because the handler
    // outlives this call.
    ds->afterDelete = [sqlAposExcluir](DataSet &d) {
        d.close();
        d.setSql(sqlAposExcluir);
        d.open();
    };
}

const QStringList &TdmzDados::direitosNovoUsuario()
{
    // Built once, on the first call, from the first 44 columns of ColunasDeDireitos; later calls
    // return the same list.
    static const QStringList direitos = Rotinas::ColunasDeDireitos().mid(0, 44);
    return direitos;
}

void TdmzDados::qyPermissoAfterInsert(DataSet &ds)
{
    // Runs right after a permissions row is inserted, so a new user starts with each of these
    // rights marked "S".
    for (const QString &direito : direitosNovoUsuario())
        ds.field(direito).setValue(QStringLiteral("S"));
}

QString TdmzDados::textoAnormalidade(int codigo, const QString &texto) const
{
    // Codes 1, 2, 9, 10, 11, 14 and 16 have back-office wording here; any other code goes to
    // textoAnormalidadeComum. For example, (9, "102") gives "Ocupação do quarto 102".
    switch (codigo) {
    case 1: return QStringLiteral("Abertura do Administração");
    case 2: return QStringLiteral("Fechamento do Administração");
    case 9: return QStringLiteral("Ocupação do quarto ") + texto;
    case 10: return QStringLiteral("Cancelamento do quarto ") + texto;
    case 11: return QStringLiteral("Quarto arrumando ") + texto;
    // Code 14 ignores texto and builds its text from the lower-cased DescricaoQuarto.
    case 14: return QStringLiteral("Transferência de ") + DescricaoQuarto.toLower();
    case 16: return texto;
    default: return textoAnormalidadeComum(codigo, texto);
    }
}
