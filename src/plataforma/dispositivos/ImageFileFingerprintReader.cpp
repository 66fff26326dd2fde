/*
 * Reads fingers from image files instead of a device. A picture source gives a path, and capture()
 * loads and shrinks the picture, shows it live and extracts the template. The source is either a
 * file dialog or the newest picture in a folder, and an empty path from either counts as a
 * cancelled reading.
 */
#include "ImageFileFingerprintReader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>

namespace {
const QStringList &pictureSuffixes()
{
    // One list serves both the dialog's filter and the folder listing.
    static const QStringList suffixes{"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.pgm", "*.pbm", "*.tif", "*.tiff"};
    return suffixes;
}
} // namespace

ImageFileFingerprintReader::ImageFileFingerprintReader(PictureSource source) : m_source(std::move(source)) {}

ImageFileFingerprintReader::PictureSource ImageFileFingerprintReader::fileChooser(const QString &folder)
{
    return [folder] {
        // A folder that does not exist would show up as a file name in the dialog.
        const QString start = QDir(folder).exists() ? folder : QDir::homePath();
        return QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                            QStringLiteral("Leitor de digitais - escolha a imagem do dedo"), start,
                                            QStringLiteral("Imagens (%1)").arg(pictureSuffixes().join(u' ')));
    };
}

ImageFileFingerprintReader::PictureSource ImageFileFingerprintReader::sensorFolder(const QString &folder)
{
    return [folder] {
        const QFileInfoList pictures =
            QDir(folder).entryInfoList(pictureSuffixes(), QDir::Files | QDir::Readable, QDir::Time | QDir::IgnoreCase);
        return pictures.isEmpty() ? QString() : pictures.first().absoluteFilePath();
    };
}

FingerprintCapture ImageFileFingerprintReader::capture()
{
    FingerprintCapture read;
    const QString path = m_source ? m_source() : QString();
    if (path.isEmpty())
        return read;  // Cancelled

    QImageReader file(path);
    // Applies the file's orientation metadata, so the picture is read upright.
    file.setAutoTransform(true);
    const QSize size = file.size();
    // The size comes from the file header before decoding, so a large picture is decoded already
    // scaled down to fit within maxPictureSide on both sides.
    if (size.isValid() && (size.width() > maxPictureSide || size.height() > maxPictureSide))
        file.setScaledSize(size.scaled(maxPictureSide, maxPictureSide, Qt::KeepAspectRatio));
    // Set before reading, so an unreadable file reports NoFinger rather than Cancelled.
    read.status = FingerprintCapture::Status::NoFinger;
    read.picture = file.read().convertToFormat(QImage::Format_Grayscale8);
    if (read.picture.isNull())
        return read;  // not a picture: nothing on the sensor
    showLive(read.picture);
    read.fingerprint = FingerprintTemplate::extract(read.picture);
    if (!read.fingerprint.isEmpty())
        read.status = FingerprintCapture::Status::Captured;
    return read;
}
