#pragma once

#include "FingerprintReader.h"

#include <QString>
#include <functional>

// The software reader that stands in for every fingerprint device (no physical reader is
// supported): placing a finger on the sensor is handing over a picture file of the finger.
// The template comes from the picture (FingerprintTemplate::extract), so the same picture,
// or a slightly shifted or brightened copy of it, reads as the same finger, and a picture of
// another finger does not. Picture files are only read, never written or removed.
class ImageFileFingerprintReader : public FingerprintReader {
public:
    // The picture file of the finger now on the sensor; empty when the user gave up.
    using PictureSource = std::function<QString()>;

    explicit ImageFileFingerprintReader(PictureSource source);

    // Each reading asks for the picture in a file dialog that opens in the folder.
    static PictureSource fileChooser(const QString &folder);
    // The folder is the sensor: the newest picture in it is the finger on the sensor, and
    // an empty folder reads as a reading given up.
    static PictureSource sensorFolder(const QString &folder);

    FingerprintCapture capture() override;

    // Pictures are read at most this many pixels a side (a sensor delivers a few hundred):
    // a huge file is scaled down as it is read instead of filling the memory.
    static constexpr int maxPictureSide = 1024;

private:
    PictureSource m_source;
};
