/*
 * Checks the single-copy rule: a first SingleInstance hold on the program's title is accepted
 * silently, a second hold on the same title is refused with one warning box recorded by
 * ScriptedMessages.
 */
#include "InicioAdministracao.h"
#include "ScriptedMessages.h"
#include "SingleInstance.h"

#include <gtest/gtest.h>

namespace {

TEST(InicioAdministracao, SecondCopyGetsTheBoxAndTheFirstIsUntouched)
{
    // Clears boxes left by earlier tests so the counts start at zero.
    ScriptedMessages::current().clear();
    SingleInstance primeira(InicioAdministracao::tituloAplicacao());
    ASSERT_TRUE(InicioAdministracao::primeiraInstancia(primeira));
    EXPECT_TRUE(ScriptedMessages::current().boxes().empty());

    SingleInstance segunda(InicioAdministracao::tituloAplicacao());
    EXPECT_FALSE(InicioAdministracao::primeiraInstancia(segunda));
    ASSERT_EQ(ScriptedMessages::current().boxes().size(), 1u);
    EXPECT_EQ(ScriptedMessages::current().lastText(), "Já existe uma Aplicação do Vesquim em Execução");
    EXPECT_EQ(ScriptedMessages::current().boxes()[0].caption, "Aviso");
    EXPECT_TRUE(InicioAdministracao::primeiraInstancia(primeira)) << "the running copy keeps its hold";
}

} // namespace
