/*
 * Tests the program's start-up session rules: only one running copy may hold a given title, each
 * login gets its own daily SQL trace file, and old trace files are purged. The single-copy test
 * reads the boxes recorded by ScriptedMessages, so it clears that log first and counts the boxes
 * after each call. The trace tests check the name format and the purge against a temporary folder.
 */
#include "ScriptedMessages.h"
#include "inicio/SessaoPrograma.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SessaoPrograma, SecondCopyGetsTheBoxAndTheFirstIsUntouched)
{
    const QString titulo = QStringLiteral("Vesquim - teste de cópia única");
    // Boxes left from an earlier test would break the counts of zero and then one below.
    ScriptedMessages::current().clear();
    SingleInstance primeira(titulo);
    ASSERT_TRUE(SessaoPrograma::primeiraInstancia(primeira));
    EXPECT_TRUE(ScriptedMessages::current().boxes().empty());

    // Same title as the first copy, so this one finds the hold already taken.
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
    // The name is the folder plus Monitora, then the prefix, the login and the day as yyyyMMdd,
    // with no separators.
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "AD", "ADMIN", dia), "/d/Monitora/ADADMIN20240229");
    // In the case below, the two dots, the slash, the accented letter and the space of the login
    // each become an underscore, so no path step survives.
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "OP", "ANA", dia), "/d/Monitora/OPANA20240229");
    // A login cannot take the file out of its folder.
    EXPECT_EQ(SessaoPrograma::arquivoTraceSql("/d/", "AD", "../JOÃO X", dia), "/d/Monitora/AD___JO_O_X20240229");
}

// Trace files are kept a number of days and then removed; only trace files are.
TEST(SessaoPrograma, OldTraceFilesAreRemoved)
{
    QTemporaryDir pasta;
    const QString raiz = pasta.path() + u'/';
    // The purge looks only inside Monitora under the root, so the folder must exist before the
    // files are made.
    QDir().mkpath(raiz + QStringLiteral("Monitora"));
    struct Arquivo {
        const char *nome;
        bool fica;
    };
    // With 7 days kept, a trace six days before the given day stays and one seven days before
    // goes. A name with an extension or without a date stays even when its digits look old.
    const Arquivo arquivos[] = {{"OPANA20240229", true}, {"ADANA20240223", true}, {"OPANA20240222", false},
                                {"ADJO_O20231231", false}, {"leiame20200101.txt", true}, {"OPANA", true}};
    for (const Arquivo &a : arquivos) {
        QFile f(raiz + QStringLiteral("Monitora/") + QString::fromLatin1(a.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SessaoPrograma::apagaTracesAntigos(raiz, 7, QDate(2024, 2, 29));
    for (const Arquivo &a : arquivos)
        EXPECT_EQ(QFile::exists(raiz + QStringLiteral("Monitora/") + QString::fromLatin1(a.nome)), a.fica) << a.nome;
}

} // namespace
