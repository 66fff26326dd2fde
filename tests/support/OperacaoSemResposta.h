#pragma once

#include "FalhasDoServidor.h"
#include "RespostaPerdida.h"
#include "ScriptedMessages.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

// What a person reads about an operation of this desk left without the server's answer, once the
// server answers again, word for word (as FalhasDoServidor).
namespace OperacaoSemResposta {

inline const QString gravacaoNaoFeita = QStringLiteral(
    "A gravação que ficou sem resposta do servidor não foi feita: nada foi gravado.");

// Asked about before another operation writes.
inline const QString anteriorGravada = QStringLiteral(
    "A operação anterior, que ficou sem resposta do servidor, foi gravada.\n"
    "Nada mais foi gravado agora: confira e, se quiser fazer esta operação de novo, repita-a.");

// The same, the operation named by its window ("A sangria Nº1 de R$ 60,00").
inline QString gravada(const QString &operacao)
{
    return operacao + QStringLiteral(", que ficou sem resposta do servidor, foi gravada.\n"
                                     "Nada mais foi gravado agora: confira e, se quiser fazer esta operação de novo, repita-a.");
}

inline const QString anteriorIncerta = QStringLiteral(
    "A operação anterior ficou sem resposta do servidor e ainda não se sabe se foi gravada.\n"
    "Nada foi gravado agora: repita quando o servidor responder.");

// An operation done as a person does it (faz) whose COMMIT's answer is lost after the server did
// it (the relay armed by the statement matching armaApos), the server then out of reach; done
// again once the server answers. The first time says it may have been written, the second (after
// its questions) that the earlier one was (`ditaGravada`, naming it as written, asked once it
// is); `conta` (what it writes, counted by the caller) stays at umaVez.
inline void feitaSemRespostaERepetida(const QString &armaApos, const std::function<void()> &faz, const std::function<int()> &conta, int umaVez,
                                      const std::function<QString()> &ditaGravada = [] { return anteriorGravada; })
{
    ScriptedMessages &caixas = ScriptedMessages::current();
    caixas.clear();
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), armaApos, RespostaPerdida::Perde::Resposta, RespostaPerdida::Depois::ForaDoAlcance);
        faz();
        EXPECT_TRUE(rede.cortou());
        EXPECT_TRUE(caixas.texts().join(u'\n').contains(FalhasDoServidor::conexaoCaiuSemResposta)) << caixas.texts().join(u'\n').toStdString();
        EXPECT_EQ(conta(), umaVez) << "the server did it";
        rede.volta();
        caixas.clear();
        faz();
    }
    EXPECT_EQ(caixas.lastText(), ditaGravada());
    EXPECT_EQ(conta(), umaVez) << "not done twice";
}

} // namespace OperacaoSemResposta
