#pragma once

#include <QByteArray>
#include <QString>

class IniFile;

// Raw-text printers ("LPT1", the hotel's and the restaurant's text printers, the kitchen and bar
// printers) as the programs name them. HOTEL.INI's section [IMPRESSORAS] maps a name to the
// device or file that takes its bytes ("LPT1=/dev/usb/lp0"; a relative path is taken from the
// folder of HOTEL.INI). Names come from the database and from every desk's settings, so only
// each workstation's own mapping turns one into a file: a name that looks like a path is still
// just a name. Each printout replaces what the file held, as a printer port does.
class ImpressoraTexto {
public:
    static constexpr const char *secao = "IMPRESSORAS";

    // Without a settings file nothing can be printed to. Every name reaches a device only
    // through its [IMPRESSORAS] entry (names kept in the database, which any back-office user
    // edits, must not name an arbitrary file); the second argument is kept for its callers.
    explicit ImpressoraTexto(const IniFile *ini, bool somenteMapeadas = true);

    // The device or file of a name; empty, with erro in the user's words, when it is not set up.
    QString caminho(const QString &nome, QString *erro = nullptr) const;
    // Writes the bytes and hands them on to the device; false, with erro in the user's words,
    // when the printer is not set up, cannot be opened or refuses the bytes.
    bool envia(const QString &nome, const QByteArray &bytes, QString *erro = nullptr) const;
    // envia, and on failure the error box with the reason and, on a line of its own, the
    // caller's complemento (what the user can do next).
    bool imprime(const QString &nome, const QByteArray &bytes, const QString &complemento = {}) const;

private:
    const IniFile *m_ini;
};
