/*
 * Tests the shared registry-form behaviour through TfmBanco and through a small country registry
 * built on TfmCadastroPadrao. Each test builds a form, drives its navigator buttons or click
 * handlers, and then checks two things: the message boxes recorded by caixas() and the rows
 * actually in the database. Rights are switched by updating ADMIN's permisso row before the click
 * that needs them.
 */
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "cadastros/TfmBanco.h"
#include "dialogos/TfmPesquisa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QComboBox>

namespace {

using Botao = DataSetNavigator::Button;

// Every test starts with exactly three banks, so a later bancos() of 3 means the net effect wrote
// or removed nothing.
class CadastroPadraoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into banco (descricao) values ('BANCO DO BRASIL'), ('CAIXA'), ('ITAU')");
    }
    // Counts rows in the database itself, not in the form's dataset, so it only sees what reached
    // the table.
    int bancos() { return TestDatabase::scalar("select count(*) from banco").toInt(); }
};

TEST_F(CadastroPadraoTest, InsertNeedsTheRightAndTheRequiredField)
{
    TestDatabase::exec("update permisso set incluir = 'N' where login = 'ADMIN'");
    {
        // Scoped so this refused form is destroyed before the right is restored; the next form is
        // built after the update and reads the right again.
        TfmBanco f;
        f.DBNavigator1->click(Botao::Insert);
        EXPECT_TRUE(caixas().saw("Você não tem permissão para incluir registro. \rContate o gerente!"));
        EXPECT_EQ(f.qyBanco->state(), DataSetState::Browse);
    }
    TestDatabase::exec("update permisso set incluir = 'S' where login = 'ADMIN'");
    TfmBanco f;
    f.DBNavigator1->click(Botao::Insert);
    ASSERT_EQ(f.qyBanco->state(), DataSetState::Insert);
    f.DBNavigator1->click(Botao::Post);  // name left empty: refused, nothing written, the row kept
    EXPECT_TRUE(caixas().saw("Favor informar o nome do banco"));
    EXPECT_EQ(f.qyBanco->state(), DataSetState::Insert);
    EXPECT_EQ(bancos(), 3);

    // setText alone does not emit textEdited, so the signal is emitted by hand to run the form's
    // edit handling; the check below expects the name stored upper-cased.
    f.edBanco->setText("bradesco");
    emit f.edBanco->textEdited("bradesco");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from banco where descricao = 'BRADESCO'").toInt(), 1);
}

TEST_F(CadastroPadraoTest, DeleteAsksChecksTheRightAndReloadsInOrder)
{
    TfmBanco f;
    // Delete acts on the current row, so the cursor is moved to CAIXA first.
    ASSERT_TRUE(f.qyBanco->locate("descricao", "CAIXA"));
    // Answering No to the confirmation must leave all three rows.
    caixas().answerNextNo();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(bancos(), 3);

    TestDatabase::exec("update permisso set excluir = 'N' where login = 'ADMIN'");
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(bancos(), 3);
    EXPECT_TRUE(caixas().saw("Você não tem permissão para excluir registro. \rContate o gerente!"));

    TestDatabase::exec("update permisso set excluir = 'S' where login = 'ADMIN'");
    // ABC is inserted behind the form's back, so the count after deleting CAIXA is 3 + 1 - 1 = 3;
    // the form's row list starting with ABC shows it was read again from the table.
    TestDatabase::exec("insert into banco (descricao) values ('ABC')");
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(bancos(), 3);
    ASSERT_EQ(f.qyBanco->recordCount(), 3);
    f.qyBanco->first();
    EXPECT_EQ(f.qyBanco->field("descricao").asString(), "ABC") << "the list is read again in the registry's order";
}

TEST_F(CadastroPadraoTest, LocalizarShowsOnlyTheChosenRow)
{
    TfmBanco f;
    // Runs when Button2Click shows the search dialog: it picks the descricao column, types ITA and
    // calls the timer slot directly, so the filter applies without waiting for the timer.
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
        p->ComboBox1->setCurrentIndex(p->ComboBox1->findText("descricao"));
        p->ComboBox1Change();
        p->Edit1->setText("ITA");
        p->Timer1Timer();
        ASSERT_EQ(p->qyPesquisa->recordCount(), 1);
        p->Confirma();
    });
    f.Button2Click();
    ASSERT_EQ(f.qyBanco->recordCount(), 1);
    EXPECT_EQ(f.qyBanco->field("descricao").asString(), "ITAU");
    // With only ITAU left in the form's dataset, Next has nowhere to go and is disabled.
    EXPECT_FALSE(f.DBNavigator1->button(Botao::Next)->isEnabled());
}

TEST_F(CadastroPadraoTest, ClosingWithAPendingEditAsksToSave)
{
    // One pass answers No, discarding OUTRO, and one answers Yes, saving CAIXA ECONOMICA; the
    // final list shows that only the Yes pass changed the table.
    for (const bool salvar : {false, true}) {
        TfmBanco f;
        ASSERT_TRUE(f.qyBanco->locate("descricao", "CAIXA"));
        f.qyBanco->field("descricao").setValue(salvar ? "CAIXA ECONOMICA" : "OUTRO");
        caixas().answerNext(salvar ? Messages::Answer::Yes : Messages::Answer::No);
        f.Button1Click();
        EXPECT_TRUE(caixas().saw("Registro em edição. Salvar?"));
        EXPECT_FALSE(f.qyBanco->isOpen());
    }
    EXPECT_EQ(TestDatabase::scalar("select group_concat(descricao order by descricao) from banco").toString(),
              "BANCO DO BRASIL,CAIXA ECONOMICA,ITAU");
}

// A registry over countries, which states refer to: the database's refusal reaches the user.
class RegistroPais : public TfmCadastroPadrao {
public:
    RegistroPais() : TfmCadastroPadrao(QStringLiteral("País"))
    {
        paises = new DataSet(ModuloDados::atual()->database(), QStringLiteral("select * from pais order by idpais"), this);
        defineConsulta(paises, QStringLiteral("select * from pais order by idpais"));
        // The audit text is built from the row being deleted, so it names the country that was
        // actually removed.
        auditaExclusao([](DataSet &ds) { return QStringLiteral("Exclusão do país ") + ds.field("nome").asString(); });
        abre();
    }
    DataSet *paises;
};

TEST_F(CadastroPadraoTest, RefusedDeletionKeepsTheRowAndWritesNoAudit)
{
    TestDatabase::exec("insert into pais (idpais, nome) values ('ARG', 'ARGENTINA'), ('BRA', 'BRASIL')");
    // SP refers to BRA, so the database refuses to delete BRA and the registry shows its own
    // message instead of the server's.
    TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SP', 'SAO PAULO', 'BRA')");
    RegistroPais f;
    ASSERT_TRUE(f.paises->locate("idpais", "BRA"));
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_TRUE(caixas().saw("Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 2);
    // A refused deletion leaves no audit row.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), 0);

    ASSERT_TRUE(f.paises->locate("idpais", "ARG"));
    f.DBNavigator1->click(Botao::Delete);
    // ARG has no states, so its deletion goes through and writes the audit text from the lambda
    // above.
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(), "Exclusão do país ARGENTINA");
}

TEST_F(CadastroPadraoTest, EditButtonOnlyWhereShownAndOtherQueriesReportInTheSuitesWords)
{
    TfmBanco f;
    // The Edit button starts hidden and appears only after mostraBotaoEditar.
    EXPECT_TRUE(f.DBNavigator1->button(Botao::Edit)->isHidden());
    f.mostraBotaoEditar();
    EXPECT_FALSE(f.DBNavigator1->button(Botao::Edit)->isHidden());
    f.DBNavigator1->click(Botao::Edit);
    EXPECT_EQ(f.qyBanco->state(), DataSetState::Edit);
    f.DBNavigator1->click(Botao::Cancel);

    // A second query of the form: a duplicate key is told as the suite tells it, not as the server does.
    auto *outra = new DataSet(ModuloDados::atual()->database(), QStringLiteral("select * from banco"), &f);
    // Registering the extra query makes its errors reach the user in the registry's words.
    f.adicionaConsulta(outra);
    ASSERT_TRUE(outra->open());
    // Reuses the id of the first existing bank, forcing a duplicate primary key on post.
    const int id = outra->field("idbanco").asInteger();
    outra->append();
    outra->field("idbanco").setValue(id);
    outra->field("descricao").setValue("REPETIDO");
    EXPECT_FALSE(outra->post());
    EXPECT_TRUE(caixas().saw("Erro de Chave Primária, Código já Existe !!!"));
    EXPECT_EQ(bancos(), 3);
}

} // namespace
