/*
 * Checks how ImpressoraTexto turns a printer name into a file, using the [IMPRESSORAS] section of
 * a HOTEL.INI written into a temporary folder. envia writes the given bytes to the configured
 * file, replacing what was there. caminho resolves a relative entry against the INI's folder.
 * imprime reports a failure in one error box, captured by ScriptedMessages. Every file it writes
 * is readable and writable only by its owner.
 */
#include "ImpressoraTexto.h"
#include "IniFile.h"
#include "ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a whole file for comparison; a file that cannot be opened gives a marker text instead of
// empty bytes, so the failure shows it.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não abriu>");
}

class ImpressoraTextoTest : public ::testing::Test {
protected:
    // The section is written as "Impressoras" and "IMPRESSORAS"; IniFile matches sections without
    // regard to case, so both entries land in one section. lpt1 is an absolute path and COZINHA a
    // relative one.
    void SetUp() override
    {
        ini = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        ini->writeString(QStringLiteral("Impressoras"), QStringLiteral("lpt1"), pasta.filePath(QStringLiteral("lpt1.prn")));
        ini->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("COZINHA"), QStringLiteral("spool/cozinha.prn"));
    }
    // Declared before ini, so ini is destroyed first and the temporary folder is removed after it.
    QTemporaryDir pasta;
    std::unique_ptr<IniFile> ini;
};

TEST_F(ImpressoraTextoTest, NamesGoToTheirDeviceOrFileAndEachPrintoutReplacesTheLast)
{
    ImpressoraTexto impressora(ini.get());
    // The length is passed explicitly so that every byte of the literal is kept and sent
    // unchanged.
    const QByteArray recibo("\x1b\x0eTOTAL\x1b\x14\r\nSERVI\xA6O\r\n", 20);
    ASSERT_TRUE(impressora.envia(QStringLiteral("LPT1"), recibo));
    EXPECT_EQ(le(pasta.filePath(QStringLiteral("lpt1.prn"))), recibo) << "name matched without regard to case, bytes as given";
    // A second, shorter printout must leave exactly "2": the file is truncated, not appended to.
    ASSERT_TRUE(impressora.envia(QStringLiteral("LPT1"), "2"));
    EXPECT_EQ(le(pasta.filePath(QStringLiteral("lpt1.prn"))), "2") << "rewritten, not appended";

    // A relative path is taken from the folder of HOTEL.INI.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("spool")));
    // caminho only builds the path; nothing is written to the spool folder here.
    EXPECT_EQ(impressora.caminho(QStringLiteral("cozinha")), pasta.filePath(QStringLiteral("spool/cozinha.prn")));
}

// What a desk prints (guests' names, their bills) lands in a file only its owner reads: a new
// file, and one an earlier printout left open to others.
TEST_F(ImpressoraTextoTest, APrinterFileIsItsOwnersOnly)
{
    // Group and other bits; the checks below expect none of them on the printer file.
    const QFileDevice::Permissions deOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                              | QFileDevice::WriteOther;
    const QString arquivo = pasta.filePath(QStringLiteral("lpt1.prn"));
    ASSERT_TRUE(ImpressoraTexto(ini.get()).envia(QStringLiteral("LPT1"), "recibo"));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & deOutros, QFileDevice::Permissions()) << "a new file";

    // Opens the file to group and others by hand, so the next envia has to take those bits away
    // again.
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(ImpressoraTexto(ini.get()).envia(QStringLiteral("LPT1"), "outro"));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & deOutros, QFileDevice::Permissions()) << "a file an earlier printout left open";
    EXPECT_EQ(le(arquivo), "outro");
}

// A printer name read from the database that is a path of this machine is still only a name:
// without the workstation's own entry no file is opened, truncated or written.
TEST_F(ImpressoraTextoTest, ANameThatLooksLikeAPathIsNeverOpened)
{
    const QString alheio = pasta.filePath(QStringLiteral("importante.txt"));
    {
        QFile f(alheio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dados");
    }
    ScriptedMessages::current().clear();
    // The full path of an existing file is not a configured name, so both with an INI and with
    // none, envia returns false without touching it.
    EXPECT_FALSE(ImpressoraTexto(ini.get()).envia(alheio, "abc"));
    EXPECT_FALSE(ImpressoraTexto(nullptr).envia(alheio, "abc"));
    EXPECT_EQ(le(alheio), "dados");
}

TEST_F(ImpressoraTextoTest, APrinterThatCannotTakeTheTextSaysWhyInTheBox)
{
    ImpressoraTexto impressora(ini.get());
    // HOTEL points into a folder that does not exist, so the open fails. CHEIA is /dev/full, which
    // opens but refuses every write.
    ini->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("HOTEL"), pasta.filePath(QStringLiteral("sem/pasta.prn")));
    ini->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("CHEIA"), QStringLiteral("/dev/full"));
    struct Caso {
        const char *nome;
        const char *inicio;
    };
    // Each case covers one way to fail: an unknown name, an empty name, an open that fails and a
    // write that fails. Each is checked by how its box text begins.
    const Caso casos[] = {
        {"LPT2", "A impressora \"LPT2\" não está configurada.\nInforme em HOTEL.INI, seção [IMPRESSORAS]"},
        {"", "Nenhuma impressora foi informada."},
        {"HOTEL", "Não foi possível abrir a impressora \"HOTEL\" ("},
        {"CHEIA", "A impressora \"CHEIA\" (/dev/full) não aceitou o texto:\n"},
    };
    for (const Caso &c : casos) {
        ScriptedMessages::current().clear();
        // The third argument is the advice that imprime adds to the end of the box text.
        EXPECT_FALSE(impressora.imprime(QString::fromUtf8(c.nome), "recibo", QStringLiteral("Tente novamente.")));
        ASSERT_EQ(ScriptedMessages::current().boxes().size(), 1u) << c.nome;
        const Messages::Box &caixa = ScriptedMessages::current().boxes().front();
        EXPECT_TRUE(caixa.text.startsWith(QString::fromUtf8(c.inicio))) << caixa.text.toStdString();
        EXPECT_TRUE(caixa.text.endsWith(QStringLiteral("\nTente novamente."))) << caixa.text.toStdString();
        EXPECT_EQ(caixa.icon, Messages::Icon::Error);
    }
    // An unconfigured name must not be created as a file in the working folder.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("LPT2")))) << "an unknown name never becomes a file";
}

} // namespace
