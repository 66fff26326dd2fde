/*
 * Reads whole files and checks printer output byte for byte against stored golden files, which can
 * optionally be rewritten from the current output.
 */
#include "ArquivoGolden.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void confereGolden(const QByteArray &bytes, const QString &pasta, const char *nome)
{
    const QString caminho = pasta + u'/' + QString::fromLatin1(nome);
    // When the variable is set, the file is overwritten before it is read back, so the comparison
    // below then passes by construction.
    if (qEnvironmentVariableIsSet("HOTEL_GRAVA_GOLDEN")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    const QByteArray esperado = leArquivo(caminho);
    // An unreadable or empty golden file fails here rather than being compared as empty.
    ASSERT_FALSE(esperado.isEmpty()) << "missing golden file " << nome;
    qsizetype i = 0;
    // i ends at the first differing byte, or at the shorter length when one is a prefix of the
    // other.
    while (i < bytes.size() && i < esperado.size() && bytes[i] == esperado[i])
        ++i;
    EXPECT_EQ(bytes, esperado) << nome << ": first difference at byte " << i << ", got " << bytes.mid(i, 24).toHex(' ').toStdString()
                               << " expected " << esperado.mid(i, 24).toHex(' ').toStdString();
}
