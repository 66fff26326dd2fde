// What the back office's benchmark steps share, and its script's areas (each in its own file).
#pragma once

#include "MedicaoBench.h"
#include "ReportPreview.h"

#include <QDate>
#include <QDateTime>
#include <QDateEdit>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace BenchHistorico {

using MedicaoBench::Ambiente;

// The last whole month before today (or the last twelve), as a user types it.
inline std::pair<QString, QString> mesPassado(int meses = 1)
{
    const QDate primeiro = QDate::currentDate().addMonths(-meses);
    const QDate inicio(primeiro.year(), primeiro.month(), 1);
    return {inicio.toString(QStringLiteral("dd/MM/yyyy")), inicio.addMonths(meses).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))};
}
constexpr int umAno = 12;

// A list report of the menu (its pages recorded and dropped).
std::function<std::function<void()>(const Ambiente &)> relatorio(void (*item)(QWidget *));
// The period reports (TfmRelPeriodo's and TfmRelPeriodo1's kinds) over the last months.
std::function<std::function<void()>(const Ambiente &)> relatorioPeriodo(int tipo, int meses = 1);
std::function<std::function<void()>(const Ambiente &)> relatorioPeriodo1(int tipo, int meses = 1);
// One value the step needs from the history (a key, a number, a day), its values bound, or the run stops.
QVariant umValor(const QString &sql, const QString &falta, const QVariantMap &valores = {});

// The regular's newest closed stay with a receipt (his stays grow with the history, so what a
// receipt reads of its guest is read of him), with consumption or without; its key and the
// receipt's time, or the run stops.
enum class Consumo { Qualquer, Com, Sem };
struct Recibo {
    int cntHospedagem = 0;
    QDateTime dataHora;
};
Recibo reciboDoFrequente(const Ambiente &a, Consumo consumo = Consumo::Qualquer);

// A report of a period dialog over last month, from its "&Visualiza" to the recorded pages.
template <typename Dialogo>
std::function<void()> visualiza(std::shared_ptr<Dialogo> dialogo, int meses)
{
    const auto [ini, fim] = mesPassado(meses);
    dialogo->edIni->setText(ini);
    dialogo->edFim->setText(fim);
    return [dialogo] {
        dialogo->Button2Click();
        ReportPreview::Recorder::install();  // drops the pages of the run
    };
}

// A report of a dialog whose first two date pickers are the period, over last month: the dialog
// made ready by prepara (not timed), then its run button (visualiza) to the recorded pages.
template <typename Dialogo>
std::function<std::function<void()>(const Ambiente &)> relatorioDoMes(std::function<void(Dialogo &)> prepara = {},
                                                                       void (Dialogo::*visualiza)() = &Dialogo::Button2Click,
                                                                       int meses = 1)
{
    return [prepara, visualiza, meses](const Ambiente &) -> std::function<void()> {
        auto dialogo = std::make_shared<Dialogo>();
        const QDate inicio = QDate::fromString(mesPassado(meses).first, QStringLiteral("dd/MM/yyyy"));
        dialogo->template findChildren<QDateEdit *>().at(0)->setDate(inicio);
        dialogo->template findChildren<QDateEdit *>().at(1)->setDate(inicio.addMonths(meses).addDays(-1));
        if (prepara)
            prepara(*dialogo);
        return [dialogo, visualiza] {
            ((*dialogo).*visualiza)();
            ReportPreview::Recorder::install();  // drops the pages of the run
        };
    };
}

// A window opened as its menu item opens it (what it reads when it is built), then closed.
template <typename Janela>
std::function<std::function<void()>(const Ambiente &)> abreJanela(std::function<void(Janela &)> depois = {})
{
    return [depois](const Ambiente &) -> std::function<void()> {
        return [depois] {
            Janela janela;
            if (depois)
                depois(janela);
        };
    };
}

// The script's steps by area.
std::vector<MedicaoBench::Operacao> roteiroEstoque();    // RoteiroAdministracaoEstoque.cpp: stock, money, companies, reports, purge, telephony
std::vector<MedicaoBench::Operacao> roteiroCadastros();  // RoteiroAdministracaoCadastros.cpp: registries, prices, users, start, shared dialogs

} // namespace BenchHistorico
