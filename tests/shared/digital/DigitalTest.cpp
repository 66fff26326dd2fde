/*
 * Drives the fingerprint forms against a test reader that hands out queued synthetic finger
 * pictures or give-ups. The tests cover identification against the permisso table, verification,
 * one-reading enrolment, the finger chooser, the Griaule enrolment form and the Suprema
 * two-reading enrolment. Each test queues readings on the fixture's LeitorDeTeste before calling
 * the form method that reads, so the order of coloca and desiste calls is the order in which the
 * form receives them. Expected templates are extracted with FingerprintTemplate from the same
 * drawn fingers, so a match check compares what the form kept with a fresh extraction.
 */
#include "DedoSintetico.h"
#include "DialogDriver.h"
#include "digital/LeitorDigital.h"
#include "inicio/ModuloDados.h"
#include "ProgramaTeste.h"
#include "digital/TFCadDigital.h"
#include "digital/TFDigitalGriaule.h"
#include "digital/TFDigitalSuprema.h"
#include "digital/TFSelecionaDedo.h"
#include "digital/TfmDigital.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace DedoSintetico;

class DadosTeste : public ModuloDados {
public:
    // Returns the text unchanged whatever the code, so no check in these tests depends on audit
    // wording.
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

class DigitalTest : public ProgramaTeste<DadosTeste> {
protected:
    // Readings are queued here before the form under test reads; leituras counts those taken and
    // pendentes those still waiting.
    LeitorDeTeste leitor;

    // The template text of synthetic finger dedo, which is the form in which these tests store a
    // user's finger in the database.
    static QString digitalDe(quint32 dedo) { return FingerprintTemplate::extract(desenha(dedo)).text(); }
    // Users ANA, BETO and CARLA with fingers 1, 2 and 3; ADMIN has none.
    void cadastraUsuarios()
    {
        const char *logins[] = {"ANA", "BETO", "CARLA"};
        for (quint32 i = 0; i < 3; ++i) {
            criaUsuario(logins[i], "S");
            // Only the digital column is written here, so each user's row must already exist from
            // criaUsuario on the line before.
            TestDatabase::exec("update permisso set digital = :d where login = :l", {{"d", digitalDe(i + 1)}, {"l", logins[i]}});
        }
    }
    static QString chaveDe(const char *login)
    {
        // Read back as text because IdentificaDigital hands the found key back in a QString.
        return TestDatabase::scalar("select cntpermisso from permisso where login = :l", {{"l", login}}).toString();
    }
    // JPEG data begins with the bytes FF D8; decoding the bytes as well rules out a buffer that
    // only starts with the marker.
    static bool ehJpeg(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8") && !QImage::fromData(bytes).isNull(); }
};

TEST_F(DigitalTest, IdentificationFindsTheUserWhoseFingerIsOnTheReader)
{
    cadastraUsuarios();
    struct Caso {
        const char *nome;
        std::function<void(LeitorDeTeste &)> leitura;
        QString chave;  // empty: none found
        const char *situacao;
    };
    // BETO's finger is moved 10 and 4 pixels and lightened by 40, so a match needs tolerance.
    // CARLA is the last user inserted, so the search must reach the last row. Finger 50 belongs to
    // no one.
    const Caso casos[] = {
        {"BETO's finger, moved and lighter", [](LeitorDeTeste &l) { l.coloca(clareado(deslocado(desenha(2), 10, 4), 40)); },
         chaveDe("BETO"), "Comparando digital"},
        {"CARLA's, the last row", [](LeitorDeTeste &l) { l.coloca(desenha(3)); }, chaveDe("CARLA"), "Comparando digital"},
        {"nobody's finger", [](LeitorDeTeste &l) { l.coloca(desenha(50)); }, QString(), "Comparando digital"},
        {"a reading given up", [](LeitorDeTeste &l) { l.desiste(); }, QString(), "ERRO!!!"},
    };
    for (const Caso &c : casos) {
        c.leitura(leitor);
        // A fresh form for each case, so the caption, title and cancel flag checked belong to that
        // case's reading only.
        TfmDigital f;
        // Preset so that a search finding no one can be seen to leave the caller's key untouched.
        QString chave = QStringLiteral("intocada");
        const bool achou = f.IdentificaDigital("permisso", "digital", "cntpermisso", chave);
        EXPECT_EQ(achou, !c.chave.isEmpty()) << c.nome;
        EXPECT_EQ(chave, c.chave.isEmpty() ? QStringLiteral("intocada") : c.chave) << c.nome;
        EXPECT_EQ(f.Panel1->text(), c.situacao) << c.nome;
        EXPECT_EQ(f.windowTitle(), achou ? "Digitais" : "Não encontrou") << c.nome;
        // Only the given-up reading counts as cancelled; a finger that matches no one is still a
        // completed reading.
        EXPECT_EQ(f.leituraCancelada(), QString(c.nome) == "a reading given up") << c.nome;
    }
}

TEST_F(DigitalTest, IdentificationSearchesOnlyTheKnownTables)
{
    cadastraUsuarios();
    leitor.coloca(desenha(1));
    TfmDigital f;
    QString chave;
    // Neither a column other than digital nor a table name carrying extra SQL is searched.
    EXPECT_FALSE(f.IdentificaDigital("permisso", "senha", "cntpermisso", chave));
    EXPECT_FALSE(f.IdentificaDigital("permisso; drop table permisso", "digital", "cntpermisso", chave));
    EXPECT_TRUE(chave.isEmpty());
    EXPECT_EQ(leitor.leituras(), 0) << "nothing is read for a table it cannot search";
    // Table and column names are matched without regard to case. Finger 1, queued above, is still
    // waiting because the refused calls read nothing, so this call reads it and finds ANA.
    EXPECT_TRUE(f.IdentificaDigital("PERMISSO", "Digital", "CntPermisso", chave));
    EXPECT_EQ(chave, chaveDe("ANA"));
}

TEST_F(DigitalTest, VerificationAndEnrolment)
{
    TfmDigital f;
    leitor.coloca(desenha(7));
    // Enrolment reads finger 7 and keeps its template in Digital, which the verifications below
    // compare against.
    ASSERT_TRUE(f.CadastraDigital());
    EXPECT_EQ(f.Panel1->text(), "Cadastro efetuado!");
    const QString cadastrada = f.Digital;

    // The same finger moved by -12 and 8 pixels still verifies.
    leitor.coloca(deslocado(desenha(7), -12, 8));
    EXPECT_TRUE(f.VerificaDigital(cadastrada));
    EXPECT_EQ(f.Panel1->text(), "Comparação positiva!");
    leitor.coloca(desenha(8));
    EXPECT_FALSE(f.VerificaDigital(cadastrada));
    EXPECT_EQ(f.Panel1->text(), "Falha na comparação");
    EXPECT_FALSE(f.leituraCancelada());
    leitor.desiste();
    // A give-up gives a caption different from a mismatch's, and of the three readings it is the
    // only one that sets leituraCancelada.
    EXPECT_FALSE(f.VerificaDigital(cadastrada));
    EXPECT_EQ(f.Panel1->text(), "Comparação falhou");
    EXPECT_TRUE(f.leituraCancelada());

    // Digital still holds finger 7 at this point, so finding it empty after the call shows that
    // the failed enrolment cleared it.
    leitor.desiste();
    EXPECT_FALSE(f.CadastraDigital());
    EXPECT_TRUE(f.Digital.isEmpty()) << "a failed enrolment leaves no template behind";
    EXPECT_EQ(f.Panel1->text(), "Falha no cadastro da digital!");
}

TEST_F(DigitalTest, OneFingerReadingForTheRegistry)
{
    TFCadDigital f;
    f.Dedo = "3";
    leitor.coloca(desenha(9));
    // A single queued reading is enough for this dialog to accept.
    f.btCapturaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(FingerprintTemplate::fromText(f.Digital).matches(FingerprintTemplate::extract(desenha(9))));
    EXPECT_TRUE(ehJpeg(f.ImagemDigital));

    // A second dialog, so the give-up is not judged against the first dialog's stored result.
    TFCadDigital outra;
    leitor.desiste();
    outra.btCapturaClick();
    EXPECT_NE(outra.result(), QDialog::Accepted);
    EXPECT_TRUE(outra.Digital.isEmpty());
}

TEST_F(DigitalTest, TheChooserMarksStoredFingersAndReturnsTheOneClicked)
{
    // Guest 5 has fingers 1 and 8 for engine G and finger 3 for N, and guest 6 has finger 4 for G.
    // Only 1 and 8 match the guest and engine asked for.
    TestDatabase::exec("insert into digital (idhospede, enginesdk, dedo, digital) values (5, 'G', 1, 'x'), (5, 'G', 8, 'x'), "
                       "(5, 'N', 3, 'x'), (6, 'G', 4, 'x')");
    EXPECT_EQ(LeitorDigital::dedosCadastrados(5, "G"), (QSet<int>{1, 8}));

    TFSelecionaDedo f;
    f.MarcaDedosCadastrados(LeitorDigital::dedosCadastrados(5, "G"));
    // Tags of Shape1 to Shape10 from left to right: 10 down to 6, then 1 up to 5. With the clicks
    // below, tag 6 is the left thumb and tag 5 the right little finger.
    const int tags[] = {10, 9, 8, 7, 6, 1, 2, 3, 4, 5};
    int esquerda = -1;
    for (int i = 0; i < 10; ++i) {
        auto *marca = DialogDriver::child<MarcaDedo>(&f, QStringLiteral("Shape%1").arg(i + 1));
        EXPECT_EQ(marca->Tag, tags[i]);
        EXPECT_EQ(marca->size(), QSize(17, 17));
        EXPECT_GT(marca->x(), esquerda) << "marks run left to right";
        esquerda = marca->x();
        const bool cadastrado = tags[i] == 1 || tags[i] == 8;
        EXPECT_EQ(marca->corPincel(), cadastrado ? TFSelecionaDedo::corCadastrado : TFSelecionaDedo::corLivre) << tags[i];
    }
    EXPECT_EQ(TFSelecionaDedo::corCadastrado, QColor(0x00, 0xFF, 0x00));

    f.show();
    // The point 8,8 lies inside the 17 by 17 mark. marca(6) gives the mark whose tag is 6, which
    // the click turns into Dedo 6.
    QTest::mouseClick(f.marca(6), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Dedo, 6) << "the left thumb";

    // A new chooser with no fingers marked; Shape10, the rightmost mark, carries tag 5.
    TFSelecionaDedo outro;
    outro.show();
    QTest::mouseClick(DialogDriver::child<MarcaDedo>(&outro, "Shape10"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(outro.Dedo, 5) << "the right little finger";
}

TEST_F(DigitalTest, GriauleEnrolmentTakesTheLastPictureAndTheChosenFinger)
{
    // Guest 12 already has finger 2 for engine G, which the chooser is expected to draw in the
    // stored colour.
    TestDatabase::exec("insert into digital (idhospede, enginesdk, dedo, digital) values (12, 'G', 2, 'x')");
    TFDigitalGriaule f;
    f.IdHospede = 12;
    auto *cadastrar = DialogDriver::child<QPushButton>(&f, "btCadastrar");
    EXPECT_FALSE(cadastrar->isEnabled()) << "nothing read yet";

    // The template extracted from a blank white picture of 240 by 300 is empty (Tamanho 0).
    QImage branca(240, 300, QImage::Format_Grayscale8);
    branca.fill(Qt::white);
    leitor.coloca(branca);
    f.LeDigital();
    EXPECT_EQ(f.Template.Tamanho(), 0);
    EXPECT_FALSE(cadastrar->isEnabled()) << "a picture without a finger cannot be enrolled";

    leitor.coloca(desenha(15));
    f.LeDigital();
    EXPECT_GT(f.Template.Tamanho(), 0);
    EXPECT_TRUE(cadastrar->isEnabled());
    EXPECT_FALSE(f.image->pixmap().isNull()) << "the picture shows";

    // The chooser closed without a choice leaves the enrolment open.
    DialogDriver::whenShown<TFSelecionaDedo>([](TFSelecionaDedo *s) { s->reject(); });
    f.btCadastrarClick();
    EXPECT_NE(f.result(), QDialog::Accepted);

    bool marcado = false;
    // While the chooser is open, this records whether the guest's stored finger 2 is drawn in the
    // stored colour, then picks finger 7.
    DialogDriver::whenShown<TFSelecionaDedo>([&marcado](TFSelecionaDedo *s) {
        marcado = s->marca(2)->corPincel() == TFSelecionaDedo::corCadastrado;
        s->escolhe(7);
    });
    f.btCadastrarClick();
    EXPECT_TRUE(marcado) << "the guest's stored finger is green";
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Dedo is text on this form, "7", unlike the chooser's integer.
    EXPECT_EQ(f.Dedo, "7");
    EXPECT_TRUE(ehJpeg(f.ImagemDigital));
    // Template.Dados holds raw bytes, so it goes through fromBytes, while the other forms'
    // templates are text read through fromText.
    EXPECT_TRUE(FingerprintTemplate::fromBytes(f.Template.Dados).matches(FingerprintTemplate::extract(desenha(15))));
}

TEST_F(DigitalTest, GriauleEnrolmentStartsCleanEachTimeItShows)
{
    // QPointer turns null once the form is deleted, which the end of the test relies on.
    QPointer<TFDigitalGriaule> f = new TFDigitalGriaule;
    leitor.coloca(desenha(16));
    f->LeDigital();
    ASSERT_GT(f->Template.Tamanho(), 0);

    // Shown again for the next guest, whose reading is given up: nothing of the first finger remains.
    leitor.desiste();
    // Events are processed up to 20 times, stopping early once the queued give-up has been taken.
    f->show();
    for (int i = 0; i < 20 && leitor.pendentes() > 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(leitor.pendentes(), 0) << "showing the form starts a reading";
    EXPECT_EQ(f->Template.Tamanho(), 0);
    EXPECT_TRUE(f->image->pixmap().isNull());
    EXPECT_FALSE(DialogDriver::child<QPushButton>(f, "btCadastrar")->isEnabled());
    EXPECT_TRUE(f->isVisible()) << "a reading given up leaves the form open";

    // After FechaLeitor, sending the deferred-delete events deletes the form, so the QPointer
    // becomes null.
    f->FechaLeitor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

class SupremaTest : public DigitalTest {
protected:
    void SetUp() override
    {
        DigitalTest::SetUp();
        // Every test starts with a form whose pause is already hooked.
        novoFormulario();
    }
    // The pauses pass at once (or give up, when the case says so).
    void novoFormulario()
    {
        f = std::make_unique<TFDigitalSuprema>();
        // The hook captures this, so desistirNaEspera is read at each pause and not when the form
        // was made; each case can set it after novoFormulario.
        f->espera = [this](int) {
            if (desistirNaEspera)
                f->btDesistirClick();
        };
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture's teardown runs.
        f.reset();
        DigitalTest::TearDown();
    }
    std::unique_ptr<TFDigitalSuprema> f;
    // Set per case before CapturaDigitais; when false, the pauses do nothing.
    bool desistirNaEspera = false;
};

TEST_F(SupremaTest, ReadsAgainUntilTheTwoReadingsMatch)
{
    // The first two readings are different fingers, so the form discards the pair and reads twice
    // more. Finger 21 and its copy moved 6 and 6 then agree, making four readings in all.
    leitor.coloca(desenha(21));
    leitor.coloca(desenha(22));  // another finger: "Digitais não coincidem"
    leitor.coloca(desenha(21));
    leitor.coloca(deslocado(desenha(21), 6, 6));
    f->CapturaDigitais();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(leitor.leituras(), 4);
    EXPECT_EQ(f->Label1->text(), "Digitais cadastradas");
    EXPECT_TRUE(FingerprintTemplate::fromText(f->Digital).matches(FingerprintTemplate::extract(desenha(21))));
    EXPECT_TRUE(ehJpeg(f->ImagemDigital));
    EXPECT_EQ(QImage::fromData(f->ImagemDigital).size(), f->Panel2->size()) << "the finger as Panel2 showed it";
}

TEST_F(SupremaTest, GivingUpEndsTheEnrolmentWithoutAFinger)
{
    struct Caso {
        const char *nome;
        std::function<void(LeitorDeTeste &)> leituras;
        bool desisteNaEspera;
    };
    // Each case stops before a matching pair: a first give-up, a blank first picture, a give-up
    // after one good picture, or "&Desistir" pressed during the pause between two good pictures.
    const Caso casos[] = {
        {"first reading given up", [](LeitorDeTeste &l) { l.desiste(); }, false},
        {"first picture shows no finger",
         [](LeitorDeTeste &l) {
             QImage branca(100, 100, QImage::Format_Grayscale8);
             branca.fill(Qt::white);
             l.coloca(branca);
         },
         false},
        {"second reading given up", [](LeitorDeTeste &l) { l.coloca(desenha(23)); l.desiste(); }, false},
        {"\"&Desistir\" between the readings", [](LeitorDeTeste &l) { l.coloca(desenha(23)); l.coloca(desenha(23)); }, true},
    };
    for (const Caso &c : casos) {
        // A new form for each case, so a previous case's result and picture cannot carry over.
        novoFormulario();
        desistirNaEspera = c.desisteNaEspera;
        c.leituras(leitor);
        f->CapturaDigitais();
        EXPECT_EQ(f->result(), QDialog::Rejected) << c.nome;
        EXPECT_TRUE(f->ImagemDigital.isEmpty()) << c.nome;
        // When "&Desistir" is pressed in the pause after the first reading, the second queued
        // picture is never read and stays pending; in the other cases every queued item is taken.
        EXPECT_EQ(leitor.pendentes(), c.desisteNaEspera ? 1 : 0) << c.nome;
    }
}

} // namespace
