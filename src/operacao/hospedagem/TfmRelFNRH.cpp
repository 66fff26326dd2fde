/*
 * Lays out the guest registration form as a report built in code, and owns the guest query it
 * prints from. The constructor creates qyFRNH (one guest, selected by :pidhospede) and makes it
 * the report's data set. It then draws a title band and one tall detail band of framed boxes,
 * placed on a running y across a width of 190, which is the A4 width of 210 less two margins of
 * 10. Boxes tied to guest columns print through addField. The others keep ReportLabel pointers
 * that PreencheFNRH fills before the preview. Boxes given neither print empty, for filling by
 * hand.
 */
#include "hospedagem/TfmRelFNRH.h"

#include "DataSet.h"
#include "inicio/ModuloDados.h"
#include "ReportItems.h"

namespace {
// A fractional point size, so captions can be 5.5 or 6.5 points.
QFont fonte(double pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// A framed box with its caption on top; the value goes below the caption.
QRectF caixa(ReportBand &banda, double x, double y, double largura, double altura, const QString &legenda)
{
    // Draws the frame and a small caption 1 in from the left and 0.5 down, and returns the area
    // under the caption, inset 1 on each side. caixa at (0, 0) with width 120 and height 9 returns
    // QRectF(1, 3.5, 118, 5).
    banda.add<ReportShape>(QString(), QRectF(x, y, largura, altura), ReportShape::Kind::Rectangle);
    banda.addLabel(QString(), QRectF(x + 1, y + 0.5, largura - 2, 3), legenda, fonte(5.5));
    return QRectF(x + 1, y + 3.5, largura - 2, altura - 4);
}

ReportLabel *rotulo(ReportBand &banda, const QString &nome, const QRectF &r, bool negrito = true)
{
    // An empty label, bold by default; its text is set when the form is filled.
    return banda.addLabel(nome, r, QString(), fonte(8, negrito));
}

// A mark box: the fixed digit, the box holding "X" or a blank, and the caption.
ReportLabel *marca(ReportBand &banda, const QString &nome, double x, double y, const QString &digito, const QString &legenda)
{
    // The digit takes x to x+3, the 4×4 frame x+3 to x+7, and the caption starts at x+8. The label
    // returned sits over the frame, centred, starting as a blank; Marca later sets it to "X" or a
    // blank.
    banda.addLabel(QString(), QRectF(x, y, 3, 4), digito, fonte(7));
    banda.add<ReportShape>(QString(), QRectF(x + 3, y, 4, 4), ReportShape::Kind::Rectangle);
    ReportLabel *l = banda.addLabel(nome, QRectF(x + 3, y, 4, 4), QStringLiteral(" "), fonte(8, true), Qt::AlignCenter);
    banda.addLabel(QString(), QRectF(x + 8, y, 22, 4), legenda, fonte(6.5));
    return l;
}
} // namespace

TfmRelFNRH::TfmRelFNRH(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fmRelFNRH"));
    // Parented to the form, so the query lives as long as the form. It is not opened here;
    // PreencheFNRH sets the guest and opens it.
    qyFRNH = new DataSet(ModuloDados::atual()->database(), QStringLiteral("select * from hospede where idhospede = :pidhospede"), this);
    QuickRep1.setTitle(QStringLiteral("Ficha Nacional de Registro de Hóspedes"));
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    QuickRep1.setDataSet(qyFRNH);

    ReportBand &titulo = QuickRep1.band(BandKind::Title);
    titulo.setHeight(24);
    titulo.addLabel(QString(), QRectF(0, 0, 190, 5), QStringLiteral("GOVERNO DO ESTADO"), fonte(9, true), Qt::AlignHCenter);
    titulo.addLabel(QString(), QRectF(0, 5, 190, 5), QStringLiteral("SECRETARIA DE SEGURANÇA PÚBLICA"), fonte(9, true), Qt::AlignHCenter);
    titulo.addLabel(QString(), QRectF(0, 11, 190, 6), QStringLiteral("FNRH"), fonte(12, true), Qt::AlignHCenter);
    titulo.addLabel(QString(), QRectF(0, 17, 190, 5), QStringLiteral("FICHA NACIONAL DE REGISTRO DE HÓSPEDES"), fonte(9, true), Qt::AlignHCenter);
    titulo.addLabel(QString(), QRectF(0, 2, 40, 8), QStringLiteral("Ministério do Turismo\nEMBRATUR - Instituto Brasileiro de Turismo"), fonte(5.5));
    // The picture is placed without an image here.
    titulo.add<ReportPicture>(QStringLiteral("Image3"), QRectF(165, 0, 25, 22));

    ReportBand &ficha = QuickRep1.band(BandKind::Detail);
    ficha.setHeight(215);
    // Running top of the next row of boxes. Each row adds its height, plus 3 where a gap follows:
    // 9 + 3 here, and 16 + 2 after the trip boxes.
    double y = 0;
    // Establishment.
    qrNomeHotel = rotulo(ficha, QStringLiteral("qrNomeHotel"), caixa(ficha, 0, y, 120, 9, QStringLiteral("PESSOA JURÍDICA:")));
    qrTelefoneHotel = rotulo(ficha, QStringLiteral("qrTelefoneHotel"), caixa(ficha, 120, y, 70, 9, QStringLiteral("TELEFONE:")));
    y += 9;
    qrEnderecoHotel = rotulo(ficha, QStringLiteral("qrEnderecoHotel"), caixa(ficha, 0, y, 100, 9, QStringLiteral("ENDEREÇO:")));
    qrCepHotel = rotulo(ficha, QStringLiteral("qrCepHotel"), caixa(ficha, 100, y, 25, 9, QStringLiteral("CEP:")));
    qrCidadeEmp = rotulo(ficha, QStringLiteral("qrCidadeEmp"), caixa(ficha, 125, y, 50, 9, QStringLiteral("MUNICÍPIO:")));
    qrUfEmp = rotulo(ficha, QStringLiteral("qrUfEmp"), caixa(ficha, 175, y, 15, 9, QStringLiteral("UF:")));
    y += 9;
    caixa(ficha, 0, y, 70, 9, QStringLiteral("EMPREENDIMENTO:"));
    caixa(ficha, 70, y, 50, 9, QStringLiteral("REG. EBT:"));
    caixa(ficha, 120, y, 40, 9, QStringLiteral("TIPO:"));
    caixa(ficha, 160, y, 30, 9, QStringLiteral("CAT:"));
    y += 12;

    // Guest.
    auto campo = [&ficha](const QRectF &r, const QString &coluna) { ficha.addField(coluna, r, coluna, fonte(8, true)); };
    campo(caixa(ficha, 0, y, 130, 10, QStringLiteral("NOME COMPLETO - FULL NAME")), QStringLiteral("nome"));
    campo(caixa(ficha, 130, y, 60, 10, QStringLiteral("TELEFONE - TELEPHONE")), QStringLiteral("telefone"));
    y += 10;
    campo(caixa(ficha, 0, y, 70, 10, QStringLiteral("PROFISSÃO - OCCUPATION")), QStringLiteral("profissao"));
    campo(caixa(ficha, 70, y, 50, 10, QStringLiteral("NACIONALIDADE - NATIONALITY")), QStringLiteral("Nacionalidade"));
    campo(caixa(ficha, 120, y, 70, 10, QStringLiteral("E-MAIL")), QStringLiteral("email"));
    y += 10;
    campo(caixa(ficha, 0, y, 60, 10, QStringLiteral("DATA DE NASCIMENTO - DATE OF BIRTH")), QStringLiteral("nascimento"));
    // Age has no field or label, so it prints empty.
    caixa(ficha, 60, y, 30, 10, QStringLiteral("IDADE - AGE"));
    caixa(ficha, 90, y, 100, 10, QStringLiteral("SEXO - SEX"));
    // Sex marks go 4.5 below the box top, under the caption, with no digit.
    qrMasculino = marca(ficha, QStringLiteral("qrMasculino"), 100, y + 4.5, QString(), QStringLiteral("M"));
    qrFeminino = marca(ficha, QStringLiteral("qrFeminino"), 130, y + 4.5, QString(), QStringLiteral("F"));
    y += 10;
    campo(caixa(ficha, 0, y, 70, 10, QStringLiteral("NÚMERO - NUMBER")), QStringLiteral("documento"));
    campo(caixa(ficha, 70, y, 50, 10, QStringLiteral("TIPO - TYPE")), QStringLiteral("TipoDocumento"));
    campo(caixa(ficha, 120, y, 70, 10, QStringLiteral("ÓRGÃO EXPEDIDOR - ISSUING COUNTRY")), QStringLiteral("OrgaoExpedidorDoc"));
    y += 10;
    campo(caixa(ficha, 0, y, 110, 10, QStringLiteral("RESIDÊNCIA PERMANENTE - PERMANENT ADDRESS")), QStringLiteral("endereco"));
    qrCidadeHosp = rotulo(ficha, QStringLiteral("qrCidadeHosp"), caixa(ficha, 110, y, 80, 10, QStringLiteral("CIDADE, ESTADO - CITY, STATE")));
    y += 10;
    qrUltimaProc = rotulo(ficha, QStringLiteral("qrUltimaProc"), caixa(ficha, 0, y, 95, 10, QStringLiteral("ÚLTIMA PROCEDÊNCIA - ARRIVING FROM")));
    qrProximaProc = rotulo(ficha, QStringLiteral("qrProximaProc"), caixa(ficha, 95, y, 95, 10, QStringLiteral("PRÓXIMO DESTINO - NEXT DESTINATION")));
    y += 10;
    caixa(ficha, 0, y, 95, 16, QStringLiteral("MOTIVO DA VIAGEM - PURPOSE OF TRIP"));
    // Two rows of marks at y+5 and y+10.5 inside the 16-high box, in columns at x 2 and 48; the
    // transport box on the right uses 97 and 143.
    qrTurismo = marca(ficha, QStringLiteral("qrTurismo"), 2, y + 5, QStringLiteral("7"), QStringLiteral("TURISMO"));
    qrNegocio = marca(ficha, QStringLiteral("qrNegocio"), 48, y + 5, QStringLiteral("9"), QStringLiteral("NEGÓCIO"));
    qrConvencao = marca(ficha, QStringLiteral("qrConvencao"), 2, y + 10.5, QStringLiteral("2"), QStringLiteral("CONVENÇÃO"));
    qrOutro = marca(ficha, QStringLiteral("qrOutro"), 48, y + 10.5, QStringLiteral("4"), QStringLiteral("OUTRO"));
    caixa(ficha, 95, y, 95, 16, QStringLiteral("MEIO DE TRANSPORTE - ARRIVING BY"));
    qrAviao = marca(ficha, QStringLiteral("qrAviao"), 97, y + 5, QStringLiteral("6"), QStringLiteral("AVIÃO"));
    qrNavio = marca(ficha, QStringLiteral("qrNavio"), 143, y + 5, QStringLiteral("8"), QStringLiteral("NAVIO"));
    qrAutomovel = marca(ficha, QStringLiteral("qrAutomovel"), 97, y + 10.5, QStringLiteral("0"), QStringLiteral("AUTOMÓVEL"));
    qrOnibus = marca(ficha, QStringLiteral("qrOnibus"), 143, y + 10.5, QStringLiteral("1"), QStringLiteral("ONIBUS/TREM"));
    y += 18;

    // Stay.
    const QRectF entrada = caixa(ficha, 0, y, 70, 10, QStringLiteral("ENTRADA - CHECK IN (DIA/MÊS/ANO HORA)"));
    qrDia = rotulo(ficha, QStringLiteral("qrDia"), QRectF(entrada.x(), entrada.y(), 8, 4.5));
    qrMes = rotulo(ficha, QStringLiteral("qrMes"), QRectF(entrada.x() + 9, entrada.y(), 8, 4.5));
    qrAno = rotulo(ficha, QStringLiteral("qrAno"), QRectF(entrada.x() + 18, entrada.y(), 8, 4.5));
    qrHora = rotulo(ficha, QStringLiteral("qrHora"), QRectF(entrada.x() + 30, entrada.y(), 14, 4.5));
    caixa(ficha, 70, y, 60, 10, QStringLiteral("SAÍDA - CHECK OUT"));
    const QRectF acompanhantes = caixa(ficha, 130, y, 60, 10, QStringLiteral("ACOMPANHANTES"));
    // A fixed "1" printed before the companions column.
    ficha.addLabel(QString(), QRectF(acompanhantes.x(), acompanhantes.y(), 3, 4.5), QStringLiteral("1"), fonte(7));
    ficha.addField(QStringLiteral("acompanhantes"), QRectF(acompanhantes.x() + 4, acompanhantes.y(), 40, 4.5),
                   QStringLiteral("acompanhantes"), fonte(8, true));
    y += 10;
    qrQuarto = rotulo(ficha, QStringLiteral("qrQuarto"), caixa(ficha, 0, y, 50, 10, QStringLiteral("UH Nº")));
    campo(caixa(ficha, 50, y, 50, 10, QStringLiteral("FNRH")), QStringLiteral("Fnrh"));
    campo(caixa(ficha, 100, y, 90, 10, QStringLiteral("REGISTRO")), QStringLiteral("Registro"));
    // A gap of 8 after the room row, then the signature line, 0.1 thick and centred under the
    // middle of the page.
    y += 18;
    ficha.add<ReportShape>(QString(), QRectF(50, y, 90, 0.1), ReportShape::Kind::HorizontalLine);
    ficha.addLabel(QString(), QRectF(50, y + 1, 90, 4), QStringLiteral("ASSINATURA DO HÓSPEDE - GUEST SIGNATURE"), fonte(6.5), Qt::AlignHCenter);
    y += 8;
    ficha.addLabel(QString(), QRectF(0, y, 190, 4), QStringLiteral("PARA USO DA EMBRATUR"), fonte(7, true));
    y += 5;
    const char *codigos[] = {"1 CÓDIGO PAÍS", "3 CÓDIGO PROF.", "5 CÓDIGO PROCED.", "7 CÓDIGO DESTINO"};
    // Four boxes of 47.5 fill the width exactly: 4 × 47.5 = 190.
    for (int i = 0; i < 4; ++i)
        caixa(ficha, i * 47.5, y, 47.5, 9, QString::fromUtf8(codigos[i]));
    y += 11;
    ficha.addLabel(QString(), QRectF(0, y, 190, 4), QStringLiteral("NOTA:  INFORMAÇÕES MÍNIMAS OBRIGATÓRIAS"), fonte(6.5, true));
    // Printed in 6 point across the full width, 4 below the note's heading.
    ficha.addLabel(QString(), QRectF(0, y + 4, 190, 4),
                   QStringLiteral("(Aprovado pela Deliberação Normativa nº 387 de 28/01/98, e publicado no Diário Oficial nº 27, de "
                                  "09/02/98. Seção 1, Pág. 55 a 82.)"),
                   fonte(6));
}
