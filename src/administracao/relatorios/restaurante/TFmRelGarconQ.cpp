/*
 * Lays out the waiters' report with no list columns. Its detail band holds nine caption-and-value
 * pairs on three rows, at y 1, 6 and 11.
 */
#include "relatorios/restaurante/TFmRelGarconQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TFmRelGarconQ::TFmRelGarconQ() : LayoutLista(QStringLiteral("Garçons"), {}, OpcoesLayout{.alturaLinha = 16})
{
    using namespace EstiloRelatorio;
    ReportBand &bloco = QuickRep1.band(BandKind::Detail);
    struct Par {
        const char *rotulo;
        const char *campo;
        double x, y, largura;
    };
    const Par pares[] = {
        {"Código", "idgarcon", 2, 1, 20},      {"Nome", "nome", 44, 1, 80},        {"Documento", "documento", 150, 1, 38},
        {"Endereço", "endereco", 2, 6, 100},  {"Cidade", "nomecidade", 124, 6, 44}, {"UF", "idestado", 176, 6, 12},
        {"Cep", "cep", 2, 11, 30},            {"Telefone", "fone", 60, 11, 40},    {"Celular", "celular", 124, 11, 40},
    };
    for (const Par &p : pares) {
        // The caption is decoded from UTF-8 before its length is counted, so "Código" counts as 6
        // characters.
        const QString texto = QString::fromUtf8(p.rotulo);
        // The caption width is estimated at 1.9 per character plus 2, and the value box starts
        // right after it. "Nome" gets 9.6, so its field begins at 53.6.
        const double larguraRotulo = texto.size() * 1.9 + 2;
        rotulo(bloco, QString(), p.x, p.y, larguraRotulo, texto);
        bloco.addField(QString::fromLatin1(p.campo), QRectF(p.x + larguraRotulo, p.y, p.largura, 4.4),
                       QString::fromLatin1(p.campo), normal())
            ->setAutoSize(false);
    }
}
