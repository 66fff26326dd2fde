/*
 * Builds the restaurant's data module. It makes itself the global dmzDados, sets the cash-memo
 * prefix and creates every shared query through consulta, which hands each one to novaConsulta
 * with this module as its parent. Orders, advances and order payments stamp their time column from
 * the server's clock when a row is inserted. The room word is read from HOTEL.INI after the shared
 * settings, and the restaurant's audit codes are mapped to their texts.
 */
#include "inicio/TdmzDados.h"

#include "Sql.h"

// Null until a TdmzDados is constructed, so code that reads it must run after the module exists.
TdmzDados *dmzDados = nullptr;

namespace {
// New rows of orders, advances and payments take the server's clock, the one every workstation shares.
void carimbaHoraServidor(DataSet &ds, const QString &coluna)
{
    ds.field(coluna).setValue(Sql::serverNow(ds.database()));
}
}

TdmzDados::TdmzDados(QObject *parent) : ModuloDados(parent)
{
    dmzDados = this;
    // Every cash row the restaurant writes says so in the one book all programs share.
    PrefixoMemorandoCaixa = QStringLiteral("Restaurante - ");

    // The two scratch queries start with an empty statement, which their callers set before each
    // use.
    qySQL = consulta({});
    qyExecSQL = consulta({});
    // Tables by their numbers ("3" before "12"), as the tables' grids show them.
    qyMesa = consulta(QStringLiteral("select idmesa, nome, idgarcon, recibonumero, CodBarras, situacao, UltimoMovimento\n"
                                     "from vw_pesquisa_mesa order by natural_sort_key(nome)"));
    // qyMesa reads a view and is read-only, so no edit goes back through it.
    qyMesa->setReadOnly(true);
    // The login's book in the order it was written (index (login, idcaixa)), as its balance runs.
    qyCaixa = consulta(QStringLiteral("select * from caixa where login = :plogin\norder by idcaixa"));
    qyRefeicao = consulta(QStringLiteral("select * from refeicao"));
    // Each row inserted here gets its Data column from the server's clock, not the workstation's.
    qyRefeicao->afterInsert = [](DataSet &ds) { carimbaHoraServidor(ds, QStringLiteral("Data")); };
    qyClientePedidos = consulta(QStringLiteral("select * from ClientePedidos"));
    qyPrestadores = consulta(QStringLiteral("select * from Prestadores"));
    qyGarcon = consulta(QStringLiteral("select * from garcon"));
    qyCartao = consulta(QStringLiteral("select * from cartao"));
    qyFormaPagamento = consulta(QStringLiteral("select * from formapagamento"));
    qyPesquisaPedido = consulta(QStringLiteral(
        "select cli.nome as Cliente, pre.nome as Prestador, gar.nome as Garcon, ref.data from refeicao ref "
        "left join clientepedidos cli on cli.IdClienteRapido = ref.idcliente "
        "left join prestadores pre on ref.idprestador = pre.idprestador "
        "left join garcon gar on ref.idgarcon = gar.idgarcon where IdRefeicao = :PIdRefeicao"));
    // It is read-only because it reads a join of four tables and is only used to look up names.
    qyPesquisaPedido->setReadOnly(true);
    qySangria = consulta(QStringLiteral("select * from sangrias"));
    qyAdiantamento = consulta(QStringLiteral("Select * from adiantamento"));
    qyAdiantamento->afterInsert = [](DataSet &ds) { carimbaHoraServidor(ds, QStringLiteral("dataadiantamento")); };
    qyPagRefeicao = consulta(QStringLiteral("Select * from PagRefeicao"));
    qyPagRefeicao->afterInsert = [](DataSet &ds) { carimbaHoraServidor(ds, QStringLiteral("DataHora")); };
    QyRegMesa = consulta(QStringLiteral("Select * from regmesa"));
    qySelfService = consulta(QStringLiteral("select * from selfservice"));
}

DataSet *TdmzDados::consulta(const QString &sql) { return novaConsulta(sql, this); }

bool TdmzDados::leConfiguracao()
{
    // The shared settings come first. If they fail, the room word is not read and the failure is
    // passed on.
    if (!ModuloDados::leConfiguracao())
        return false;
    // The restaurant's word for a hotel room comes from the workstation's HOTEL.INI.
    DescricaoQuarto = ArqIni ? ArqIni->readString(QStringLiteral("CONFIG"), QStringLiteral("Descricao"), QStringLiteral("Quarto"))
                             : QStringLiteral("Quarto");
    return true;
}

QString TdmzDados::textoAnormalidade(int codigo, const QString &texto) const
{
    // Codes the restaurant does not name give an empty text. Codes 30 and 31 are passed on to the
    // shared texts.
    switch (codigo) {
    case 1: return QStringLiteral("Abertura do programa");
    case 18: return QStringLiteral("Relatório de mesas ocupadas");
    case 19: return QStringLiteral("Relatório de mesas desocupadas");
    // The caller's text goes after the phrase: code 20 with "5" gives "Ocupação da mesa 5".
    case 20: return QStringLiteral("Ocupação da mesa ") + texto;
    case 21: return QStringLiteral("Cancelamento da mesa ") + texto;
    case 22: return QStringLiteral("Fechamento de conta ") + texto;
    case 23: return QStringLiteral("Encerramento da conta ") + texto;
    case 24: return QStringLiteral("Transferência da mesa ") + texto;
    case 25: return QStringLiteral("Reserva da mesa ") + texto;
    case 26: return QStringLiteral("Entrada no módulo restaurante");
    case 27: return QStringLiteral("Saída do módulo restaurante");
    case 30:
    case 31: return textoAnormalidadeComum(codigo, texto);
    default: return {};
    }
}
