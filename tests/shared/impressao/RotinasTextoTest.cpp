/*
 * Tests the byte-level text routines used for printed output: padding and cutting, mapping
 * accented letters to single printer codes, the 40-column consumption line, Windows-1252
 * conversion both ways, and stripping control characters. Every input is built as Windows-1252
 * bytes, so an accented letter counts as one column.
 */
#include "impressao/RotinasTexto.h"
#include "Windows1252.h"
#include "impressao/ComandosEscP.h"

#include <gtest/gtest.h>

using namespace Rotinas;

namespace {

// Turns a UTF-8 literal into Windows-1252 bytes, which is the form the routines under test take,
// so each accented letter is one byte.
QByteArray b(const char *utf8) { return Windows1252::deTexto(QString::fromUtf8(utf8)); }

TEST(RotinasTextoTest, FillingAndCuttingCountSingleBytesAndNeverTrim)
{
    // Holds a result already computed and its expected bytes; rotina names the case in a failure
    // message, since every case runs through one loop.
    struct Caso {
        const char *rotina;
        QByteArray resultado;
        QByteArray esperado;
    };
    // Twelve bytes, longer than the widths 10 and 5 used below, so the cases show that padding
    // never shortens and cutting keeps the leading bytes.
    const QByteArray doze("ABCDEFGHIJKL");
    // CompletaTexto cuts and also pads to the exact width: the 13-byte label loses its trailing
    // space at width 12, and the four-byte AÇÃO gains two spaces at width 6.
    const Caso casos[] = {
        {"Espacos 3", Espacos(3), "   "},
        {"Espacos 0", Espacos(0), ""},
        {"Espacos -2", Espacos(-2), ""},
        {"CompletaDireita curto", CompletaDireita("AB", 5), "AB   "},
        {"CompletaDireita longo", CompletaDireita(doze, 10), doze},
        {"CompletaDireita mantém brancos", CompletaDireita(" A ", 4), " A  "},
        {"CompletaEsquerda curto", CompletaEsquerda("7", 4), "   7"},
        {"CompletaEsquerda longo", CompletaEsquerda(doze, 10), doze},
        {"CortaTexto longo", CortaTexto(doze, 5), "ABCDE"},
        {"CortaTexto igual", CortaTexto("ABCDE", 5), "ABCDE"},
        {"CortaTexto maior", CortaTexto("ABCDE", 9), "ABCDE"},
        {"CortaTexto zero", CortaTexto("ABCDE", 0), ""},
        {"CompletaTexto vazio", CompletaTexto("", 37), QByteArray(37, ' ')},
        {"CompletaTexto corta o branco final", CompletaTexto("Insc. Est  : ", 12), "Insc. Est  :"},
        {"CompletaTexto acentos contam um", CompletaTexto(b("AÇÃO"), 6), b("AÇÃO  ")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.resultado, c.esperado) << c.rotina;
}

TEST(RotinasTextoTest, AbicompTableHoldsExactlyTheThirtyFourLetters)
{
    const struct {
        const char *letra;
        unsigned char codigo;
    } tabela[] = {
        {"á", 0xC2}, {"Á", 0xA2}, {"â", 0xC3}, {"Â", 0xA3}, {"é", 0xC8}, {"É", 0xA8}, {"ê", 0xC9}, {"Ê", 0xA9},
        {"í", 0xCC}, {"Í", 0xAC}, {"î", 0xCD}, {"Î", 0xAD}, {"ó", 0xD1}, {"Ó", 0xB1}, {"ô", 0xD2}, {"Ô", 0xB2},
        {"ú", 0xD7}, {"Ú", 0xB7}, {"û", 0xD8}, {"Û", 0xB8}, {"ã", 0xC4}, {"Ã", 0xA4}, {"õ", 0xD3}, {"Õ", 0xB3},
        {"à", 0xC1}, {"è", 0xC7}, {"ì", 0xCB}, {"ò", 0xD0}, {"ù", 0xD6}, {"È", 0xA7}, {"Ì", 0xAB}, {"Ò", 0xB0},
        {"ç", 0xC6}, {"Ç", 0xA6},
    };
    // Fails first if an entry is added or dropped, so the loop cannot quietly check fewer letters
    // than the test's name claims.
    ASSERT_EQ(std::size(tabela), 34u);
    for (const auto &t : tabela)
        EXPECT_EQ(ConverteAcentos(b(t.letra)), QByteArray(1, char(t.codigo))) << t.letra;

    // Every other character reaches the printer as its Windows-1252 byte.
    const QByteArray intactos = b("ÀÙäëïöüÄËÏÖÜñÑ ºª°AZaz09-/$");
    EXPECT_EQ(ConverteAcentos(intactos), intactos);
    // Inside a word only the table letter changes; the bytes around it stay as they were.
    EXPECT_EQ(ConverteAcentos(b("SERVIÇO")), QByteArray("SERVI\xA6O"));
    EXPECT_EQ(ConverteAcentos(b("Emissão")), QByteArray("Emiss\xC4o"));
    // A code that is itself a letter of the table changes again on a second pass.
    EXPECT_EQ(ConverteAcentos(ConverteAcentos(b("á"))), QByteArray("\xA3"));
}

TEST(RotinasTextoTest, ConsumptionLineIsFortyColumnsOfDescriptionQuantityAndTotal)
{
    // The expected line in its three columns: description (25), quantity (4), total (11).
    struct Caso {
        const char *descricao;
        QVariant quantidade;
        QVariant total;
        // The three expected columns are joined into one string; for ordinary values, widths 25, 4
        // and 11 add up to 40.
        const char *colunas[3];
    };
    // The 26-byte description is cut to 25. The cases 2.500 → 2 and 3.500 → 4 show halves rounding
    // to the even number. A null quantity prints 0, and a negative total puts the minus before R$.
    // The last row grows to 45 columns rather than being cut.
    const Caso casos[] = {
        {"ÁGUA MINERAL SEM GÁS 500ML", "2.000", "7.50", {"ÁGUA MINERAL SEM GÁS     ", "   2", "    R$ 7,50"}},
        {"CAFÉ", "2.500", "10.00", {"CAFÉ                     ", "   2", "   R$ 10,00"}},
        {"CHÁ", "3.500", "14.00", {"CHÁ                      ", "   4", "   R$ 14,00"}},
        {"", QVariant(), "0", {"                         ", "   0", "    R$ 0,00"}},
        {"ESTORNO", "1.000", "-12.30", {"ESTORNO                  ", "   1", "  -R$ 12,30"}},
        {"DIÁRIAS", "12345.000", "123456789.00", {"DIÁRIAS                  ", "12345", "R$ 123456789,00"}},
    };
    for (const Caso &c : casos) {
        const QByteArray linha = FormataLinhaConsumo(QString::fromUtf8(c.descricao), c.quantidade, c.total);
        const std::string esperado = std::string(c.colunas[0]) + c.colunas[1] + c.colunas[2];
        // Compares decoded text, so the UTF-8 expectations match the Windows-1252 line.
        EXPECT_EQ(Windows1252::paraTexto(linha).toStdString(), esperado) << c.descricao;
    }
    EXPECT_EQ(FormataLinhaConsumo(QStringLiteral("X"), "1", "1").size(), 40);
}

TEST(RotinasTextoTest, Windows1252CoversTheBytesQtHasNoCodecFor)
{
    const QString texto = QString::fromUtf8("€ “Nº” – ção ™ Œ");
    const QByteArray bytes = Windows1252::deTexto(texto);
    EXPECT_EQ(bytes, QByteArray("\x80 \x93N\xBA\x94 \x96 \xE7\xE3o \x99 \x8C"));
    EXPECT_EQ(Windows1252::paraTexto(bytes), texto);
    EXPECT_EQ(Windows1252::deTexto(QString::fromUtf8("日本 ✓")), QByteArray("?? ?"));
}

TEST(RotinasTextoTest, PrintedTextsCarryNoControlCharacters)
{
    // A name pasted with a printer command, a note typed over two lines.
    const QString texto = QString::fromUtf8("JOÃO\x1b@ SILVA\r\nSEM\tGELO\x7f");
    // Each escape, CR, LF, tab and delete becomes one space; the printable byte after the escape
    // stays. convertido also applies the accent table, which is why the Ã differs.
    EXPECT_EQ(ComandosEscP::b(texto), QByteArray("JO\xC3O @ SILVA  SEM GELO "));
    EXPECT_EQ(ComandosEscP::convertido(texto), QByteArray("JO\xA4O @ SILVA  SEM GELO "));
    // The consumption line applies the same filtering, so no escape byte from a description
    // reaches the printer.
    EXPECT_FALSE(FormataLinhaConsumo(texto, "1", "1").contains('\x1b'));
}

} // namespace
