/*
 * Tests the birthday list, the birthday message and the address export against seven seeded guests
 * whose dates and addresses cover the edge cases. SetUp captures report previews in a recorder
 * instead of showing them, points the program's folder at a temporary directory, and hands every
 * file URL the program opens to a recording object rather than the desktop. Each test drives a
 * form's button handlers directly, then checks the recorded previews, message box texts, written
 * files and opened URLs.
 */
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "hospedes/TFmExportaEmails.h"
#include "hospedes/TfmAniversariante.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

// Stands in for the workstation's mail program: records the files it is asked to open.
class ProgramaDeEmail : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in arrival order; tests check both the count and the local path.
    QList<QUrl> abertos;
public slots:
    // QDesktopServices calls this slot by the name "abre" given in SetUp, so renaming it silently
    // stops the recording.
    void abre(const QUrl &url) { abertos << url; }
};

namespace {

using TestDatabase::exec;

class AniversariantesTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        previas = &ReportPreview::Recorder::install();
        // The trailing slash matters if the program appends file names directly; emails() looks
        // for messages under this folder's Email_Enviado.
        dados->CaminhoApp = pasta.path() + u'/';
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &email, "abre");
        exec("update config set nomehotel = 'HOTEL SOL', email = 'sol@hotel.com', mensagem = 'Parabéns!',"
             " assunto = 'Feliz aniversário'");
        // ANA and FABIO share an address differing only in case, CARLA's has no @, EDU has no
        // birth date, the long name has no address, and DANI is the only December guest.
        const char *hospedes[][3] = {
            {"ANA", "1990-03-15", "ana@x.com"},
            {"BRUNO", "1985-03-02", "bruno@y.com"},
            {"CARLA", "2000-03-30", "carla-sem-arroba"},
            {"DANI", "1970-12-30", "dani@z.com"},
            {"EDU", nullptr, "edu@x.com"},  // no date of birth
            {"FABIO", "1995-03-20", "ANA@x.com"},  // the same address as ANA's
            {"MARIA DAS GRACAS DE ALBUQUERQUE CAVALCANTI E SOUZA NOGUEIRA", "1960-03-01", nullptr},
        };
        // A null pointer becomes a null QVariant, so the column holds SQL NULL rather than an
        // empty string.
        for (const auto &h : hospedes)
            exec("insert into hospede (nome, nascimento, email, vip) values (:n, :d, :e, 'N')",
                 {{"n", h[0]}, {"d", h[1] ? QVariant(h[1]) : QVariant()}, {"e", h[2] ? QVariant(h[2]) : QVariant()}});
    }
    void TearDown() override
    {
        // Removed before the base teardown so later tests' file URLs never reach this fixture's
        // email member.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        ProgramaTeste::TearDown();
    }
    QStringList detalhes() const
    {
        QStringList linhas;
        // Only the newest preview is read; lines holding "/19" or "/20" are taken as detail rows
        // with dates, and the title line is skipped.
        for (const ReportPage &p : previas->previews().back().pages)
            for (const QString &l : p.lines())
                if (!l.startsWith("Aniversariantes") && (l.contains("/19") || l.contains("/20")))
                    linhas << l;
        return linhas;
    }
    QStringList emails() const { return QDir(pasta.filePath("Email_Enviado")).entryList({"*.eml"}, QDir::Files); }

    QTemporaryDir pasta;
    ProgramaDeEmail email;
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(AniversariantesTest, TheMonthsGuestsInEitherOrder)
{
    TfmAniversariante f;
    f.edMes->setCurrentText("03");
    f.btVisualizaClick();
    ASSERT_EQ(previas->previews().size(), 1u);
    EXPECT_TRUE(previas->previews().back().pages.front().lines().contains("MÊS: 03"));
    // By default rows come by name; EDU is absent because he has no birth date, while CARLA
    // appears despite her malformed address.
    EXPECT_EQ(detalhes(), (QStringList{"ANA | 15/03/1990", "BRUNO | 02/03/1985", "CARLA | 30/03/2000", "FABIO | 20/03/1995",
                                       "MARIA DAS GRACAS DE ALBUQUERQUE CAVALCANTI E SOUZA NOGUEIRA | 01/03/1960"}));
    // Ordering by date of birth compares the whole date, so 1960 comes first although every day
    // here is in March.
    f.rbNascimento->setChecked(true);
    f.btVisualizaClick();
    EXPECT_EQ(detalhes(), (QStringList{"MARIA DAS GRACAS DE ALBUQUERQUE CAVALCANTI E SOUZA NOGUEIRA | 01/03/1960",
                                       "BRUNO | 02/03/1985", "ANA | 15/03/1990", "FABIO | 20/03/1995", "CARLA | 30/03/2000"}));

    // A guest without a date of birth is nobody's birthday, December's neither.
    f.edMes->setCurrentText("12");
    f.btVisualizaClick();
    EXPECT_EQ(detalhes(), (QStringList{"DANI | 30/12/1970"}));
    EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().texts().join(" | "));
}

TEST_F(AniversariantesTest, WhatStopsTheListAndTheMessage)
{
    TfmAniversariante f;
    f.btVisualizaClick();
    EXPECT_EQ(caixas().lastText(), "Escolha um mês");
    f.btEmailClick();
    EXPECT_EQ(caixas().lastText(), "Escolha um mês");
    f.edMes->setCurrentText("07");
    f.btVisualizaClick();
    EXPECT_EQ(caixas().lastText(), "Não há hóspede aniversariante cadastrado nesse mês!");
    f.btEmailClick();
    EXPECT_EQ(caixas().lastText(), "Não há e-mail cadastrado");
    exec("update hospede set email = null where nome = 'DANI'");
    f.edMes->setCurrentText("12");
    f.btEmailClick();
    EXPECT_EQ(caixas().lastText(), "Não há e-mail cadastrado");
    exec("delete from hospede");
    f.btVisualizaClick();
    // With no guests at all, this message replaces the month checks for both buttons.
    EXPECT_EQ(caixas().lastText(), "Não há hóspede cadastrado");
    f.btEmailClick();
    EXPECT_EQ(caixas().lastText(), "Não há hóspede cadastrado");
    // Every refusal above leaves no preview and no file, and both buttons are enabled again.
    EXPECT_TRUE(previas->previews().empty());
    EXPECT_TRUE(emails().isEmpty());
    EXPECT_TRUE(f.btVisualiza->isEnabled());
    EXPECT_TRUE(f.btEmail->isEnabled());
}

// March's message: one file, every address once and only in Bcc, opened for the mail program.
TEST_F(AniversariantesTest, MarchsMessageGoesToTheGuestsInBcc)
{
    TfmAniversariante f;
    f.edMes->setCurrentText("03");
    // Refusing the confirmation must write nothing; the next click, with no queued answer, goes
    // through.
    caixas().answerNextNo();
    f.btEmailClick();
    EXPECT_EQ(caixas().lastText(), "Deseja enviar e-mail para os hóspedes aniversariantes?");
    EXPECT_TRUE(emails().isEmpty()) << "No writes no message";

    f.btEmailClick();
    ASSERT_EQ(emails().size(), 1);
    const QString caminho = pasta.filePath("Email_Enviado/" + emails().front());
    ASSERT_EQ(email.abertos.size(), 1);
    EXPECT_EQ(email.abertos.front().toLocalFile(), caminho);
    // Of March's five guests only two remain: CARLA's address lacks @, FABIO's repeats ANA's
    // ignoring case, and the long name has none.
    EXPECT_EQ(dados->Destinatarios, "ana@x.com; bruno@y.com");

    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QByteArray mensagem = arquivo.readAll();
    // The +2 keeps the header's last CRLF, so the contains checks below also match the final
    // header line.
    const QByteArray cabecalho = mensagem.left(mensagem.indexOf("\r\n\r\n") + 2);
    EXPECT_TRUE(cabecalho.contains("\r\nto: undisclosed-recipients:;\r\n")) << cabecalho.constData();
    EXPECT_TRUE(cabecalho.contains("\r\nbcc: ana@x.com, bruno@y.com\r\n")) << cabecalho.constData();
    // The subject is expected as an encoded word: UTF-8 bytes in base64.
    EXPECT_TRUE(cabecalho.contains("\r\nsubject: =?UTF-8?B?" + QString::fromUtf8("Feliz aniversário").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(cabecalho.startsWith("from: HOTEL SOL <sol@hotel.com>\r\n"));
    // Both ANA's and FABIO's spellings contain "@x.com", so a count of 1 proves only one of them
    // was written.
    EXPECT_EQ(cabecalho.count("@x.com"), 1) << "ANA's address, twice in the registry, once in the message";
    EXPECT_TRUE(mensagem.contains("charset=\"utf-8\""));
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("\r\nParabéns!\r\n").toUtf8()));
    // Every header byte must be CR, LF or printable ASCII.
    for (const char c : cabecalho)
        EXPECT_TRUE(c == '\r' || c == '\n' || (uchar(c) >= 0x20 && uchar(c) < 0x7f)) << "the header is ASCII";
}

TEST_F(AniversariantesTest, ExportWritesEachAddressOnceUnderTheChosenName)
{
    const QString arquivo = pasta.filePath("clientes.txt");
    {
        TFmExportaEmails f;
        f.btExportarClick();
        EXPECT_EQ(caixas().lastText(), "Selecione O Caminho Do Arquivo !!");
        f.EdCaminho->setText(arquivo);
        f.btExportarClick();
        EXPECT_EQ(caixas().lastText(), "Arquivo gerado Com Sucesso !!");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    auto linhas = [&arquivo] {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
        // A file ending in CRLF splits into a final empty string, which the next line removes and
        // checks.
        QStringList l = QString::fromUtf8(f.readAll()).split("\r\n");
        EXPECT_EQ(l.takeLast(), "") << "every line ends in CR LF";
        for (QString &e : l)
            e = e.toLower();  // ANA's address is in the registry in two cases: either may come
        l.sort();
        return l;
    };
    // Export keeps CARLA's address without @ and EDU's without a birth date; it drops the NULL
    // address and one of ANA's two spellings.
    EXPECT_EQ(linhas(), (QStringList{"ana@x.com", "bruno@y.com", "carla-sem-arroba", "dani@z.com", "edu@x.com"}));
    // The chosen name is used as typed, with no extension added.
    EXPECT_FALSE(QFile::exists(arquivo + ".TXT"));
    EXPECT_EQ(QFile(arquivo).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // A later export in the same run sees the addresses typed meanwhile.
    exec("insert into hospede (nome, email, vip) values ('GIL', 'gil@w.com', 'N')");
    {
        TFmExportaEmails f;
        f.EdCaminho->setText(arquivo);
        f.btExportarClick();
    }
    EXPECT_TRUE(linhas().contains("gil@w.com"));

    // Empty strings count as no address: the message is shown and no file is created.
    exec("update hospede set email = ''");
    TFmExportaEmails f;
    f.EdCaminho->setText(pasta.filePath("vazio.txt"));
    f.btExportarClick();
    EXPECT_EQ(caixas().lastText(), "Nenhum Email Cadastrado !!");
    EXPECT_FALSE(QFile::exists(pasta.filePath("vazio.txt")));
}

} // namespace

#include "AniversariantesTest.moc"
