/*
 * Checks the restaurant report dialog in its three modes (table meals, self-service and delivery
 * orders), each in a detailed and a simple listing, and the menu items that open each report
 * dialog. The fixture seeds waiters, a table, meals, a self-service, clients, providers and
 * orders, each with its items. roda sets the mode, the listing and the period 01/11 to 07/11/2026,
 * presses the run button and returns the new preview's lines, or an empty list. Totals are checked
 * against sums that count each meal's fee and final value once.
 */
#include "Clock.h"
#include "DialogDriver.h"
#include "JanelaComMenus.h"
#include "IniFile.h"
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/LigacoesMenu.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "relatorios/restaurante/TFmRelRefeicao.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestDatabase::exec;

// The restaurant's first week of November 2026: two table meals (one with three items, in the
// week's last evening), an open one and one just after the week; a self-service sold by the
// kilo; two delivery orders of one client with different providers and a cancelled one.
class TFmRelRefeicaoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        previas = &ReportPreview::Recorder::install();
        exec("insert into garcon (idgarcon, nome) values (1, 'ROBERTO'), (2, 'MARCIA')");
        exec("insert into mesa (idmesa, nome, situacao) values (1, 'M1', 'D')");
        // Meal 10 falls on the week's last evening, meal 11 inside the week, meal 12 is open and
        // meal 13, at midnight, comes just after.
        exec("insert into regmesa (IdRegMesa, IdMesa, IdGarcon, Status, DataHora, TxGarcon, VTotal, VDesconto, VFinal) values"
             " (10, 1, 1, 'F', '2026-11-07 21:00', 3.00, 33.00, 1.00, 32.00),"
             " (11, 1, 2, 'F', '2026-11-03 12:00', 1.00, 11.00, 0, 11.00),"
             " (12, 1, 1, 'A', '2026-11-04 12:00', null, null, null, null),"
             " (13, 1, 1, 'F', '2026-11-08 00:00', 1.00, 11.00, 0, 11.00)");
        // Meal 10's items sum to 10,00 + 10,00 + 10,00 = 30,00 over 5 units.
        item("IdRegMesa", 10, "PRATO A", "1", "10.00");
        item("IdRegMesa", 10, "REFRIGERANTE", "2", "5.00");
        item("IdRegMesa", 10, "SUCO", "2", "5.00");
        item("IdRegMesa", 11, "CAFE", "1", "10.00");
        item("IdRegMesa", 13, "FORA", "1", "10.00");
        exec("insert into selfservice (IdSelfService, Idgarcon, Status, DataHora, TxGarcon, VConsumo, VDesconto, VFinal)"
             " values (20, 1, 'F', '2026-11-02 12:00', 0.50, 5.50, 0, 5.50)");
        item("IdSelfService", 20, "BUFFET KG", "0.500", "10.00");
        exec("insert into clientepedidos (IdClienteRapido, Nome) values (1, 'JOÃO D''ÁVILA'), (2, 'MARIA')");
        exec("insert into prestadores (idprestador, Nome) values (1, 'MOTOBOY'), (2, 'ENTREGAS JA')");
        exec("insert into refeicao (IdRefeicao, Tipo, Status, Data, idcliente, idprestador, TxEntrega, VTotal, PDesconto, VFinal)"
             " values (30, 'P', 'F', '2026-11-06 20:00', 1, 1, 5.00, 20.00, 2.00, 23.00),"
             " (31, 'P', 'F', '2026-11-06 21:00', 1, 2, 5.00, 8.00, 0, 13.00),"
             " (32, 'P', 'C', '2026-11-06 22:00', 2, 2, 5.00, 9.00, 0, 14.00)");
        item("IdRefeicao", 30, "PIZZA", "1", "10.00");
        item("IdRefeicao", 30, "REFRIGERANTE", "2", "5.00");
        item("IdRefeicao", 31, "ESFIHA", "2", "4.00");
        item("IdRefeicao", 32, "CANCELADO", "1", "9.00");
    }
    static void item(const char *conta, int id, const char *descricao, const char *quantidade, const char *unitario)
    {
        // The owning account's column is spliced into the SQL, so one helper serves meals,
        // self-services and orders; each item's total is quantity times unit price, rounded to
        // cents.
        exec(QStringLiteral("insert into consumorefeicao (%1, Descricao, Quantidade, VUnitario, VTotal)"
                            " values (:id, :d, :q, :u, round(:q * :u, 2))")
                 .arg(QLatin1String(conta)),
             {{"id", id}, {"d", QString::fromUtf8(descricao)}, {"q", quantidade}, {"u", unitario}});
    }
    // Runs the mode's listing over 01/11 to 07/11/2026; the lines of its preview, none when empty.
    QStringList roda(TFmRelRefeicao &f, const char *modo, const char *listagem)
    {
        // ModoRelatorio picks the mode and the combo text picks the listing; the dates are set
        // again on every call.
        f.ModoRelatorio = QString::fromLatin1(modo);
        f.ComboBox1->setCurrentText(QString::fromLatin1(listagem));
        f.DataIni->setDate(QDate(2026, 11, 1));
        f.DataFim->setDate(QDate(2026, 11, 7));
        const std::size_t antes = previas->previews().size();
        f.Button2Click();
        return previas->previews().size() > antes ? LinhasDaUltimaPrevia(*previas) : QStringList();
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TFmRelRefeicaoTest, DetailedMealsTakeEachMealsFeeAndTotalOnceWhateverItsItems)
{
    TFmRelRefeicao f;
    QStringList texto = roda(f, "REFEICAO", "DETALHADA");
    const QString todo = texto.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Periodo : 01/11/2026 ate 07/11/2026"))) << todo.toStdString();
    // Meal 11: fee 1,00, items 10,00, no discount, final 11,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("11 | 03/11/2026 | MARCIA | R$ 1,00 | R$ 10,00 | R$ 0,00 | R$ 11,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10 | 07/11/2026 | ROBERTO | R$ 3,00 | R$ 30,00 | R$ 1,00 | R$ 32,00")))
        << "the last day's evening is in the period";
    EXPECT_TRUE(texto.contains(QStringLiteral("REFRIGERANTE | R$ 5,00 | X | 02 | = | R$ 10,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("05 | R$ 30,00"))) << "the meal's sums";
    // Fees 3,00 + 1,00 = 4,00, units 5 + 1 = 6 and finals 32,00 + 11,00 = 43,00; summing meal 10's
    // fee over its three item lines would give 10,00 instead.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | R$ 4,00 | 06 | R$ 43,00"))) << todo.toStdString();
    EXPECT_FALSE(todo.contains(QStringLiteral("FORA")));

    // The simple listing, one line a meal; one waiter's meals.
    texto = roda(f, "REFEICAO", "SIMPLES");
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | 2 | R$ 4,00 | R$ 43,00"))) << texto.join(u'\n').toStdString();
    // Waiter 2 served only meal 11.
    f.IdGarcon = 2;
    texto = roda(f, "REFEICAO", "DETALHADA");
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | R$ 1,00 | 01 | R$ 11,00"))) << texto.join(u'\n').toStdString();
}

TEST_F(TFmRelRefeicaoTest, SelfServicesUseTheMealLayoutsUnderTheirOwnTitle)
{
    TFmRelRefeicao f;
    QStringList texto = roda(f, "SELFSERVICE", "DETALHADA");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.first().startsWith(QStringLiteral("Self-Service"))) << texto.first().toStdString();
    // 0,5 kg at 10,00 makes 5,00; with the 0,50 fee, the final value is 5,50.
    EXPECT_TRUE(texto.contains(QStringLiteral("BUFFET KG | R$ 10,00 | X | 0,5 | = | R$ 5,00"))) << texto.join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | R$ 0,50 | 0,5 | R$ 5,50")));
    EXPECT_TRUE(roda(f, "SELFSERVICE", "SIMPLES").contains(QStringLiteral("Total Geral | 1 | R$ 0,50 | R$ 5,50")));

    // Waiter 2 served no self-service, so the run ends in a warning box.
    f.IdGarcon = 2;
    EXPECT_TRUE(roda(f, "SELFSERVICE", "SIMPLES").isEmpty());
    ASSERT_FALSE(caixas().boxes().empty());
    EXPECT_EQ(caixas().boxes().back().text, QStringLiteral("Nenhum Self-Service Para Exibir !!"));
    EXPECT_EQ(caixas().boxes().back().caption, QStringLiteral("AVISO"));
    EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Warning);
}

TEST_F(TFmRelRefeicaoTest, OrdersTakeTheirValueAndDeliveryFeeOnceAndApplyClientAndProvider)
{
    TFmRelRefeicao f;
    QStringList texto = roda(f, "PEDIDO", "DETALHADA");
    // Order 30's items are one PIZZA at 10,00 and two REFRIGERANTE at 5,00, 3 units in all.
    EXPECT_TRUE(texto.contains(QStringLiteral("30 | 06/11/2026 | JOÃO D'ÁVILA | MOTOBOY | R$ 5,00 | R$ 20,00 | R$ 2,00 | R$ 23,00")))
        << texto.join(u'\n').toStdString();
    // Units 3 + 2 = 5, fees 5,00 + 5,00 = 10,00, finals 23,00 + 13,00 = 36,00; order 32, with
    // status C, is left out.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | 05 | R$ 10,00 | R$ 36,00")));
    EXPECT_FALSE(texto.join(u'\n').contains(QStringLiteral("CANCELADO")));
    EXPECT_TRUE(roda(f, "PEDIDO", "SIMPLES").contains(QStringLiteral("Total Geral | 2 | R$ 10,00 | R$ 36,00")));

    // Client and provider together: only the order that has both.
    f.IdCliente = 1;
    f.IdPrestador = 2;
    texto = roda(f, "PEDIDO", "SIMPLES");
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral | 1 | R$ 5,00 | R$ 13,00"))) << texto.join(u'\n').toStdString();
    // Client 2 with provider 2 matches only the cancelled order 32, so nothing is listed.
    f.IdCliente = 2;
    EXPECT_TRUE(roda(f, "PEDIDO", "DETALHADA").isEmpty());
    EXPECT_EQ(caixas().lastText(), QStringLiteral("Nenhuma Pedidos Para Exibir !!"));
}

TEST_F(TFmRelRefeicaoTest, EachMenuItemOpensItsDialogInItsMode)
{
    // The menus are built over the fixture's data module.
    JanelaComMenus menus(*dados);
    struct Caso {
        const char *item;
        const char *titulo;
        bool garcon;
    };
    const Caso casos[] = {
        {"Refeies1", "Relatório de Refeições", true},
        {"Pedidos1", "Relatório de Pedidos", false},
        {"SelfService1", "Relatório de Self-Service", true},
        {"Hspedes1", "Relatório de hóspedes", false},
        {"Visitas1", "Visitas", false},
        {"Quartos2", "Relatório", false},
        {"Consumo1", "Relatório", false},
        {"NoQuitadas1", "Hospedagens não quitadas", false},
        {"Historico1", "Historico de Hospedagem", false},
        {"Adiantamentos1", "Relatório de Adiantamentos", false},
        {"Mesas1", "Relatório de Mesas", false},
    };
    for (const Caso &c : casos) {
        QString titulo;
        bool garcon = false;
        // A fresh handler is registered for each case, before the trigger shows the dialog. It
        // records the heading and, for the meals dialog, whether the waiter group shows without
        // the client group, then rejects the dialog.
        DialogDriver::whenShown<DialogoParametros>([&](DialogoParametros *d) {
            titulo = d->lbDescricao->text();
            if (auto *r = dynamic_cast<TFmRelRefeicao *>(d))
                garcon = r->gbGarcon->isVisible() && !r->gbCliente->isVisible();
            d->reject();
        });
        menus.janela->item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo)) << c.item;
        EXPECT_EQ(garcon, c.garcon) << c.item;
    }
}

} // namespace
