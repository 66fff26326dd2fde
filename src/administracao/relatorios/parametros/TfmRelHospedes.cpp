/*
 * Builds and previews the guest cards report. The constructor puts a guest lookup into the dialog,
 * and that lookup fills IdHospede. executa uses IdHospede to choose between one guest's card and
 * the cards of every guest. For every guest it first counts the registry and, past
 * FichasSemPergunta, asks the user before going on. The query then opens on the shared
 * dmzDados->qySQL, and only after that is the TfmRelHospedesq layout built and previewed.
 */
#include "relatorios/parametros/TfmRelHospedes.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TfmRelHospedesq.h"

#include <QLineEdit>

TfmRelHospedes::TfmRelHospedes(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("fmRelHospedes"), QStringLiteral("Relatório de hóspedes"))
{
    edHospede = novaEscolha(novoGrupo(QStringLiteral("Selecione o Hóspede")), QStringLiteral("edHospede"), Pesquisas::hospedes(),
                            IdHospede, &btHospede);
}

void TfmRelHospedes::executa()
{
    // The city and state come from the guest's city; "Identidade" is the kind of document and
    // who issued it.
    QStringList sql{
        QStringLiteral("select h.idhospede, h.nome, h.documento, h.endereco, c.nomecidade as cidade, c.idestado as uf,"),
        QStringLiteral(" h.cep, h.telefone, h.email, h.nascimento, concat_ws(' ', h.tipodocumento, h.orgaoexpedidordoc) as identidade,"),
        QStringLiteral(" h.fax, h.filiacaopai, h.filiacaomae, h.carro, h.placa, h.ultimavisita, h.desconto, h.empresa, h.profissao"),
        QStringLiteral("from hospede h left join cidade c on c.idcidade = h.idcidade")};
    QVariantMap parametros;
    // Zero or below means no guest was chosen, so no where clause is added and every guest is
    // listed.
    if (IdHospede <= 0) {
        // A hotel's whole registry is thousands of pages: the user confirms it.
        DataSet conta(dmzDados->database(), QStringLiteral("select count(*) from hospede"));
        // If the count cannot be opened, the report stops without asking and without printing.
        if (!conta.open())
            return;
        const qint64 hospedes = conta.valueAt(0, 0).toLongLong();
        // Example: with the limit at 500, a registry of 500 guests prints without a question,
        // while 501 asks first. Declining ends executa before the main query runs.
        if (hospedes > FichasSemPergunta
            && !Messages::ask(QStringLiteral("Serão impressas as fichas de todos os %1 hóspedes. Deseja continuar?").arg(hospedes)))
            return;
    } else {
        sql << QStringLiteral("where h.idhospede = :pidhospede");
        parametros.insert(QStringLiteral("pidhospede"), IdHospede);
    }
    // Ordering by name and then by key keeps namesakes in a fixed order.
    sql << QStringLiteral("order by h.nome, h.idhospede");
    // Stops on a failed query, or on an empty result after its warning has been shown.
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros)
        || AvisaSeVazio(*dmzDados->qySQL, QStringLiteral("Não há registros cadastrados!")))
        return;
    TfmRelHospedesq layout;
    // The shared row counter is reset before every preview.
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
