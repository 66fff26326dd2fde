#include "DataSet.h"
#include "DialogDriver.h"
#include "OperacaoSemResposta.h"
#include "ProgramaTeste.h"
#include "dialogos/EditValor.h"
#include "financeiro/TfmLancarConta.h"
#include "financeiro/TfmMovimCaixaDiario.h"
#include "inicio/TdmzDados.h"
#include "precos/TfmFeriados.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <functional>

namespace {

class OperacoesSemRespostaTest : public ProgramaTeste<TdmzDados> {
protected:
    // Counted by another workstation: the program's own connection may be out of reach.
    static int linhas(const char *sql)
    {
        QSqlQuery q(TestDatabase::otherWorkstation());
        return q.exec(QString::fromUtf8(sql)) && q.next() ? q.value(0).toInt() : -1;
    }
    // "Lançar contas": a credit of 33,33 in the login's cash.
    static void credita()
    {
        TfmLancarConta f;
        f.rgMovimentacao->button(0)->setChecked(true);
        f.edDescricao->setText(QStringLiteral("VENDA DE SUCATA"));
        f.edValor->setText(QStringLiteral("33,33"));
        f.Button1Click();
    }
};

// An operation of the back office whose commit lost its answer while the server could not be
// reached is not done again when it is repeated once the server answers: the person is told it
// was written, with the window's list showing it, and only doing it once more does it again.
TEST_F(OperacoesSemRespostaTest, AnOperationLeftUndecidedIsToldWrittenBeforeItIsRepeated)
{
    TfmFeriados feriados;
    feriados.edIni->setText(QStringLiteral("20/12/2026"));
    feriados.edFim->setText(QStringLiteral("22/12/2026"));
    const struct Caso {
        const char *nome;
        const char *armaApos;          // the operation's last write before its COMMIT
        std::function<void()> faz;     // as the person does it
        const char *escrito;           // the rows it writes, counted
        int umaVez;                    // that count once it is done
        std::function<int()> naLista;  // the rows the window's list shows, -1: no list
        QString ditaGravada;           // how the box names it
    } casos[] = {
        {"crédito no caixa", "^insert into receber", [] { credita(); },
         "select (select count(*) from caixa where memorando = 'CRÉDITO VENDA DE SUCATA') + (select count(*) from receber)", 2,
         [] { return -1; }, OperacaoSemResposta::gravada(QStringLiteral("A entrada \"VENDA DE SUCATA\" de R$ 33,33"))},
        {"temporada", "^insert into anormal", [&feriados] { feriados.Button3Click(); },
         "select count(*) from anormal where descricao like 'Temporada adicionada%'", 1,
         [&feriados] { return feriados.qyFeriado->recordCount(); }, OperacaoSemResposta::anteriorGravada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                           "values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
        OperacaoSemResposta::feitaSemRespostaERepetida(QString::fromLatin1(c.armaApos), c.faz, [&c] { return linhas(c.escrito); }, c.umaVez,
                                                       [&c] { return c.ditaGravada; });
        if (c.naLista() >= 0) {
            EXPECT_EQ(c.naLista(), 3) << "the window's list shows it";
        }
        c.faz();
        EXPECT_EQ(linhas(c.escrito), 2 * c.umaVez) << "done again by a person who knows";
        TestDatabase::reset();
    }
}

// "Lançar contas" of the daily cash viewer, its credit's answer lost: done again once the server
// answers, the box that says the credit was written shows over a list that already holds it.
TEST_F(OperacoesSemRespostaTest, TheCashListHoldsAnUndecidedCreditWhenTheBoxSaysItWasWritten)
{
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                       "values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    TfmMovimCaixaDiario caixaDiario;
    const auto lancaPelaJanela = [&caixaDiario] {
        DialogDriver::whenShown<TfmLancarConta>([](TfmLancarConta *f) {
            f->rgMovimentacao->button(0)->setChecked(true);
            f->edDescricao->setText(QStringLiteral("VENDA DE SUCATA"));
            f->edValor->setText(QStringLiteral("33,33"));
            f->Button1Click();
            if (f->isVisible())
                f->reject();
        });
        caixaDiario.Button2Click();
    };
    const auto creditosNaLista = [&caixaDiario] {
        DataSet &lista = *caixaDiario.qyCaixa;
        int n = 0;
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            n += lista.valueAt(linha, lista.fieldIndex("memorando")).toString() == QStringLiteral("CRÉDITO VENDA DE SUCATA");
        return n;
    };
    int naListaSobACaixa = -1;
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into receber"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        lancaPelaJanela();
        EXPECT_TRUE(rede.cortou());
        rede.volta();
        caixas().clear();
        caixas().whileOpen(QStringLiteral("foi gravada"), [&] { naListaSobACaixa = creditosNaLista(); });
        lancaPelaJanela();
    }
    EXPECT_TRUE(caixas().texts().contains(OperacaoSemResposta::gravada(QStringLiteral("A entrada \"VENDA DE SUCATA\" de R$ 33,33"))))
        << caixas().texts().join(" | ").toStdString();
    EXPECT_EQ(naListaSobACaixa, 1) << "the list read before the box";
    EXPECT_EQ(linhas("select count(*) from receber"), 1);
}

} // namespace
