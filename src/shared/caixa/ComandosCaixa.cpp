/*
 * Runs the cash tab's four commands. Each asks its questions, opens a LostCommit::MadeIn scope
 * that names the operation for the tab, calls the CaixaOperador write and passes any failure
 * through falhou. Falhou shows the error box and, when the earlier operation turns out to have
 * been written, has the tab read the book again. On success the mostra callback reads the book
 * again. A top-up may lead straight into the withdrawal, and a closing previews the program's
 * report.
 */
#include "caixa/ComandosCaixa.h"

#include "caixa/AberturaCaixa.h"
#include "caixa/CaixaOperador.h"
#include "caixa/TfmRelCaixq.h"
#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "dialogos/TfmPrecDir.h"
#include "inicio/DialogoAcesso.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Messages.h"
#include "Reais.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "UndecidedOperation.h"

#include <QLabel>

namespace {

// releLivro: the book read again before the box, when the failure says this desk's earlier
// operation, left without the server's answer, was written after all.
bool falhou(const DatabaseError &erro, const std::function<void()> &releLivro = {})
{
    LostCommit::readAgainIfEarlierWritten(erro, releLivro);
    FailureBox::show(erro);
    // True only when erro holds an error, so callers treat false as the write having gone through.
    return erro.isValid();
}

// The settings' cash limit, read again (another workstation may have changed it); 0: none.
// nullopt when the settings could not be read (the error box was shown).
std::optional<Money> limiteDoCaixa()
{
    if (!ModuloDados::doPrograma().leConfiguracao())
        return std::nullopt;
    return Money::fromVariant(ModuloDados::doPrograma().qyConfig->field(QStringLiteral("valormaximocaixa")).value());
}

} // namespace

// With no aba the window receives the LostCommit notices, so m_aba is never null when janela is
// not.
ComandosCaixa::ComandosCaixa(QWidget *janela, Programa programa, std::function<void(bool)> mostra, QObject *aba)
    : m_janela(janela), m_aba(aba ? aba : janela), m_programa(std::move(programa)), m_mostra(std::move(mostra))
{
}

bool ComandosCaixa::abre()
{
    std::optional<Money> abertura;
    // Declining the question or the amount writes nothing and returns false.
    if (!PerguntaAberturaCaixa(m_janela, abertura, QStringLiteral("Deseja abrir o caixa agora?"), m_programa.valorExigeDireito))
        return false;
    // The scope lasts until the function returns, covering both the write and the refresh after
    // it.
    const LostCommit::MadeIn feito(m_aba, QStringLiteral("A abertura do caixa"));
    if (falhou(CaixaOperador::AbreCaixa(abertura, Clock::now()), [this] { m_mostra(false); }))
        return false;
    // The book is shown again without moving to its last row.
    m_mostra(false);
    Messages::information(QStringLiteral("Caixa Aberto com sucesso!"));
    return true;
}

bool ComandosCaixa::reforca()
{
    // The supervisor authorises; the workstation goes on under the operator's login.
    const std::unique_ptr<DialogoAcesso> senha = m_programa.dialogoSupervisor(m_janela);
    senha->setSomenteAutoriza(true);
    if (senha->exec() != QDialog::Accepted)
        return false;
    const QString supervisor = senha->loginAutorizado();
    SqlQuery direito(ModuloDados::doPrograma().database(), QStringLiteral("select freforcocaixa from permisso where login = :plogin"));
    direito.bind(QStringLiteral("plogin"), supervisor);
    if (!direito.exec()) {
        falhou(direito.error());
        return false;
    }
    // Only an explicit "N" refuses: a supervisor with no permisso row, or with any other value, is
    // let through.
    if (direito.next() && direito.value(0).toString() == QLatin1String("N")) {
        Messages::warning(m_programa.semDireitoReforco);
        return false;
    }
    DatabaseError erro;
    // The proposal comes from the operator's login, not from the supervisor who authorised.
    const std::optional<Money> proposta = CaixaOperador::PropostaReforco(ModuloDados::doPrograma().LoginAtual, &erro);
    if (!proposta) {
        falhou(erro);
        return false;
    }
    TfmPrecDir valor(m_janela);
    valor.modoQuantia(QStringLiteral("Reforço de"), *proposta, m_programa.valorExigeDireito);
    valor.setWindowTitle(QStringLiteral("Reforço"));
    valor.lbDescricao->setText(QStringLiteral("Reforço"));
    if (valor.exec() != QDialog::Accepted)
        return false;
    // The label carries the amount, so a notice about a lost answer says which top-up it was.
    const LostCommit::MadeIn feito(m_aba, QStringLiteral("A entrada de reforço de ") + reais(valor.Valor));
    if (falhou(CaixaOperador::LancaReforco(valor.Valor, supervisor, Clock::now()), [this] { m_mostra(false); }))
        return false;
    // true: the book is shown on its last row, the top-up just written.
    m_mostra(true);

    const std::optional<Money> limite = limiteDoCaixa();
    const Money saldo = ModuloDados::doPrograma().SaldoCaixa;
    // The offer needs a readable limit above zero that is below the balance. With a limit of 500
    // and a balance of 620 it asks, and retira then proposes 120. A limit of 0 never asks.
    if (limite && *limite > Money() && *limite < saldo
        && Messages::ask(QStringLiteral("Valor do caixa está muito alto. \r\rValor atual: ") + reais(saldo)
                         + QStringLiteral(".  Valor máximo: ") + reais(*limite) + u'\n'
                         + QStringLiteral("É preciso fazer uma sangria. Deseja fazer agora?")))
        retira();
    // The top-up counts as done whether or not the withdrawal follows.
    return true;
}

bool ComandosCaixa::retira()
{
    const std::optional<Money> limite = limiteDoCaixa();
    // Both the limit and the refreshed balance must be read; if either fails, the withdrawal is
    // cancelled.
    if (!limite || !Rotinas::AtualizaSaldoCaixa())
        return false;
    // With no limit (0) the excess is the whole balance. A balance under the limit gives a
    // negative excess, which is proposed as 0: a balance of 300 against a limit of 500 proposes 0.
    const Money excesso = ModuloDados::doPrograma().SaldoCaixa - *limite;
    // The dialog comes and goes; its withdrawal belongs to the tab (CaixaOperador names it).
    const LostCommit::MadeIn feito(m_aba, QStringLiteral("A sangria"));
    const bool feita = m_programa.sangria(m_janela, excesso < Money() ? Money() : excesso);
    // The tab reads the book again whether or not the dialog wrote a withdrawal.
    m_mostra(false);
    return feita;
}

bool ComandosCaixa::fecha()
{
    if (!Messages::ask(QStringLiteral("Deseja fechar o caixa?")))
        return false;
    CaixaOperador::Fechamento fechamento;
    const LostCommit::MadeIn feito(m_aba, QStringLiteral("A operação de fechamento do caixa"));
    // fechamento is only used after FechaCaixa succeeds.
    const bool fechou = !falhou(CaixaOperador::FechaCaixa(Clock::now(), &fechamento), [this] { m_mostra(false); });
    if (fechou) {
        // The balance reaches the report already formatted as reais text.
        const std::unique_ptr<TfmRelCaixq> relatorio = m_programa.relatorio(fechamento, reais(fechamento.saldo));
        ReportPreview::show(relatorio->QuickRep1, m_janela);
    }
    // Refreshes on both paths, so after a closing the tab shows the emptied book.
    m_mostra(false);
    return fechou;
}
