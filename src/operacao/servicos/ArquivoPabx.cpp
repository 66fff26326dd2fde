#include "servicos/ArquivoPabx.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray nativo(const QString &caminho) { return QFile::encodeName(caminho); }

QString motivo(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

// A descriptor closed when it goes out of scope.
struct Descritor {
    int fd;
    explicit Descritor(int f) : fd(f) {}
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
};

bool escreveTudo(int fd, const QByteArray &bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

// Opens a name for reading only when it is a regular file itself with no other name: a link, a
// second name of another file (a hard link to a private file) or a device is refused. O_NONBLOCK
// keeps a pipe put in its place from holding the desk.
// recusado: the name is not such a file (not a failure to read one).
int abreArquivoComum(const QString &caminho, QString *erro, bool *recusado = nullptr)
{
    const int fd = ::open(nativo(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (recusado)
        *recusado = fd < 0 && errno == ELOOP;
    if (fd < 0) {
        *erro = errno == ELOOP ? QStringLiteral("%1 é um link: só um arquivo comum é importado.").arg(caminho)
                               : QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(caminho, motivo(errno));
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        if (recusado)
            *recusado = true;
        *erro = QStringLiteral("%1 não é um arquivo comum com um só nome: não é importado.").arg(caminho);
        return -1;
    }
    return fd;
}

// Reads into buffer up to its size from the descriptor's offset inicio (or the current one when
// negative); the bytes read, or -1.
ssize_t lePedaco(int fd, char *buffer, size_t tamanho, off_t inicio)
{
    size_t feito = 0;
    while (feito < tamanho) {
        const ssize_t n = inicio < 0 ? ::read(fd, buffer + feito, tamanho - feito)
                                     : ::pread(fd, buffer + feito, tamanho - feito, inicio + off_t(feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        feito += size_t(n);
    }
    return ssize_t(feito);
}

bool copiaDescritor(int de, int para)
{
    char pedaco[65536];
    for (;;) {
        const ssize_t n = lePedaco(de, pedaco, sizeof pedaco, -1);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!escreveTudo(para, QByteArray::fromRawData(pedaco, n)))
            return false;
    }
}
} // namespace

namespace ArquivoPabx {

QString confirmado(const IniFile *ini, const QString &configurado, QString *aviso)
{
    const QString caminho = configurado.trimmed();
    aviso->clear();
    if (caminho.isEmpty())
        return {};
    const QString daEstacao = ini ? ini->readString(QString::fromLatin1(secao), QString::fromLatin1(chave)).trimmed() : QString();
    if (!daEstacao.isEmpty() && QDir::cleanPath(daEstacao) == QDir::cleanPath(caminho))
        return caminho;
    *aviso = QStringLiteral("Arquivo do PABX não confirmado nesta estação. Para importá-lo, informe em HOTEL.INI, seção [%1]: "
                            "%2=%3")
                 .arg(QString::fromLatin1(secao), QString::fromLatin1(chave), caminho);
    return {};
}

QString pastaPropria(const QString &pastaDados)
{
    return QDir(pastaDados).absoluteFilePath(QStringLiteral("pabx")) + QDir::separator();
}

bool preparaPasta(const QString &pastaComSeparador, QString *erro)
{
    const QString pasta = QDir::cleanPath(pastaComSeparador);
    const QByteArray nome = nativo(pasta);
    if (::mkdir(nome.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *erro = QStringLiteral("Não foi possível criar a pasta %1 (%2).").arg(pasta, motivo(errno));
        return false;
    }
    struct stat st;
    if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        *erro = QStringLiteral("A pasta %1 não é uma pasta deste usuário: a importação do PABX não a usa.").arg(pasta);
        return false;
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) && ::chmod(nome.constData(), S_IRWXU) != 0) {
        *erro = QStringLiteral("Não foi possível fechar a pasta %1 (%2).").arg(pasta, motivo(errno));
        return false;
    }
    return true;
}

Tomada toma(const QString &origem, const QString &destino, QString *erro)
{
    if (!existe(origem))
        return Tomada::Nenhum;
    bool recusado = false;
    Descritor entrada(abreArquivoComum(origem, erro, &recusado));
    if (entrada.fd < 0)
        return recusado ? Tomada::Recusado : Tomada::Falhou;
    {
        Descritor saida(::open(nativo(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (saida.fd < 0) {
            *erro = QStringLiteral("Não foi possível criar %1 (%2).").arg(destino, motivo(errno));
            return Tomada::Falhou;
        }
        if (!copiaDescritor(entrada.fd, saida.fd) || ::fsync(saida.fd) != 0) {
            *erro = QStringLiteral("Não foi possível copiar %1 para %2 (%3).").arg(origem, destino, motivo(errno));
            ::unlink(nativo(destino).constData());
            return Tomada::Falhou;
        }
    }
    // Deleted only once the whole copy is on the disk.
    if (::unlink(nativo(origem).constData()) != 0) {
        *erro = QStringLiteral("Não foi possível apagar %1 (%2).").arg(origem, motivo(errno));
        ::unlink(nativo(destino).constData());
        return Tomada::Falhou;
    }
    return Tomada::Tomado;
}

QString criaNomeExclusivo(const QString &prefixo, QString *erro)
{
    // mkstemp creates with O_CREAT | O_EXCL, owner only: a name someone put there first, a link
    // included, is never taken.
    QByteArray modelo = nativo(prefixo) + "XXXXXX";
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) {
        *erro = QStringLiteral("Não foi possível criar um arquivo em %1 (%2).").arg(QFileInfo(prefixo).path(), motivo(errno));
        return {};
    }
    ::close(fd);
    return QFile::decodeName(modelo);
}

bool leBloco(const QString &caminho, qint64 inicio, QByteArray *bloco, bool *fim, QString *erro)
{
    Descritor entrada(abreArquivoComum(caminho, erro));
    if (entrada.fd < 0)
        return false;
    // One byte past the block says whether the file goes on.
    bloco->resize(bytesPorBloco + 1);
    const ssize_t n = lePedaco(entrada.fd, bloco->data(), size_t(bloco->size()), off_t(inicio));
    if (n < 0) {
        bloco->clear();
        *erro = QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(caminho, motivo(errno));
        return false;
    }
    bloco->truncate(n);
    *fim = n <= bytesPorBloco;
    if (*fim)
        return true;
    bloco->truncate(bytesPorBloco);
    const qsizetype quebra = std::max(bloco->lastIndexOf('\n'), bloco->lastIndexOf('\r'));
    if (quebra >= 0)
        bloco->truncate(quebra + 1);
    return true;
}

bool le(const QString &caminho, QByteArray *conteudo, QString *erro)
{
    conteudo->clear();
    for (;;) {
        QByteArray bloco;
        bool fim = false;
        if (!leBloco(caminho, conteudo->size(), &bloco, &fim, erro))
            return false;
        conteudo->append(bloco);
        if (fim)
            return true;
    }
}

bool substitui(const QString &caminho, const QByteArray &bytes, QString *erro)
{
    const QString novo = caminho + QStringLiteral(".novo");
    ::unlink(nativo(novo).constData());
    {
        Descritor saida(::open(nativo(novo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (saida.fd < 0 || !escreveTudo(saida.fd, bytes) || ::fsync(saida.fd) != 0) {
            *erro = QStringLiteral("Não foi possível gravar %1 (%2).").arg(novo, motivo(errno));
            return false;
        }
    }
    if (::rename(nativo(novo).constData(), nativo(caminho).constData()) != 0) {
        *erro = QStringLiteral("Não foi possível gravar %1 (%2).").arg(caminho, motivo(errno));
        ::unlink(nativo(novo).constData());
        return false;
    }
    return true;
}

bool acrescenta(const QString &caminho, const QByteArray &bytes, QString *erro)
{
    Descritor saida(::open(nativo(caminho).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (saida.fd < 0 || !escreveTudo(saida.fd, bytes)) {
        *erro = QStringLiteral("Não foi possível gravar %1 (%2).").arg(caminho, motivo(errno));
        return false;
    }
    return true;
}

bool existe(const QString &caminho)
{
    struct stat st;
    return !caminho.isEmpty() && ::lstat(nativo(caminho).constData(), &st) == 0;
}

bool eArquivoComum(const QString &caminho)
{
    struct stat st;
    return !caminho.isEmpty() && ::lstat(nativo(caminho).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

QString identidade(const QString &caminho)
{
    struct stat st;
    if (caminho.isEmpty() || ::lstat(nativo(caminho).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2:%3").arg(caminho).arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

} // namespace ArquivoPabx
