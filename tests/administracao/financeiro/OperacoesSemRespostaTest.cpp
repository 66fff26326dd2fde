#include "OperacaoSemResposta.h"
#include "ProgramaTeste.h"
#include "dialogos/EditValor.h"
#include "financeiro/TfmLancarConta.h"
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
    } casos[] = {
        {"crédito no caixa", "^insert into receber", [] { credita(); },
         "select (select count(*) from caixa where memorando = 'CRÉDITO VENDA DE SUCATA') + (select count(*) from receber)", 2,
         [] { return -1; }},
        {"temporada", "^insert into anormal", [&feriados] { feriados.Button3Click(); },
         "select count(*) from anormal where descricao like 'Temporada adicionada%'", 1,
         [&feriados] { return feriados.qyFeriado->recordCount(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                           "values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
        OperacaoSemResposta::feitaSemRespostaERepetida(QString::fromLatin1(c.armaApos), c.faz, [&c] { return linhas(c.escrito); }, c.umaVez);
        if (c.naLista() >= 0)
            EXPECT_EQ(c.naLista(), 3) << "the window's list shows it";
        c.faz();
        EXPECT_EQ(linhas(c.escrito), 2 * c.umaVez) << "done again by a person who knows";
        TestDatabase::reset();
    }
}

} // namespace
