#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QDateTime>

// The guest's pictures (table foto): a camera frame turned into the registry's 240 x 320
// portrait, a picture file fitted to the same size, and the rows that keep them. Pictures
// travel in memory; nothing is written to disk.
namespace FotoHospede {

constexpr int largura = 240;
constexpr int altura = 320;
constexpr int tamanhoDescricao = 30;  // foto.descricao

// A camera frame: softened, the face area cut out by the frame's height (480 or more: x 150
// to 490, y 0 to 480; less: x 70 to 260, y 0 to 240) and scaled to 240 x 320; pure black
// pixels of the cut-out become white.
QImage retrato(const QImage &quadro);
// A picture file's image, scaled to cover 240 x 320 and centred (a portrait of any size).
QImage ajusta(const QImage &imagem);
// JPEG bytes of a picture (default quality).
QByteArray jpeg(const QImage &imagem);

// The description proposed for a new picture: the moment as "ddmmyyhhmmss".
QString descricaoPadrao(const QDateTime &agora);

// Stores the picture for the guest (description cut to its column); the new row's key, 0 on failure.
int grava(int idHospede, const QString &descricao, const QByteArray &jpeg);
// The stored picture of the guest's row; a null image when there is none or it has no extension.
QImage le(int idHospede, int cntFoto);

} // namespace FotoHospede
