/*
 * Lays out one guest card as the detail band. The card has seven lines of caption and value pairs.
 * Each caption's width comes from the length of its text, and each value's width is a fixed number
 * of millimetres. A thin rule across the foot of the band separates one card from the next. The
 * column names are those the guest report's query selects.
 */
#include "relatorios/parametros/TfmRelHospedesq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

namespace {
struct Campo {
    const char *legenda;
    const char *coluna;
    double largura;  // millimetres for the value
};
} // namespace

TfmRelHospedesq::TfmRelHospedesq()
    : LayoutLista(QStringLiteral("Hóspedes"), {}, OpcoesLayout{.listras = ReportStripes{}})
{
    using namespace EstiloRelatorio;
    const QVector<QVector<Campo>> linhas{
        {{"Código", "idhospede", 18}, {"Hóspede", "nome", 82}, {"Documento", "documento", 36}},
        {{"Endereço", "endereco", 82}, {"Cidade", "cidade", 50}, {"UF", "uf", 8}},
        {{"Cep", "cep", 22}, {"Telefone", "telefone", 36}, {"Email", "email", 70}},
        {{"Nascimento", "nascimento", 22}, {"Identidade", "identidade", 40}, {"Fax", "fax", 36}},
        {{"Pai", "filiacaopai", 76}, {"Mãe", "filiacaomae", 76}},
        {{"Carro", "carro", 30}, {"Placa", "placa", 20}, {"Última Visita", "ultimavisita", 22}, {"Desconto", "desconto", 12}},
        {{"Empresa", "empresa", 82}, {"Profissão", "profissao", 50}},
    };
    ReportBand &cartao = QuickRep1.band(BandKind::Detail);
    constexpr double passo = 5;
    // Seven lines of 5 mm plus 3 mm of margin give 7 * 5 + 3 = 38 mm.
    cartao.setHeight(linhas.size() * passo + 3);
    for (int l = 0; l < linhas.size(); ++l) {
        double x = 2;
        const double y = 1 + l * passo;
        for (const Campo &c : linhas[l]) {
            const QString legenda = QString::fromUtf8(c.legenda);
            // About 1.9 mm a letter of the bold 9-point captions.
            const double largura = legenda.size() * 1.9 + 1.5;
            rotulo(cartao, QString(), x, y, largura, legenda);
            x += largura;
            cartao.addField(QString::fromLatin1(c.coluna), QRectF(x, y, c.largura, 4.4), QString::fromLatin1(c.coluna), normal())
                ->setAutoSize(false);
            // A 3 mm gap follows each value. Example, first line: x starts at 2. "Código" takes
            // 12.9 mm, so its value starts at 14.9. That value is 18 mm wide, so the next caption
            // starts at 35.9.
            x += c.largura + 3;
        }
    }
    // The rule lies 0.8 mm above the bottom of the band and spans the band's full width.
    cartao.add<ReportShape>(QString(), QRectF(0, cartao.height() - 0.8, QuickRep1.bandWidthMm(), 0),
                            ReportShape::Kind::HorizontalLine, 0.2);
}
