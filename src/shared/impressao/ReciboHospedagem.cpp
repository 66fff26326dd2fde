/*
 * Reads a closed stay and its consumption rows into a ReciboFechado, then turns it into the
 * amounts and captions the receipt layouts print. le loads the stay and pairs it with the
 * check-out window's figures as given. leGravado calls le with empty figures, then replaces them
 * through figurasGravadas, which recomputes them with CalculoCheckout from the rates and amount
 * due the closing stored. configRecibo has to run first, because both readers take its result.
 * rotulosModelo0 formats the record into the label texts of layout 0 through the record's own
 * methods.
 */
#include "impressao/ReciboHospedagem.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "ReportFormat.h"
#include "Sql.h"
#include "checkout/CalculoCheckout.h"

#include <algorithm>

namespace {

// Daily rates print in Money's user format, without the "R$" pattern that reais applies to the
// amounts.
QString textoDecimal(Money valor) { return valor.toUserText(); }

// A NULL column stays absent instead of becoming 0%, which is how leGravado tells that a closing
// never stored a restaurant rate.
std::optional<Percentual> percentualOpcional(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    return Percentual::fromVariant(valor);
}

} // namespace

Money ReciboFechado::restaurante() const { return figuras.restaurante; }

Money ReciboFechado::comissao() const { return figuras.comissao; }

// Example: a rate of 100,00 for 3 days plus 50,00 of changed-rate periods gives 350,00; after a
// transfer at 80,00 for 2 days, 160,00 more gives 510,00.
Money ReciboFechado::diariasValor() const
{
    Money valor = vlDiaria.times(diarias) + vlAltera;
    if (transferencia)
        valor += Money::fromCents(vlTransferencia.cents() * diasTransferencia);
    return valor;
}

namespace {

// The layout's caption without its dots, colon and rate placeholder: "COMISSÃO", "RESTAURANTE".
QString palavrasDaLegenda(QString legenda)
{
    // Trailing colons, dots and spaces are removed first, then a "(%)" placeholder. For example,
    // "RESTAURANTE (%).......:" becomes "RESTAURANTE (%)" and then "RESTAURANTE".
    while (!legenda.isEmpty() && (legenda.back() == u':' || legenda.back() == u'.' || legenda.back() == u' '))
        legenda.chop(1);
    if (legenda.endsWith(QLatin1String("(%)")))
        legenda.chop(3);
    return legenda.trimmed();
}

// The rebuilt caption is padded with dots to one less than the layout caption's length, and the
// colon brings it back to that length. For example, a 23-character caption becomes "RESTAURANTE
// (10%)" plus five dots plus ":". leftJustified does not cut, so a longer text is left as is.
QString legendaDoLayoutComTaxa(const QString &legendaDoLayout, Percentual taxa)
{
    return ReciboHospedagem::legendaComTaxa(palavrasDaLegenda(legendaDoLayout), taxa.toUserText(),
                                            int(legendaDoLayout.size()) - 1) +
           u':';
}

} // namespace

// The caption is rebuilt around the rate only while taxasRestauranteGravadas holds; leGravado
// clears it when the closing lacks a rate, and the layout's caption is then kept.
QString ReciboFechado::legendaRestaurante(const QString &legendaDoLayout) const
{
    return taxasRestauranteGravadas ? legendaDoLayoutComTaxa(legendaDoLayout, figuras.percRestaurante) : legendaDoLayout;
}

QString ReciboFechado::legendaComissao(const QString &legendaDoLayout) const
{
    return taxasRestauranteGravadas ? legendaDoLayoutComTaxa(legendaDoLayout, figuras.comissaoGarcon) : legendaDoLayout;
}

// An empty formatted rate prints as "0".
QString ReciboFechado::textoTaxa() const
{
    const QString texto = ReportFormat::generalNumber(taxaHospedagem);
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

Percentual ReciboFechado::taxa() const { return Percentual::fromVariant(taxaHospedagem); }

QString ReciboFechado::textoTaxaGeral() const { return ReportFormat::generalNumber(gravado.taxaGeral.toVariant()); }

// Any rate above zero goes into the caption, so 10 gives "TAXA DE SERVIÇO (10%).:"; a rate of zero
// or less keeps the dotted caption.
QString ReciboFechado::rotuloTaxaServico() const
{
    return taxa() > Percentual() ? QStringLiteral("TAXA DE SERVIÇO (") + textoTaxa() + QStringLiteral("%).:")
                                 : QStringLiteral("TAXA DE SERVIÇO........:");
}

QString ReciboFechado::rotuloAcrescimoGeral() const
{
    return QStringLiteral("ACRÉSCIMO GERAL (") + textoTaxaGeral() + QStringLiteral("%)..:");
}

// Only a caption starting with "TOTAL" has those five letters swapped, so its width stays;
// "TOTAL....:" becomes "TROCO....:" when the amount due is negative.
QString ReciboFechado::legendaTotal(QString legendaDoLayout) const
{
    if (devolveTroco() && legendaDoLayout.startsWith(QLatin1String("TOTAL")))
        legendaDoLayout.replace(0, 5, QStringLiteral("TROCO"));
    return legendaDoLayout;
}

namespace ReciboHospedagem {

QString reais(Money valor) { return ReportFormat::formatNumber(QStringLiteral("R$ 0.00"), valor.toVariant()); }

QString legendaComTaxa(const QString &legenda, const QString &taxa, int largura)
{
    return (legenda + QStringLiteral(" (") + taxa + QStringLiteral("%)")).leftJustified(largura, u'.');
}

std::optional<ConfigRecibo> configRecibo()
{
    ModuloDados *dados = ModuloDados::atual();
    // The settings row is re-read before each receipt, so the header, footer and percentage follow
    // the row as it stands now.
    dados->leConfiguracao();
    DataSet *config = dados->qyConfig;
    ConfigRecibo lido;
    // topo1..topo3 and rodape1..rodape3 fill the arrays in that order.
    for (int i = 0; i < 3; ++i) {
        lido.topo[i] = config->field(QStringLiteral("topo%1").arg(i + 1)).asString();
        lido.rodape[i] = config->field(QStringLiteral("rodape%1").arg(i + 1)).asString();
    }
    lido.descricaoQuarto = dados->DescricaoQuarto;
    lido.porcentagem = config->field(QStringLiteral("porcentagem")).asString() == QLatin1String("S");
    if (lido.porcentagem) {
        const QString percentual = config->field(QStringLiteral("valorporcentagem")).asString();
        bool inteiro = false;
        // Only when the surcharge is on must valorporcentagem parse as a whole number after
        // trimming. "10" passes; "10,5" or a blank value shows the message and returns no config.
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
    // Every failure below sets erro when the caller passed one and returns nullopt.
    auto falha = [erro](const QString &texto) -> std::optional<ReciboFechado> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    SqlQuery estadia(db, QStringLiteral(
        "select h.status, h.recibonumero, h.entrada, h.saida, h.vldiaria, h.diarias, h.vltransferencia,"
        " h.diastransferencia, h.vlaltera, h.diasaltera, h.taxahospedagem, h.vldesconto, h.obsdesconto, q.nome as quarto, s.nome,"
        " h.taxageral, h.percrestaurante, h.comissaogarcon, h.totalgeral,"
        " s.endereco, s.empresa, s.cnpj, s.ie, s.documento from hospedagem h"
        " inner join quarto q on q.idquarto = h.idquarto"
        " inner join hospede s on s.idhospede = h.idhospede"
        " where h.cnthospedagem = :pcnthospedagem"));
    estadia.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!estadia.exec())
        return falha(DataSet::errorText(estadia.error()));
    // The stay is looked up by cnthospedagem, and only the first row is read.
    if (!estadia.next())
        return falha(QStringLiteral("Hospedagem não encontrada."));
    // Only a closed account has the amounts the receipt prints.
    if (estadia.value(QStringLiteral("status")).toString() != QLatin1String("I") ||
        estadia.value(QStringLiteral("saida")).isNull())
        return falha(QStringLiteral("A conta desta hospedagem não está encerrada: o recibo é emitido após o fechamento."));

    // From here columns are copied by name; "nome" is the guest's, since the room's name is
    // aliased as quarto.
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
    // A transfer is recognised only by a non-NULL previous rate; the transfer day count is read
    // either way.
    recibo.transferencia = !estadia.value(QStringLiteral("vltransferencia")).isNull();
    recibo.vlTransferencia = Money::fromVariant(estadia.value(QStringLiteral("vltransferencia")));
    recibo.diasTransferencia = estadia.value(QStringLiteral("diastransferencia")).toInt();
    recibo.vlAltera = Money::fromVariant(estadia.value(QStringLiteral("vlaltera")));
    recibo.diasAltera = estadia.value(QStringLiteral("diasaltera")).toInt();
    recibo.taxaHospedagem = estadia.value(QStringLiteral("taxahospedagem"));
    recibo.vlDesconto = Money::fromVariant(estadia.value(QStringLiteral("vldesconto")));
    recibo.obsDesconto = estadia.value(QStringLiteral("obsdesconto")).toString();
    // The general rate is read as a plain Percentual, while both restaurant rates and the amount
    // due stay optional so that NULL can mean never stored.
    recibo.gravado.taxaGeral = Percentual::fromVariant(estadia.value(QStringLiteral("taxageral")));
    recibo.gravado.percRestaurante = percentualOpcional(estadia.value(QStringLiteral("percrestaurante")));
    recibo.gravado.comissaoGarcon = percentualOpcional(estadia.value(QStringLiteral("comissaogarcon")));
    if (const QVariant total = estadia.value(QStringLiteral("totalgeral")); !total.isNull())
        recibo.gravado.totalGeral = Money::fromVariant(total);

    // Rows come ordered by kind, date and id, so rows with the same date keep their insertion
    // order in the record.
    SqlQuery consumo(db, QStringLiteral("select tipo, descricao, quantidade, unitario, total, data from consumo"
                                        " where cnthospedagem = :pcnthospedagem order by tipo, data, idconsumo"));
    consumo.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!consumo.exec())
        return falha(DataSet::errorText(consumo.error()));
    // Columns are read by position, in the order of the select: tipo, descricao, quantidade,
    // unitario, total, data.
    while (consumo.next())
        recibo.consumo.append({consumo.value(0).toString(), consumo.value(1).toString(), consumo.value(2),
                               Money::fromVariant(consumo.value(3)), Money::fromVariant(consumo.value(4)),
                               consumo.value(5).toDateTime()});
    return recibo;
}

RotulosRecibo rotulosModelo0(const ReciboFechado &r)
{
    RotulosRecibo rotulos;
    const QString preco = textoDecimal(r.vlDiaria);
    const QString dias = QString::number(r.diarias);
    // After a transfer both captions pair the current and previous values, so the days read e.g.
    // "3 / 2".
    if (r.transferencia) {
        rotulos.QRLabelValor = preco + QStringLiteral(" / ") + textoDecimal(r.vlTransferencia);
        rotulos.QRLabelDiaria = dias + QStringLiteral(" / ") + QString::number(r.diasTransferencia);
    } else {
        rotulos.QRLabelValor = preco;
        rotulos.QRLabelDiaria = dias;
    }
    if (r.temAlteradas()) {
        rotulos.lbAlteradas = QStringLiteral("Alteradas:");
        rotulos.QRLabelAlteradas = QString::number(r.diasAltera) + QStringLiteral(" (") + reais(r.vlAltera) + u')';
    }
    // A discount or an advance shows the discount line and the OBS. line, even when vlDesconto
    // itself is zero.
    if (r.temDescontoOuAdiantamento()) {
        rotulos.lbDesconto = QStringLiteral("DESCONTO.................:");
        rotulos.qrDesconto = reais(r.vlDesconto);
        rotulos.lbObs = QStringLiteral("OBS.: ") + r.obsDesconto;
    }
    // A reprint note is joined to an existing observation with " - ", or starts its own "OBS.: "
    // line.
    if (!r.aviso.isEmpty())
        rotulos.lbObs = (rotulos.lbObs.isEmpty() ? QStringLiteral("OBS.: ") : rotulos.lbObs + QStringLiteral(" - ")) + r.aviso;
    rotulos.lbSubTotal = reais(r.figuras.totalCreditos);
    rotulos.qrTotalConsumo = reais(r.figuras.consumo);
    rotulos.qrRestaurante = reais(r.restaurante());
    rotulos.qrAdiantamento = reais(r.figuras.adiantamento);
    rotulos.qrTotal = reais(r.valorTotal());
    rotulos.qrTotalDiarias = reais(r.diariasValor());
    rotulos.qrComissao = reais(r.comissao());
    rotulos.lbTaxaAcresc = QStringLiteral("TAXA DE SERVIÇO........:");
    // At a rate of zero or above this prints acrescimoHospedagem, which is taxaReal less the
    // general surcharge; below zero it prints a literal zero amount.
    rotulos.qrTaxaAcresc = r.taxa() >= Percentual() ? reais(r.acrescimoHospedagem()) : QStringLiteral("R$ 0,00");
    // With a general surcharge, the service caption gains its rate and the extra row's texts are
    // filled. Otherwise they stay empty and the single service line carries the whole taxaReal.
    if (r.temAcrescimoGeral()) {
        rotulos.lbTaxaAcresc = r.rotuloTaxaServico();
        rotulos.lbAcrescimoGeral = r.rotuloAcrescimoGeral();
        rotulos.qrAcrescimoGeral = reais(r.figuras.acrescimoGeral);
    }
    return rotulos;
}

FigurasCheckout figurasGravadas(const ReciboFechado &r, Money adiantamentos)
{
    const FechamentoGravado &g = r.gravado;
    QVector<CalculoCheckout::LinhaConsumo> linhas;
    // Only the kind and total of each row feed the consumption calculation.
    for (const LinhaRecibo &l : r.consumo)
        linhas.append({l.tipo, l.total});
    const Percentual percRestaurante = g.percRestaurante.value_or(Percentual());
    // The restaurant rate goes in as a whole percentage: its units divided by Percentual::escala,
    // with any fraction truncated.
    const int percRestauranteInteiro = int(percRestaurante.unidades() / Percentual::escala);
    const CalculoCheckout::Consumo consumo =
        CalculoCheckout::CalculaConsumo(linhas, percRestauranteInteiro, g.comissaoGarcon.value_or(Percentual()));

    FigurasCheckout f;
    f.consumo = consumo.total();
    f.restaurante = consumo.restaurante;
    f.comissao = consumo.comissao;
    f.comissaoGarcon = g.comissaoGarcon.value_or(Percentual());
    f.percRestaurante = percRestaurante;
    f.adiantamento = adiantamentos;
    CalculoCheckout::Entrada e;
    e.precoDiaria = r.vlDiaria;
    e.quantDiaria = r.diarias;
    e.valorAlterado = r.vlAltera;
    // Without a transfer, the previous room's fields keep Entrada's defaults.
    if (r.transferencia) {
        e.precoDiariaAntiga = r.vlTransferencia;
        e.quantDiariaAntiga = r.diasTransferencia;
    }
    e.consumo = f.consumo;
    e.taxaHospedagem = r.taxa();
    e.txAcrescimo = g.taxaGeral;
    e.descontoConsumoR = r.vlDesconto;  // the discounts as the closing stored them, in money
    e.adiantamento = adiantamentos;
    const CalculoCheckout::Totais t = CalculoCheckout::CalculaTotalizadores(e);
    // A stored amount due overrides the recomputed total. Example: due 500,00, discount 20,00 and
    // advances 100,00 give credits of 620,00. With lodging at 400,00 and consumption at 150,00,
    // the surcharges are 70,00, and with a lodging surcharge of 30,00 the general surcharge is
    // 40,00.
    if (g.totalGeral) {
        // The credits are what was due plus what was taken off it; every surcharge is what the
        // credits hold beyond the lodging and the consumption, and the general surcharge what
        // they hold beyond the lodging surcharge.
        f.totalGeral = *g.totalGeral;
        f.totalCreditos = f.totalGeral + r.vlDesconto + adiantamentos;
        f.taxaReal = f.totalCreditos - r.diariasValor() - f.consumo;
        f.acrescimoGeral = g.taxaGeral != Percentual() ? f.taxaReal - t.acrescimoHospedagem : Money();
        return f;
    }
    // With no stored amount due, every total is the one CalculaTotalizadores recomputed.
    f.totalGeral = t.totalGeral;
    f.totalCreditos = t.totalCreditos;
    f.taxaReal = t.valorAcrescimo;
    f.acrescimoGeral = t.acrescimoGeral;
    return f;
}

std::optional<ReciboFechado> leGravado(QSqlDatabase db, int cntHospedagem, const ConfigRecibo &config, QString *erro)
{
    // le receives empty figures, which are replaced below once the advances have been summed.
    auto recibo = le(db, cntHospedagem, FigurasCheckout(), config, erro);
    if (!recibo)
        return std::nullopt;
    // coalesce turns a stay without advances into a sum of 0, so the query still returns its
    // single row.
    SqlQuery adiantamento(db, QStringLiteral("select coalesce(sum(valoradiantamento), 0) from adiantamento"
                                             " where cnthospedagem = :pcnthospedagem"));
    adiantamento.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    // A failed query or a missing row reports the database error and returns no record.
    if (!adiantamento.exec() || !adiantamento.next()) {
        if (erro)
            *erro = DataSet::errorText(adiantamento.error());
        return std::nullopt;
    }
    recibo->figuras = figurasGravadas(*recibo, Money::fromVariant(adiantamento.value(0)));
    // Missing either rate clears taxasRestauranteGravadas, but the note is added only when the
    // stay has a RESTAURANTE row that the missing rates could have charged.
    const bool temRestaurante = std::any_of(recibo->consumo.begin(), recibo->consumo.end(),
                                            [](const LinhaRecibo &l) { return l.tipo == QLatin1String("RESTAURANTE"); });
    if (!recibo->gravado.percRestaurante || !recibo->gravado.comissaoGarcon) {
        recibo->taxasRestauranteGravadas = false;
        if (temRestaurante)
            recibo->aviso = avisoSemTaxasRestaurante;
    }
    return recibo;
}

} // namespace ReciboHospedagem
