/*
 * Checks FingerprintTemplate extraction and matching on synthetic fingers from DedoSintetico, and
 * the ImageFileFingerprintReader that reads fingers from picture files. Each altered reading of a
 * finger must match its enrolled template. Templates from different seeds must not match, and
 * pictures without ridges must give none. The reader is tested in two ways. In the first,
 * LeitorDeTeste replaces the program's reader and the test queues each picture before every
 * capture, identify or verify. In the second, sensorFolder picks the newest picture in a folder.
 */
#include "DedoSintetico.h"
#include "FingerprintTemplate.h"
#include "ImageFileFingerprintReader.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace DedoSintetico;

// Saves the picture as a JPEG of quality 70 in memory and decodes it again, so the finger comes
// back with compression artefacts and no file is written.
QImage comoJpeg(const QImage &dedo)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    dedo.save(&saida, "JPG", 70);
    return QImage::fromData(bytes);
}

QImage comRuido(const QImage &dedo)
{
    QImage saida = dedo.convertToFormat(QImage::Format_Grayscale8);
    // Fixed seed 7, so the noise is the same on every run. bounded(41) - 20 adds between -20 and
    // 20 to each pixel, clamped to 0..255.
    QRandomGenerator sorte(7);
    for (int y = 0; y < saida.height(); ++y) {
        uchar *linha = saida.scanLine(y);
        for (int x = 0; x < saida.width(); ++x)
            linha[x] = uchar(std::clamp(int(linha[x]) + int(sorte.bounded(41)) - 20, 0, 255));
    }
    return saida;
}

TEST(FingerprintTemplate, TheSameFingerMatchesAsTheSensorMayDeliverIt)
{
    struct Caso {
        const char *nome;
        std::function<QImage(const QImage &)> leitura;
    };
    const Caso casos[] = {
        {"same picture", [](const QImage &d) { return d; }},
        {"shifted right", [](const QImage &d) { return deslocado(d, 12, 0); }},
        {"shifted up and left", [](const QImage &d) { return deslocado(d, -15, -20); }},
        {"shifted a fifth of its width", [](const QImage &d) { return deslocado(d, 48, 10); }},
        {"brighter", [](const QImage &d) { return clareado(d, 60); }},
        {"darker", [](const QImage &d) { return clareado(d, -50); }},
        {"noisy", comRuido},
        {"saved as JPEG", comoJpeg},
        {"twice the size", [](const QImage &d) { return d.scaled(d.size() * 2); }},
        {"in colour", [](const QImage &d) { return d.convertToFormat(QImage::Format_RGB32); }},
    };
    for (quint32 semente : {11u, 12u, 13u}) {
        const QImage dedo = desenha(semente);
        const FingerprintTemplate cadastrada = FingerprintTemplate::extract(dedo);
        ASSERT_FALSE(cadastrada.isEmpty());
        for (const Caso &caso : casos) {
            const FingerprintTemplate lida = FingerprintTemplate::extract(caso.leitura(dedo));
            // The similarity is printed on a failure to show how far the score was from a match.
            EXPECT_TRUE(lida.matches(cadastrada)) << caso.nome << ", finger " << semente << ": " << lida.similarity(cadastrada);
        }
    }
}

TEST(FingerprintTemplate, DifferentFingersDoNotMatch)
{
    QVector<FingerprintTemplate> dedos;
    // 20 fingers give 190 pairs; j > i compares each pair once and never a finger with itself.
    for (quint32 semente = 100; semente < 120; ++semente)
        dedos << FingerprintTemplate::extract(desenha(semente));
    for (int i = 0; i < dedos.size(); ++i)
        for (int j = i + 1; j < dedos.size(); ++j)
            EXPECT_FALSE(dedos[i].matches(dedos[j])) << "fingers " << 100 + i << " and " << 100 + j << ": "
                                                     << dedos[i].similarity(dedos[j]);
}

TEST(FingerprintTemplate, PicturesWithoutRidgesGiveNoTemplate)
{
    QImage branca(240, 300, QImage::Format_Grayscale8);
    branca.fill(Qt::white);
    QImage degrade(240, 300, QImage::Format_Grayscale8);
    for (int y = 0; y < degrade.height(); ++y)
        memset(degrade.scanLine(y), y * 255 / degrade.height(), size_t(degrade.width()));
    EXPECT_TRUE(FingerprintTemplate::extract(branca).isEmpty());
    EXPECT_TRUE(FingerprintTemplate::extract(degrade).isEmpty());
    EXPECT_TRUE(FingerprintTemplate::extract(QImage()).isEmpty());
}

TEST(FingerprintTemplate, TextAndBytesKeepTheTemplateAndForeignTemplatesMatchNothing)
{
    const FingerprintTemplate dedo = FingerprintTemplate::extract(desenha(5));
    const QString texto = dedo.text();
    EXPECT_LT(texto.size(), 65535) << "fits a memo column";
    EXPECT_TRUE(FingerprintTemplate::fromText(texto).matches(dedo));
    EXPECT_TRUE(FingerprintTemplate::fromBytes(dedo.bytes()).matches(dedo));

    // Another reader's template text, a cut one, or garbage: read as no template at all.
    for (const QString &estranho : {QStringLiteral("AQAAABQAAADkAAAAAQASAAIAZAAAAAAA0AAAAD"), texto.left(texto.size() / 2),
                                    QStringLiteral("não é base64"), QString()}) {
        const FingerprintTemplate lido = FingerprintTemplate::fromText(estranho);
        EXPECT_TRUE(lido.isEmpty());
        EXPECT_EQ(lido.similarity(dedo), 0.0);
    }
}

class LeitorPorArquivos : public ::testing::Test {
protected:
    // Constructed before each test and destroyed after it, so current() inside a test is the file
    // reader fed by leitor.
    LeitorDeTeste leitor;
    FingerprintReader &atual() { return *FingerprintReader::current(); }
};

TEST_F(LeitorPorArquivos, EnrolsFromAPictureAndIdentifiesTheFingerAmongOthers)
{
    QVector<FingerprintTemplate> cadastradas;
    QImage mostrada;
    // mostrada is a local taken by reference. The callback is cleared at the end of the loop so it
    // cannot be called after mostrada is gone.
    atual().setLivePicture([&mostrada](const QImage &imagem) { mostrada = imagem; });
    for (quint32 semente : {21u, 22u, 23u, 24u}) {
        leitor.coloca(desenha(semente));
        const FingerprintCapture lida = atual().capture();
        ASSERT_TRUE(lida.captured());
        EXPECT_EQ(lida.picture.size(), QSize(240, 300));
        EXPECT_EQ(mostrada, lida.picture) << "the live picture shows the finger as it is read";
        cadastradas << lida.fingerprint;
    }
    atual().setLivePicture({});

    // A moved and brightened reading of seed 23, the third finger enrolled, so index 2 is
    // expected.
    leitor.coloca(clareado(deslocado(desenha(23), 9, -6), 30));
    const FingerprintReader::Identification achou = atual().identify(cadastradas);
    EXPECT_EQ(achou.outcome, FingerprintReader::Outcome::Matched);
    EXPECT_EQ(achou.index, 2);

    leitor.coloca(desenha(99));
    EXPECT_EQ(atual().identify(cadastradas).outcome, FingerprintReader::Outcome::NotMatched);
    // The queue is empty by now, so this reading counts as given up.
    EXPECT_EQ(atual().identify(cadastradas).outcome, FingerprintReader::Outcome::Cancelled) << "nothing left to read";
}

TEST_F(LeitorPorArquivos, VerificationAnswersForTheStoredFingerOnly)
{
    const FingerprintTemplate cadastrada = FingerprintTemplate::extract(desenha(31));
    leitor.coloca(deslocado(desenha(31), -8, 5));
    EXPECT_EQ(atual().verify(cadastrada), FingerprintReader::Outcome::Matched);
    leitor.coloca(desenha(32));
    EXPECT_EQ(atual().verify(cadastrada), FingerprintReader::Outcome::NotMatched);
    leitor.desiste();
    EXPECT_EQ(atual().verify(cadastrada), FingerprintReader::Outcome::Cancelled);

    // No stored finger: nothing is read and nothing matches.
    const int leituras = leitor.leituras();
    EXPECT_EQ(atual().verify(FingerprintTemplate()), FingerprintReader::Outcome::NotMatched);
    EXPECT_EQ(leitor.leituras(), leituras);
}

TEST_F(LeitorPorArquivos, APictureWithoutAFingerOrAFileThatIsNoPictureReadsNoFinger)
{
    QImage branca(200, 200, QImage::Format_Grayscale8);
    branca.fill(Qt::white);
    leitor.coloca(branca);
    const FingerprintCapture vazia = atual().capture();
    EXPECT_EQ(vazia.status, FingerprintCapture::Status::NoFinger);
    EXPECT_FALSE(vazia.picture.isNull()) << "the picture still shows";

    // Queuing a null picture still gives a path. Text is written there so the reader meets a file
    // that is no picture.
    const QString texto = leitor.coloca(QImage());  // a file with no picture in it
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto qualquer");
    f.close();
    EXPECT_EQ(atual().capture().status, FingerprintCapture::Status::NoFinger);
}

TEST(SensorFolder, TheNewestPictureIsTheFingerOnTheSensor)
{
    QTemporaryDir pasta;
    auto sensor = ImageFileFingerprintReader::sensorFolder(pasta.path());
    EXPECT_TRUE(sensor().isEmpty()) << "an empty sensor reads as a reading given up";

    desenha(41).save(pasta.filePath("velha.png"));
    desenha(42).save(pasta.filePath("nova.jpg"));
    QFile(pasta.filePath("nota.txt")).open(QIODevice::WriteOnly);
    const QDateTime agora = QDateTime::currentDateTime();
    // Ages in seconds. nota.txt is the newest file but is no picture, so nova.jpg, 5 seconds old,
    // is expected to be chosen over velha.png.
    for (const auto &[nome, idade] : {std::pair{"velha.png", 60}, std::pair{"nova.jpg", 5}, std::pair{"nota.txt", 0}}) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(agora.addSecs(-idade), QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(sensor(), pasta.filePath("nova.jpg"));

    ImageFileFingerprintReader leitor(sensor);
    const FingerprintCapture lida = leitor.capture();
    ASSERT_TRUE(lida.captured());
    EXPECT_TRUE(lida.fingerprint.matches(FingerprintTemplate::extract(desenha(42))));
    EXPECT_TRUE(QFile::exists(pasta.filePath("nova.jpg"))) << "pictures are only read";
}

TEST(SensorFolder, HugePicturesAreScaledDownAsTheyAreRead)
{
    QTemporaryDir pasta;
    // 1600 × 2000 is far above the default 300 × 240 picture; the reader is expected to bring its
    // longer side down to maxPictureSide and still match.
    desenha(43).scaled(1600, 2000).save(pasta.filePath("grande.png"));
    ImageFileFingerprintReader leitor([&pasta] { return pasta.filePath("grande.png"); });
    const FingerprintCapture lida = leitor.capture();
    ASSERT_TRUE(lida.captured());
    EXPECT_LE(std::max(lida.picture.width(), lida.picture.height()), ImageFileFingerprintReader::maxPictureSide);
    EXPECT_TRUE(lida.fingerprint.matches(FingerprintTemplate::extract(desenha(43))));
}

} // namespace
