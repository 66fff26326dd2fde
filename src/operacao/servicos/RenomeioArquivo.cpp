/*
 * Renames through one static, replaceable function slot: a set function answers in place of
 * rename(2), and an empty one lets rename(2) run.
 */
#include "servicos/RenomeioArquivo.h"

#include <cerrno>
#include <cstdio>

namespace RenomeioArquivo {
namespace {
std::function<int(const QByteArray &, const QByteArray &)> &fonte()
{
    static std::function<int(const QByteArray &, const QByteArray &)> atual;
    return atual;
}
} // namespace

int renomeia(const QByteArray &de, const QByteArray &para)
{
    if (fonte())
        return fonte()(de, para);
    // errno is read right after rename returns, before any other call can overwrite it.
    return std::rename(de.constData(), para.constData()) == 0 ? 0 : errno;
}

void setSource(std::function<int(const QByteArray &, const QByteArray &)> source) { fonte() = std::move(source); }
} // namespace RenomeioArquivo
