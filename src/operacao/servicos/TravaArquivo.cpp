/*
 * Takes and releases an exclusive, non-blocking flock on one file. Holding the lock is shown by
 * the open descriptor kept in m_fd, which solta and the destructor close.
 */
#include "servicos/TravaArquivo.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TravaArquivo::TravaArquivo(QString caminho) : m_caminho(std::move(caminho)) {}

TravaArquivo::~TravaArquivo() { solta(); }

TravaArquivo::Pega TravaArquivo::pega(QString *erro)
{
    if (m_fd >= 0)
        return Pega::Pegou;
    // O_NOFOLLOW refuses a symbolic link at the path, and 0600 makes a newly created file readable
    // and writable by its owner only.
    const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *erro = QStringLiteral("Não foi possível abrir %1 (%2).").arg(m_caminho, QString::fromLocal8Bit(std::strerror(errno)));
        return Pega::Falhou;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // errno is saved because close may change it.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return Pega::Ocupada;
        *erro = QStringLiteral("Não foi possível travar %1 (%2).").arg(m_caminho, QString::fromLocal8Bit(std::strerror(e)));
        return Pega::Falhou;
    }
    m_fd = fd;
    return Pega::Pegou;
}

void TravaArquivo::solta()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);  // closing the only descriptor of the open file releases its lock
    m_fd = -1;
}
