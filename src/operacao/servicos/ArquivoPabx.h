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
// One look at a file taken over whose writer may still hold it open (acompanha).
struct Leitura {
    Tomada tomada = Tomada::Nenhum;
    qint64 tamanho = 0;   // its size at the look
    qint64 copiados = 0;  // bytes copied into the destination
    bool apagado = false; // it had stopped growing and is deleted
};
// Copies the lines of origem from inicio on into destino (created here, owner only, only when
// there is something to copy; nothing may be there): while origem grows, up to its last line
// break, since its writer may be in the middle of a line. When its size is still tamanhoVisto it
// has stopped growing: it is deleted, then everything from inicio on is copied (a last line
// without a break included, and whatever its writer put in until the deletion). Nenhum: no origem.
// Recusado (erro says why, nothing copied): origem is a link, not a regular file or has another
// name. Falhou (likewise): it could not be read, copied or deleted.
Leitura acompanha(const QString &origem, qint64 inicio, qint64 tamanhoVisto, const QString &destino, QString *erro);

// A user's name (or their number when the system has no name for it).
QString nomeDoUsuario(unsigned uid);
// The name of the user who owns the file, never following a link.
QString dono(const QString &caminho);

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
