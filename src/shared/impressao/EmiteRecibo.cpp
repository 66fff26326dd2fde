/*
 * Prints a stay's receipt in the layout named by the tiporel setting, at check-out through
 * EmiteRecibo or as a reprint through ReemiteRecibo. Both pass a reader to emite, which reloads
 * the receipt settings and the logo path, reads the closed stay and dispatches to modelo0,
 * modelo1, modelo3 or the 40-column text. Each report layout opens its own query over hospedagem,
 * quarto, hospede and, when the stay has consumption, consumo, then fills its summary labels from
 * the ReciboFechado figures and previews or prints. Modo decides the questions: a reprint asks
 * nothing and never uses the hotel's text printer.
 */
#include "impressao/EmiteRecibo.h"

#include "Clock.h"
#include "DataSet.h"
#include "ImpressoraTexto.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "impressao/TextoRecibo.h"
#include "impressao/TfmRelRec.h"
#include "impressao/TfmRelRec2.h"
#include "impressao/TfmRelRec3.h"

#include <QFileInfo>

#include <functional>

namespace {

// Handed to ImpressoraTexto::imprime with the bytes; it tells the user the account stays closed,
// so the receipt can be asked for again.
const QString ondeRepetir = QStringLiteral("A conta continua encerrada: o recibo pode ser emitido novamente.");
// Heading printed above the consumption rows; semConsumo is the plain rule printed in its place
// when the stay has none.
const QString tituloConsumo =
    QStringLiteral("------------------------------------ CONSUMO ------------------------------------");
const QString semConsumo =
    QStringLiteral("     ---------------------------------------------------------------------------------");

// A new ImpressoraTexto on the program's settings file for each print; the result is whatever
// imprime returns.
bool imprimeNaImpressora(const QString &impressora, const QByteArray &bytes)
{
    return ImpressoraTexto(ModuloDados::doPrograma().ArqIni.get()).imprime(impressora, bytes, ondeRepetir);
}

// The rows of the layout's query, in the order the user chose, as the control text prints them.
QVector<LinhaRecibo> linhasDaConsulta(DataSet &qyRecibo)
{
    // Rows come in the query's order, so the sort from ordemEscolhida carries into the control
    // text. Only descricao, quantidade, unitario and total are read; the first and last fields of
    // each LinhaRecibo stay empty.
    QVector<LinhaRecibo> linhas;
    for (int i = 0; i < qyRecibo.recordCount(); ++i) {
        auto valor = [&](const char *campo) { return qyRecibo.valueAt(i, qyRecibo.fieldIndex(QString::fromLatin1(campo))); };
        linhas.append({QString(), valor("descricao").toString(), valor("quantidade"), Money::fromVariant(valor("unitario")),
                       Money::fromVariant(valor("total")), QDateTime()});
    }
    return linhas;
}

bool abre(DataSet &qyRecibo, const QStringList &linhas, int cntHospedagem)
{
    // The lines are joined with newlines into one statement, and each statement used here names
    // :pcnthospedagem. A false return means the query did not open, and every caller then stops
    // without printing.
    qyRecibo.close();
    qyRecibo.setSql(linhas.join(u'\n'));
    qyRecibo.setParam(QStringLiteral("pcnthospedagem"), cntHospedagem);
    return qyRecibo.open();
}

// At check-out the user answers the questions; a reprint asks none and always previews.
enum class Modo { Checkout, Reemissao };

// Layouts "0" and "3" ask for the order of the consumption lines (a reprint: by kind, then date).
QString ordemEscolhida(Modo modo)
{
    // A reprint always sorts by kind, then date.
    if (modo == Modo::Reemissao)
        return QStringLiteral(" order by c.tipo,c.data");
    // Yes sorts by date first; No sorts by kind first.
    const bool porData = Messages::show({QStringLiteral("Deseja Ordenar Por Data ??"), QStringLiteral("AVISO"),
                                         Messages::Icon::Question, Messages::Buttons::YesNo}) == Messages::Answer::Yes;
    return porData ? QStringLiteral(" order by c.data,c.tipo") : QStringLiteral(" order by c.tipo,c.data");
}

void carregaLogo(LayoutReciboA4 &layout)
{
    // A logo that is missing or cannot be read is left out.
    const QString caminho = ModuloDados::doPrograma().CaminhoLogotipo;
    if (!caminho.isEmpty() && QFileInfo::exists(caminho))
        layout.qrLogo->loadFromFile(caminho);
}

void visualizaOuImprime(LayoutRecibo &layout, QWidget *pai, Modo modo)
{
    // On a reprint the question is never asked, because the test stops at the mode.
    if (modo == Modo::Reemissao || Messages::ask(QStringLiteral("Deseja visualizar?")))
        ReportPreview::show(layout.QuickRep1, pai);
    else
        ReportPreview::printNow(layout.QuickRep1, pai);
}

// The shared tail of the modelo0 and modelo3 statements: it follows the select and the optional
// consumo join, and the chosen order is appended after the where clause.
const QStringList juncoes{QStringLiteral(" inner join quarto q on q.idquarto = h.idquarto"),
                          QStringLiteral(" inner join hospede s on s.idhospede = h.idhospede"),
                          QStringLiteral(" where h.cnthospedagem = :pcnthospedagem")};
const QString juncaoConsumo = QStringLiteral(" inner join consumo c on c.cnthospedagem = h.cnthospedagem");

// Layouts "1" and "3": the lodging surcharge when its rate is above 0.
QString taxaDeServico(const ReciboFechado &r)
{
    // A rate at or below zero prints a fixed "R$ 0,00" instead of the surcharge amount.
    return r.taxa() > Percentual() ? ReciboHospedagem::reais(r.acrescimoHospedagem()) : QStringLiteral("R$ 0,00");
}

// Every layout names the restaurant's and the waiter's rates beside their amounts.
void mostraTaxasRestaurante(LayoutRecibo &layout, const ReciboFechado &r)
{
    // Each legenda call receives the label's current text and returns it with the rate added.
    layout.lbRestaurante->setText(r.legendaRestaurante(layout.lbRestaurante->text()));
    layout.lbComissao->setText(r.legendaComissao(layout.lbComissao->text()));
}

void mostraAcrescimoGeral(LayoutRecibo &layout, const RotulosRecibo &rotulos)
{
    // Only a non-empty legend adds the extra summary line; otherwise the band keeps its designed
    // height.
    if (!rotulos.lbAcrescimoGeral.isEmpty())
        layout.mostraAcrescimoGeral(rotulos.lbAcrescimoGeral, rotulos.qrAcrescimoGeral);
}

// Layout "0": the rows, the labels from rotulosModelo0, and either the hotel text printer at
// check-out or the report.
void modelo0(const ReciboFechado &r, QWidget *pai, Modo modo)
{
    TfmRelRec layout;
    // The inner join on consumo yields no row for a stay with no consumption, so such a stay uses
    // a statement without it to keep the stay's own row on the receipt.
    const bool temConsumo = !r.consumo.isEmpty();
    if (temConsumo) {
        const QStringList sql = QStringList{
            QStringLiteral("select h.entrada, h.saida, h.recibonumero, q.nome as quarto, s.endereco, s.empresa,"),
            QStringLiteral(" c.descricao, c.quantidade, c.unitario, c.total, h.vldiaria, h.vlaltera, "),
            QStringLiteral(" h.diarias, s.nome, s.cnpj, s.ie from hospedagem h"), juncaoConsumo} + juncoes;
        // The order clause is appended after the where clause from juncoes.
        if (!abre(*layout.qyRecibo, sql + QStringList{ordemEscolhida(modo)}, r.cntHospedagem))
            return;
        layout.QRLabel4->setText(tituloConsumo);
    } else {
        const QStringList sql = QStringList{
            QStringLiteral("select h.entrada, h.saida, h.recibonumero, h.diarias, s.nome, h.vldiaria,h.vlaltera, "),
            QStringLiteral(" s.endereco, s.empresa, q.nome as quarto, s.cnpj, s.ie from hospedagem h")} + juncoes;
        if (!abre(*layout.qyRecibo, sql, r.cntHospedagem))
            return;
        layout.QRLabel4->setText(semConsumo);
    }
    const RotulosRecibo rotulos = ReciboHospedagem::rotulosModelo0(r);
    layout.lbDesconto->setText(rotulos.lbDesconto);
    layout.qrDesconto->setText(rotulos.qrDesconto);
    layout.mostraObs(rotulos.lbObs);
    layout.lbSubTotal->setText(rotulos.lbSubTotal);
    layout.qrTotalConsumo->setText(rotulos.qrTotalConsumo);
    layout.qrRestaurante->setText(rotulos.qrRestaurante);
    layout.qrAdiantamento->setText(rotulos.qrAdiantamento);
    layout.qrTotal->setText(rotulos.qrTotal);
    layout.lbTotal->setText(r.legendaTotal(layout.lbTotal->text()));
    layout.qrTotalDiarias->setText(rotulos.qrTotalDiarias);
    layout.qrComissao->setText(rotulos.qrComissao);
    layout.QRLabelValor->setText(rotulos.QRLabelValor);
    layout.QRLabelDiaria->setText(rotulos.QRLabelDiaria);
    layout.lbAlteradas->setText(rotulos.lbAlteradas);
    layout.QRLabelAlteradas->setText(rotulos.QRLabelAlteradas);
    // The check-out prints the plain service line; the reprint names the rate the stay was charged.
    layout.lbTaxaAcresc->setText(modo == Modo::Reemissao ? r.rotuloTaxaServico() : rotulos.lbTaxaAcresc);
    layout.qrTaxaAcresc->setText(rotulos.qrTaxaAcresc);
    mostraAcrescimoGeral(layout, rotulos);
    mostraTaxasRestaurante(layout, r);
    carregaLogo(layout);

    // The hotel's text printer, when there is one, takes the check-out's receipt in place of the
    // report; a reprint is always previewed.
    const QString impressoraHotel = ModuloDados::doPrograma().qyConfig->field(QStringLiteral("ImpressoraHotel")).asString().trimmed();
    if (modo == Modo::Checkout && !impressoraHotel.isEmpty()) {
        // Without consumption the rows hold only the stay, so the control text gets an empty list
        // of lines.
        const QVector<LinhaRecibo> linhas = temConsumo ? linhasDaConsulta(*layout.qyRecibo) : QVector<LinhaRecibo>();
        imprimeNaImpressora(impressoraHotel, TextoRecibo::controle(r, linhas, rotulos, Clock::now().date()));
        // Returning here leaves the filled report layout unshown; the text printer alone takes the
        // receipt.
        return;
    }
    visualizaOuImprime(layout, pai, modo);
}

// Layout "1": only products whose estoque.exibir is "S" are listed, and sums of the shown and
// hidden products decide the consumption figure.
void modelo1(const ReciboFechado &r, QWidget *pai, Modo modo)
{
    TfmRelRec2 layout;
    const QStringList soEstadia{
        QStringLiteral("select h.entrada, h.saida, h.recibonumero, h.diarias, q.nome as quarto,"),
        QStringLiteral(" h.vldiaria, h.diarias, s.nome, s.endereco, s.empresa, s.documento, s.cnpj, s.ie from hospedagem h"),
        QStringLiteral(" inner join hospede s on s.idhospede = h.idhospede"),
        QStringLiteral(" inner join quarto q on q.idquarto = h.idquarto"),
        QStringLiteral(" where h.cnthospedagem = :pcnthospedagem")};
    Money exibidos, ocultos;
    if (!r.consumo.isEmpty()) {
        const QStringList sql{
            QStringLiteral("select h.entrada, h.saida, h.recibonumero, s.documento,"),
            QStringLiteral(" q.nome as quarto, s.endereco, s.empresa, h.vldiaria,h.vlaltera, h.diarias, "),
            QStringLiteral(" c.descricao, c.quantidade, c.unitario, c.total, c.data,"),
            QStringLiteral(" s.nome, s.cnpj, s.ie from hospedagem h"), juncaoConsumo,
            QStringLiteral(" inner join quarto q on q.idquarto = h.idquarto"),
            QStringLiteral(" inner join hospede s on s.idhospede = h.idhospede"),
            QStringLiteral(" inner join estoque e on e.idestoque = c.idestoque"),
            QStringLiteral(" where h.cnthospedagem = :pcnthospedagem and e.exibir = :pexibir")};
        // Set before abre because the consumption statement filters on :pexibir as well as the
        // stay.
        layout.qyRecibo->setParam(QStringLiteral("pexibir"), QStringLiteral("S"));
        if (!abre(*layout.qyRecibo, sql, r.cntHospedagem))
            return;
        // With no product to show the stay itself still heads the receipt.
        if (layout.qyRecibo->isEmpty() && !abre(*layout.qyRecibo, soEstadia, r.cntHospedagem))
            return;
        // Two runs of the same sum, exibir "S" into exibidos and "N" into ocultos; a failing run
        // ends the receipt without printing.
        for (const auto &[exibir, soma] : {std::pair{QStringLiteral("S"), &exibidos}, std::pair{QStringLiteral("N"), &ocultos}}) {
            SqlQuery q(ModuloDados::doPrograma().database(),
                       QStringLiteral("Select SUM(consumo.total) as total from consumo, estoque where\n"
                                      " consumo.idestoque = estoque.idestoque\n"
                                      " and consumo.cnthospedagem = :pcnthospedagem and estoque.exibir = :pexibir"));
            q.bind(QStringLiteral("pcnthospedagem"), r.cntHospedagem).bind(QStringLiteral("pexibir"), exibir);
            if (!q.execOrReport())
                return;
            if (q.next())
                *soma = Money::fromVariant(q.value(0));
        }
    } else if (!abre(*layout.qyRecibo, soEstadia, r.cntHospedagem)) {
        return;
    }
    QStringList obs;
    // For example, obsDesconto "10% cliente" and an aviso "Pago" give "OBS.: 10% cliente - Pago";
    // with both empty the label is cleared.
    for (const QString &texto : {r.obsDesconto, r.aviso})
        if (!texto.isEmpty())
            obs << texto;
    layout.lbObs->setText(obs.isEmpty() ? QString() : QStringLiteral("OBS.: ") + obs.join(QStringLiteral(" - ")));
    layout.qrTotalDiarias->setText(ReciboHospedagem::reais(r.diariasValor()));
    layout.qrComissao->setText(ReciboHospedagem::reais(r.comissao()));
    layout.qrRestaurante->setText(ReciboHospedagem::reais(r.restaurante()));
    layout.qrDesconto->setText(ReciboHospedagem::reais(r.vlDesconto));
    layout.qrAdiantamento->setText(ReciboHospedagem::reais(r.figuras.adiantamento));
    layout.qrSubTotal->setText(ReciboHospedagem::reais(r.figuras.totalCreditos));
    // Here the labels serve only the general-surcharge line; the other summary labels are filled
    // directly from r.
    const RotulosRecibo rotulos = ReciboHospedagem::rotulosModelo0(r);
    // The legend naming the rate appears only when the stay has a general surcharge.
    layout.lbTaxaAcresc->setText(r.temAcrescimoGeral() ? r.rotuloTaxaServico() : QStringLiteral("TAXA DE SERVIÇO.....:"));
    layout.qrTaxaAcresc->setText(taxaDeServico(r));
    mostraAcrescimoGeral(layout, rotulos);
    mostraTaxasRestaurante(layout, r);
    // The listed products' sum stands for the consumption; the total is always the amount due.
    const bool listaProdutos = exibidos != Money() || ocultos != Money();
    // For example, shown products summing 50 and hidden ones 30 print 50 as consumption; with both
    // sums at zero the closing's consumption figure is printed instead.
    layout.qrTotalConsumo->setText(ReciboHospedagem::reais(listaProdutos ? exibidos : r.figuras.consumo));
    layout.qrTotal->setText(ReciboHospedagem::reais(r.valorTotal()));
    layout.lbTotal->setText(r.legendaTotal(layout.lbTotal->text()));
    visualizaOuImprime(layout, pai, modo);
}

// Layout "3": like layout "0" with c.data among the columns, no vlaltera, QRLabelValor or
// QRLabelDiaria, a service legend always naming the rate, and no text-printer route.
void modelo3(const ReciboFechado &r, QWidget *pai, Modo modo)
{
    TfmRelRec3 layout(nullptr, nullptr, TfmRelRec3::alturaSumarioOperacao);
    if (!r.consumo.isEmpty()) {
        const QStringList sql = QStringList{
            QStringLiteral("select h.entrada, h.saida, h.recibonumero, q.nome as quarto, s.endereco, s.empresa,"),
            QStringLiteral(" c.data, c.descricao, c.quantidade, c.unitario, c.total, h.vldiaria, "),
            QStringLiteral(" h.diarias, s.nome, s.cnpj, s.ie from hospedagem h"), juncaoConsumo} + juncoes;
        if (!abre(*layout.qyRecibo, sql + QStringList{ordemEscolhida(modo)}, r.cntHospedagem))
            return;
        layout.QRLabel4->setText(tituloConsumo);
    } else {
        const QStringList sql = QStringList{
            QStringLiteral("select h.entrada, h.saida, h.recibonumero, h.diarias, s.nome, h.vldiaria, "),
            QStringLiteral(" s.endereco, s.empresa, q.nome as quarto, s.cnpj, s.ie from hospedagem h")} + juncoes;
        if (!abre(*layout.qyRecibo, sql, r.cntHospedagem))
            return;
        layout.QRLabel4->setText(semConsumo);
    }
    const RotulosRecibo rotulos = ReciboHospedagem::rotulosModelo0(r);
    layout.lbDesconto->setText(rotulos.lbDesconto);
    layout.qrDesconto->setText(rotulos.qrDesconto);
    layout.mostraObs(rotulos.lbObs);
    layout.lbSubTotal->setText(rotulos.lbSubTotal);
    layout.qrTotalConsumo->setText(rotulos.qrTotalConsumo);
    layout.qrRestaurante->setText(rotulos.qrRestaurante);
    layout.qrAdiantamento->setText(rotulos.qrAdiantamento);
    layout.qrTotal->setText(rotulos.qrTotal);
    layout.lbTotal->setText(r.legendaTotal(layout.lbTotal->text()));
    layout.qrTotalDiarias->setText(rotulos.qrTotalDiarias);
    layout.qrComissao->setText(rotulos.qrComissao);
    layout.lbAlteradas->setText(rotulos.lbAlteradas);
    layout.QRLabelAlteradas->setText(rotulos.QRLabelAlteradas);
    layout.lbTaxaAcresc->setText(r.rotuloTaxaServico());
    layout.qrTaxaAcresc->setText(taxaDeServico(r));
    mostraAcrescimoGeral(layout, rotulos);
    mostraTaxasRestaurante(layout, r);
    carregaLogo(layout);
    visualizaOuImprime(layout, pai, modo);
}

} // namespace

namespace ReciboHospedagem {

// Layout "2" goes through the same text-printer path as the hotel printer, to the fixed
// impressoraRecibo name.
bool imprimeQuarentaColunas(const ReciboFechado &recibo)
{
    return imprimeNaImpressora(QString::fromLatin1(impressoraRecibo), TextoRecibo::quarentaColunas(recibo));
}

} // namespace ReciboHospedagem

namespace {

// Re-reads the settings (and the logo), reads the stay through le and prints it in the layout
// of config.tiporel; any other value prints nothing.
void emite(Modo modo, QWidget *pai,
           const std::function<std::optional<ReciboFechado>(const ConfigRecibo &, QString *)> &le)
{
    // Without settings nothing is printed and no message is shown here.
    const auto config = ReciboHospedagem::configRecibo();
    if (!config)
        return;
    // An empty logotipo setting keeps the path already held in CaminhoLogotipo.
    const QString logotipo = ModuloDados::doPrograma().qyConfig->field(QStringLiteral("logotipo")).asString();
    if (!logotipo.isEmpty())
        ModuloDados::doPrograma().CaminhoLogotipo = logotipo;
    QString erro;
    const auto recibo = le(*config, &erro);
    // The reader fills erro when it returns nothing, and that text becomes the error box.
    if (!recibo) {
        Messages::error(erro);
        return;
    }
    bool numero = false;
    // The setting is trimmed before conversion: " 1 " selects layout 1, while a non-numeric text
    // prints nothing.
    const int tipoRel = ModuloDados::doPrograma().qyConfig->field(QStringLiteral("tiporel")).asString().trimmed().toInt(&numero);
    if (!numero)
        return;  // no layout of that name: nothing is printed
    switch (tipoRel) {
    case 0: modelo0(*recibo, pai, modo); break;
    case 1: modelo1(*recibo, pai, modo); break;
    // Layout "2" ignores the mode, so a reprint also goes to the text printer, and its result is
    // not checked here.
    case 2: ReciboHospedagem::imprimeQuarentaColunas(*recibo); break;
    case 3: modelo3(*recibo, pai, modo); break;
    default: break;  // no layout of that number: nothing is printed
    }
}

} // namespace

// The lambda captures the figures by reference, which holds because emite calls it before
// EmiteRecibo returns.
void EmiteRecibo(int cntHospedagem, const FigurasCheckout &figuras, QWidget *pai)
{
    if (!Messages::ask(QStringLiteral("Deseja realmente emitir recibo?")))
        return;
    emite(Modo::Checkout, pai, [&](const ConfigRecibo &config, QString *erro) {
        return ReciboHospedagem::le(ModuloDados::doPrograma().database(), cntHospedagem, figuras, config, erro);
    });
}

// The reader takes the amounts stored at closing, so no figures are passed in.
void ReemiteRecibo(int cntHospedagem, QWidget *pai)
{
    emite(Modo::Reemissao, pai, [&](const ConfigRecibo &config, QString *erro) {
        return ReciboHospedagem::leGravado(ModuloDados::doPrograma().database(), cntHospedagem, config, erro);
    });
}
