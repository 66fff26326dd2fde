/*
 * Exercises the guest registry form end to end against the test database: guest editing and its
 * boxes, linking a company, deletion with its checks and audit, paying a previous debt through the
 * value and cash-opening dialogs, photos, lost commit replies, and fingerprint and VIP enrolment.
 * The fixture fixes the clock and inserts one country, state, city and room, keeping the city and
 * room keys. Dialogs the form opens are answered by handlers registered with
 * DialogDriver::whenShown before the call that opens them. Message boxes are captured by caixas(),
 * which is cleared or given an answer before the action it judges.
 */
#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DedoSintetico.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "FalhasDoServidor.h"
#include "dialogos/EditValor.h"
#include "FingerprintReader.h"
#include "hospede/FotoHospede.h"
#include "hospede/OperacoesHospede.h"
#include "hospede/PaginaDigitais.h"
#include "hospede/PaginaFotos.h"
#include "hospede/PaginaHistorico.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "TelefonesGuardados.h"
#include "hospede/TfmHospedes.h"
#include "dialogos/TfmPesquisa.h"
#include "digital/TFSelecionaDedo.h"
#include "dialogos/TfmPrecDir.h"
#include "dialogos/TfmValorPago.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

namespace {

// A data module with the audit texts of a guest's deletion, as the back office has them.
class DadosTeste : public ModuloDados {
public:
    // Code 25 gives the deletion text with the guest's name in upper case, so deleting JOAO is
    // audited as "Exclusão do Hospede JOAO". Code 16 passes the text through, and any other code
    // gives an empty text.
    QString textoAnormalidade(int codigo, const QString &texto) const override
    {
        if (codigo == 25)
            return QStringLiteral("Exclusão do Hospede ") + texto.toUpper();
        return codigo == 16 ? texto : QString();
    }
};

class TfmHospedesTest : public ProgramaTeste<DadosTeste> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // A fixed clock keeps "today" the same on every run; the reservation cases of the deletion
        // test are placed relative to it.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); });
        TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL')");
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SC', 'SANTA CATARINA', 'BRA')");
        // The city's key is kept for the lookups that choose it, and the room's key for the stays
        // and reservations.
        idCidade = inserido("insert into cidade (nomecidade, idestado, idpais) values ('JOINVILLE', 'SC', 'BRA')");
        idQuarto = inserido("insert into quarto (nome, situacao) values ('101', 'D')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }

    // Runs the insert, then returns last_insert_id, the key of the row just inserted.
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    static int criaHospede(const QString &nome) { return inserido("insert into hospede (nome, vip) values (:n, 'N')", {{"n", nome}}); }
    // A stay in room idQuarto entered at noon on a fixed day. total and vlpago are passed as text,
    // and totalgeral starts equal to total.
    int criaHospedagem(int idHospede, const QString &status, const char *total = "0", const char *vlpago = "0")
    {
        // A closed stay was billed total: the amount due its closing stored.
        return inserido("insert into hospedagem (idquarto, idhospede, entrada, status, desconto, observacao, total, "
                        "vldesconto, vlpago, totalgeral) values (:q, :h, '2026-12-01 12:00', :s, 0, '', :t, 0, :p, :t)",
                        {{"q", idQuarto}, {"h", idHospede}, {"s", status}, {"t", total}, {"p", vlpago}});
    }
    static int conta(const QString &tabela, int idHospede)
    {
        // tabela comes from this file's own list
        return TestDatabase::scalar(QStringLiteral("select count(*) from %1 where idhospede = :h").arg(tabela), {{"h", idHospede}}).toInt();
    }
    // Brings a guest to the form as a user does: "&Localizar" and the guest chosen in the lookup
    // (the form holds only the guest it shows and its neighbours by name).
    static void localiza(TfmHospedes &form, int idHospede)
    {
        // Registered before Button2Click, which opens the lookup; the handler selects the guest's
        // row and accepts.
        DialogDriver::whenShown<TfmPesquisa>([idHospede](TfmPesquisa *pesquisa) {
            ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idhospede"), idHospede));
            pesquisa->accept();
        });
        form.Button2Click();
        // Checks that the form moved to the chosen guest and not to one of its neighbours.
        ASSERT_EQ(form.idHospede(), idHospede);
    }
    // A 600 x 900 picture of one colour saved as "retrato.png" in pasta: its path.
    static QString retratoEm(const QTemporaryDir &pasta, const QColor &cor)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("retrato.png"));
        // 600 by 900 is larger than the stored portrait, so the photo tests see the picture scaled
        // down.
        QImage imagem(600, 900, QImage::Format_RGB888);
        imagem.fill(cor);
        EXPECT_TRUE(imagem.save(arquivo));
        return arquivo;
    }
    static void digita(QLineEdit *edit, const QString &texto)
    {
        // Focus and a full selection first, so the typed keys replace the box's text as a person's
        // would, going through its mask and input handling.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    int idCidade = 0;
    int idQuarto = 0;
};

TEST_F(TfmHospedesTest, NewGuestNeedsANameGetsDefaultsAndTakesTheCityFromTheLookup)
{
    TfmHospedes form;
    // Insert puts the query in Insert state, and the first Post below is made with no name.
    form.DBNavigator1->click(DataSetNavigator::Button::Insert);
    ASSERT_EQ(form.qyHospede->state(), DataSetState::Insert);

    // Saving without a name: the message, the record stays in editing, nothing written.
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    EXPECT_TRUE(caixas().saw(QStringLiteral("Favor informar o nome do hóspede")));
    EXPECT_EQ(form.qyHospede->state(), DataSetState::Insert);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from hospede").toInt(), 0);

    // Typed in lower case; the box shows it upper-cased before it is saved.
    digita(form.edHospede, QStringLiteral("maria da silva"));
    EXPECT_EQ(form.edHospede->text(), QStringLiteral("MARIA DA SILVA"));
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    ASSERT_EQ(form.qyHospede->state(), DataSetState::Browse);
    const int id = form.idHospede();
    ASSERT_GT(id, 0);
    // Fields left unset take defaults on save: sexo F, vip N, motivoviagem O and meiotransporte C.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', nome, sexo, vip, motivoviagem, meiotransporte) from hospede").toString(),
              QStringLiteral("MARIA DA SILVA|F|N|O|C"));

    // The city lookup stores the chosen city at once and shows its texts.
    DialogDriver::whenShown<TfmPesquisa>([this](TfmPesquisa *pesquisa) {
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idcidade"), idCidade));
        pesquisa->accept();
    });
    // Button3Click opens the city lookup and writes idcidade at once, without another Post.
    form.Button3Click();
    EXPECT_EQ(TestDatabase::scalar("select idcidade from hospede where idhospede = :h", {{"h", id}}).toInt(), idCidade);
    EXPECT_EQ(form.edCidade->text() + u'|' + form.edUF->text() + u'|' + form.edPais->text(), QStringLiteral("JOINVILLE|SC|BRASIL"));

    // Editing another field and saving writes it; the e-mail is kept in lower case.
    form.qyHospede->edit();
    // The record is put in Edit by the call just before, because after the save the query is in
    // Browse.
    digita(form.edEmail, QStringLiteral("Maria@Exemplo.com"));
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    EXPECT_EQ(TestDatabase::scalar("select email from hospede where idhospede = :h", {{"h", id}}).toString(),
              QStringLiteral("maria@exemplo.com"));
}

// Enter in a box of the registry opens nothing, as in the other registries; a city chosen for a
// new guest still waiting for its name is shown at once, and stored with the guest.
TEST_F(TfmHospedesTest, EnterOpensNothingAndACityChosenBeforeTheNameIsShown)
{
    TfmHospedes form;
    // The window is made active so that key events go where a person's would.
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&form));
    form.DBNavigator1->click(DataSetNavigator::Button::Insert);
    // Held by a shared pointer because the handler keeps its own copy of what it captures, and
    // both must see the same string.
    auto abriu = std::make_shared<QString>();
    // Any dialog that shows is recorded by class name and rejected; the loop stops at the first
    // one.
    DialogDriver::whenShown([](QWidget *w) { return qobject_cast<QDialog *>(w) != nullptr; },
                            [abriu](QWidget *w) {
                                *abriu = w->metaObject()->className();
                                static_cast<QDialog *>(w)->reject();
                            });
    for (QLineEdit *caixa : form.findChildren<QLineEdit *>()) {
        if (!abriu->isEmpty())
            break;
        // Hidden, disabled and read-only boxes cannot take Enter from a person, so they are
        // skipped.
        if (!caixa->isVisible() || !caixa->isEnabled() || caixa->isReadOnly())
            continue;
        SCOPED_TRACE(caixa->objectName().toStdString());
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Return);
    }
    EXPECT_EQ(*abriu, QString()) << "Enter opened a window";
    // Removes the catch-all handler before the lookup below registers its own.
    DialogDriver::stopWaiting();

    caixas().clear();
    DialogDriver::whenShown<TfmPesquisa>([this](TfmPesquisa *pesquisa) {
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idcidade"), idCidade));
        pesquisa->accept();
    });
    // The city is chosen while the new guest has no name: a single message asks for the name, and
    // the city's texts still show.
    form.Button3Click();
    EXPECT_EQ(caixas().texts(), QStringList{QStringLiteral("Favor informar o nome do hóspede")});
    EXPECT_EQ(form.edCidade->text() + u'|' + form.edUF->text() + u'|' + form.edPais->text(), QStringLiteral("JOINVILLE|SC|BRASIL"));
    digita(form.edHospede, QStringLiteral("maria"));
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    // Saved with its name, the new guest keeps the city chosen before it.
    EXPECT_EQ(TestDatabase::scalar("select idcidade from hospede where nome = 'MARIA'").toInt(), idCidade);
}

// The company's columns may be wider than the guest's: its data is copied cut to the guest's
// columns, at a whole character, and the guest is saved.
TEST_F(TfmHospedesTest, LinkingACompanyCopiesItsDataCutToTheGuestsColumns)
{
    // A four-byte UTF-8 character, two UTF-16 units in a QString, so a cut that counts units could
    // split it.
    const QString sorriso = QString::fromUtf8("\xF0\x9F\x98\x80");
    // IE is 19 digits, then the character, then 10 more digits.
    const QString ie = QStringLiteral("1234567890123456789") + sorriso + QStringLiteral("0123456789");
    const int empresa = inserido("insert into conveniada (NOME, CNPJ, IE, ENDERECO, TELEFONE1, CEP, IDCIDADE) "
                                 "values ('ACME LTDA', '12.345.678/0001-90', :ie, 'RUA A, 1', '(47) 3333-4444', '89200-000', :c)",
                                 {{"ie", ie}, {"c", idCidade}});
    const int id = criaHospede(QStringLiteral("JOSE"));
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    DialogDriver::whenShown<TfmPesquisa>([empresa](TfmPesquisa *pesquisa) {
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idconveniada"), empresa));
        pesquisa->accept();
    });
    // Button9Click opens the company lookup; the chosen company's data is copied and saved without
    // any message box.
    form.Button9Click();
    EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().lastText());
    EXPECT_EQ(form.qyHospede->state(), DataSetState::Browse);
    // The ten digits after the character are dropped, and the character is kept whole.
    EXPECT_EQ(TestDatabase::scalar("select ie from hospede where idhospede = :h", {{"h", id}}).toString(),
              QStringLiteral("1234567890123456789") + sorriso);
    // The last field compares idcidadeempresa with the city key, so it gives 1 when they are
    // equal.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', empresa, cnpj, enderecoempresa, telempresa, cepempresa, idcidadeempresa = :c) "
                                   "from hospede where idhospede = :h",
                                   {{"h", id}, {"c", idCidade}})
                  .toString(),
              QStringLiteral("ACME LTDA|12.345.678/0001-90|RUA A, 1|(47) 3333-4444|89200-000|1"));
    EXPECT_EQ(form.edCidadeEmpresa->text(), QStringLiteral("JOINVILLE"));
}

// Postcode, phones and the company's tax number are typed and shown through their masks, and
// stored as shown; a box emptied stores nothing.
TEST_F(TfmHospedesTest, MaskedBoxesStoreWhatTheyShow)
{
    // cnpj is stored as bare digits; the box shows it through its mask.
    const int id = criaHospede(QStringLiteral("ANA"));
    TestDatabase::exec("update hospede set cnpj = '12345678000190' where idhospede = :h", {{"h", id}});
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    EXPECT_EQ(form.edCnpj->text(), QStringLiteral("12.345.678/0001-90"));
    const struct {
        QLineEdit *edit;
        const char *campo;
        const char *digitado;
        const char *guardado;  // nullptr: NULL
    } casos[] = {
        {form.edCep, "cep", "89200000", "89200-000"},
        {form.edTelefone, "telefone", "4733334444", "(47) 3333-4444"},
        {form.edFax, "fax", "4733335555", "(47) 3333-5555"},
        {form.edCelular, "celular", "47999998888", "(47) 99999-8888"},
        {form.edTelefone, "telefone", "", nullptr},
    };
    // Each case types into one box over its full selection and saves; the last case empties the
    // telephone with Delete.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        c.edit->setFocus();
        c.edit->selectAll();
        if (*c.digitado)
            QTest::keyClicks(c.edit, QString::fromLatin1(c.digitado));
        else
            QTest::keyClick(c.edit, Qt::Key_Delete);
        form.DBNavigator1->click(DataSetNavigator::Button::Post);
        // The column name comes from the case table above.
        const QVariant guardado = TestDatabase::scalar(QStringLiteral("select %1 from hospede where idhospede = :h").arg(c.campo), {{"h", id}});
        // A null guardado means the emptied box stored NULL and not an empty string.
        if (c.guardado)
            EXPECT_EQ(guardado.toString(), QString::fromLatin1(c.guardado));
        else
            EXPECT_TRUE(guardado.isNull()) << qPrintable(guardado.toString());
    }
}

// A number kept in a form the mask would rewrite is shown as kept, passing through its box writes
// nothing, a one-digit correction stores the number seen with that digit; emptied, the box takes
// a number through its mask again.
TEST_F(TfmHospedesTest, APhoneKeptInAnotherFormShowsAsKeptAndACorrectionStoresWhatWasSeen)
{
    const int id = criaHospede(QStringLiteral("ANA"));
    // Each case stores a number in one column in a form the mask would rewrite, with the other
    // phone column set to null.
    for (const TelefonesGuardados::Caso &c : TelefonesGuardados::casos) {
        SCOPED_TRACE(c.guardado);
        const QString coluna = QString::fromLatin1(c.coluna);
        TestDatabase::exec(QStringLiteral("update hospede set telefone = null, celular = null, %1 = :v where idhospede = :h").arg(coluna),
                           {{"v", c.guardado}, {"h", id}});
        const auto guardado = [&] {
            return TestDatabase::scalar(QStringLiteral("select %1 from hospede where idhospede = :h").arg(coluna), {{"h", id}}).toString();
        };
        TfmHospedes form;
        localiza(form, id);
        // The box for the case's column; any column other than celular uses the telephone box.
        QLineEdit *fone = coluna == "celular" ? form.edCelular : form.edTelefone;
        EXPECT_EQ(fone->displayText(), c.guardado);

        // Passing through the box with nothing typed leaves the query in Browse.
        DigitacaoPessoa::digita(fone, QString());
        EXPECT_EQ(form.qyHospede->state(), DataSetState::Browse) << "passing through writes nothing";
        // A backspace and then 1 at the end replace the last digit; corrigido is the number as it
        // was seen, with that digit.
        DigitacaoPessoa::noFim(fone, QStringLiteral("\b1"));
        form.DBNavigator1->click(DataSetNavigator::Button::Post);
        EXPECT_EQ(guardado(), c.corrigido);
        EXPECT_EQ(fone->displayText(), c.corrigido);
        // novo is typed after a backspace, and novoGuardado is what the box stores once it takes
        // the number through its mask again.
        DigitacaoPessoa::digita(fone, QStringLiteral("\b") + QString::fromLatin1(c.novo));
        form.DBNavigator1->click(DataSetNavigator::Button::Post);
        EXPECT_EQ(guardado(), c.novoGuardado);
    }
}

// A birth date that does not exist is refused when the box is left and when the guest is saved,
// instead of the guest silently keeping the date it had.
TEST_F(TfmHospedesTest, AnImpossibleBirthDateIsSaidInvalid)
{
    const int id = criaHospede(QStringLiteral("ANA"));
    // A real date first, shown by the box as dd/MM/yyyy.
    TestDatabase::exec("update hospede set nascimento = '1980-03-15' where idhospede = :h", {{"h", id}});
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    ASSERT_EQ(form.edNascimento->text(), QStringLiteral("15/03/1980"));
    // Eight digits fill the date mask: 31021980 shows as 31/02/1980, a day that does not exist.
    digita(form.edNascimento, QStringLiteral("31021980"));
    EXPECT_EQ(form.edNascimento->text(), QStringLiteral("31/02/1980"));
    caixas().clear();
    // A focus-out event sent straight to the box runs its leave check without moving focus.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.edNascimento, &saida);
    EXPECT_EQ(caixas().texts(), QStringList{QStringLiteral("Data de nascimento inválida")});
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    // Saving gives the same message a second time and keeps the record in Edit.
    EXPECT_EQ(caixas().texts(), QStringList(2, QStringLiteral("Data de nascimento inválida")));
    EXPECT_EQ(form.qyHospede->state(), DataSetState::Edit);

    // The 28th of the same month exists, so the save goes through and stores it.
    digita(form.edNascimento, QStringLiteral("28021980"));
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    EXPECT_EQ(form.qyHospede->state(), DataSetState::Browse);
    EXPECT_EQ(TestDatabase::scalar("select nascimento from hospede where idhospede = :h", {{"h", id}}).toDate(), QDate(1980, 2, 28));
}

TEST_F(TfmHospedesTest, DeletionIsRefusedWithAReservationOrAnOpenStay)
{
    struct Caso {
        const char *nome;
        const char *preparo;  // statement with :h = the guest
        const char *recusa;   // empty: deleted
    };
    // RESERVA HOJE arrives on the fixed clock's day and RESERVA PASSADA the day before. Only that
    // current reservation and the active stay (status A) refuse the deletion; a cancelled or past
    // reservation does not.
    const Caso casos[] = {
        {"RESERVA HOJE", "insert into reserva (idquarto, dtreserva, dtchegada, idhospede, tipo, logincadastra) "
                         "values (null, now(), '2026-12-14', :h, 'R', 'ADMIN')",
         "Cliente Com Reservas !!"},
        {"HOSPEDADO", "insert into hospedagem (idquarto, idhospede, status, desconto, observacao) values (:q, :h, 'A', 0, '')",
         "Cliente Com Hospedagem Ativa !!"},
        {"RESERVA CANCELADA", "insert into reserva (dtreserva, dtchegada, dtcancela, idhospede, tipo, logincadastra) "
                              "values (now(), '2026-12-20', '2026-12-10', :h, '', 'ADMIN')",
         ""},
        {"RESERVA PASSADA", "insert into reserva (dtreserva, dtchegada, idhospede, tipo, logincadastra) "
                            "values (now(), '2026-12-13', :h, 'R', 'ADMIN')",
         ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case's reservations are removed, so each guest is judged only on its own
        // rows.
        TestDatabase::exec("delete from reserva");
        const int id = criaHospede(QString::fromLatin1(c.nome));
        QVariantMap valores{{"h", id}};
        // Only the stay statement uses :q, so the room key is bound just when the text contains
        // it.
        if (QByteArray(c.preparo).contains(":q"))
            valores.insert("q", idQuarto);
        TestDatabase::exec(QString::fromLatin1(c.preparo), valores);
        caixas().clear();
        // An empty recusa means the deletion must succeed.
        const bool recusado = *c.recusa != 0;
        if (recusado) {
            // The deletion itself checks again, inside its transaction: a reservation or stay
            // written after the form's own check still stops it.
            const auto resultado = OperacoesHospede::excluiHospede(id, Clock::today());
            EXPECT_NE(resultado.impedimento, OperacoesHospede::Impedimento::Nenhum);
            EXPECT_FALSE(resultado.erro.isValid());
            EXPECT_EQ(conta(QStringLiteral("hospede"), id), 1);
            EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), 0);
        }
        TfmHospedes form;
        localiza(form, id);
        caixas().clear();
        form.DBNavigator1->click(DataSetNavigator::Button::Delete);
        EXPECT_EQ(conta(QStringLiteral("hospede"), id), recusado ? 1 : 0);
        if (recusado) {
            EXPECT_EQ(caixas().texts(), QStringList{QString::fromUtf8(c.recusa)});
            EXPECT_EQ(caixas().boxes().front().caption, QStringLiteral("AVISO"));
        } else {
            // An allowed deletion asks for confirmation before deleting.
            EXPECT_TRUE(caixas().saw(QStringLiteral("Eliminar o Registro?")));
        }
        // The active stay of this case's guest is removed before the next case.
        TestDatabase::exec("delete from hospedagem where status = 'A'");
    }
}

TEST_F(TfmHospedesTest, DeletionTakesTheGuestsRowsInOneTransactionAndAuditsOnlyWhenDone)
{
    const int id = criaHospede(QStringLiteral("JOAO"));
    // Occurrence, photo and fingerprint rows refer to the guest; the deletion must remove them all
    // or none.
    auto criaFilhos = [id] {
        TestDatabase::exec("insert into ocorrencia (idhospede, data, observacao) values (:h, '2026-12-01', 'barulho')", {{"h", id}});
        TestDatabase::exec("insert into foto (idhospede, descricao, extensao, foto) values (:h, 'f', '.jpg', 'x')", {{"h", id}});
        TestDatabase::exec("insert into digital (idhospede, enginesdk, dedo, digital) values (:h, 'N', 1, 't')", {{"h", id}});
    };
    criaFilhos();
    // A closed stay refers to the guest: the server refuses (1451) and everything stays.
    const int estada = criaHospedagem(id, QStringLiteral("I"));
    {
        TfmHospedes form;
        ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
        form.DBNavigator1->click(DataSetNavigator::Button::Delete);
        EXPECT_TRUE(caixas().saw(QStringLiteral("Este registro está associado a outras Tabelas e não poderá ser Excluído !!!")));
        for (const char *tabela : {"hospede", "ocorrencia", "foto", "digital"})
            EXPECT_EQ(conta(QString::fromLatin1(tabela), id), 1) << tabela;
        EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), 0);
        // The form still shows the guest that could not be deleted.
        EXPECT_EQ(form.qyHospede->value(QStringLiteral("idhospede")).toInt(), id);
    }
    // Without the stay the guest goes with all its rows, and the deletion is audited.
    TestDatabase::exec("delete from hospedagem where cnthospedagem = :c", {{"c", estada}});
    const int outro = criaHospede(QStringLiteral("ANA"));
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    form.DBNavigator1->click(DataSetNavigator::Button::Delete);
    for (const char *tabela : {"hospede", "ocorrencia", "foto", "digital"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela), id), 0) << tabela;
    // A single audit row, code 25, and only for the deletion that went through.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(codigo, ':', descricao) order by idanormal separator '|') from anormal")
                  .toString(),
              QStringLiteral("25:Exclusão do Hospede JOAO"));
    // After the deletion the form holds ANA, the one guest left, and shows her.
    EXPECT_EQ(form.qyHospede->recordCount(), 1);
    EXPECT_EQ(form.idHospede(), outro);
}

TEST_F(TfmHospedesTest, PayingAPreviousDebtAddsToVlpagoWithItsCashRows)
{
    // With exibedebitoanterior set to S, the form checks for previous debts when it shows a guest.
    TestDatabase::exec("update config set exibedebitoanterior = 'S'");
    const int id = criaHospede(QStringLiteral("DEVEDOR"));
    // The first stay is 120 billed and 120 paid, so it is not in debt.
    criaHospedagem(id, QStringLiteral("I"), "120", "120");  // paid in full
    // The second stay is 300 with 50 paid; with the 50 advance and totalgeral lowered to 250, 200
    // remains due.
    const int estada = criaHospedagem(id, QStringLiteral("I"), "300", "50");
    TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, idhospede) "
                       "values (now(), 50, :c, :h)",
                       {{"c", estada}, {"h", id}});
    TestDatabase::exec("update hospedagem set totalgeral = 250 where cnthospedagem = :c", {{"c", estada}});  // due after the advance

    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    // Only the second stay is in debt, so the quantity is 1.
    EXPECT_EQ(form.lbDebitoAnterior->text(), QStringLiteral("Consta débito anterior. Quantidade: 1"));
    form.TabbedNotebook1->setCurrentWidget(form.paginaHistorico);
    PaginaHistorico *historico = form.paginaHistorico;
    ASSERT_TRUE(historico->TbHstHospedagem->locate(QStringLiteral("cnthospedagem"), estada));
    // 20000 cents is the 200,00 still due on the selected stay.
    EXPECT_EQ(historico->saldoSelecionado(), Money::fromCents(20000));

    // The cash box is closed and the operator declines to open it: nothing is written.
    caixas().answerNextNo();
    // The value dialog is confirmed first; the queued No then answers the question whether to open
    // the closed cash box.
    DialogDriver::whenShown<TfmValorPago>([](TfmValorPago *valor) { valor->Button2Click(); });
    historico->Pagardbitoanterior1Click();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select vlpago from hospedagem where cnthospedagem = :c", {{"c", estada}}).toString(),
              QStringLiteral("50.00"));

    // Now opening the box with 10,00 and paying 150,00 of the 200,00 still due, while another
    // desk writes an earlier stay of the same guest, paid, which comes first in the list.
    QString proposto;
    // Inside the dialog, a paid stay of the same guest with an earlier entry is written, so it
    // sorts first in the history; the payment must still go to estada.
    DialogDriver::whenShown<TfmValorPago>([&proposto, this, id](TfmValorPago *valor) {
        const int anterior = criaHospedagem(id, QStringLiteral("I"), "80", "80");
        TestDatabase::exec("update hospedagem set entrada = '2026-11-01 12:00' where cnthospedagem = :c", {{"c", anterior}});
        proposto = valor->edVlPago->text();
        valor->edVlPago->setValor(Money::fromCents(15000));
        valor->Button2Click();
        // Registered from within the value dialog's handler so that it answers the cash-opening
        // dialog that follows, opening the box with 10,00.
        DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *abertura) {
            EXPECT_EQ(abertura->lbDescricao->text(), QStringLiteral("Abertura do caixa"));
            EXPECT_EQ(abertura->Label1->text(), QStringLiteral("Abertura com"));
            abertura->Edit1->setValor(Money::fromCents(1000));
            abertura->Button2Click();
        });
    });
    historico->Pagardbitoanterior1Click();
    // The proposal is the 200 still due, written with a comma decimal.
    EXPECT_EQ(proposto, QStringLiteral("200,00"));
    // The 50 already paid plus the 150 paid now makes 200.
    EXPECT_EQ(TestDatabase::scalar("select vlpago from hospedagem where cnthospedagem = :c", {{"c", estada}}).toString(),
              QStringLiteral("200.00"));
    // Two cash rows: the opening (A) of 10.00 with balance 10.00, then the receipt (E) of 150.00
    // with balance 160.00.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat_ws('|', memorando, tipolanc, sinal, valor, saldofinal, login) "
                                   "order by idcaixa separator ';') from caixa")
                  .toString(),
              QStringLiteral("Abertura do caixa|A|+|10.00|10.00|ADMIN;Valor recebido do quarto 101|E|+|150.00|160.00|ADMIN"));
    EXPECT_EQ(caixas().lastText(), QStringLiteral("Valor pago com sucesso!"));
    EXPECT_EQ(dados->SaldoCaixa, Money::fromCents(16000));
    // 300 due against 200 paid and 50 advanced: still one stay in debt.
    EXPECT_EQ(historico->saldoSelecionado(), Money::fromCents(5000));
    // The paid stay written during the payment adds no debt, so the count stays at 1.
    EXPECT_EQ(OperacoesHospede::debitosAnteriores(id), 1);
}

// A previous-debt check whose read fails (a lock another desk holds, a query interrupted) says it
// could not be made, in red: never "Não consta débito anterior." nor a hidden warning.
TEST_F(TfmHospedesTest, APreviousDebtThatCouldNotBeReadIsNoNoDebt)
{
    TestDatabase::exec("update config set exibedebitoanterior = 'S'");
    const int id = criaHospede(QStringLiteral("DEVEDOR"));
    criaHospedagem(id, QStringLiteral("I"), "300", "0");
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    ASSERT_EQ(form.lbDebitoAnterior->text(), QStringLiteral("Consta débito anterior. Quantidade: 1"));
    // The patterns catch the read of the setting in config and the read of totaldebito in
    // hospedagem, one table per pass.
    for (const char *tabela : {"config", "hospedagem"}) {
        SCOPED_TRACE(tabela);
        // Cleared first, so the text checked below is the one this call wrote.
        form.lbDebitoAnterior->setText(QString());
        {
            // The interrupter lasts only for this block, so the next table's pass starts without
            // it.
            const auto outraEstacao = interrompeLeitura(QString::fromLatin1(tabela), tabela == QLatin1String("config")
                                                                                         ? QStringLiteral("%exibedebitoanterior%")
                                                                                         : QStringLiteral("%totaldebito%"));
            form.MostraDebitoAnterior();
            EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
        }
        EXPECT_EQ(form.lbDebitoAnterior->text(), QStringLiteral("Não foi possível verificar se consta débito anterior."));
        EXPECT_FALSE(form.lbDebitoAnterior->isHidden());
        EXPECT_TRUE(form.lbDebitoAnterior->styleSheet().contains(QStringLiteral("red")));
    }
}

// A deletion whose check of the guest's reservations fails is no deletion without one: the
// failure is told and nothing is asked or deleted.
TEST_F(TfmHospedesTest, AReservationCheckThatCouldNotBeReadDeletesNothing)
{
    // A reservation arriving the next day and not cancelled, which the deletion's check must read.
    const int id = criaHospede(QStringLiteral("JOAO"));
    TestDatabase::exec("insert into reserva (idhospede, idquarto, dtreserva, dtchegada, tipo, logincadastra) "
                       "values (:h, :q, now(), curdate() + interval 1 day, 'P', 'ADMIN')",
                       {{"h", id}, {"q", idQuarto}});
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    caixas().clear();
    {
        // Only the query for reservations that are not cancelled is interrupted.
        const auto outraEstacao = interrompeLeitura(QStringLiteral("reserva"), QStringLiteral("%from reserva where dtcancela%"));
        form.DBNavigator1->click(DataSetNavigator::Button::Delete);
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    EXPECT_FALSE(caixas().saw(QStringLiteral("Eliminar o Registro?")));
    // Exactly one box, with an error icon, and no confirmation question before it.
    ASSERT_EQ(caixas().boxes().size(), 1u) << caixas().texts().join(" | ").toStdString();
    EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Error);
    EXPECT_EQ(conta(QStringLiteral("hospede"), id), 1);
}

TEST_F(TfmHospedesTest, CreditLimitTypedAsAPersonDoes)
{
    // The credit limit is stored as 150 so that the first typing replaces an existing value.
    const int id = inserido("insert into hospede (nome, vip, limitecredito) values ('JOAO', 'N', 150)");
    TfmHospedes form;
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&form));
    auto limite = [](const QString &nome) {
        return TestDatabase::scalar("select coalesce(limitecredito, '-') from hospede where nome = :n", {{"n", nome}}).toString();
    };
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    DigitacaoPessoa::digita(form.edLimiteCredito, QStringLiteral("2500"));
    // Post is clicked with the mouse, as a person would, rather than through the navigator's own
    // click.
    QTest::mouseClick(form.DBNavigator1->button(DataSetNavigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(limite(QStringLiteral("JOAO")), QStringLiteral("2500.00"));

    QTest::mouseClick(form.DBNavigator1->button(DataSetNavigator::Button::Insert), Qt::LeftButton);
    DigitacaoPessoa::digita(form.edHospede, QStringLiteral("joana"));
    // A comma decimal with one digit: 300,5 is stored as 300.50.
    DigitacaoPessoa::digita(form.edLimiteCredito, QStringLiteral("300,5"));
    QTest::mouseClick(form.DBNavigator1->button(DataSetNavigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(limite(QStringLiteral("JOANA")), QStringLiteral("300.50"));
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
}

TEST_F(TfmHospedesTest, PreviousDebtAmountTypedOverTheProposedOne)
{
    TestDatabase::exec("update config set exibedebitoanterior = 'S'");
    const int id = criaHospede(QStringLiteral("DEVEDOR"));
    // 300 due and nothing paid, so the dialog proposes 300,00.
    const int estada = criaHospedagem(id, QStringLiteral("I"), "300", "0");
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    form.TabbedNotebook1->setCurrentWidget(form.paginaHistorico);
    ASSERT_TRUE(form.paginaHistorico->TbHstHospedagem->locate(QStringLiteral("cnthospedagem"), estada));

    // The dialog proposes 300,00; the person types 100 and Enter, then opens the cash box with 10.
    QString proposto;
    DialogDriver::whenShown<TfmValorPago>([&proposto](TfmValorPago *valor) {
        proposto = valor->edVlPago->text();
        // The cash opening is answered without waiting for its window to become the active
        // one: this test is about the amount typed in the first dialog.
        DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *abertura) {
            abertura->Edit1->setText(QStringLiteral("10,00"));
            abertura->Button2->click();
        });
        // The value dialog is made active, and its amount box must already have focus for the
        // typed 100 to go in.
        ASSERT_TRUE(DigitacaoPessoa::ativaJanela(valor));
        ASSERT_TRUE(valor->edVlPago->hasFocus());
        QTest::keyClicks(valor->edVlPago, QStringLiteral("100"));
        // Enter confirms the dialog with 100.
        QTest::keyClick(valor->edVlPago, Qt::Key_Return);
    });
    form.paginaHistorico->Pagardbitoanterior1Click();
    EXPECT_EQ(proposto, QStringLiteral("300,00"));
    EXPECT_EQ(TestDatabase::scalar("select vlpago from hospedagem where cnthospedagem = :c", {{"c", estada}}).toString(),
              QStringLiteral("100.00"));
    // The cash opening of 10.00, then the payment of 100.00.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(valor order by idcaixa separator '|') from caixa").toString(),
              QStringLiteral("10.00|100.00"));
}

TEST_F(TfmHospedesTest, PhotoLoadedFromAFileIsStoredAndShownAgain)
{
    const int id = criaHospede(QStringLiteral("FOTOGRAFADO"));
    QTemporaryDir pasta;
    // A single-colour red file of 600 by 900.
    const QString arquivo = retratoEm(pasta, QColor(200, 30, 30));
    {
        TfmHospedes form;
        ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
        EXPECT_FALSE(form.paginaFotos->mostrandoFoto());
        // The description is longer than 30 characters and is stored cut to 30.
        ASSERT_TRUE(form.paginaFotos->CarregaArquivo(arquivo, QStringLiteral("uma descrição bem mais longa que trinta letras")));
        EXPECT_TRUE(form.paginaFotos->mostrandoFoto());
        // A file that does not exist loads nothing and returns false.
        EXPECT_FALSE(form.paginaFotos->CarregaArquivo(pasta.filePath(QStringLiteral("nada.png")), QStringLiteral("x")));
    }
    // A PNG file is stored as JPEG, with extension .jpg.
    EXPECT_EQ(TestDatabase::scalar("select concat(descricao, '|', extensao) from foto where idhospede = :h", {{"h", id}}).toString(),
              QStringLiteral("uma descrição bem mais longa q|.jpg"));
    QImage guardada;
    ASSERT_TRUE(guardada.loadFromData(TestDatabase::scalar("select foto from foto where idhospede = :h", {{"h", id}}).toByteArray(), "JPG"));
    // The 600 by 900 file is stored as 240 by 320.
    EXPECT_EQ(guardada.size(), QSize(240, 320));
    // JPEG is lossy, so the red at the centre is compared within 8 of 200.
    EXPECT_NEAR(qRed(guardada.pixel(120, 160)), 200, 8);

    // Opening the registry again shows the stored picture.
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    EXPECT_TRUE(form.paginaFotos->mostrandoFoto());
    EXPECT_EQ(form.paginaFotos->Image1->pixmap().size(), QSize(240, 320));

    // Deleting it asks first and brings back the empty panel.
    caixas().answerNextYes();
    // Yes answers the question that deleting the photo asks.
    form.paginaFotos->ExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("foto"), id), 0);
    EXPECT_FALSE(form.paginaFotos->mostrandoFoto());
}

// The reply to the COMMIT of an occurrence note or a photo is lost: written, it is shown, once; one
// the server never got is told as not written and goes in once when the person saves it again.
TEST_F(TfmHospedesTest, ANoteOrAPhotoWhoseReplyIsLostIsStoredOnce)
{
    const int id = criaHospede(QStringLiteral("CORTADO"));
    QTemporaryDir pasta;
    const QString arquivo = retratoEm(pasta, QColor(20, 130, 30));
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    struct Caso {
        const char *tabela;
        const char *insercao;
        std::function<bool()> grava;
        std::function<int()> mostrados;
    };
    // Each case gives the table, the pattern of its insert, the action that saves, and the count
    // of rows the form shows.
    const Caso casos[] = {
        {"ocorrencia", "^insert into ocorrencia", [&] { return form.GravaOcorrencia(QStringLiteral("TOALHA MANCHADA")); },
         [&] { return form.qyOcorrencia->recordCount(); }},
        {"foto", "^insert into foto", [&] { return form.paginaFotos->CarregaArquivo(arquivo, QStringLiteral("retrato")); },
         [&] { return form.paginaFotos->qyFotos->recordCount(); }},
    };
    using Perde = RespostaPerdida::Perde;
    for (const Caso &c : casos) {
        // With Resposta the server commits but its reply is lost; with Comando the commit never
        // reaches the server.
        for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
            const bool gravou = perde == Perde::Resposta;
            SCOPED_TRACE(std::string(c.tabela) + (gravou ? ": the server did the commit" : ": the server never got it"));
            TestDatabase::exec(QStringLiteral("delete from %1").arg(c.tabela));
            caixas().clear();
            bool gravado = false;
            {
                // The cut applies only while rede exists, inside this block.
                RespostaPerdida rede(QStringLiteral("^commit$"), QString::fromLatin1(c.insercao), perde);
                gravado = c.grava();
                EXPECT_TRUE(rede.cortou());
            }
            EXPECT_EQ(gravado, gravou);
            // A commit the server never got is reported with conexaoCaiu; one it made counts as
            // saved, with no message.
            EXPECT_EQ(caixas().texts(), gravou ? QStringList{} : QStringList{FalhasDoServidor::conexaoCaiu});
            if (!gravou) {
                // Saving again after the lost commit writes the row.
                EXPECT_TRUE(c.grava());
            }
            // In both modes one row is stored and one is shown, so neither case leaves a
            // duplicate.
            EXPECT_EQ(conta(QString::fromLatin1(c.tabela), id), 1);
            EXPECT_EQ(c.mostrados(), 1);
        }
    }
}

TEST_F(TfmHospedesTest, CameraFrameBecomesTheWhiteBackedPortrait)
{
    // Both frame sizes end as 240 x 320; the camera's pure black shows as white, other colours stay.
    const QSize quadros[] = {{640, 480}, {320, 240}};
    // 640 by 480 and 320 by 240 frames, each filled with black and then with a grey.
    for (const QSize &tamanho : quadros) {
        for (const QColor &cor : {QColor(Qt::black), QColor(120, 120, 120)}) {
            QImage quadro(tamanho, QImage::Format_RGB888);
            quadro.fill(cor);
            const QImage retrato = FotoHospede::retrato(quadro);
            EXPECT_EQ(retrato.size(), QSize(240, 320));
            // Centre pixel: black becomes white, and grey 120 stays as it is.
            EXPECT_EQ(retrato.pixelColor(120, 160), cor == QColor(Qt::black) ? QColor(Qt::white) : cor) << tamanho.width();
        }
    }
}

TEST_F(TfmHospedesTest, FingerprintPageEnrolsListsAndDeletesTheGuestsFingersForTheReaderKind)
{
    DedoSintetico::LeitorDeTeste leitor;
    const int id = criaHospede(QStringLiteral("DIGITADO"));
    // A finger stored for another reader kind is not this workstation's.
    TestDatabase::exec("insert into digital (idhospede, enginesdk, dedo, digital) values (:h, 'G', 9, 'x')", {{"h", id}});
    // This workstation uses reader kind N with guest fingerprints on; the G finger 9 stored above
    // belongs to another kind.
    TestDatabase::exec("update config set enginesdk = 'N', digitalhospede = 'S'");

    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    PaginaDigitais *pagina = form.paginaDigitais;

    // Without fingerprints of guests the page stays disabled.
    ModuloDados::atual()->UsaDigitalHospede = false;
    // The tab is left and shown again after each change of the flag, so the page shows the flag's
    // current value.
    form.TabbedNotebook1->setCurrentWidget(pagina);
    EXPECT_FALSE(pagina->btDigitais->isEnabled());
    form.TabbedNotebook1->setCurrentIndex(0);

    ModuloDados::atual()->UsaDigitalHospede = true;
    form.TabbedNotebook1->setCurrentWidget(pagina);
    ASSERT_TRUE(pagina->btDigitais->isEnabled());
    EXPECT_EQ(pagina->ListView1->count(), 0);

    // Enrolment: the finger chosen on the hand, then one reading.
    DialogDriver::whenShown<TFSelecionaDedo>([](TFSelecionaDedo *s) { s->escolhe(3); });
    leitor.coloca(DedoSintetico::desenha(40));
    // The chooser picks finger 3 and one reading of finger 40 follows; the list names finger 3
    // "Médio Direito".
    pagina->btDigitais->click();
    const QString guardada = TestDatabase::scalar("select digital from digital where idhospede = :h and enginesdk = 'N' and dedo = 3",
                                                  {{"h", id}}).toString();
    EXPECT_TRUE(FingerprintTemplate::fromText(guardada).matches(FingerprintTemplate::extract(DedoSintetico::desenha(40))));
    ASSERT_EQ(pagina->ListView1->count(), 1);
    EXPECT_EQ(pagina->ListView1->item(0)->text(), QStringLiteral("Médio Direito"));

    // Enrolling the same finger again replaces it; a reading given up stores nothing.
    DialogDriver::whenShown<TFSelecionaDedo>([](TFSelecionaDedo *s) { s->escolhe(3); });
    // Finger 3 is replaced rather than added, and the give-up on finger 4 stores nothing, so the
    // guest has two rows, G 9 and N 3, and the list shows only N's.
    leitor.coloca(DedoSintetico::desenha(41));
    pagina->btDigitais->click();
    DialogDriver::whenShown<TFSelecionaDedo>([](TFSelecionaDedo *s) { s->escolhe(4); });
    leitor.desiste();
    pagina->btDigitais->click();
    EXPECT_EQ(conta(QStringLiteral("digital"), id), 2);
    EXPECT_EQ(pagina->ListView1->count(), 1);

    // The pictures' mode shows the stored finger's picture; back in icon mode the icons have
    // their own size again.
    const QSize tamanhoIcone = pagina->ListView1->iconSize();
    // Kept to check that leaving picture mode restores both sizes.
    const QSize tamanhoGrade = pagina->ListView1->gridSize();
    pagina->ckImagemDig->setChecked(true);
    ASSERT_EQ(pagina->ListView1->count(), 1);
    EXPECT_FALSE(pagina->ListView1->item(0)->icon().isNull());
    // Picture mode shows the stored finger's picture at 102 by 120.
    EXPECT_EQ(pagina->ListView1->iconSize(), QSize(102, 120));
    pagina->ckImagemDig->setChecked(false);
    EXPECT_EQ(pagina->ListView1->iconSize(), tamanhoIcone);
    EXPECT_EQ(pagina->ListView1->gridSize(), tamanhoGrade);
    // Back in picture mode for the deletion checks.
    pagina->ckImagemDig->setChecked(true);

    // Deletion asks first ("Aviso"); "No" keeps the finger.
    pagina->ListView1->setCurrentRow(0);
    caixas().clear();
    // No keeps the finger, so the list still has one item.
    caixas().answerNextNo();
    pagina->btExcluiDigital->click();
    ASSERT_EQ(caixas().texts(), QStringList{QStringLiteral("Deseja realmente excluir esta digital?")});
    EXPECT_EQ(caixas().boxes().front().caption, QStringLiteral("Aviso"));
    EXPECT_EQ(pagina->ListView1->count(), 1);
    pagina->ListView1->setCurrentRow(0);
    caixas().answerNextYes();
    pagina->btExcluiDigital->click();
    EXPECT_EQ(pagina->ListView1->count(), 0);
    EXPECT_EQ(conta(QStringLiteral("digital"), id), 1) << "the other reader kind's finger stays";

    // With no reader kind chosen the enrolment says so.
    ModuloDados::atual()->EngineDigital = QStringLiteral("X");
    // X is not a reader kind the page accepts, so enrolment stops with a message.
    pagina->btDigitais->click();
    EXPECT_TRUE(caixas().saw(QStringLiteral("Favor definir o tipo de leitor biométrico!")));
}

TEST_F(TfmHospedesTest, VipGuestGetsAFingerprintWhenMarked)
{
    DedoSintetico::LeitorDeTeste leitor;
    // With vip set to S in config, the VIP box is enabled.
    TestDatabase::exec("update config set vip = 'S'");
    const int id = criaHospede(QStringLiteral("IMPORTANTE"));
    const int outro = criaHospede(QStringLiteral("DESISTENTE"));
    {
        TfmHospedes form;
        ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
        ASSERT_TRUE(form.edClienteVIP->isEnabled());
        leitor.coloca(DedoSintetico::desenha(50));
        // Clicking the VIP box reads the queued finger 50 and enrols it.
        form.edClienteVIP->click();
        EXPECT_EQ(form.lbDigital->text(), QStringLiteral("Digital cadastrada"));
        EXPECT_FALSE(form.edClienteVIP->isEnabled()) << "the finger is enrolled once";
        // Posting stores the finger in hospede.digital and sets vip to S.
        form.DBNavigator1->click(DataSetNavigator::Button::Post);

        // A reading given up: the warning, and nothing stored.
        ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), outro));
        // The second guest's reading is given up.
        leitor.desiste();
        form.edClienteVIP->click();
        EXPECT_TRUE(caixas().saw(QStringLiteral("Problemas ao cadastrar digital")));
        EXPECT_EQ(form.lbDigital->text(), QStringLiteral("Digital não cadastrada"));
        form.DBNavigator1->click(DataSetNavigator::Button::Post);
    }
    const QString guardada = TestDatabase::scalar("select digital from hospede where idhospede = :h", {{"h", id}}).toString();
    EXPECT_TRUE(FingerprintTemplate::fromText(guardada).matches(FingerprintTemplate::extract(DedoSintetico::desenha(50))));
    EXPECT_EQ(TestDatabase::scalar("select vip from hospede where idhospede = :h", {{"h", id}}).toString(), QStringLiteral("S"));
    // The guest whose reading was given up keeps digital as NULL.
    EXPECT_TRUE(TestDatabase::scalar("select digital from hospede where idhospede = :h", {{"h", outro}}).isNull());

    // Opened again, the VIP guest's finger is announced.
    TfmHospedes form;
    ASSERT_TRUE(form.qyHospede->locate(QStringLiteral("idhospede"), id));
    // On opening, lbDigital is shown for the VIP guest whose finger is stored.
    EXPECT_FALSE(form.lbDigital->isHidden());
    EXPECT_EQ(form.lbDigital->text(), QStringLiteral("Digital cadastrada"));
}

} // namespace
