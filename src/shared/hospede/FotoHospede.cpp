/*
 * Turns camera frames and picture files into 240 x 320 images, encodes them as JPEG and stores or
 * loads them as foto rows of a guest. retrato and ajusta both paint onto a white image of that
 * size; jpeg makes the bytes that grava stores and le decodes.
 */
#include "hospede/FotoHospede.h"

#include "FailureBox.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Sql.h"
#include "TextCut.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>

namespace FotoHospede {

QImage retrato(const QImage &quadro)
{
    QImage suave = quadro.convertToFormat(QImage::Format_RGB888);
    Rotinas::SuavizaImagem(suave, suave.rect(), 10);
    // A QRect from two corners includes both, so the cuts are 340 x 480 and 190 x 240, then
    // stretched to 240 x 320.
    const QRect recorte = suave.height() >= 480 ? QRect(QPoint(150, 0), QPoint(489, 479)) : QRect(QPoint(70, 0), QPoint(259, 239));
    // ARGB32 gives the pixels an alpha channel for the step below.
    QImage corte = suave.copy(recorte).convertToFormat(QImage::Format_ARGB32);
    // Pure black is the camera's empty border: it shows as the background.
    for (int y = 0; y < corte.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(corte.scanLine(y));
        for (int x = 0; x < corte.width(); ++x)
            if ((linha[x] & 0x00ffffff) == 0)
                linha[x] = 0;
    }
    QImage resultado(largura, altura, QImage::Format_RGB888);
    resultado.fill(Qt::white);
    QPainter p(&resultado);
    p.drawImage(resultado.rect(), corte);
    return resultado;
}

QImage ajusta(const QImage &imagem)
{
    QImage resultado(largura, altura, QImage::Format_RGB888);
    resultado.fill(Qt::white);
    if (imagem.isNull())
        return resultado;
    // Covers the whole box: 800 x 600 becomes about 427 x 320, drawn from x = -93, so both sides
    // lose equally.
    const QImage escalada = imagem.scaled(largura, altura, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter p(&resultado);
    p.drawImage(QPoint((largura - escalada.width()) / 2, (altura - escalada.height()) / 2), escalada);
    return resultado;
}

QByteArray jpeg(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result is not checked: on failure the bytes are empty.
    imagem.save(&buffer, "JPG");
    return bytes;
}

QString descricaoPadrao(const QDateTime &agora) { return agora.toString(QStringLiteral("ddMMyyhhmmss")); }

int grava(int idHospede, const QString &descricao, const QByteArray &jpeg)
{
    const QSqlDatabase db = ModuloDados::atual()->database();
    SqlQuery q(db, QStringLiteral("insert into foto (idhospede, descricao, extensao, foto)\n"
                                  "values (:pidhospede, :pdescricao, :pextensao, :pfoto)"));
    q.bind(QStringLiteral("pidhospede"), idHospede)
        .bind(QStringLiteral("pdescricao"), cutToCharacters(descricao, tamanhoDescricao))
        .bind(QStringLiteral("pextensao"), QStringLiteral(".jpg"))
        .bind(QStringLiteral("pfoto"), jpeg);
    // One operation, so a reply lost on the way is asked about instead of the photo going in twice.
    int cntFoto = 0;
    const DatabaseError erro = Transaction::runOne(q, [&] { cntFoto = q.lastInsertId().toInt(); });
    if (erro.isValid()) {
        FailureBox::show(erro);
        return 0;
    }
    return cntFoto;
}

QImage le(int idHospede, int cntFoto)
{
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select extensao, foto from foto where idhospede = :pidhospede and cntfoto = :pcntfoto"));
    q.bind(QStringLiteral("pidhospede"), idHospede).bind(QStringLiteral("pcntfoto"), cntFoto);
    // A failed query, no row or an empty extension give a null image, as do bytes loadFromData
    // cannot read.
    if (!q.exec() || !q.next() || q.value(0).toString().isEmpty())
        return {};
    QImage imagem;
    imagem.loadFromData(q.value(1).toByteArray());
    return imagem;
}

} // namespace FotoHospede
