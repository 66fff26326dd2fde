#include "servicos/ArquivoPabx.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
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

// Where the last complete line among the descriptor's bytes from inicio to tamanho ends (just past
// its line break); inicio when none ends there, -1 when they cannot be read. Only the last few
// blocks are searched: a longer "line" is no call line, and is taken whole to be set aside.
qint64 fimDaUltimaLinha(int fd, qint64 inicio, qint64 tamanho)
{
    const qint64 limite = std::max(inicio, tamanho - 4 * ArquivoPabx::bytesPorBloco);
    char pedaco[4096];
    for (qint64 fim = tamanho; fim > limite;) {
        const qint64 de = std::max(limite, fim - qint64(sizeof pedaco));
        const ssize_t n = lePedaco(fd, pedaco, size_t(fim - de), off_t(de));
        if (n < 0)
            return -1;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (pedaco[i] == '\n' || pedaco[i] == '\r')
                return de + i + 1;
        fim = de;
    }
    return limite > inicio ? tamanho : inicio;
}

// Appends the descriptor's bytes from inicio up to ate (to its end when ate < 0) to destino, which
// is created at the first byte (exclusively, owner only, never through a link) into saida. The
// bytes copied, or -1 with errno set.
qint64 copiaTrecho(int de, qint64 inicio, qint64 ate, const QByteArray &destino, Descritor &saida)
{
    char pedaco[65536];
    for (qint64 feito = 0;; ) {
        size_t quanto = sizeof pedaco;
        if (ate >= 0) {
            if (inicio + feito >= ate)
                return feito;
            quanto = size_t(std::min(qint64(quanto), ate - inicio - feito));
        }
        const ssize_t n = lePedaco(de, pedaco, quanto, off_t(inicio + feito));
        if (n <= 0)
            return n < 0 ? -1 : feito;
        if (saida.fd < 0)
            saida.fd = ::open(destino.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (saida.fd < 0 || !escreveTudo(saida.fd, QByteArray::fromRawData(pedaco, n)))
            return -1;
        feito += n;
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

Leitura acompanha(const QString &origem, qint64 inicio, qint64 tamanhoVisto, const QString &destino, QString *erro)
{
    Leitura leitura;
    if (!existe(origem))
        return leitura;
    bool recusado = false;
    Descritor entrada(abreArquivoComum(origem, erro, &recusado));
    struct stat st;
    if (entrada.fd < 0 || ::fstat(entrada.fd, &st) != 0) {
        if (entrada.fd >= 0)
            *erro = QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(origem, motivo(errno));
        leitura.tomada = recusado ? Tomada::Recusado : Tomada::Falhou;
        return leitura;
    }
    leitura.tamanho = st.st_size;
    const bool parado = leitura.tamanho == tamanhoVisto;
    const QByteArray nomeDestino = nativo(destino);
    Descritor saida(-1);
    const qint64 ate = parado ? leitura.tamanho : fimDaUltimaLinha(entrada.fd, inicio, leitura.tamanho);
    const qint64 copiados = ate < 0 ? -1 : copiaTrecho(entrada.fd, inicio, ate, nomeDestino, saida);
    if (copiados < 0 || (saida.fd >= 0 && ::fsync(saida.fd) != 0)) {
        *erro = QStringLiteral("Não foi possível copiar %1 para %2 (%3).").arg(origem, destino, motivo(errno));
        if (saida.fd >= 0)
            ::unlink(nomeDestino.constData());
        leitura.tomada = Tomada::Falhou;
        return leitura;
    }
    leitura.copiados = copiados;
    if (parado) {
        // Deleted only once what it held is on the disk; what its writer added until then is read
        // on through the descriptor still open.
        if (::unlink(nativo(origem).constData()) != 0) {
            *erro = QStringLiteral("Não foi possível apagar %1 (%2).").arg(origem, motivo(errno));
            if (saida.fd >= 0)
                ::unlink(nomeDestino.constData());
            leitura.tomada = Tomada::Falhou;
            return leitura;
        }
        leitura.apagado = true;
        const qint64 resto = copiaTrecho(entrada.fd, inicio + copiados, -1, nomeDestino, saida);
        if (resto < 0 || (saida.fd >= 0 && ::fsync(saida.fd) != 0)) {
            // What was copied stays to be posted.
            *erro = QStringLiteral("Não foi possível copiar %1 para %2 (%3).").arg(origem, destino, motivo(errno));
            leitura.tomada = Tomada::Falhou;
            return leitura;
        }
        leitura.copiados += resto;
    }
    leitura.tomada = Tomada::Tomado;
    return leitura;
}

QString nomeDoUsuario(unsigned uid)
{
    struct passwd pw, *achado = nullptr;
    char nomes[4096];
    if (::getpwuid_r(uid_t(uid), &pw, nomes, sizeof nomes, &achado) == 0 && achado)
        return QString::fromLocal8Bit(achado->pw_name);
    return QString::number(uid);
}

QString dono(const QString &caminho)
{
    struct stat st;
    return ::lstat(nativo(caminho).constData(), &st) == 0 ? nomeDoUsuario(st.st_uid) : QString();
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
