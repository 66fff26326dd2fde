#pragma once

#include <QByteArray>
#include <QString>

class IniFile;

// The files of the call import. The call file's path is a setting of the database, which every
// desk's account may change, and the exchange's folder may be open to other users: a desk takes
// over only the file its own HOTEL.INI names ([PABX] Arquivo), only a regular file with no other
// name (never through a link), and keeps what it took in a folder of its own (owner only; its
// files readable by their owner only).
namespace ArquivoPabx {
constexpr const char *secao = "PABX";
constexpr const char *chave = "Arquivo";

// The configured path when this workstation's HOTEL.INI names the same file; else empty, with
// aviso saying how to confirm it (nothing when no path is configured).
QString confirmado(const IniFile *ini, const QString &configurado, QString *aviso);

// The desk's own folder under the data folder (ends with the separator).
QString pastaPropria(const QString &pastaDados);
// Makes that folder when missing and closes it to other users; false, with erro, when its name
// is a link or another user's.
bool preparaPasta(const QString &pasta, QString *erro);

enum class Tomada { Nenhum, Tomado, Recusado, Falhou };
// Moves the content of origem into destino (created here, owner only; nothing may be there) and
// deletes origem, a piece at a time. Nenhum: no origem. Recusado (erro says why, nothing moved):
// origem is a link, not a regular file or has another name. Falhou (likewise): it could not be
// read, copied or deleted.
Tomada toma(const QString &origem, const QString &destino, QString *erro);

// Makes a new empty file, owner only, named prefixo followed by characters of its own, that no
// other name had (created exclusively, never through a link); its name, or empty with erro.
QString criaNomeExclusivo(const QString &prefixo, QString *erro);

// A file is read a block at a time: at most this many bytes are held.
constexpr qsizetype bytesPorBloco = 16384;
// The block of a regular file reached without a link that starts at inicio: at most
// bytesPorBloco bytes, ending at a line break unless the file ends first (or one line is longer
// than a block). fim: nothing of the file is left after it. False with erro otherwise.
bool leBloco(const QString &caminho, qint64 inicio, QByteArray *bloco, bool *fim, QString *erro);
// The whole content of a small file of the desk's own, never through a link.
bool le(const QString &caminho, QByteArray *conteudo, QString *erro);
// Replaces a file of the desk's own folder at once (a new file renamed over it), owner only.
bool substitui(const QString &caminho, const QByteArray &bytes, QString *erro);
// Appends to a file of the desk's own folder, created owner only, never through a link.
bool acrescenta(const QString &caminho, const QByteArray &bytes, QString *erro);
// Whether something (a link included) has that name.
bool existe(const QString &caminho);
// Whether the name is a regular file itself (not a link to one) with no other name.
bool eArquivoComum(const QString &caminho);
// What the name is (device and inode, not followed), so that the same thing is told once.
QString identidade(const QString &caminho);
} // namespace ArquivoPabx
