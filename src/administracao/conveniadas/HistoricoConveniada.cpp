/*
 * Returns the agreement-stay query as a list of lines for the caller to assemble. STRAIGHT_JOIN is
 * MySQL's join that keeps the written order, so the company is read first and its linked guests
 * lead to their stays.
 */
#include "conveniadas/HistoricoConveniada.h"

QStringList SqlHistoricoConveniada()
{
    // The inner joins drop stays that have no account row or payment form. Guest and room are left
    // joins, so a stay whose guest or room row is missing is still listed, with a null name.
    return {
        QStringLiteral("SELECT HOSPG.CNTHOSPEDAGEM, CONVA.IDCONVENIADA, CONVA.NOME AS CONVENIADA, QUART.NOME AS QUARTO,"),
        QStringLiteral(" HOSPD.NOME AS HOSPEDE, HOSPG.ENTRADA, HOSPG.SAIDA, HOSPG.VLDESCONTO AS DESCONTO,"),
        QStringLiteral(" HOSPG.RECIBONUMERO AS RECIBO, HOSPG.ACOMPANHANTES AS PESSOAS,"),
        QStringLiteral(" CONTA.VALORTOTAL, CONTA.VALORPAGO, CONTA.TOTALCONSUMO"),
        // From the company's links to their guests' stays: the server reads those stays, not every
        // stay paid by agreement of every company in the history.
        QStringLiteral("FROM conveniada CONVA"),
        QStringLiteral("STRAIGHT_JOIN conveniados CONVO ON CONVO.IDCONVENIADA = CONVA.IDCONVENIADA"),
        QStringLiteral("STRAIGHT_JOIN hospedagem HOSPG ON HOSPG.IDHOSPEDE = CONVO.IDHOSPEDE"),
        QStringLiteral("INNER JOIN vw_conta_conveniada CONTA ON CONTA.CNTHOSPEDAGEM = HOSPG.CNTHOSPEDAGEM"),
        QStringLiteral("INNER JOIN formapagamento PAGAM ON PAGAM.IDFORMAPAG = HOSPG.IDFORMAPAG"),
        QStringLiteral("LEFT JOIN hospede HOSPD ON HOSPD.IDHOSPEDE = HOSPG.IDHOSPEDE"),
        QStringLiteral("LEFT JOIN quarto QUART ON QUART.IDQUARTO = HOSPG.IDQUARTO"),
        QStringLiteral("WHERE CONVA.IDCONVENIADA = :PIDCONVENIADA AND HOSPG.STATUS = 'I' AND PAGAM.DESCRICAO = 'CONVENIO'"),
    };
}
