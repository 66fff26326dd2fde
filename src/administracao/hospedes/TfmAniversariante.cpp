/*
 * Dialog for one month's birthdays. It needs a month chosen from the combo box and a sort order
 * from the radio buttons. "&Visualiza" opens the month's guests into the data module's shared
 * qySQL and previews the birthday report over it. "&E-mail" gathers the month's unique addresses
 * into the data module's recipient list and builds one message using the configured subject. Both
 * actions first check that a month is chosen and that any guest is registered, and each disables
 * its own button while it runs.
 */
#include "hospedes/TfmAniversariante.h"

#include "DataSet.h"
#include "Messages.h"
#include "dialogos/CabecalhoDialogo.h"
#include "hospedes/Aniversariantes.h"
#include "hospedes/TfmRelAniversariantesq.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using Aniversariantes::Ordem;

namespace {
Ordem ordemDe(const QButtonGroup *grupo)
{
    // Button id 1 is rbNascimento. Any other state, including no button checked, falls back to
    // sorting by name.
    return grupo->checkedId() == 1 ? Ordem::Nascimento : Ordem::Nome;
}
} // namespace

TfmAniversariante::TfmAniversariante(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAniversariante"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Aniversariantes"));
    lbDescricao = cabecalho.lbDescricao;

    auto *rotuloMes = new QLabel(QStringLiteral("Informe o mês desejado"), this);
    edMes = new QComboBox(this);
    edMes->setObjectName(QStringLiteral("edMes"));
    // Items are "01" to "12", so item index i is month i + 1.
    for (int mes = 1; mes <= 12; ++mes)
        edMes->addItem(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
    // No month is chosen at first, which makes mesEscolhido warn until the user picks one.
    edMes->setCurrentIndex(-1);
    edMes->setMinimumWidth(edMes->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 48);
    rotuloMes->setBuddy(edMes);

    auto *ordem = new QGroupBox(QStringLiteral("Ordernado por "), this);
    ordem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdem = new QButtonGroup(this);
    rbNome = new QRadioButton(QStringLiteral("Nome"), ordem);
    rbNascimento = new QRadioButton(QStringLiteral("Nascimento"), ordem);
    rgOrdem->addButton(rbNome, 0);
    rgOrdem->addButton(rbNascimento, 1);
    rbNome->setChecked(true);
    auto *linhaOrdem = new QHBoxLayout(ordem);
    linhaOrdem->addWidget(rbNome);
    linhaOrdem->addWidget(rbNascimento);
    linhaOrdem->addStretch();

    btVisualiza = CabecalhoDialogo::botao(this, QStringLiteral("btVisualiza"), QStringLiteral("&Visualiza"));
    btEmail = CabecalhoDialogo::botao(this, QStringLiteral("btEmail"), QStringLiteral("&E-mail"));
    btFechar = CabecalhoDialogo::botao(this, QStringLiteral("btFechar"), QStringLiteral("&Fechar"));
    connect(btVisualiza, &QPushButton::clicked, this, &TfmAniversariante::btVisualizaClick);
    connect(btEmail, &QPushButton::clicked, this, &TfmAniversariante::btEmailClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *linhaMes = new QHBoxLayout;
    linhaMes->setSpacing(10);
    linhaMes->addWidget(rotuloMes);
    linhaMes->addWidget(edMes);
    linhaMes->addStretch();
    auto *conteudo = new QVBoxLayout;
    conteudo->addLayout(linhaMes);
    conteudo->addWidget(ordem);
    cabecalho.dispoe(this, conteudo, {btVisualiza, btEmail, btFechar});
    setMinimumWidth(380);
}

int TfmAniversariante::mesEscolhido()
{
    if (edMes->currentIndex() < 0) {
        Messages::warning(QStringLiteral("Escolha um mês"));
        edMes->setFocus();
        return 0;
    }
    // Index 0 ("01") becomes month 1, and index 11 becomes month 12.
    return edMes->currentIndex() + 1;
}

bool TfmAniversariante::temHospedes()
{
    bool ok = false;
    if (Aniversariantes::haHospedes(&ok))
        return true;
    // The warning appears only when the query ran and found no guest. A failed query shows nothing
    // here.
    if (ok) {
        Messages::warning(QStringLiteral("Não há hóspede cadastrado"));
        edMes->setFocus();
    }
    return false;
}

void TfmAniversariante::btVisualizaClick()
{
    const int mes = mesEscolhido();
    if (mes == 0)
        return;
    btVisualiza->setEnabled(false);
    // The guard runs on every return below, so the button is always enabled again.
    const auto reabilita = qScopeGuard([this] { btVisualiza->setEnabled(true); });
    if (!temHospedes())
        return;
    // The report reads the shared qySQL, so the list must be opened here before the layout is
    // built.
    DataSet &lista = *dmzDados->qySQL;
    if (!Aniversariantes::abreLista(lista, mes, ordemDe(rgOrdem)))
        return;
    if (lista.isEmpty()) {
        Messages::warning(QStringLiteral("Não há hóspede aniversariante cadastrado nesse mês!"));
        edMes->setFocus();
        return;
    }
    TfmRelAniversariantesq layout;
    layout.qrMes->setText(QStringLiteral("MÊS: ") + edMes->currentText());
    // The counter is reset just before the preview, so this report starts counting at zero.
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}

void TfmAniversariante::btEmailClick()
{
    const int mes = mesEscolhido();
    if (mes == 0)
        return;
    btEmail->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { btEmail->setEnabled(true); });
    if (!temHospedes())
        return;
    bool ok = false;
    const QStringList enderecos = Aniversariantes::enderecos(mes, ordemDe(rgOrdem), &ok);
    if (!ok)
        return;
    if (enderecos.isEmpty()) {
        Messages::warning(QStringLiteral("Não há e-mail cadastrado"));
        edMes->setFocus();
        return;
    }
    if (!Messages::ask(QStringLiteral("Deseja enviar e-mail para os hóspedes aniversariantes?"), QStringLiteral("Aviso")))
        return;
    // Addresses are joined with "; ". The configuration is loaded before its "assunto" field is
    // read for the subject.
    dmzDados->Destinatarios = enderecos.join(QStringLiteral("; "));
    dmzDados->leConfiguracao();
    Rotinas::GeraEmail(dmzDados->Destinatarios, QString(), dmzDados->qyConfig->field(QStringLiteral("assunto")).asString(),
                       true);
}
