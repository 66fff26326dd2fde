/*
 * Turns a closed stay into the byte streams sent straight to two printers. quarentaColunas builds
 * the 40-column receipt line by line, each line ending in CR LF, from the settings' header and
 * footer, the consumption rows formatted by FormataLinhaConsumo, and the totals of the stay and
 * its figures. controle builds the hotel printer's text from the same stay plus the caller's rows,
 * label texts and issue date, padding every caption and value with CompletaTexto to fixed widths.
 * Both end with a run of empty lines after the footer.
 */
#include "impressao/TextoRecibo.h"

#include "impressao/ComandosEscP.h"
#include "ReportFormat.h"
#include "impressao/RotinasTexto.h"

using namespace Rotinas;
using namespace ComandosEscP;
using ReciboHospedagem::legendaComTaxa;

namespace {

QString dataHora(const QDateTime &momento) { return ReportFormat::display(momento); }
QString numero(Money valor) { return valor.toUserText(); }

// "dd/mm/yy hh:mm" out of "dd/mm/yyyy hh:mm:ss": characters 1 to 6 and 9 to 16.
QString periodo(const QDateTime &momento)
{
    const QString texto = dataHora(momento);
    return texto.mid(0, 6) + texto.mid(8, 8);
}

// Upper case for the letters a to z only, as the printer's receipt always had it.
QString maiusculasAZ(QString texto)
{
    for (QChar &c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return texto;
}

} // namespace

namespace TextoRecibo {

QByteArray quarentaColunas(const ReciboFechado &r)
{
    const FigurasCheckout &f = r.figuras;
    QByteArray t;
    auto linha = [&t](const QByteArray &texto) { t += texto + crlf; };
    for (const QString &topo : r.config.topo)
        linha(b(topo));
    linha({});
    // The number is padded to 8 digits with zeros, so 123 prints as 00000123 and the line is 11 +
    // 10 + 8 + 11 = 40 characters; a longer number is not cut and widens the line.
    linha(b(QStringLiteral("-----------RECIBO Nº %1-----------").arg(r.reciboNumero.toLongLong(), 8, 10, QChar(u'0'))));
    // The name is cut to the 40 columns, while the header, footer and caption lines go out at
    // their own length.
    linha(CortaTexto(b(r.nome), 40));
    linha(b(maiusculasAZ(r.config.descricaoQuarto)) + larguraDuplaLiga + b(r.quarto) + larguraDuplaDesliga);
    linha({});
    linha(b(QStringLiteral("PERIODO: ") + periodo(r.entrada) + QStringLiteral(" a ") + periodo(r.saida)));
    linha({});
    linha("----------------CONSUMO-----------------");
    for (const LinhaRecibo &c : r.consumo)
        linha(FormataLinhaConsumo(c.descricao, c.quantidade, c.total.toVariant()));
    linha(QByteArray(40, '-'));
    linha(b(QStringLiteral("CONSUMO...................: R$ ") + numero(f.consumo)));
    linha(b(r.legendaRestaurante(QStringLiteral("RESTAURANTE...............:")) + QStringLiteral(" R$ ") + numero(r.restaurante())));
    linha(b(r.legendaComissao(QStringLiteral("COMISSAO..................:")) + QStringLiteral(" R$ ") + numero(r.comissao())));
    linha(b(QStringLiteral("DIARIAS...................: R$ ") + numero(r.diariasValor())));
    linha(b(QStringLiteral("DESCONTO..................: R$ ") + numero(r.vlDesconto)));
    linha(b(QStringLiteral("ADIANTAMENTO..............: R$ ") + numero(f.adiantamento)));
    // With a general surcharge, the service fee and the surcharge each get a line with their rate,
    // their captions built to width 26, the length the fixed captions take before the colon ("TAXA
    // DE SERVIÇO" and 11 dots); otherwise a single service-fee line shows f.taxaReal.
    if (r.temAcrescimoGeral()) {
        linha(b(legendaComTaxa(QStringLiteral("TAXA DE SERVIÇO"), r.textoTaxa(), 26) + QStringLiteral(": R$ ") +
                numero(r.acrescimoHospedagem())));
        linha(b(legendaComTaxa(QStringLiteral("ACRESCIMO GERAL"), r.textoTaxaGeral(), 26) + QStringLiteral(": R$ ") +
                numero(f.acrescimoGeral)));
    } else {
        linha(b(QStringLiteral("TAXA DE SERVIÇO...........: R$ ") + numero(f.taxaReal)));
    }
    linha({});
    linha(Espacos(5) + larguraDuplaLiga + b(r.legendaTotal(QStringLiteral("TOTAL: R$ ")) + numero(r.valorTotal())) +
          larguraDuplaDesliga);
    // The notice goes out in pieces of 40: 95 characters print as lines of 40, 40 and 15, and an
    // empty notice prints no line.
    for (int i = 0; i < r.aviso.size(); i += 40)
        linha(b(r.aviso.mid(i, 40)));
    linha(QByteArray(40, '-'));
    for (const QString &rodape : r.config.rodape)
        linha(b(rodape));
    t += repete(crlf, 10);
    return t;
}

QByteArray controle(const ReciboFechado &r, const QVector<LinhaRecibo> &linhas, const RotulosRecibo &rotulos,
                    const QDate &emissao)
{
    QByteArray t = reinicia;
    for (const QString &topo : r.config.topo)
        t += centrada(topo);
    t += tracosCondensados(colunasCondensadas);
    t += alinhaCentro + negritoLiga + larguraDuplaLiga + convertido(QStringLiteral("RECIBO")) + larguraDuplaDesliga +
         negritoDesliga + "\n" + alinhaEsquerda;
    t += tracosCondensados(colunasCondensadas) + crlf;

    struct Campo {
        const char *legenda;
        int larguraLegenda;
        QString valor;
        int larguraValor;
    };
    // Each entry is a caption with its width and a value with its width; a name field takes 11 +
    // 56 = 67 characters, the same as a consumption row (43 + 4 + 10 + 10) and a total line (37 +
    // 18 + 12).
    QVector<Campo> campos = {
        {"Nome     : ", 11, r.nome, 56},
        {"Endereço : ", 11, r.endereco, 56},
        {"Empresa  : ", 11, r.empresa, 56},
        {"CNPJ     : ", 11, r.cnpj, 22},
        {"Insc. Est  : ", 12, r.ie, 22},
        {"Chegada  : ", 11, dataHora(r.entrada), 22},
        {"Saida      : ", 12, dataHora(r.saida), 22},
        {"Número   : ", 11, r.quarto, 22},
        {"Emissão    : ", 12, emissao.toString(QStringLiteral("dd/MM/yyyy")), 22},
        {"Diarias  : ", 11, rotulos.QRLabelDiaria, 22},
        {"Vl.Diarias : ", 12, rotulos.QRLabelValor, 22},
    };
    // The Alteradas line appears only when the caller filled that label; the receipt number always
    // closes the list.
    if (!rotulos.QRLabelAlteradas.isEmpty())
        campos.append({"Alteradas: ", 11, rotulos.QRLabelAlteradas, 56});
    campos.append({"Recibo Nº: ", 11, r.reciboNumero.toString(), 56});
    for (const Campo &c : campos)
        t += esquerdaCondensado + CompletaTexto(convertido(QString::fromUtf8(c.legenda)), c.larguraLegenda) +
             CompletaTexto(b(c.valor), c.larguraValor) + condensadoDesliga;

    // The consumption block appears only when the stay has consumption rows; the rows printed are
    // the caller's linhas, in the order given.
    if (!r.consumo.isEmpty()) {
        t += tracosCondensados(28);
        t += esquerdaCondensado + negritoLiga + convertido(QStringLiteral("  CONSUMO  ")) + condensadoDesliga +
             negritoDesliga;
        t += tracosCondensados(28);
        for (const LinhaRecibo &l : linhas) {
            t += esquerdaCondensado + CompletaTexto(b(l.descricao), 43) + condensadoDesliga;
            t += condensadoLiga + CompletaTexto(b(ReportFormat::generalNumber(l.quantidade)), 4) + condensadoDesliga;
            t += condensadoLiga + CompletaTexto(b(ReciboHospedagem::reais(l.unitario)), 10) + condensadoDesliga;
            t += condensadoLiga + CompletaTexto(b(ReciboHospedagem::reais(l.total)), 10) + condensadoDesliga;
        }
        t += tracosCondensados(colunasCondensadas);
    }

    QVector<std::pair<QString, QString>> totais = {
        {QStringLiteral("CONSUMO TOTAL...: "), rotulos.qrTotalConsumo},
        {r.legendaComissao(QStringLiteral("COMISSÃO........:")) + u' ', rotulos.qrComissao},
        {r.legendaRestaurante(QStringLiteral("RESTAUR. (%)....:")) + u' ', rotulos.qrRestaurante},
        {QStringLiteral("DIARIAS.........: "), rotulos.qrTotalDiarias},
        {QStringLiteral("ADIANTAMENTO....: "), rotulos.qrAdiantamento}, {QStringLiteral("TAXA DE SERVIÇO.: "), rotulos.qrTaxaAcresc},
        {QStringLiteral("DESCONTO........: "), rotulos.qrDesconto},     {QStringLiteral("SUBTOTAL........: "), rotulos.lbSubTotal},
        {QStringLiteral("TOTAL...........: "), rotulos.qrTotal},
    };
    if (r.temAcrescimoGeral()) {
        // Each surcharge on its line with its rate, in the caption's 18 columns.
        totais[5].first = legendaComTaxa(QStringLiteral("TX.SERV."), r.textoTaxa(), 16) + QStringLiteral(": ");
        totais.insert(6, {legendaComTaxa(QStringLiteral("AC.GERAL"), r.textoTaxaGeral(), 16) + QStringLiteral(": "),
                          rotulos.qrAcrescimoGeral});
    }
    for (const auto &[legenda, valor] : totais)
        t += esquerdaCondensado + Espacos(37) + negritoLiga + CompletaTexto(convertido(r.legendaTotal(legenda)), 18) +
             negritoDesliga + CompletaTexto(b(valor), 12) + condensadoDesliga;
    t += repete(condensadoLiga + " " + condensadoDesliga, colunasCondensadas);
    for (const QString &rodape : r.config.rodape)
        t += centrada(rodape);
    t += repete(crlf, 16);
    return t;
}

} // namespace TextoRecibo
