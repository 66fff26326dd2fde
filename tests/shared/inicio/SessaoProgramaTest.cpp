#include "ScriptedMessages.h"
#include "inicio/SessaoPrograma.h"
#include "SingleInstance.h"

#include <gtest/gtest.h>

namespace {

TEST(SessaoPrograma, SecondCopyGetsTheBoxAndTheFirstIsUntouched)
{
    const QString titulo = QStringLiteral("Vesquim - teste de cópia única");
    ScriptedMessages::current().clear();
    SingleInstance primeira(titulo);
    ASSERT_TRUE(SessaoPrograma::primeiraInstancia(primeira));
    EXPECT_TRUE(ScriptedMessages::current().boxes().empty());

    SingleInstance segunda(titulo);
    EXPECT_FALSE(SessaoPrograma::primeiraInstancia(segunda));
    ASSERT_EQ(ScriptedMessages::current().boxes().size(), 1u);
    EXPECT_EQ(ScriptedMessages::current().lastText(), "Já existe uma Aplicação do Vesquim em Execução");
    EXPECT_EQ(ScriptedMessages::current().boxes()[0].caption, "Aviso");
    EXPECT_TRUE(SessaoPrograma::primeiraInstancia(primeira)) << "the running copy keeps its hold";
}

TEST(SessaoPrograma, TraceFileOfALoginAndDay)
{
    const QDate dia(2024, 2, 29);
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "AD", "ADMIN", dia), "/d/Monitora/ADADMIN20240229");
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "OP", "ANA", dia), "/d/Monitora/OPANA20240229");
    // A login cannot take the file out of its folder.
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "AD", "../JOÃO X", dia), "/d/Monitora/AD___JO_O_X20240229");
}

} // namespace
