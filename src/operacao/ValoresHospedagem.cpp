/*
 * Shows the stay values dialog and reads back a ValoresHospedagem, reaching the dialog's controls
 * only by object name and through their text or plainText property. The dialog comes from a
 * replaceable creator, TfmPrecDir by default. The payment form goes through an optional reader and
 * writer. Each of these is set by its define function and kept in a function-local static for
 * every later call. pergunta fills the controls from the initial values, then hides or locks them
 * by mode and runs the dialog; on accept it returns the initial values with only that mode's
 * fields replaced, and a cancel returns no value.
 */
#include "ValoresHospedagem.h"

#include "Rotinas.h"
#include "TfmPrecDir.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace DialogoValores {
namespace {
Criador &criador()
{
    static Criador c = [](QWidget *pai) -> QDialog * { return new TfmPrecDir(pai); };
    return c;
}
std::function<int()> &leitorForma()
{
    // Empty until defineLeitorFormaPagamento sets it, so pergunta tests it before each call; the
    // writer below follows the same rule.
    static std::function<int()> f;
    return f;
}
std::function<void(int)> &escritorForma()
{
    static std::function<void(int)> f;
    return f;
}

const QString formatoData = QStringLiteral("dd/MM/yyyy");

// findChild searches the whole subtree and returns null when no widget has the name; every helper
// below then does nothing, or returns its default.
QWidget *controle(QDialog *d, const char *nome) { return d->findChild<QWidget *>(QString::fromLatin1(nome)); }

void poeTexto(QDialog *d, const char *nome, const QString &texto)
{
    if (auto *c = controle(d, nome)) {
        // QPlainTextEdit and QTextEdit expose plainText; other widgets are written through text.
        if (c->property("plainText").isValid())
            c->setProperty("plainText", texto);
        else
            c->setProperty("text", texto);
    }
}

QString texto(QDialog *d, const char *nome, const QString &padrao)
{
    QWidget *c = controle(d, nome);
    if (!c)
        return padrao;
    // A control with neither property gives an empty string, not the default.
    const QVariant v = c->property("plainText").isValid() ? c->property("plainText") : c->property("text");
    return v.toString();
}

void esconde(QDialog *d, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        if (QWidget *c = controle(d, nome))
            c->setVisible(false);
}

void habilita(QDialog *d, const char *nome, bool sim)
{
    if (QWidget *c = controle(d, nome))
        c->setEnabled(sim);
}
} // namespace

void defineCriador(Criador c) { criador() = std::move(c); }
void defineLeitorFormaPagamento(std::function<int()> leitor) { leitorForma() = std::move(leitor); }
void defineEscritorFormaPagamento(std::function<void(int)> escritor) { escritorForma() = std::move(escritor); }

std::optional<ValoresHospedagem> pergunta(QWidget *pai, const PedidoValores &pedido)
{
    // A QPointer becomes null if the dialog is destroyed during exec, so the read below is skipped
    // and the final delete has nothing to free.
    QPointer<QDialog> dialogo = criador()(pai);
    const ValoresHospedagem &inicial = pedido.inicial;
    poeTexto(dialogo, "Label1", QStringLiteral("Valor da diária"));
    poeTexto(dialogo, "Edit1", inicial.diaria.toUserText());
    // Only a user with the right may change the proposed rate.
    habilita(dialogo, "Edit1", Rotinas::TemDireito(QStringLiteral("AlteraPreco")));
    poeTexto(dialogo, "edit2", QString::number(inicial.acompanhantes));
    poeTexto(dialogo, "edPrevSaida", inicial.prevSaida.toString(formatoData));
    poeTexto(dialogo, "edObs", inicial.observacao);
    switch (pedido.modo) {
    case ModoValores::CheckIn:
        poeTexto(dialogo, "edentrada", inicial.adiantamento.toUserText());
        habilita(dialogo, "edentrada", !pedido.adiantamentoFixo);
        // A fixed advance shows its payment form as text, locks the button, and passes the form's
        // id to the writer instead of letting the user choose.
        if (pedido.adiantamentoFixo) {
            poeTexto(dialogo, "EdTipoPagamento", pedido.descricaoFormaPagamento);
            habilita(dialogo, "BitBtn3", false);
            if (escritorForma())
                escritorForma()(inicial.idFormaPagamento);
        }
        // The departure is the reservation's: fixed, so the dialog's reservation warning stays off.
        habilita(dialogo, "edPrevSaida", false);
        poeTexto(dialogo, "lbQuarto", pedido.nomeQuarto);
        break;
    case ModoValores::Alteracao:
        esconde(dialogo, {"Label4", "Label5", "edentrada", "Label8", "EdTipoPagamento", "BitBtn3"});
        break;
    case ModoValores::SoDiaria:
        esconde(dialogo, {"Label3", "edit2", "Label4", "Label5", "edentrada", "Label6", "edPrevSaida", "Label8", "EdTipoPagamento",
                          "BitBtn3", "Label7", "edObs"});
        break;
    }
    dialogo->adjustSize();
    const bool confirmado = dialogo->exec() == QDialog::Accepted;
    std::optional<ValoresHospedagem> lido;
    if (confirmado && dialogo) {
        ValoresHospedagem v = inicial;
        // A rate that can't be read keeps the initial rate.
        v.diaria = Money::fromUserText(texto(dialogo, "Edit1", inicial.diaria.toUserText())).value_or(inicial.diaria);
        if (pedido.modo != ModoValores::SoDiaria) {
            // Non-numeric text reads as 0.
            v.acompanhantes = texto(dialogo, "edit2", QString::number(inicial.acompanhantes)).trimmed().toInt();
            // An empty default makes a missing or unparsable field an invalid date, which keeps
            // the initial departure.
            const QDate saida = QDate::fromString(texto(dialogo, "edPrevSaida", {}), formatoData);
            if (saida.isValid())
                v.prevSaida = saida;
            v.observacao = texto(dialogo, "edObs", inicial.observacao);
        }
        // Only a check-in with an advance that isn't fixed reads the advance and the form; an
        // unreadable amount gives zero, and a missing reader gives form 0.
        if (pedido.modo == ModoValores::CheckIn && !pedido.adiantamentoFixo) {
            v.adiantamento = Money::fromUserText(texto(dialogo, "edentrada", QStringLiteral("0,00"))).value_or(Money());
            v.idFormaPagamento = leitorForma() ? leitorForma()() : 0;
        }
        lido = v;
    }
    delete dialogo;
    return lido;
}

} // namespace DialogoValores
