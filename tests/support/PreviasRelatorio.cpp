/*
 * Flattens recorded report previews into text lines and counts lines that contain a given field.
 */
#include "PreviasRelatorio.h"

QStringList LinhasDaPrevia(const ReportPreview::Recorder::Preview &previa)
{
    QStringList todas;
    for (const ReportPage &pagina : previa.pages)
        todas << pagina.lines();
    return todas;
}

QStringList LinhasDaUltimaPrevia(const ReportPreview::Recorder &previas)
{
    // Needs at least one recorded preview.
    return LinhasDaPrevia(previas.previews().back());
}

int LinhasComCampo(const QStringList &linhas, const QString &campo)
{
    int n = 0;
    for (const QString &linha : linhas)
        n += linha.split(QStringLiteral(" | ")).contains(campo);
    return n;
}
