/*
 * Sends fiscal printer commands as text lines of the form command;arg;arg to a device path, and
 * returns the library's result codes.
 */
#include "FiscalPrinter.h"

#include <QFile>
#include <QStringList>

namespace {
constexpr int Sucesso = 1;
constexpr int ErroComunicacao = 0;
constexpr int ErroAbrirPorta = -5;
}

std::unique_ptr<FiscalPrinter> FiscalPrinter::paraDispositivo(const QString &dispositivo)
{
    return std::make_unique<FiscalPrinterDevice>(dispositivo.trimmed());
}

QString FiscalPrinterDevice::linhaComando(const QString &comando, const QStringList &argumentos)
{
    return (QStringList{comando} + argumentos).join(u';');
}

int FiscalPrinterDevice::programaAliquota(const QString &aliquota)
{
    // The library's second argument: 0 is a rate on goods (ICMS).
    return envia(linhaComando(QStringLiteral("ProgramaAliquota"), {aliquota, QStringLiteral("0")}));
}

int FiscalPrinterDevice::envia(const QString &linha)
{
    // A name made only of spaces was trimmed to empty by paraDispositivo and ends here too.
    if (m_dispositivo.isEmpty())
        return ErroComunicacao;
    QFile destino(m_dispositivo);
    // The device is opened again for each command in append mode and closed when destino goes out
    // of scope, so earlier lines in a file are kept.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Append))
        return ErroAbrirPorta;
    const QByteArray dados = linha.toUtf8() + "\r\n";
    if (destino.write(dados) != dados.size() || !destino.flush())
        return ErroComunicacao;
    return Sucesso;
}
