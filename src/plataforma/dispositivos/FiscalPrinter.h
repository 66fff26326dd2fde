#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The fiscal printer as the programs call it. Results follow the printer library's codes:
// 1 done, 0 communication error, -5 the port could not be opened (and the other negatives).
class FiscalPrinter {
public:
    virtual ~FiscalPrinter() = default;

    // Programs one tax rate into the printer's table; the rate as text ("1800", "18").
    virtual int programaAliquota(const QString &aliquota) = 0;

    // The printer of this workstation: commands go to the device or file named (a serial
    // port, or a file that another program passes on); an empty name means no printer.
    static std::unique_ptr<FiscalPrinter> paraDispositivo(const QString &dispositivo);
};

// Writes each command as one line to a device or file. With no device every call answers
// the communication error, as the library does when no printer answers.
class FiscalPrinterDevice : public FiscalPrinter {
public:
    explicit FiscalPrinterDevice(QString dispositivo) : m_dispositivo(std::move(dispositivo)) {}

    int programaAliquota(const QString &aliquota) override;

    // The line written for a command and its arguments ("ProgramaAliquota;1800;0").
    static QString linhaComando(const QString &comando, const QStringList &argumentos);

private:
    int envia(const QString &linha);

    QString m_dispositivo;
};
