/*
 * Builds the front desk's data module and every named query its forms use. The constructor makes
 * this instance the one dmzDados points to and asks for a numeric port. It then creates each query
 * of the header through consulta, so each is a DataSet on the module's database with the module as
 * its parent. Two queries get hooks: a new qySangria row is stamped with the current time, and
 * ZConsultaReserva binds today before each open. leConfiguracao adds the PathDigitais folder to
 * the shared reading; the other methods give audit texts, a room state check, a temphosp read and
 * the reservation trace file.
 */
#include "inicio/TdmzDados.h"

#include "Clock.h"
#include "Sql.h"

#include <QDir>
#include <QFile>

// Set by the constructor; the front desk's forms reach the module through the header's extern.
TdmzDados *dmzDados = nullptr;

TdmzDados::TdmzDados(QObject *parent) : ModuloDados(parent)
{
    // The last TdmzDados constructed is the one dmzDados points to.
    dmzDados = this;
    // HOTEL.INI of the front desk has no default port: a start without one asks for it.
    exigePortaNumerica = true;

    // Built with an empty statement ({} converts to an empty QString): the header's scratch
    // queries, which have no fixed text.
    qySQL = consulta({});
    qySQL1 = consulta({});
    qySQL2 = consulta({});

    // Rooms with situacao 'D', each joined to its precosimples row for both prices; the inner join
    // leaves out a room with no matching precosimples row.
    qyDesocupado = consulta(QStringLiteral(
        "Select q.idquarto, q.nome, q.descricao, q.idprecosimples, s.preconormal, s.precotemporada from quarto q "
        "inner join precosimples s on s.idprecosimples = q.idprecosimples where q.situacao = 'D'"));
    // Only rooms marked 'O' that also have a hospedagem with status 'A' appear, one row per such
    // stay. The guest's name is renamed nome_1 because q.nome already takes nome, and
    // cnthospedagem is repeated as codigo.
    qyOcupado = consulta(QStringLiteral(
        "Select q.idquarto, q.nome, q.descricao, q.situacao, q.idprecosimples, h.*, d.nome as nome_1, d.telefone, d.celular, "
        "d.vip, d.empresa, d.endereco, d.documento, d.idcidade, h.cnthospedagem as codigo from quarto q "
        "inner join hospedagem h on h.idquarto = q.idquarto inner join hospede d on d.idhospede = h.idhospede "
        "where q.situacao = 'O' and h.status = 'A'"));
    // :data bounds dtchegada only from above, so both overdue arrivals and those due that day
    // appear; only rooms in 'R' or 'P' and reservations with no dtcancela are kept.
    qyReservado = consulta(QStringLiteral(
        "select r.*, q.nome, q.idprecosimples, h.desconto, h.nome as hospede from reserva r "
        "inner join quarto q on q.idquarto = r.idquarto inner join hospede h on h.idhospede = r.idhospede "
        "where (r.dtchegada <= :data) and (q.situacao = 'R' or q.situacao = 'P') and (r.dtcancela is null)"));
    // Same join as qyReservado, but it keeps reservations of tipo P or R whose room is already
    // 'O'; dtcancela is not filtered here.
    qyReservaAConfirmar = consulta(QStringLiteral(
        "select r.*, q.nome, q.idprecosimples, q.situacao, h.desconto, h.nome as hospede from reserva r "
        "inner join quarto q on q.idquarto = r.idquarto inner join hospede h on h.idhospede = r.idhospede "
        "where (r.dtchegada <= :data and r.tipo in ('P', 'R')) and q.situacao = 'O'"));
    qyArrumando = consulta(QStringLiteral("Select * from quarto where situacao = 'A'"));
    qyVerReservado = consulta(QStringLiteral(
        "select q.situacao, q.nome, r.* from reserva r inner join quarto q on q.idquarto = r.idquarto "
        "where r.dtchegada <= :pdatachegada and r.tipo in ('P', 'R') and r.idquarto is not null order by r.dtchegada"));
    // Counts, for one room (:pidquarto) in state 'R', the P or R reservations arriving by :pdata;
    // total is the only column.
    qyQtdReserva = consulta(QStringLiteral(
        "select count(*) as total from reserva r inner join quarto q on q.idquarto = r.idquarto "
        "inner join hospede h on h.idhospede = r.idhospede "
        "where (r.dtchegada <= :pdata and r.tipo in ('P', 'R')) and q.situacao = 'R' and q.idquarto = :pidquarto"));
    // Ordered by tipo, then data, so one stay's items come grouped by kind and in time order
    // within each kind.
    qyConsumo = consulta(QStringLiteral("select * from consumo where cnthospedagem = :cnthospedagem order by tipo,data"));
    qyRecibo = consulta(QStringLiteral(
        "select h.entrada, h.saida, h.recibonumero, q.nome as quarto, s.endereco, s.empresa, c.descricao, c.quantidade, "
        "c.unitario, c.total, h.diarias, s.nome from hospedagem h inner join consumo c on c.cnthospedagem = h.cnthospedagem "
        "inner join quarto q on q.idquarto = h.idquarto inner join hospede s on s.idhospede = h.idhospede "
        "where h.cnthospedagem = :cnthospedagem"));
    // A row comes back only when :pdata falls in [dataini, datafim): dataini counts, datafim does
    // not. VerificaQuartoOcupado only looks at whether any row came back.
    qyVerQuartoOcupado = consulta(QStringLiteral(
        "select situacao, dataini, datafim from quarto where idquarto = :pidquarto and dataini <= :pdata and datafim > :pdata"));
    // Matches a reservation of the room when its arrival or its departure lies in [:pdini,
    // :pdfim], both ends inclusive; cancelled reservations are left out.
    qyVerQuartoReservado = consulta(QStringLiteral(
        "select * from reserva where (dtchegada between :pdini and :pdfim or dtsaida between :pdini and :pdfim) "
        "and idquarto = :pidquarto and dtcancela is null"));
    qyVerCntHospedagem = consulta(QStringLiteral(
        "select cnthospedagem from hospedagem where recibonumero = :PRecibo and idquarto = :Pidquarto and idhospede = :Pidhospede"));
    qyVerAdiantamentoReserva = consulta(QStringLiteral(
        "select * from adiantamento where idreserva = :Pidreserva and idadiantamento = :Pidadiantamento"));
    qyHospede = consulta(QStringLiteral("select * from hospede where idhospede = :Pidhospede"));
    TbDescontoHospede = consulta(QStringLiteral("select desconto, descontohospedagem from hospede where idhospede = :Pidhospede"));
    // Marked read-only, so rows read through this DataSet cannot be edited through it.
    TbLoginPermisso = consulta(QStringLiteral("select * from permisso where login = :plogin"));
    TbLoginPermisso->setReadOnly(true);
    qyCaixa = consulta(QStringLiteral("select * from caixa order by datahora, idcaixa"));
    qyCaixaGeral = consulta(QStringLiteral("select * from caixageral order by datahora, idcaixageral"));
    qyQuartos = consulta(QStringLiteral("select * from quarto order by nome"));
    qyFormaPgto = consulta(QStringLiteral("select * from formapagamento order by descricao"));
    qyCartao = consulta(QStringLiteral("select * from cartao order by bandeira"));
    qyPontoDeVenda = consulta(QStringLiteral("Select * from PontoDeVenda"));
    qySangria = consulta(QStringLiteral("Select * from sangrias"));
    // Runs after each insert: the new row's data starts at Clock::now(), so whoever inserts need
    // not set it.
    qySangria->afterInsert = [](DataSet &ds) { ds.field(QStringLiteral("data")).setValue(Clock::now()); };
    qyTipoSangrias = consulta(QStringLiteral("select * from motivosangria"));
    qyNormas = consulta(QStringLiteral("Select * from Normas"));
    qyLigacoes = consulta(QStringLiteral("Select * From Ligacoes Where Data >= :PData Order By Data,Hora Desc"));
    qyImportaTXT = consulta(QStringLiteral("select * from importatxt"));
    qyImporta = consulta(QStringLiteral("select * from importa"));
    qyTemp = consulta(QStringLiteral("select * from temp"));
    qyQuartoMapa = consulta(QStringLiteral(
        "select distinct p.descricao as classif, q.* from quarto q inner join precosimples p on p.idprecosimples = q.idprecosimples"));
    qyOcupArrumMapa = consulta(QStringLiteral(
        "Select idquarto, situacao, dataini, datafim from quarto where situacao = 'O' or situacao = 'A' and dataini <= :pdataini"));
    qyFeriadoMapa = consulta(QStringLiteral("select * from feriado where dia between :pini and :pfim"));
    qyReservaMapa = consulta(QStringLiteral(
        "select idquarto, dtchegada, dtsaida, tipo from reserva where (dtchegada between :pini and :pfim or dtsaida between :pini and :pfim) "
        "and (tipo = 'R' or tipo = 'P') order by idquarto,dtchegada"));
    qySituacaoMapa = consulta(QStringLiteral(
        "select idquarto, situacao, dataini, datafim from quarto where (dataini between :pini and :pfim or datafim between :pini and :pfim) "
        "and (situacao = 'O' or situacao = 'A')"));
    // Open stays of one room whose entrada or prevsaida falls in the window. Both ends come back
    // cut to dates, so stays compare by day, sorted by entrada.
    qyLerOcupado = consulta(QStringLiteral(
        "select cnthospedagem, cast(entrada as date) as entrada, "
        "cast((case when status = 'I' then cast(saida as date) else cast(prevsaida as date) end) as date) as saida "
        "from hospedagem where (status = 'A') and (entrada between :PdataIni and :PdataFim or prevsaida between :PdataIni and :PdataFim) "
        "and (idquarto = :pidquarto) order by entrada"));
    qyVerAcrescimo = consulta(QStringLiteral("select percentualacrescimo from config"));
    ZConsultaReserva = consulta(QStringLiteral(
        "Select IdReserva from reserva where dtcancela is null and dtchegada >= :PData and idhospede = :PIdHospede"));
    // Runs before every open: PData becomes today as yyyy-MM-dd, so only reservations arriving
    // today or later match, whatever a caller bound before.
    ZConsultaReserva->beforeOpen = [](DataSet &ds) {
        ds.setParam(QStringLiteral("PData"), Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    };
    ZConsultaHospedagem = consulta(QStringLiteral("select * from hospedagem WHERE STATUS = 'A' and idhospede = :PidHospede"));
    TbDigital = consulta(QStringLiteral("select * from digital where idhospede = :pidhospede"));
    // Gives the table and the three key columns for writes made through this query; the select
    // itself filters by idhospede alone.
    TbDigital->setUpdateTable(QStringLiteral("digital"), {QStringLiteral("idhospede"), QStringLiteral("enginesdk"), QStringLiteral("dedo")});
    qyDedoDigital = consulta(QStringLiteral(
        "select idhospede,dedo,imagemdigital from digital where idhospede = :pidhospede and enginesdk = :penginesdk order by dedo"));
    qyAchaDigitalHospede = consulta(QStringLiteral("select digital, dedo from digital where idhospede = :pidhospede and enginesdk = :penginesdk"));
    qyChamadas = consulta(QStringLiteral("select * from chamada"));
    qyHospedagem = consulta(QStringLiteral("select * from hospedagem"));
    qyFrigobar = consulta(QStringLiteral("select * from frigobar"));
}

// Every query of the module is made here, each built on database() with this module as its parent.
DataSet *TdmzDados::consulta(const QString &sql)
{
    // The front desk's own queries report database errors through the default box: only the
    // forms that install the two handlers (the guest registry, the cheque dialog) use them.
    return new DataSet(database(), sql, this);
}

bool TdmzDados::leConfiguracao()
{
    // The shared reading comes first; when it fails, false is returned and CaminhoDigitais keeps
    // its former value.
    if (!ModuloDados::leConfiguracao())
        return false;
    // Without an ini file CaminhoDigitais is left as it was. With one, a missing PathDigitais key
    // gives "DIGITAIS" plus the platform separator, appended to pastaDados() as is: a data folder
    // /dados/ gives /dados/DIGITAIS/ on Unix.
    if (ArqIni)
        CaminhoDigitais = ArqIni->readString(QStringLiteral("PATH"), QStringLiteral("PathDigitais"),
                                             pastaDados() + QStringLiteral("DIGITAIS") + QDir::separator());
    return true;
}

QString TdmzDados::textoAnormalidade(int codigo, const QString &texto) const
{
    // The lower-cased word is used mid-sentence; code 11 starts its sentence, so it uses
    // DescricaoQuarto unchanged. With DescricaoQuarto "Quarto", code 9 and texto "12" give
    // "Ocupação do quarto 12", and code 11 gives "Quarto arrumando 12".
    const QString palavra = DescricaoQuarto.toLower();
    switch (codigo) {
    case 1: return QStringLiteral("Abertura do programa");
    case 2: return QStringLiteral("Fechamento do programa");
    case 9: return QStringLiteral("Ocupação do ") + palavra + u' ' + texto;
    case 10: return QStringLiteral("Cancelamento do ") + palavra + u' ' + texto;
    case 11: return DescricaoQuarto + QStringLiteral(" arrumando ") + texto;
    case 14: return QStringLiteral("Transferência de ") + palavra;
    case 16: return QStringLiteral("Cancelamento de reserva ") + palavra + u' ' + texto;
    case 17: return QStringLiteral("Abertura de conta da mesa ") + texto;
    case 18: return QStringLiteral("Ligação para ") + texto;
    case 19: return QStringLiteral("Valor da diária alterado na abertura do ") + palavra + u' ' + texto;
    case 20: return QStringLiteral("Transferência de reserva ") + palavra + u' ' + texto;
    case 21: return QStringLiteral("Reserva automática confirmada ") + palavra + u' ' + texto;
    case 22: return QStringLiteral("Reserva cancelada automática ") + palavra + u' ' + texto;
    case 23: return QStringLiteral("Reserva transferida com ocupação do ") + palavra + u' ' + texto;
    case 24: return QStringLiteral("Reserva cancelada com ocupação do ") + palavra + u' ' + texto;
    // Any code not listed here, such as 0, 3 to 8, 12, 13, 15, a negative code or one above 24,
    // takes the shared module's text.
    default: return textoAnormalidadeComum(codigo, texto);
    }
}

std::optional<bool> TdmzDados::VerificaQuartoOcupado(int idQuarto, const QDateTime &momento)
{
    // Closed first so the new parameters take effect on a fresh open.
    qyVerQuartoOcupado->close();
    qyVerQuartoOcupado->setParam(QStringLiteral("pidquarto"), idQuarto);
    qyVerQuartoOcupado->setParam(QStringLiteral("pdata"), momento);
    if (!qyVerQuartoOcupado->open())
        return std::nullopt;
    // Occupied means at least one row matched the period test; the query does not filter on
    // situacao, so any state inside its period counts.
    return !qyVerQuartoOcupado->isEmpty();
}

QString TdmzDados::LeTempHosp(int codigo, const QString &coluna)
{
    // The column is looked up by name in the row read, never written into the statement.
    SqlQuery q(database(), QStringLiteral("select * from temphosp where codigo = :PCodigo"));
    // Only the first row read is used. Empty text comes back when the statement fails, when no row
    // has that codigo, or when the row has no column named coluna.
    q.bind(QStringLiteral("PCodigo"), codigo);
    if (!q.exec() || !q.next() || q.record().indexOf(coluna) < 0)
        return {};
    return q.value(coluna).toString();
}

void TdmzDados::RegistraMonitoraReserva(const QStringList &linhas)
{
    QFile arquivo(pastaDados() + QStringLiteral("MonitoraReserva.txt"));
    // Append keeps earlier blocks in the file. If the file cannot be opened, the block is dropped
    // and nothing is reported.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // Fifty-two dashes and a newline, written before and after the lines. Each call therefore adds
    // lines.size() + 2 lines: two lines given make a block of four.
    const QByteArray traco = QByteArray(52, '-') + '\n';
    arquivo.write(traco);
    for (const QString &linha : linhas)
        arquivo.write(linha.toUtf8() + '\n');
    arquivo.write(traco);
}
