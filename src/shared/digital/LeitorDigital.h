#pragma once

#include "FingerprintReader.h"

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QString>

// What the fingerprint forms share: the workstation's reader, the names of the fingers and
// the pictures and fingers kept in the database.
namespace LeitorDigital {

// The workstation's reader: the one installed, or else the software reader set up from
// HOTEL.INI. With [DIGITAL] PastaCapturas naming a folder, that folder is the sensor (the
// newest picture in it is the finger placed); without it each reading asks for a picture file.
FingerprintReader &leitor();

// Fingers are numbered 1 to 10: right thumb to right little finger, then left thumb to left
// little finger. Empty text for any other number.
QString nomeDedo(int dedo);

// The finger's picture as stored in digital.imagemdigital (JPEG bytes, kept in memory).
QByteArray jpeg(const QImage &imagem);

// The fingers the guest already has stored for the reader kind (digital.enginesdk "G", "N", "S").
QSet<int> dedosCadastrados(int idHospede, const QString &engine);

} // namespace LeitorDigital
