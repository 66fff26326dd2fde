/*
 * Helpers the fingerprint forms share. leitor() installs a software reader as the current
 * FingerprintReader on first use, so later calls return that same reader. nomeDedo names the
 * fingers, jpeg encodes a picture for storage, and dedosCadastrados queries the digital table.
 * ModuloDados::atual() supplies both the settings and the database. Without it the reader falls
 * back to choosing files and the finger set comes back empty.
 */
#include "digital/LeitorDigital.h"

#include "ImageFileFingerprintReader.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"

#include <QBuffer>
#include <QStandardPaths>

namespace LeitorDigital {

FingerprintReader &leitor()
{
    // Installs only when none is current, so a reader installed elsewhere wins and this setup runs
    // at most once.
    if (!FingerprintReader::current()) {
        const ModuloDados *dados = ModuloDados::atual();
        // The folder is trimmed. Blank text, a missing data module or a missing ini all count as
        // no folder.
        const QString pasta = dados && dados->ArqIni
                                  ? dados->ArqIni->readString(QStringLiteral("DIGITAL"), QStringLiteral("PastaCapturas")).trimmed()
                                  : QString();
        auto fonte = pasta.isEmpty()
                         ? ImageFileFingerprintReader::fileChooser(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                         : ImageFileFingerprintReader::sensorFolder(pasta);
        FingerprintReader::install(std::make_unique<ImageFileFingerprintReader>(std::move(fonte)));
    }
    return *FingerprintReader::current();
}

QString nomeDedo(int dedo)
{
    static const char *const nomes[] = {"Polegar Direito",  "Indicador Direito",  "Médio Direito",  "Anelar Direito",
                                        "Mínimo Direito",   "Polegar Esquerdo",   "Indicador Esquerdo",
                                        "Médio Esquerdo",   "Anelar Esquerdo",    "Mínimo Esquerdo"};
    // For example, 3 gives nomes[2], "Médio Direito"; 0 or 11 fall outside 1..10 and give empty
    // text.
    return dedo >= 1 && dedo <= 10 ? QString::fromUtf8(nomes[dedo - 1]) : QString();
}

QByteArray jpeg(const QImage &imagem)
{
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    // A null picture or a failed encode returns an empty array, which the forms test with
    // isEmpty(); 90 is the JPEG quality.
    if (imagem.isNull() || !imagem.save(&saida, "JPG", 90))
        return {};
    return bytes;
}

QSet<int> dedosCadastrados(int idHospede, const QString &engine)
{
    QSet<int> dedos;
    const ModuloDados *dados = ModuloDados::atual();
    if (!dados)
        return dedos;
    SqlQuery q(dados->database(),
               QStringLiteral("select dedo from digital where idhospede = :pidhospede and enginesdk = :penginesdk order by dedo"));
    q.bind(QStringLiteral("pidhospede"), idHospede).bind(QStringLiteral("penginesdk"), engine);
    // A failed query leaves the set empty, the same as a guest with no stored fingers.
    if (q.exec())
        while (q.next())
            dedos.insert(q.value(0).toInt());
    return dedos;
}

} // namespace LeitorDigital
