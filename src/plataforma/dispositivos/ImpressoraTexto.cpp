/*
 * Turns a printer name into the device or file that HOTEL.INI's [IMPRESSORAS] section maps it to,
 * and writes a printout there. caminho looks the name up and words the error, envia opens the
 * target truncated, narrows an older file of this user to owner-only access and writes the bytes,
 * and imprime adds the error box on top of envia. Without a settings file every lookup comes back
 * empty, so nothing can be printed.
 */
#include "ImpressoraTexto.h"

#include "IniFile.h"
#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A file of this user's made before (an earlier printout) is closed to others too; a device or
// another user's file is left as it is.
void somenteDoDono(int fd)
{
    // Only a regular file that belongs to the effective user and has any group or other permission
    // bit set is changed. It becomes read and write for the owner alone, so a printout file at
    // 0644 becomes 0600. A character device such as a printer port, or another user's file, is
    // left as it is.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
}
} // namespace

// The second argument is not stored: a name reaches a device only through its entry, whatever the
// caller passes.
ImpressoraTexto::ImpressoraTexto(const IniFile *ini, bool) : m_ini(ini) {}

QString ImpressoraTexto::caminho(const QString &nome, QString *erro) const
{
    // Blanks around the name are dropped, so " LPT1 " and "LPT1" read the same entry.
    const QString impressora = nome.trimmed();
    QString destino;
    // Without a settings file destino stays empty, and the name counts as not set up.
    if (m_ini)
        destino = m_ini->readString(QString::fromLatin1(secao), impressora).trimmed();
    // A relative entry is resolved against HOTEL.INI's own folder, not the working directory. With
    // the settings in /opt/hotel, "LPT1=saida/lpt1.txt" gives /opt/hotel/saida/lpt1.txt.
    if (!destino.isEmpty() && QDir::isRelativePath(destino) && m_ini)
        destino = QFileInfo(m_ini->path()).absoluteDir().absoluteFilePath(destino);
    // An empty name and a name without an entry get different texts. erro is not touched when a
    // path is found.
    if (destino.isEmpty() && erro) {
        *erro = impressora.isEmpty()
                    ? QStringLiteral("Nenhuma impressora foi informada.")
                    : QStringLiteral("A impressora \"%1\" não está configurada.\nInforme em HOTEL.INI, seção [%2], "
                                     "o dispositivo ou arquivo que a recebe (por exemplo: %1=/dev/usb/lp0).")
                          .arg(impressora, QString::fromLatin1(secao));
    }
    return destino;
}

bool ImpressoraTexto::envia(const QString &nome, const QByteArray &bytes, QString *erro) const
{
    const QString destino = caminho(nome, erro);
    if (destino.isEmpty())
        return false;
    // The permissions passed to open apply only to a file it creates now. A file that already
    // existed is narrowed afterwards by somenteDoDono.
    QFile arquivo(destino);
    // A printout holds guests' names and amounts: a file made for it is its owner's only.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir a impressora \"%1\" (%2):\n%3")
                        .arg(nome.trimmed(), destino, arquivo.errorString());
        return false;
    }
    somenteDoDono(arquivo.handle());
    // A short write or a failed flush both count as the printer refusing the text.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        if (erro)
            *erro = QStringLiteral("A impressora \"%1\" (%2) não aceitou o texto:\n%3")
                        .arg(nome.trimmed(), destino, arquivo.errorString());
        return false;
    }
    return true;
}

bool ImpressoraTexto::imprime(const QString &nome, const QByteArray &bytes, const QString &complemento) const
{
    QString erro;
    if (envia(nome, bytes, &erro))
        return true;
    // The reason comes first and the caller's advice follows on its own line; with no advice only
    // the reason is shown.
    Messages::error(complemento.isEmpty() ? erro : erro + u'\n' + complemento);
    return false;
}
