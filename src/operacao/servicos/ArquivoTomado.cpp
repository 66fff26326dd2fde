#include "servicos/ArquivoTomado.h"

#include "servicos/ArquivoPabx.h"

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace ArquivoTomado {
namespace {
// The mark: "<taken up to> <size seen>" on its first line, the file's name after it. A mark of
// only a name (written before a rename, or by an older desk) has taken nothing and seen nothing.
struct Marca {
    QString nome;
    qint64 tomadoAte = 0;
    qint64 tamanhoVisto = -1;
};

bool leMarca(const QString &caminho, Marca *marca, QString *erro)
{
    QByteArray texto;
    if (!ArquivoPabx::le(caminho, &texto, erro))
        return false;
    static const QRegularExpression posicoes(QStringLiteral("^(\\d+) (-?\\d+)$"));
    const qsizetype quebra = texto.indexOf('\n');
    const auto achou = quebra < 0 ? QRegularExpressionMatch() : posicoes.match(QString::fromLatin1(texto.left(quebra)));
    if (!achou.hasMatch()) {
        *marca = Marca{QFile::decodeName(texto)};
        return true;
    }
    *marca = Marca{QFile::decodeName(texto.mid(quebra + 1)), achou.captured(1).toLongLong(), achou.captured(2).toLongLong()};
    return true;
}

bool gravaMarca(const QString &caminho, const Marca &marca, QString *erro)
{
    return ArquivoPabx::substitui(caminho, QByteArray::number(marca.tomadoAte) + ' ' + QByteArray::number(marca.tamanhoVisto) + '\n'
                                               + QFile::encodeName(marca.nome),
                                  erro);
}

void apaga(const QString &caminho) { ::unlink(QFile::encodeName(caminho).constData()); }
} // namespace

bool marca(const QString &caminho, const QString &nome, QString *erro) { return gravaMarca(caminho, Marca{nome}, erro); }

Passo continua(const QString &caminho, const QString &trabalho, QString *erro)
{
    Marca marca;
    if (!leMarca(caminho, &marca, erro))
        return {Estado::Falhou, {}};
    using ArquivoPabx::Tomada;
    const ArquivoPabx::Leitura leitura = ArquivoPabx::acompanha(marca.nome, marca.tomadoAte, marca.tamanhoVisto, trabalho, erro);
    switch (leitura.tomada) {
    case Tomada::Falhou:
        return {Estado::Falhou, marca.nome};  // the mark stays: the next import looks again
    case Tomada::Nenhum:
        apaga(caminho);
        return {Estado::Acabou, marca.nome};
    case Tomada::Recusado:
        apaga(caminho);
        return {Estado::Recusado, marca.nome};
    case Tomada::Tomado:
        break;
    }
    const Estado estado = leitura.copiados > 0 ? Estado::Tomado : leitura.apagado ? Estado::Acabou : Estado::Guardado;
    if (leitura.apagado) {
        apaga(caminho);
        return {estado, marca.nome};
    }
    // Marked after the copy is on the disk: a stop in between copies the same lines again, and
    // calls already stored are not stored again.
    marca.tomadoAte += leitura.copiados;
    marca.tamanhoVisto = leitura.tamanho;
    if (!gravaMarca(caminho, marca, erro))
        return {Estado::Falhou, marca.nome};
    return {estado, marca.nome};
}
} // namespace ArquivoTomado
