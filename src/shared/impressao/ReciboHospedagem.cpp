#include "impressao/ReciboHospedagem.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "ReportFormat.h"
#include "Sql.h"

namespace {

QString textoDecimal(Money valor) { return valor.toUserText(); }

} // namespace

Money ReciboFechado::restaurante() const { return figuras.restaurante; }

Money ReciboFechado::comissao() const { return figuras.comissao; }

Money ReciboFechado::diariasValor() const
{
    Money valor = vlDiaria.times(diarias) + vlAltera;
    if (transferencia)
        valor += Money::fromCents(vlTransferencia.cents() * diasTransferencia);
    return valor;
}

Money ReciboFechado::totalDescontos() const { return vlDesconto + figuras.adiantamento; }

QString ReciboFechado::textoTaxa() const
{
    const QString texto = ReportFormat::generalNumber(taxaHospedagem);
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

double ReciboFechado::taxa() const { return taxaHospedagem.toDouble(); }

namespace ReciboHospedagem {

QString reais(Money valor) { return ReportFormat::formatNumber(QStringLiteral("R$ 0.00"), valor.toVariant()); }

std::optional<ConfigRecibo> configRecibo()
{
    ModuloDados *dados = ModuloDados::atual();
    dados->leConfiguracao();
    DataSet *config = dados->qyConfig;
    ConfigRecibo lido;
    for (int i = 0; i < 3; ++i) {
        lido.topo[i] = config->field(QStringLiteral("topo%1").arg(i + 1)).asString();
        lido.rodape[i] = config->field(QStringLiteral("rodape%1").arg(i + 1)).asString();
    }
    lido.descricaoQuarto = dados->DescricaoQuarto;
    lido.porcentagem = config->field(QStringLiteral("porcentagem")).asString() == QLatin1String("S");
    if (lido.porcentagem) {
        const QString percentual = config->field(QStringLiteral("valorporcentagem")).asString();
        bool inteiro = false;
        lido.valorPorcentagem = percentual.trimmed().toInt(&inteiro);
        if (!inteiro) {
            Messages::error(QStringLiteral("\"%1\" não é um número inteiro válido.\nVerifique o percentual do "
                                           "restaurante nas configurações gerais.")
                                .arg(percentual));
            return std::nullopt;
        }
    }
    return lido;
}

std::optional<ReciboFechado> le(QSqlDatabase db, int cntHospedagem, const FigurasCheckout &figuras,
                                const ConfigRecibo &config, QString *erro)
{
    auto falha = [erro](const QString &texto) -> std::optional<ReciboFechado> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    SqlQuery estadia(db, QStringLiteral(
        "select h.status, h.recibonumero, h.entrada, h.saida, h.vldiaria, h.diarias, h.vltransferencia,"
        " h.diastransferencia, h.vlaltera, h.diasaltera, h.taxahospedagem, h.vldesconto, h.obsdesconto, q.nome as quarto, s.nome,"
        " s.endereco, s.empresa, s.cnpj, s.ie, s.documento from hospedagem h"
        " inner join quarto q on q.idquarto = h.idquarto"
        " inner join hospede s on s.idhospede = h.idhospede"
        " where h.cnthospedagem = :pcnthospedagem"));
    estadia.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!estadia.exec())
        return falha(DataSet::errorText(estadia.error()));
    if (!estadia.next())
        return falha(QStringLiteral("Hospedagem não encontrada."));
    // Only a closed account has the amounts the receipt prints.
    if (estadia.value(QStringLiteral("status")).toString() != QLatin1String("I") ||
        estadia.value(QStringLiteral("saida")).isNull())
        return falha(QStringLiteral("A conta desta hospedagem não está encerrada: o recibo é emitido após o fechamento."));

    ReciboFechado recibo;
    recibo.cntHospedagem = cntHospedagem;
    recibo.figuras = figuras;
    recibo.config = config;
    recibo.reciboNumero = estadia.value(QStringLiteral("recibonumero"));
    recibo.nome = estadia.value(QStringLiteral("nome")).toString();
    recibo.quarto = estadia.value(QStringLiteral("quarto")).toString();
    recibo.endereco = estadia.value(QStringLiteral("endereco")).toString();
    recibo.empresa = estadia.value(QStringLiteral("empresa")).toString();
    recibo.cnpj = estadia.value(QStringLiteral("cnpj")).toString();
    recibo.ie = estadia.value(QStringLiteral("ie")).toString();
    recibo.documento = estadia.value(QStringLiteral("documento")).toString();
    recibo.entrada = estadia.value(QStringLiteral("entrada")).toDateTime();
    recibo.saida = estadia.value(QStringLiteral("saida")).toDateTime();
    recibo.vlDiaria = Money::fromVariant(estadia.value(QStringLiteral("vldiaria")));
    recibo.diarias = estadia.value(QStringLiteral("diarias")).toInt();
    recibo.transferencia = !estadia.value(QStringLiteral("vltransferencia")).isNull();
    recibo.vlTransferencia = Money::fromVariant(estadia.value(QStringLiteral("vltransferencia")));
    recibo.diasTransferencia = estadia.value(QStringLiteral("diastransferencia")).toInt();
    recibo.vlAltera = Money::fromVariant(estadia.value(QStringLiteral("vlaltera")));
    recibo.diasAltera = estadia.value(QStringLiteral("diasaltera")).toInt();
    recibo.taxaHospedagem = estadia.value(QStringLiteral("taxahospedagem"));
    recibo.vlDesconto = Money::fromVariant(estadia.value(QStringLiteral("vldesconto")));
    recibo.obsDesconto = estadia.value(QStringLiteral("obsdesconto")).toString();

    SqlQuery consumo(db, QStringLiteral("select tipo, descricao, quantidade, unitario, total, data from consumo"
                                        " where cnthospedagem = :pcnthospedagem order by tipo, data, idconsumo"));
    consumo.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!consumo.exec())
        return falha(DataSet::errorText(consumo.error()));
    while (consumo.next())
        recibo.consumo.append({consumo.value(0).toString(), consumo.value(1).toString(), consumo.value(2),
                               Money::fromVariant(consumo.value(3)), Money::fromVariant(consumo.value(4)),
                               consumo.value(5).toDateTime()});
    return recibo;
}

RotulosRecibo rotulosModelo0(const ReciboFechado &r)
{
    RotulosRecibo rotulos;
    const QString preco = ReportFormat::generalNumber(r.vlDiaria.toVariant());
    const QString dias = QString::number(r.diarias);
    if (r.transferencia) {
        rotulos.QRLabelValor = preco + QStringLiteral(" / ") + textoDecimal(r.vlTransferencia);
        rotulos.QRLabelDiaria = dias + QStringLiteral(" / ") + QString::number(r.diasTransferencia);
    } else {
        rotulos.QRLabelValor = preco;
        rotulos.QRLabelDiaria = dias;
    }
    if (r.totalDescontos() != Money()) {
        rotulos.lbDesconto = QStringLiteral("DESCONTO.................:");
        rotulos.qrDesconto = reais(r.totalDescontos() - r.figuras.adiantamento);
        rotulos.lbObs = QStringLiteral("OBS.: ") + r.obsDesconto;
    }
    rotulos.lbSubTotal = reais(r.figuras.totalCreditos);
    rotulos.qrTotalConsumo = reais(r.figuras.consumo);
    rotulos.qrRestaurante = reais(r.restaurante());
    rotulos.qrAdiantamento = reais(r.figuras.adiantamento);
    rotulos.qrTotal = reais(r.figuras.totalGeral);
    rotulos.qrTotalDiarias = reais(r.diariasValor());
    rotulos.qrComissao = reais(r.comissao());
    rotulos.lbTaxaAcresc = QStringLiteral("TAXA DE SERVIÇO........:");
    rotulos.qrTaxaAcresc = r.taxa() >= 0 ? reais(r.figuras.taxaReal) : QStringLiteral("R$ 0,00");
    return rotulos;
}

} // namespace ReciboHospedagem
