#pragma once

#include <QByteArray>
#include <functional>

// The rename that takes the exchange's call file. Its refusals (another user's file in a sticky
// folder, a folder closed to the desk) come from the system only for some users and never for
// root, so tests stand in for the system's answer here.
namespace RenomeioArquivo {
// rename(2) of de to para: 0, or the errno of its refusal.
int renomeia(const QByteArray &de, const QByteArray &para);
// Tests: what answers in place of rename(2); an empty function puts rename(2) back.
void setSource(std::function<int(const QByteArray &de, const QByteArray &para)> source);
} // namespace RenomeioArquivo
