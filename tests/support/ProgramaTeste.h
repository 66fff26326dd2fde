#pragma once

#include "inicio/ModuloDados.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

// A fixture for tests of forms and routines: a fresh database, a data module of type Dados
// on the test connection, a logged-in user with every right, boxes recorded, and the
// program's orderly end counted instead of ending the test program.
template <typename Dados>
class ProgramaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDatabase::reset();
        encerrou = 0;
        ModuloDados::setEncerramento([this] { ++encerrou; });
        dados = std::make_unique<Dados>();
        dados->leConfiguracao();
        criaUsuario(QStringLiteral("ADMIN"), QStringLiteral("S"));
        dados->LoginAtual = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        dados.reset();
        ModuloDados::setEncerramento({});
    }

    // A user whose 49 rights all hold the given value ("S", "N" or "" for NULL).
    static void criaUsuario(const QString &login, const QString &direitos, const QString &senhaHash = {});

    ScriptedMessages &caixas() { return ScriptedMessages::current(); }
    std::unique_ptr<Dados> dados;
    int encerrou = 0;
};

// Names of every right column of the users table, in table order.
const QStringList &todosOsDireitos();
void criaUsuarioComDireitos(const QString &login, const QString &direitos, const QString &senhaHash);

template <typename Dados>
void ProgramaTeste<Dados>::criaUsuario(const QString &login, const QString &direitos, const QString &senhaHash)
{
    criaUsuarioComDireitos(login, direitos, senhaHash);
}
