#include "DataSet.h"
#include "DialogDriver.h"
#include "FalhasDoServidor.h"
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "Sql.h"
#include "ReportPreview.h"
#include "conveniadas/TFmConveniadas.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"
#include "dialogos/TfmValorPago.h"
#include "inicio/TdmzDados.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

using TestDatabase::exec;
using TestDatabase::scalar;

class TFmConveniadasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        previas = &ReportPreview::Recorder::install();
        exec("insert into formapagamento (descricao) values ('CONVENIO')");
        exec("insert into precosimples (idprecosimples, descricao) values (1, 'LUXO')");
        exec("insert into quarto (idquarto, nome, idprecosimples) values (1, '101', 1), (2, '102', 1)");
        exec("insert into hospede (idhospede, nome, vip) values (1, 'JOSÉ D''ÁVILA', 'N'), (2, 'MARIA', 'N'), (3, 'SEM EMPRESA', 'N')");
        exec("insert into conveniada (IDCONVENIADA, NOME) values (2, 'OUTRA SA')");
        exec("insert into conveniados (idconveniada, idhospede) values (2, 2)");
        // D'Ávila: a transferred stay with no discount recorded (300 + 15 postings + 2 days at 50),
        // and a settled one; Maria, linked to both companies: one stay; a stay paid in cash.
        estada(1, 1, 1, "300.00", nullptr, "0.00", "50.00", 2, "CONVENIO");
        estada(2, 1, 1, "200.00", "20.00", "180.00", nullptr, 0, "CONVENIO");
        estada(3, 2, 2, "100.00", "0.00", "0.00", nullptr, 0, "CONVENIO");
        estada(4, 1, 1, "90.00", "0.00", "0.00", nullptr, 0, "DINHEIRO");
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, unitario, total) values (1, 1, 1, 'GERAL', 15, 15)");
        exec("update hospedagem set totalgeral = totalgeral + 15 where cnthospedagem = 1");  // billed with its postings
    }
    // The login's cash open, its balance as given: a settling books into it.
    static void caixaAbertoCom(const char *saldo)
    {
        exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
             "values (now(), 10, 'Abertura do caixa', 'A', :s, '+', 'ADMIN')",
             {{"s", saldo}});
    }
    // A closed stay billed (totalgeral) its lodging and transfer less its discount.
    static void estada(int cnt, int hospede, int quarto, const char *total, const char *desconto, const char *pago,
                       const char *vlTransf, int diasTransf, const char *forma)
    {
        exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, status, recibonumero, desconto, observacao,"
             " idformapag, total, vldesconto, vlpago, vltransferencia, diastransferencia, acompanhantes, totalgeral)"
             " values (:c, :q, :h, '2026-11-01 12:00', '2026-11-03 12:00', 'I', :c, 0, '',"
             " (select min(idformapag) from formapagamento where descricao = :f), :t, :d, :p, :vt, :dt, 1,"
             " :t - coalesce(:d, 0) + coalesce(:vt * :dt, 0))",
             {{"c", cnt}, {"q", quarto}, {"h", hospede}, {"f", forma}, {"t", total}, {"d", desconto ? QVariant(desconto) : QVariant()},
              {"p", pago}, {"vt", vlTransf ? QVariant(vlTransf) : QVariant()}, {"dt", vlTransf ? QVariant(diasTransf) : QVariant()}});
    }
    // A new company named nome with the guests linked through the guest box.
    static void cadastra(TFmConveniadas &f, const QString &nome, std::initializer_list<int> hospedes)
    {
        ASSERT_TRUE(f.qyConveniadas->append());
        f.edNome->setText(nome);
        emit f.edNome->textEdited(nome);
        for (int h : hospedes) {
            f.Edit1->setText(QStringLiteral("X"));
            f.Edit2->setText(QString::number(h));
            f.Button5Click();
        }
    }
    static QString historico(TFmConveniadas &f)
    {
        QStringList linhas;
        for (f.qyHistorico->first(); !f.qyHistorico->eof(); f.qyHistorico->next())
            linhas << QStringLiteral("%1 %2 %3/%4").arg(f.qyHistorico->value("CNTHOSPEDAGEM").toString(),
                                                        f.qyHistorico->value("HOSPEDE").toString(),
                                                        f.qyHistorico->field("VALORTOTAL").asMoney().toUserText(),
                                                        f.qyHistorico->field("VALORPAGO").asMoney().toUserText());
        return linhas.join(u'|');
    }
    // Pays valor on the history's row of the stay cnt; returns the amount the dialog proposed.
    static QString paga(TFmConveniadas &f, int cnt, Money valor)
    {
        QString proposto;
        DialogDriver::whenShown<TfmValorPago>([&proposto, valor](TfmValorPago *d) {
            proposto = d->edVlPago->text();
            d->edVlPago->setValor(valor);
            d->Button2Click();
        });
        EXPECT_TRUE(f.qyHistorico->locate("CNTHOSPEDAGEM", cnt));
        f.Quitardebitoanterior1Click();
        return proposto;
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TFmConveniadasTest, ACompanysLinkedGuestsShowTheirAgreementStaysOnceWithTheSharedTotals)
{
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1, 2, 1});
    EXPECT_TRUE(caixas().saw("Este hóspede já está ligado a esta empresa.")) << "one link per guest";
    EXPECT_EQ(f.qyConveniado->recordCount(), 2);
    const int acme = f.qyConveniadas->value("IDCONVENIADA").toInt();
    EXPECT_EQ(scalar("select count(*) from conveniados where idconveniada = :c", {{"c", acme}}).toInt(), 2);

    // No discount recorded still owes the stay; the transfer's days and the postings count; the
    // cash stay and the other company's link do not add rows.
    EXPECT_EQ(historico(f), "1 JOSÉ D'ÁVILA 415,00/0,00|2 JOSÉ D'ÁVILA 180,00/180,00|3 MARIA 100,00/0,00");

    // The invoices: every open stay, or the one under the cursor; a settled stay invoices nothing.
    f.GerarFaturaGeral1Click();
    QStringList texto = LinhasDaUltimaPrevia(*previas);
    EXPECT_TRUE(texto.contains("TOTAL GERAL | R$ 515,00")) << texto.join(u'\n').toStdString();
    EXPECT_EQ(texto.filter("D'ÁVILA").size(), 1);
    ASSERT_TRUE(f.qyHistorico->locate("CNTHOSPEDAGEM", 1));
    f.GerarFaturaIndividual1Click();
    EXPECT_TRUE(LinhasDaUltimaPrevia(*previas).contains("TOTAL GERAL | R$ 415,00"));
    ASSERT_TRUE(f.qyHistorico->locate("CNTHOSPEDAGEM", 2));
    f.GerarFaturaIndividual1Click();
    EXPECT_TRUE(LinhasDaUltimaPrevia(*previas).contains("TOTAL GERAL | R$ 0,00"));

    // Moving to the other company brings its links and its history (Maria's stay again).
    ASSERT_TRUE(f.qyConveniadas->locate("IDCONVENIADA", 2));
    EXPECT_EQ(f.qyConveniado->recordCount(), 1);
    EXPECT_EQ(historico(f), "3 MARIA 100,00/0,00");
}

// The reply to the COMMIT of a guest's link is lost: written, the link is shown, once, with no box;
// one the server never got is told as not written and is made when the person links again.
TEST_F(TFmConveniadasTest, AGuestLinkedWithoutAReplyIsLinkedOnce)
{
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {});
    ASSERT_TRUE(f.qyConveniadas->post());
    const int acme = f.qyConveniadas->value("IDCONVENIADA").toInt();
    const auto liga = [&f] {
        f.Edit1->setText(QStringLiteral("MARIA"));
        f.Edit2->setText(QStringLiteral("2"));
        f.Button5Click();
    };
    using Perde = RespostaPerdida::Perde;
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        const bool gravou = perde == Perde::Resposta;
        SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got it");
        exec("delete from conveniados where idconveniada = :c", {{"c", acme}});
        caixas().clear();
        {
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into conveniados"), perde);
            liga();
            EXPECT_TRUE(rede.cortou());
        }
        EXPECT_EQ(caixas().texts(), gravou ? QStringList{} : QStringList{FalhasDoServidor::conexaoCaiu});
        if (!gravou)
            liga();
        EXPECT_TRUE(caixas().texts().filter("já está ligado").isEmpty());
        EXPECT_EQ(scalar("select count(*) from conveniados where idconveniada = :c", {{"c", acme}}).toInt(), 1);
        EXPECT_EQ(f.qyConveniado->recordCount(), 1);
    }
}

TEST_F(TFmConveniadasTest, SettlingAStayPostsTheCashRowAndNeverMoreThanTheBalance)
{
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        d->Edit1->setValor(Money::fromCents(1000));
        d->Button2Click();
    });
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1});
    EXPECT_EQ(paga(f, 1, Money::fromCents(10000)), "415,00");
    EXPECT_EQ(caixas().lastText(), "Valor pago com sucesso!");
    EXPECT_EQ(scalar("select group_concat(concat(tipolanc, sinal, valor, '=', saldofinal) order by idcaixa) from caixa").toString(),
              "A+10.00=10.00,E+100.00=110.00");
    EXPECT_TRUE(scalar("select memorando from caixa where tipolanc = 'E'").toString().startsWith("Valor recebido do "));
    EXPECT_TRUE(scalar("select memorando from caixa where tipolanc = 'E'").toString().endsWith(" 101"));

    // The rest is proposed next; more than the rest is refused with nothing written.
    EXPECT_EQ(paga(f, 1, Money::fromCents(40000)), "315,00");
    EXPECT_EQ(scalar("select vlpago from hospedagem where cnthospedagem = 1").toString(), "100.00");
    EXPECT_EQ(scalar("select count(*) from caixa").toInt(), 2);
    paga(f, 1, Money::fromCents(31500));
    EXPECT_EQ(scalar("select vlpago from hospedagem where cnthospedagem = 1").toString(), "415.00");
    paga(f, 1, Money::fromCents(100));
    EXPECT_EQ(caixas().lastText(), "Hospedagem Ja Quitada");
    EXPECT_EQ(scalar("select count(*) from caixa").toInt(), 3);
}

// A connection dropped while "Quitar débito anterior" books the payment says so in the user's words,
// and that nothing was written.
TEST_F(TFmConveniadasTest, SettlingCutByALostConnectionSaysSoAndWritesNothing)
{
    caixaAbertoCom("10");
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1});
    caixas().clear();
    {
        const auto outra = derrubaNoMeio({"select * from permisso where login = 'ADMIN' for update"}, "%from permisso where login%for update%");
        paga(f, 1, Money::fromCents(10000));
        EXPECT_TRUE(outra->ok());
    }
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::conexaoCaiu});
    EXPECT_EQ(scalar("select vlpago from hospedagem where cnthospedagem = 1").toString(), "0.00");
    EXPECT_EQ(scalar("select count(*) from caixa").toInt(), 1);
}

// A payment the cash cannot take is refused in the cash's words, never as a database error.
TEST_F(TFmConveniadasTest, SettlingTheCashCannotTakeIsRefusedInWords)
{
    caixaAbertoCom("9999999999990.00");
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1});
    caixas().clear();
    paga(f, 1, Money::fromCents(10000));
    ASSERT_EQ(caixas().boxes().size(), 1u) << caixas().texts().join('|').toStdString();
    EXPECT_TRUE(caixas().boxes()[0].text.startsWith("O caixa não comporta este valor.\nO maior valor que "))
        << caixas().boxes()[0].text.toStdString();
    EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
    EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Warning);
    EXPECT_EQ(scalar("select vlpago from hospedagem where cnthospedagem = 1").toString(), "0.00");
    EXPECT_EQ(scalar("select count(*) from caixa").toInt(), 1);
}

TEST_F(TFmConveniadasTest, TheHistoryPageShowsStaysClosedWhileTheFormWasOpen)
{
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1});
    EXPECT_EQ(f.qyHistorico->recordCount(), 2);
    // The front desk closes another agreement stay of the linked guest meanwhile.
    estada(5, 1, 2, "70.00", "0.00", "0.00", nullptr, 0, "CONVENIO");
    f.PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(historico(f).endsWith("5 JOSÉ D'ÁVILA 70,00/0,00")) << historico(f).toStdString();
}

TEST_F(TFmConveniadasTest, DeletingACompanyAsksAndTakesItsLinksAlong)
{
    TFmConveniadas f;
    cadastra(f, QStringLiteral("ACME LTDA"), {1, 2});
    caixas().answerNextNo();
    f.qyConveniadas->remove();
    EXPECT_EQ(scalar("select count(*) from conveniados").toInt(), 3);
    caixas().answerNextYes();
    f.qyConveniadas->remove();
    EXPECT_TRUE(caixas().saw("Eliminar o Registro?"));
    EXPECT_EQ(scalar("select count(*) from conveniada").toInt(), 1);
    EXPECT_EQ(scalar("select group_concat(idconveniada) from conveniados").toString(), "2") << "the other company keeps its link";
}

} // namespace
