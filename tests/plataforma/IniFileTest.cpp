/*
 * Checks IniFile over a real file on disk. Section and key names match without regard to case.
 * Each write is saved at once, and comments and unknown keys are kept. A missing file or key reads
 * as the caller's default. A file created by a write is readable only by its owner.
 */
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The open result is not checked; a failed write shows up later as a failed read.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("HOTEL.INI"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

TEST(IniFile, SectionsAndKeysMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Banco]\nHostName=servidor\nPassword=abc\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("BANCO", "hostname"), "servidor");
    // Writing "password" in another case replaces the one key instead of adding a second.
    ini.writeString("banco", "password", "xyz");
    EXPECT_EQ(ini.readString("BANCO", "PASSWORD"), "xyz");
    // Exactly two keys means the differently cased write replaced Password rather than adding a
    // key.
    EXPECT_EQ(ini.keys("BANCO").size(), 2);
}

TEST(IniFile, WritesGoToDiskAtOnceKeepingWhatItDoesNotKnow)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; feito pela instalação\n[BANCO]\ndatabase=hotel\nOutra=1\n\n[CCPESQ]\nhospede=2\n");
    IniFile ini(path);
    ini.writeString("BANCO", "User", "hotel");
    ini.writeInteger("CONFIG", "Impressora", 1);

    // A second IniFile on the same path shows the writes reached the disk without any explicit
    // save.
    IniFile again(path);
    EXPECT_EQ(again.readString("BANCO", "user"), "hotel");
    EXPECT_EQ(again.readString("BANCO", "Outra"), "1");
    EXPECT_EQ(again.readInteger("CCPESQ", "hospede"), 2);
    EXPECT_EQ(again.readInteger("CONFIG", "Impressora"), 1);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    // The leading comment and the unknown key stay in place. The new User key goes at the end of
    // [BANCO], before the blank line and [CCPESQ].
    EXPECT_TRUE(text.startsWith("; feito pela instalação\n[BANCO]\ndatabase=hotel\nOutra=1\nUser=hotel\n"));
}

TEST(IniFile, DefaultsAndOwnerOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("novo.ini"));
    IniFile ini(path);
    // Nothing has been written yet, so the file does not exist.
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString("BANCO", "database", "hotel"), "hotel");
    EXPECT_EQ(ini.readInteger("BANCO", "Porta", 3306), 3306);
    ini.writeString("BANCO", "Porta", "abc");
    EXPECT_EQ(ini.readInteger("BANCO", "Porta", 7), 7) << "a text that is no number reads as the default";
    // The file was first created by the writeString above; no group or other bits are set on it.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

} // namespace
