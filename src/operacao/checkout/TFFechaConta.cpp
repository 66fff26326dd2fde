/*
 * Runs the check-out dialog for one stay. It reads the stay's figures, shows credits, discounts,
 * two payment forms and totals, and closes the account. abre builds the dialog and runs it only
 * when carrega has loaded the stay and filled the fields. Each edit calls CalculaTotalizadores,
 * which reads the fields back through leTotais into CalculoCheckout and keeps the result in
 * Totais. btEncerraContaClick first settles any earlier closing whose server reply was lost
 * (m_encerramentoIncerto), then validates and writes through FecharConta. Once m_encerrada is set,
 * mostraEncerrada locks the form and the receipt and invoice buttons can act.
 */
#include "checkout/TFFechaConta.h"
#include "Sql.h"

#include "caixa/AberturaCaixa.h"
#include "Clock.h"
#include "DataSet.h"
#include "dialogos/EditValor.h"
#include "impressao/EmiteRecibo.h"
#include "checkout/ExtratoConta.h"
#include "IniFile.h"
#include "checkout/LeituraCheckout.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "checkout/TExtratoConta.h"
#include "inicio/TdmzDados.h"
#include "checkout/TfmAReceber.h"
#include "checkout/TfmAtencao.h"
#include "checkout/TfmNotaF.h"
#include "dialogos/TfmPesquisa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using CalculoCheckout::FormataReais;
using CalculoCheckout::TipoDaForma;
using CalculoCheckout::TipoForma;

namespace {

// A percentage typed with the comma ("10", "2,5"), from 0 to 100; nullopt when the text is none.
std::optional<Percentual> numero(const QString &texto) { return Percentual::fromUserText(texto); }

// Builds a line edit owned by pai through Qt's parent-child tree, so it is deleted with its group
// box. The object name lets the edit be found by name. Passing habilitada false makes it
// display-only: carrega fills it and leTotais reads it back.
QLineEdit *edicao(QWidget *pai, const QString &nome, const QString &texto, bool habilitada = true)
{
    auto *edit = new QLineEdit(texto, pai);
    edit->setObjectName(nome);
    edit->setEnabled(habilitada);
    return edit;
}

// Turning off autoDefault stops Enter, typed in an edit of this QDialog, from pressing whichever
// push button would otherwise be the dialog's default.
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// A named label owned by pai, like the edits above.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

} // namespace

// The dialog lives on the stack and is modal. When carrega fails it has already told the user why,
// and exec is skipped. The occupancy query is refreshed either way, if open, so a room whose
// account was closed here no longer shows as occupied.
void TFFechaConta::abre(int cntHospedagem, QWidget *parent, QObject *dono)
{
    TFFechaConta janela(parent, dono);
    if (janela.carrega(cntHospedagem))
        janela.exec();
    if (dmzDados->qyOcupado->isOpen())
        dmzDados->qyOcupado->refresh();
}

// dono is kept so that FecharConta can tie a closing left without the server's reply to the window
// the dialog came from, which outlives the dialog.
TFFechaConta::TFFechaConta(QWidget *parent, QObject *dono) : QDialog(parent), m_dono(dono)
{
    setObjectName(QStringLiteral("FFechaConta"));
    setWindowTitle(QStringLiteral("Check-Out"));
    montaJanela();
}

// Builds the four group boxes and the button row. Many fields start hidden: carrega shows them
// only when the stay has a room transfer, altered rates, a surcharge or a waiter's commission.
void TFFechaConta::montaJanela()
{
    LbTitulo = rotulo(this, QStringLiteral("LbTitulo"), QStringLiteral("Fechamento De Conta"));
    LbTitulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: navy;"));

    auto *creditos = new QGroupBox(QStringLiteral("Creditos"), this);
    // The credit edits are disabled because carrega fills them from the database. They still feed
    // leTotais as its inputs, so their text must stay in the user format that Money and Percentual
    // parse.
    EdPrecoDiaria = edicao(creditos, QStringLiteral("EdPrecoDiaria"), QStringLiteral("0,00"), false);
    EdQuantDiaria = edicao(creditos, QStringLiteral("EdQuantDiaria"), QStringLiteral("0"), false);
    EdConsumo = edicao(creditos, QStringLiteral("EdConsumo"), QStringLiteral("0,00"), false);
    LabelAntiga1 = rotulo(creditos, QStringLiteral("LabelAntiga1"), QStringLiteral("Diária Ant. (R$)"));
    EdPrecoDiariaAntiga = edicao(creditos, QStringLiteral("EdPrecoDiariaAntiga"), QStringLiteral("0,00"), false);
    LabelAntiga2 = rotulo(creditos, QStringLiteral("LabelAntiga2"), QStringLiteral("Quant. Dias"));
    EdQuantDiariaAntiga = edicao(creditos, QStringLiteral("EdQuantDiariaAntiga"), QStringLiteral("0"), false);
    LabelAltera1 = rotulo(creditos, QStringLiteral("LabelAltera1"), QStringLiteral("Diárias Ant. Alteradas (R$)"));
    EdValorAltera = edicao(creditos, QStringLiteral("EdValorAltera"), QStringLiteral("0,00"), false);
    LabelAltera2 = rotulo(creditos, QStringLiteral("LabelAltera2"), QStringLiteral("Quant. Dias"));
    EdDiasAltera = edicao(creditos, QStringLiteral("EdDiasAltera"), QStringLiteral("0"), false);
    Label_Taxa = rotulo(creditos, QStringLiteral("Label_Taxa"), QStringLiteral("Taxa Acresc. (%)"));
    EdTaxa = edicao(creditos, QStringLiteral("EdTaxa"), QStringLiteral("0"), false);
    Label_Garcon = rotulo(creditos, QStringLiteral("Label_Garcon"), QStringLiteral("Taxa Garçon. (%)"));
    EdGarcon = edicao(creditos, QStringLiteral("EdGarcon"), QStringLiteral("0"), false);
    // Never shown. It holds, as text, the surcharge value of the last computation.
    EdTaxaReal = edicao(creditos, QStringLiteral("EdTaxaReal"), QStringLiteral("0,00"), false);
    EdTaxaReal->setVisible(false);
    auto *gc = new QGridLayout(creditos);
    gc->addWidget(new QLabel(QStringLiteral("Diária (R$)"), creditos), 0, 0);
    gc->addWidget(EdPrecoDiaria, 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Quant. Dias"), creditos), 0, 1);
    gc->addWidget(EdQuantDiaria, 1, 1);
    gc->addWidget(LabelAntiga1, 2, 0);
    gc->addWidget(EdPrecoDiariaAntiga, 3, 0);
    gc->addWidget(LabelAntiga2, 2, 1);
    gc->addWidget(EdQuantDiariaAntiga, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("Consumo (R$)"), creditos), 4, 0);
    gc->addWidget(EdConsumo, 5, 0);
    gc->addWidget(Label_Taxa, 4, 1);
    gc->addWidget(EdTaxa, 5, 1);
    gc->addWidget(Label_Garcon, 6, 0);
    gc->addWidget(EdGarcon, 7, 0);
    gc->addWidget(LabelAltera1, 8, 0);
    gc->addWidget(EdValorAltera, 9, 0);
    gc->addWidget(LabelAltera2, 8, 1);
    gc->addWidget(EdDiasAltera, 9, 1);
    gc->setRowStretch(10, 1);
    // The fields for days billed at changed rates stay hidden until carrega finds altered days or
    // an altered value.
    for (QWidget *w : {static_cast<QWidget *>(LabelAltera1), static_cast<QWidget *>(LabelAltera2), static_cast<QWidget *>(EdValorAltera),
                       static_cast<QWidget *>(EdDiasAltera)})
        w->setVisible(false);
    // The previous room's rate and days, the lodging surcharge and the waiter's commission stay
    // hidden until carrega finds a transfer, a non-zero percentage or a commission.
    for (QWidget *w : {static_cast<QWidget *>(LabelAntiga1), static_cast<QWidget *>(LabelAntiga2), static_cast<QWidget *>(EdPrecoDiariaAntiga),
                       static_cast<QWidget *>(EdQuantDiariaAntiga), static_cast<QWidget *>(Label_Taxa), static_cast<QWidget *>(EdTaxa),
                       static_cast<QWidget *>(Label_Garcon), static_cast<QWidget *>(EdGarcon)})
        w->setVisible(false);

    auto *descontos = new QGroupBox(QStringLiteral("Descontos"), this);
    // The percentage discounts are plain edits parsed by numero. The R$ discounts are EditValor,
    // read with leValor. The blank-refill handler below tells the two kinds apart by this class.
    EdDConsumoP = edicao(descontos, QStringLiteral("EdDConsumoP"), QStringLiteral("0"));
    EdDConsumoR = new EditValor(descontos);
    EdDConsumoR->setObjectName(QStringLiteral("EdDConsumoR"));
    EdDConsumoR->setText(QStringLiteral("0,00"));
    EdDHospedagemP = edicao(descontos, QStringLiteral("EdDHospedagemP"), QStringLiteral("0"));
    EdDHospedagemR = new EditValor(descontos);
    EdDHospedagemR->setObjectName(QStringLiteral("EdDHospedagemR"));
    EdDHospedagemR->setText(QStringLiteral("0,00"));
    EdAdiantamento = edicao(descontos, QStringLiteral("EdAdiantamento"), QStringLiteral("0,00"), false);
    EdObs = edicao(descontos, QStringLiteral("EdObs"), QString());
    // The observation is required whenever any discount differs from its zero text (see
    // btEncerraContaClick), and is limited to 60 characters.
    EdObs->setMaxLength(60);
    auto *gd = new QGridLayout(descontos);
    gd->addWidget(new QLabel(QStringLiteral("Consumo (%)"), descontos), 0, 0);
    gd->addWidget(EdDConsumoP, 1, 0);
    gd->addWidget(new QLabel(QStringLiteral("Consumo (R$)"), descontos), 0, 1);
    gd->addWidget(EdDConsumoR, 1, 1);
    gd->addWidget(new QLabel(QStringLiteral("Hosped. (%)"), descontos), 2, 0);
    gd->addWidget(EdDHospedagemP, 3, 0);
    gd->addWidget(new QLabel(QStringLiteral("Hosped. (R$)"), descontos), 2, 1);
    gd->addWidget(EdDHospedagemR, 3, 1);
    gd->addWidget(new QLabel(QStringLiteral("Adiantamen. (R$)"), descontos), 4, 0);
    gd->addWidget(EdAdiantamento, 5, 0);
    gd->addWidget(new QLabel(QStringLiteral("OBS"), descontos), 6, 0);
    gd->addWidget(EdObs, 7, 0, 1, 2);
    gd->setRowStretch(8, 1);

    auto *pagamentos = new QGroupBox(QStringLiteral("Formas De Pagamento"), this);
    auto *gp = new QGridLayout(pagamentos);
    // There are two payment forms, forma[0] and forma[1]. n is the 1-based number used in object
    // names and passed to escolheForma and escolheCartao, which index forma[n - 1]. With base = i
    // * 3, form 1 takes grid rows 0–2 and form 2 takes rows 3–5.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        Forma &f = forma[i];
        f.EdForma = edicao(pagamentos, QStringLiteral("EdForma") + n, QString(), false);
        f.BotForma = botao(pagamentos, QStringLiteral("BotForma") + n, QStringLiteral("..."));
        f.LabelCartao = rotulo(pagamentos, QStringLiteral("Label_Cartao") + n, QStringLiteral("Cartão %1 :").arg(n));
        f.EdCartao = edicao(pagamentos, QStringLiteral("EdCartao") + n, QString(), false);
        f.BotCartao = botao(pagamentos, QStringLiteral("BotCartao") + n, QStringLiteral("..."));
        f.LabelValor = rotulo(pagamentos, QStringLiteral("Label_Valor") + n, QStringLiteral("Valor %1 (R$) :").arg(n));
        f.EdValor = new EditValor(pagamentos);
        f.EdValor->setObjectName(QStringLiteral("EdValor") + n);
        f.EdValor->setText(QStringLiteral("0,00"));
        for (QPushButton *b : {f.BotForma, f.BotCartao})
            b->setFixedWidth(32);
        const int base = i * 3;
        gp->addWidget(new QLabel(QStringLiteral("Forma %1 :").arg(n), pagamentos), base, 0);
        gp->addWidget(f.EdForma, base, 1);
        gp->addWidget(f.BotForma, base, 2);
        gp->addWidget(f.LabelCartao, base + 1, 0);
        gp->addWidget(f.EdCartao, base + 1, 1);
        gp->addWidget(f.BotCartao, base + 1, 2);
        gp->addWidget(f.LabelValor, base + 2, 0);
        gp->addWidget(f.EdValor, base + 2, 1);
        // The card and value rows stay hidden until escolheForma picks a form, and then show
        // according to its type.
        for (QWidget *w : {static_cast<QWidget *>(f.LabelCartao), static_cast<QWidget *>(f.EdCartao), static_cast<QWidget *>(f.BotCartao),
                           static_cast<QWidget *>(f.LabelValor), static_cast<QWidget *>(f.EdValor)})
            w->setVisible(false);
        // i is captured by value, so each button opens the lookup for its own form.
        connect(f.BotForma, &QPushButton::clicked, this, [this, i] { escolheForma(i + 1); });
        connect(f.BotCartao, &QPushButton::clicked, this, [this, i] { escolheCartao(i + 1); });
        connect(f.EdValor, &QLineEdit::editingFinished, this, &TFFechaConta::CalculaTotalizadores);
    }
    // Never shown. It carries the receipt number as text and is disabled with the rest once the
    // account is closed.
    EdRecibo = edicao(pagamentos, QStringLiteral("EdRecibo"), QString(), false);
    EdRecibo->setVisible(false);
    gp->setRowStretch(6, 1);

    auto *totalizacao = new QGroupBox(QStringLiteral("Totalização"), this);
    auto *gt = new QVBoxLayout(totalizacao);
    // Adds a title label and a large value label, starting at "0", to the totals column. When
    // titulado is given, it receives the title label so the caller can keep it.
    auto total = [&](const QString &titulo, const QString &nome, QLabel **titulado) {
        auto *t = new QLabel(titulo, totalizacao);
        if (titulado)
            *titulado = t;
        auto *l = rotulo(totalizacao, nome, QStringLiteral("0"));
        l->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: navy;"));
        gt->addWidget(t);
        gt->addWidget(l);
        return l;
    };
    LbCreditos = total(QStringLiteral("TOTAL CREDITOS"), QStringLiteral("LbCreditos"), nullptr);
    LbDescontos = total(QStringLiteral("TOTAL DESCONTOS"), QStringLiteral("LbDescontos"), nullptr);
    LbPagamentos = total(QStringLiteral("TOTAL PAGAMENTOS"), QStringLiteral("LbPagamentos"), nullptr);
    // Only the grand total keeps its title label, and only it is drawn in red.
    LbTotal = total(QStringLiteral("TOTAL GERAL"), QStringLiteral("LbTotal"), &LbTituloTotal);
    LbTituloTotal->setObjectName(QStringLiteral("LbTituloTotal"));
    LbTotal->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: red;"));
    gt->addStretch();

    // Receipt and invoice stay disabled until mostraEncerrada enables them after the account is
    // closed.
    btRecibo = botao(this, QStringLiteral("btRecibo"), QStringLiteral("&Recibo"));
    btRecibo->setEnabled(false);
    btNotaFiscal = botao(this, QStringLiteral("btNotaFiscal"), QStringLiteral("&Nota fiscal"));
    btNotaFiscal->setEnabled(false);
    btEncerraConta = botao(this, QStringLiteral("btEncerraConta"), QStringLiteral("&Encerrar conta"));
    BtExtrato = botao(this, QStringLiteral("BtExtrato"), QStringLiteral("&Extrato"));
    BtLigacoes = botao(this, QStringLiteral("BtLigacoes"), QStringLiteral("&Ligações"));
    // The statements are for the guest to check the account while it is still open.
    connect(BtExtrato, &QPushButton::clicked, this, [this] { ExtratoConta::BtExtratoClick(*this, this); });
    connect(BtLigacoes, &QPushButton::clicked, this, [this] { TExtratoDeLigacoes::BtLigacoesClick(CntHospedagem, this); });
    connect(btEncerraConta, &QPushButton::clicked, this, &TFFechaConta::btEncerraContaClick);
    connect(btRecibo, &QPushButton::clicked, this, &TFFechaConta::btReciboClick);
    // The invoice acts only once m_encerrada is set, whatever the button's enabled state.
    connect(btNotaFiscal, &QPushButton::clicked, this, [this] {
        if (m_encerrada)
            TfmNotaF::btNotaFiscalClick(*this, this);
    });

    // A discount edit left blank is refilled with its zero text: "0,00" for EditValor and "0" for
    // a percentage. That keeps leTotais able to parse it and keeps the temDesconto text
    // comparisons in btEncerraContaClick seeing "no discount".
    for (QLineEdit *edit : {EdDConsumoP, EdDHospedagemP, static_cast<QLineEdit *>(EdDConsumoR), static_cast<QLineEdit *>(EdDHospedagemR)})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->text().isEmpty())
                edit->setText(qobject_cast<EditValor *>(edit) ? QStringLiteral("0,00") : QStringLiteral("0"));
            CalculaTotalizadores();
        });

    auto *grupos = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(creditos);
    esquerda->addWidget(descontos);
    grupos->addLayout(esquerda, 3);
    grupos->addWidget(pagamentos, 3);
    grupos->addWidget(totalizacao, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {btRecibo, btNotaFiscal, btEncerraConta, BtExtrato, BtLigacoes})
        botoes->addWidget(b);
    // Credits above discounts on the left, then payments, then totals, in widths 3:3:2, with the
    // buttons right-aligned beneath.
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(LbTitulo);
    janela->addLayout(grupos, 1);
    janela->addLayout(botoes);
    resize(874, 372);
}

// Returns false, after telling the user, when reading fails, the stay is not open, or the closing
// hour, tolerance or restaurant percentage is unusable; abre then skips the dialog.
// DataHoraAbertura fixes the one moment used for the day count, the window title and the cheque
// date.
bool TFFechaConta::carrega(int cntHospedagem)
{
    DataHoraAbertura = Clock::now();
    CntHospedagem = cntHospedagem;
    // Without an ini file, or without the key, DIASVIP is "365". Text that is not a number is
    // passed to the reading as 0 days. The warning about it comes further down, only for a VIP
    // guest.
    DiasVip = dmzDados->ArqIni ? dmzDados->ArqIni->readString(QStringLiteral("CONFIG"), QStringLiteral("DIASVIP"), QStringLiteral("365"))
                               : QStringLiteral("365");
    bool diasValidos = false;
    const int diasVip = DiasVip.trimmed().toInt(&diasValidos);

    DatabaseError erro;
    const auto lidos = LeituraCheckout::Le(cntHospedagem, DataHoraAbertura, diasValidos ? diasVip : 0, &erro);
    if (!lidos) {
        Messages::error(DataSet::errorText(erro));
        return false;
    }
    const LeituraCheckout::Dados &d = *lidos;
    // Only status "A" can be closed. Any other status ends with an information message and no
    // window.
    if (d.status != QLatin1String("A"))
        return informa(QStringLiteral("Esta hospedagem não está aberta."));
    HoraFechamento = CalculoCheckout::HoraDoTexto(d.fechamento);
    // A blank tolerance counts as 00:30. Either time failing to parse as hh:mm stops the load.
    Tolerancia = CalculoCheckout::HoraDoTexto(d.tolerancia.trimmed().isEmpty() ? QStringLiteral("00:30") : d.tolerancia);
    if (!HoraFechamento.isValid() || !Tolerancia.isValid()) {
        Messages::error(QStringLiteral("Verifique nas configurações gerais o horário de fechamento e a tolerância da diária (hh:mm)."));
        return false;
    }
    // The restaurant percentage is read only when the setting is "S", and it must be a whole
    // number. Otherwise PercRestaurante is left as it is.
    if (d.porcentagem == QLatin1String("S")) {
        bool ok = false;
        PercRestaurante = d.valorPorcentagem.trimmed().toInt(&ok);
        if (!ok) {
            Messages::error(QStringLiteral("Verifique nas configurações gerais a porcentagem do restaurante: \"%1\" não é um número inteiro.")
                                .arg(d.valorPorcentagem));
            return false;
        }
    }
    UsaDescontoAntes = d.descontoAntes == QLatin1String("S");
    TxAcrescimo = d.txAcrescimo;
    IdHospede = d.idHospede;
    Estada = d.estada;
    ReciboNumero = d.reciboNumero;
    NomeQuarto = d.quarto;
    Lido = d.lido;

    // Days: the whole stay, of which the previous room's days after a transfer and the periods
    // closed by changes of rate, each billed at its own rate; the rest at the current rate.
    QuantDias = CalculoCheckout::QuantidadeDiarias(d.entrada, DataHoraAbertura, HoraFechamento, Tolerancia);
    // The split's current-rate days go to EdQuantDiaria. Its altered days and value fill the
    // alteration fields, and its valorAlterado goes straight to leTotais.
    Diarias = CalculoCheckout::DivideDiarias(QuantDias, d.estada.diasTransferencia, d.estada.diasAltera, d.estada.vlAltera);
    LbTitulo->setText(QStringLiteral("Fechamento Do ") + dmzDados->DescricaoQuarto + QLatin1Char(' ') + NomeQuarto);
    EdPrecoDiaria->setText(d.estada.vlDiaria.toUserText());
    EdQuantDiaria->setText(QString::number(Diarias.diasAtuais));
    // A transfer is known by the presence of the previous room's rate. Without one, its fields are
    // hidden and hold zero texts, which leTotais still parses.
    TemTransferencia = d.estada.vlTransferencia.has_value();
    for (QWidget *w : {static_cast<QWidget *>(LabelAntiga1), static_cast<QWidget *>(LabelAntiga2),
                       static_cast<QWidget *>(EdPrecoDiariaAntiga), static_cast<QWidget *>(EdQuantDiariaAntiga)})
        w->setVisible(TemTransferencia);
    EdPrecoDiariaAntiga->setText(d.estada.vlTransferencia.value_or(Money()).toUserText());
    EdQuantDiariaAntiga->setText(TemTransferencia ? QString::number(d.estada.diasTransferencia) : QStringLiteral("0"));
    // The alteration fields show when either part is non-zero, for example 0 altered days with a
    // non-zero value.
    const bool temAlteracao = Diarias.diasAlterados > 0 || Diarias.valorAlterado != Money();
    for (QWidget *w : {static_cast<QWidget *>(LabelAltera1), static_cast<QWidget *>(LabelAltera2), static_cast<QWidget *>(EdValorAltera),
                       static_cast<QWidget *>(EdDiasAltera)})
        w->setVisible(temAlteracao);
    EdValorAltera->setText(Diarias.valorAlterado.toUserText());
    EdDiasAltera->setText(QString::number(Diarias.diasAlterados));

    // Loyalty of VIP guests.
    if (d.vip && !diasValidos)
        Messages::warning(QStringLiteral("Verifique nas configurações gerais o campo dias do cartão VIP. O valor digitado é inválido!\n"
                                         "Valor digitado: \"%1\"").arg(DiasVip));
    PercDescontoHospedagem = d.percDescontoHospedagem;
    PercDescontoConsumo = d.percDescontoConsumo;
    // Only a positive stored percentage replaces the "0" left by montaJanela.
    if (PercDescontoHospedagem > Percentual())
        EdDHospedagemP->setText(PercDescontoHospedagem.toUserText());
    if (PercDescontoConsumo > Percentual())
        EdDConsumoP->setText(PercDescontoConsumo.toUserText());

    // Consumption, with the restaurant's surcharge and the waiter's commission on its rows.
    if (std::any_of(d.consumo.begin(), d.consumo.end(), [](const auto &l) { return l.tipo == QLatin1String("RESTAURANTE"); })) {
        // The commission is taken only when at least one consumption row is of type RESTAURANTE.
        // Otherwise ComissaoGarcon keeps its value, and the waiter fields stay hidden.
        ComissaoGarcon = d.comissaoGarcon;
        Label_Garcon->setVisible(!ComissaoGarcon.isZero());
        EdGarcon->setVisible(!ComissaoGarcon.isZero());
        EdGarcon->setText(ComissaoGarcon.toUserText());
    }
    // The charged consumption is kept whole because btReciboClick later reads its restaurant and
    // commission parts. Only its total is shown.
    ConsumoCobrado = CalculoCheckout::CalculaConsumo(d.consumo, PercRestaurante, ComissaoGarcon);
    const Money totalConsumo = ConsumoCobrado.total();
    EdConsumo->setText(totalConsumo.toUserText());

    // The guest's own discounts, offered to a user who may give discounts.
    const bool podeDescontar = d.direitoDesconto == QLatin1String("S");
    // The guest's whole-number percentage is added to what the field already holds: a stored 10
    // and a guest discount of 5 give 15. Text that does not parse counts as 0. Consumption
    // discount is offered only when there is consumption, and either offer only when the user's
    // right is "S".
    if (totalConsumo > Money() && d.descontoConsumoHospede > 0 && podeDescontar
        && Messages::ask(QStringLiteral("Usar desconto no consumo cadastrado para o hóspede?")))
        EdDConsumoP->setText((numero(EdDConsumoP->text()).value_or(Percentual()) + Percentual::inteiro(d.descontoConsumoHospede)).toUserText());
    if (d.descontoHospedagemHospede > 0 && podeDescontar
        && Messages::ask(QStringLiteral("Usar desconto na hospedagem cadastrada para o hóspede?")))
        EdDHospedagemP->setText((numero(EdDHospedagemP->text()).value_or(Percentual()) + Percentual::inteiro(d.descontoHospedagemHospede)).toUserText());

    // Lodging surcharge and advances.
    Label_Taxa->setVisible(d.percentualAcrescimo != 0);
    EdTaxa->setVisible(d.percentualAcrescimo != 0);
    EdTaxa->setText(QString::number(d.percentualAcrescimo));
    EdAdiantamento->setText(Lido.somaAdiantamentos.toUserText());
    EdRecibo->setText(QString::number(ReciboNumero));

    // Runs after every field is filled, since leTotais reads all of them.
    CalculaTotalizadores();
    // Only "N" disables the discount edits and the observation. Other values leave them editable,
    // even though the guest-discount offers above needed "S".
    if (d.direitoDesconto == QLatin1String("N"))
        for (QLineEdit *edit : {EdDConsumoP, static_cast<QLineEdit *>(EdDConsumoR), EdDHospedagemP, static_cast<QLineEdit *>(EdDHospedagemR), EdObs})
            edit->setEnabled(false);
    setWindowTitle(QStringLiteral("Check-Out dia %1 as %2")
                       .arg(DataHoraAbertura.toString(QStringLiteral("dd/MM/yyyy")), DataHoraAbertura.toString(QStringLiteral("hh:mm"))));
    return true;
}

void TFFechaConta::keyPressEvent(QKeyEvent *evento)
{
    // Esc closes the window only while no control holds the focus: with an edit in use it
    // would lose what was typed there.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && focusWidget() && focusWidget() != this) {
        evento->accept();
        return;
    }
    // Esc with no control focused, and every other key, go to QDialog, where Esc rejects the
    // dialog.
    QDialog::keyPressEvent(evento);
}

// Always returns false, so bool callers can write "return informa(...)" and void callers wrap it
// in void(...).
bool TFFechaConta::informa(const QString &texto)
{
    Messages::information(texto);
    return false;
}

// All fields are parsed before anything is assigned, so on any failure totais is left untouched
// and false comes back. A refused percentage is named in an error message. Other parse failures
// return false with no message here. The day counts use toInt, which gives 0 for bad text.
bool TFFechaConta::leTotais(CalculoCheckout::Totais &totais)
{
    CalculoCheckout::Entrada e;
    const auto diaria = Money::fromUserText(EdPrecoDiaria->text());
    const auto antiga = Money::fromUserText(EdPrecoDiariaAntiga->text());
    const auto consumo = Money::fromUserText(EdConsumo->text());
    const auto adiantamento = Money::fromUserText(EdAdiantamento->text());
    const auto dConsumoP = numero(EdDConsumoP->text());
    const auto dHospedagemP = numero(EdDHospedagemP->text());
    const auto taxa = numero(EdTaxa->text());
    const auto dConsumoR = EdDConsumoR->leValor();
    const auto dHospedagemR = EdDHospedagemR->leValor();
    const auto valor1 = forma[0].EdValor->leValor();
    const auto valor2 = forma[1].EdValor->leValor();
    // Checked before the combined test below, so the user learns which percentage text was refused
    // rather than getting a silent false.
    for (QLineEdit *edit : {EdDConsumoP, EdDHospedagemP})
        if (!numero(edit->text())) {
            Messages::error(Percentual::recusa(edit->text()));
            return false;
        }
    if (!diaria || !antiga || !consumo || !adiantamento || !taxa || !dConsumoR || !dHospedagemR || !valor1 || !valor2)
        return false;
    e.precoDiaria = *diaria;
    e.quantDiaria = EdQuantDiaria->text().toInt();
    e.valorAlterado = Diarias.valorAlterado;
    e.precoDiariaAntiga = *antiga;
    e.quantDiariaAntiga = EdQuantDiariaAntiga->text().toInt();
    e.consumo = *consumo;
    e.taxaHospedagem = *taxa;
    e.txAcrescimo = TxAcrescimo;
    e.descontoAntes = UsaDescontoAntes;
    e.descontoConsumoP = *dConsumoP;
    e.descontoConsumoR = *dConsumoR;
    e.descontoHospedagemP = *dHospedagemP;
    e.descontoHospedagemR = *dHospedagemR;
    e.adiantamento = *adiantamento;
    e.valor1 = *valor1;
    e.valor2 = *valor2;
    totais = CalculoCheckout::CalculaTotalizadores(e);
    return true;
}

// Totais is replaced only on a successful read. FecharConta and btReciboClick use it, so it holds
// the last figures the user saw.
void TFFechaConta::CalculaTotalizadores()
{
    CalculoCheckout::Totais t;
    if (!leTotais(t))
        return;  // the totals shown keep their last values
    Totais = t;
    LbDescontos->setText(FormataReais(t.totalDescontos));
    LbCreditos->setText(FormataReais(t.totalCreditos));
    EdTaxaReal->setText(t.valorAcrescimo.toUserText());
    LbPagamentos->setText(FormataReais(t.totalPagamentos));
    LbTotal->setText(CalculoCheckout::TextoSaldo(t));
}

// Looks up a payment form for form n (1 or 2). Its type is decided from the chosen description
// text. A card form shows the card row. A cheque form takes its value from the cheque dialog and
// makes the value read-only. Any other form shows an editable value and focuses it.
void TFFechaConta::escolheForma(int n)
{
    Forma &f = forma[n - 1];
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idformapag:idformapag:N,descricao:Descrição:S"), QStringLiteral("formapagamento"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() == QDialog::Accepted) {
        f.EdForma->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
        f.IdFormaPag = pesquisa.qyPesquisa->value(QStringLiteral("idformapag")).toInt();
        const TipoForma tipo = TipoDaForma(f.EdForma->text());
        for (QWidget *w : {static_cast<QWidget *>(f.LabelCartao), static_cast<QWidget *>(f.EdCartao), static_cast<QWidget *>(f.BotCartao)})
            w->setVisible(tipo == TipoForma::Cartao);
        // A new choice always drops the cheque held by the previous one.
        f.Cheque.reset();
        f.EdValor->setReadOnly(tipo == TipoForma::Cheque);
        if (tipo == TipoForma::Cheque) {
            f.EdValor->setValor(Money());
            TfmAReceber cheque(this);
            cheque.IdHospede = IdHospede;
            cheque.ReciboNumero = ReciboNumero;
            cheque.DataCheque = DataHoraAbertura;
            cheque.ValorCheque = Money();
            // forma[2 - n] is the other form: n = 1 gives forma[1], and n = 2 gives forma[0]. Its
            // cheque number, if any, is passed to the cheque dialog.
            if (const Forma &outra = forma[2 - n]; outra.Cheque)
                cheque.ChequesDaJanela << outra.Cheque->numero;
            cheque.exec();
            f.Cheque = cheque.cheque();
            if (f.Cheque) {
                f.EdValor->setValor(f.Cheque->valor);
            } else {
                f.EdForma->clear();
                f.IdFormaPag = 0;
            }
            f.LabelValor->setVisible(f.Cheque.has_value());
            f.EdValor->setVisible(f.Cheque.has_value());
        } else {
            f.LabelValor->setVisible(true);
            f.EdValor->setVisible(true);
            f.EdValor->setFocus();
        }
    }
    // Runs even when the lookup was cancelled, recomputing from the values now in the fields.
    CalculaTotalizadores();
}

// Looks up the card for form n. A cancelled lookup keeps the previous card. The fee percentage
// comes from the percentual column of the chosen row.
void TFFechaConta::escolheCartao(int n)
{
    Forma &f = forma[n - 1];
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idcartao:idcartao:N,bandeira:Bandeira:S,percentual:Percentual:S"), QStringLiteral("cartao"),
                           QStringLiteral("bandeira"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    f.EdCartao->setText(pesquisa.qyPesquisa->value(QStringLiteral("bandeira")).toString());
    f.IdCartao = pesquisa.qyPesquisa->value(QStringLiteral("idcartao")).toInt();
    f.PercCartao = Percentual::fromVariant(pesquisa.qyPesquisa->value(QStringLiteral("percentual")));
}

// Order matters. An earlier closing left without the server's reply is settled first, so one
// account is not closed twice. Then come the field checks, fresh totals, the two confirmations,
// the cash opening and finally the write. Any step that refuses stops without writing.
void TFFechaConta::btEncerraContaClick()
{
    if (!resolveEncerramentoIncerto())
        return;
    // A value whose text differs from "0,00" needs a chosen form.
    for (const Forma &f : forma)
        if (f.EdForma->text().isEmpty() && f.EdValor->text() != QLatin1String("0,00"))
            return void(informa(QStringLiteral("Informe a forma de pagamento!")));
    for (const Forma &f : forma)
        if (TipoDaForma(f.EdForma->text()) == TipoForma::Cartao && f.EdCartao->text().isEmpty())
            return void(informa(QStringLiteral("Informe o tipo de cartão de crédito!")));
    if (forma[0].EdForma->text().isEmpty() && forma[1].EdForma->text().isEmpty())
        return void(informa(QStringLiteral("Informe uma forma de pagamento!")));
    // A discount is detected by comparison with the zero texts that montaJanela writes and the
    // blank-refill handler restores.
    const bool temDesconto = EdDConsumoP->text() != QLatin1String("0") || EdDHospedagemP->text() != QLatin1String("0")
                             || EdDConsumoR->text() != QLatin1String("0,00") || EdDHospedagemR->text() != QLatin1String("0,00");
    if (temDesconto && EdObs->text().isEmpty())
        return void(informa(QStringLiteral("Informe a observação do desconto!")));
    CalculoCheckout::Totais t;
    // The totals are read again here, so the checks below use the figures in the fields now.
    // CalculaTotalizadores then refreshes the display and Totais from the same fields.
    if (!leTotais(t))
        return;
    CalculaTotalizadores();
    // Example: 300,00 of discounts on 250,00 of credits is refused.
    if (t.descontos > t.totalCreditos)
        return void(informa(QStringLiteral("O desconto não pode ser maior que o total dos créditos!")));
    // Paying less than the account total is allowed only after the user confirms it.
    if (t.totalPagamentos < t.totalGeral
        && !Messages::ask(QStringLiteral("Valor recebido menor que o valor da conta! Confimar mesmo assim?")))
        return;
    TfmAtencao atencao(dmzDados->DescricaoQuarto, NomeQuarto, this);
    if (atencao.exec() != QDialog::Accepted)
        return;
    // PerguntaAberturaCaixa may set an opening amount for the cash register. Its false cancels the
    // closing.
    std::optional<Money> abertura;
    if (!PerguntaAberturaCaixa(this, abertura))
        return;
    if (FecharConta(abertura))
        mostraEncerrada();
}

// Used after a closing that succeeded here, and after an earlier lost closing turns out to have
// been written. The edits, closing and statements are locked, and receipt and invoice are enabled.
void TFFechaConta::mostraEncerrada()
{
    DesabilitaCampos();
    for (QPushButton *b : {btEncerraConta, BtExtrato, BtLigacoes})
        b->setEnabled(false);
    btRecibo->setEnabled(true);
    btNotaFiscal->setEnabled(true);
}

// This window's closing left without the server's answer is asked about before anything else:
// written, it is told as made and its receipt offered; not written, the closing goes on.
bool TFFechaConta::resolveEncerramentoIncerto()
{
    // Nothing kept from an earlier attempt means the closing may go on.
    if (!m_encerramentoIncerto.isKept())
        return true;
    DatabaseError falha;
    // Written: the account counts as closed, with cash refreshed and the form locked exactly as
    // after a normal closing, and false stops a second closing. Unknown: the error is shown and
    // the closing is not attempted.
    switch (m_encerramentoIncerto.settle(dmzDados->database(), &falha)) {
    case LostCommit::Outcome::NotWritten:
        return true;
    case LostCommit::Outcome::Written:
        Rotinas::AtualizaSaldoCaixa();
        Rotinas::VerificaCaixaAberto();
        m_encerrada = true;
        mostraEncerrada();
        Messages::information(encerramentoSemRespostaFeito(quartoNomeado()));
        return false;
    case LostCommit::Outcome::Unknown:
        break;
    }
    Messages::error(falha.message);
    return false;
}

// The message for a closing that had no reply and is then found written. It points the user to the
// receipt button, which mostraEncerrada has just enabled.
QString TFFechaConta::encerramentoSemRespostaFeito(const QString &quarto)
{
    return QStringLiteral("O encerramento da conta do %1, que ficou sem resposta do servidor, foi gravado: a conta está encerrada.\n"
                          "Imprima o recibo em \"Recibo\".")
        .arg(quarto);
}

// Names the operation handed to LostCommit::MadeIn, for example "A operação de encerramento da
// conta do apartamento 12".
QString TFFechaConta::encerramentoDo(const QString &quarto)
{
    return QStringLiteral("A operação de encerramento da conta do ") + quarto;
}

// The room's description is lowercased and "quarto" is used when it is empty. For example,
// "Apartamento" and "12" give "apartamento 12".
QString TFFechaConta::quartoNomeado() const
{
    const QString descricao = dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("quarto") : dmzDados->DescricaoQuarto.toLower();
    return descricao + u' ' + NomeQuarto;
}

// An empty form gives a Pagamento with only its empty form text. The card data is copied only for
// a card form. The value is 0 when the edit does not parse. The cheque is copied as held, which
// may be none.
FechamentoConta::Pagamento TFFechaConta::pagamento(int n) const
{
    const Forma &f = forma[n - 1];
    FechamentoConta::Pagamento p;
    p.forma = f.EdForma->text();
    if (p.forma.isEmpty())
        return p;
    p.idFormaPag = f.IdFormaPag;
    p.valor = f.EdValor->valor().value_or(Money());
    if (TipoDaForma(p.forma) == TipoForma::Cartao) {
        p.cartao = f.EdCartao->text();
        p.idCartao = f.IdCartao;
        p.percCartao = f.PercCartao;
    }
    p.cheque = f.Cheque;
    return p;
}

// Collects the stay, the payments and the last computed Totais into one Fechamento and writes it.
// Returns true only when the write reported no error, and then sets m_encerrada.
bool TFFechaConta::FecharConta(const std::optional<Money> &abertura)
{
    FechamentoConta::Fechamento f;
    f.cntHospedagem = CntHospedagem;
    f.idHospede = IdHospede;
    f.quarto = NomeQuarto;
    f.descricaoQuarto = dmzDados->DescricaoQuarto;
    f.reciboNumero = ReciboNumero;
    f.lido = Lido;
    f.pagamento1 = pagamento(1);
    f.pagamento2 = pagamento(2);
    f.totalPagamentos = Totais.totalPagamentos;
    f.totalGeral = Totais.totalGeral;
    f.estada = Estada;
    f.diarias = EdQuantDiaria->text().toInt();
    f.taxaHospedagem = numero(EdTaxa->text()).value_or(Percentual());
    f.taxaGeral = TxAcrescimo;
    f.vlDesconto = Totais.descontos;
    f.obsDesconto = EdObs->text();
    f.percRestaurante = PercRestaurante;
    f.comissaoGarcon = ComissaoGarcon;
    f.abertura = abertura;
    // This dialog goes when the person closes it: its closing belongs to the window it came from.
    const LostCommit::MadeIn feito(m_dono ? m_dono : this, encerramentoDo(quartoNomeado()));
    // The write is stamped with the current time, not with DataHoraAbertura.
    const DatabaseError erro = FechamentoConta::FecharConta(f, Clock::now());
    // Cash balance and state are refreshed whatever the outcome.
    Rotinas::AtualizaSaldoCaixa();
    Rotinas::VerificaCaixaAberto();
    // A connection lost with nothing written leaves the account as it was. It is reported and
    // nothing is kept for a later attempt.
    if (Sql::isLostWithNothingWritten(erro)) {
        Messages::error(encerramentoInterrompido());
        return false;
    }
    // The outcome is handed to m_encerramentoIncerto, which resolveEncerramentoIncerto consults on
    // the next press of "Encerrar conta".
    m_encerramentoIncerto.keep(dmzDados->database(), erro);
    if (erro.isValid()) {
        // A reply lost at the commit leaves it unknown whether the account was closed: said as such.
        Messages::error(Sql::isConnectionLost(erro) ? erro.message : QStringLiteral("A conta não foi encerrada.\n") + DataSet::errorText(erro));
        return false;
    }
    m_encerrada = true;
    return true;
}

// The message for a connection lost before anything was written.
QString TFFechaConta::encerramentoInterrompido()
{
    return QStringLiteral("A conexão com o servidor do banco de dados caiu durante o encerramento da conta.\n"
                          "A conta, o seu pagamento e o quarto ficaram como estavam: "
                          "encerre a conta de novo quando o servidor responder.");
}

// Disables every edit and both payment forms, including the hidden ones, so nothing changes after
// closing. The statement buttons are handled by mostraEncerrada.
void TFFechaConta::DesabilitaCampos()
{
    for (QWidget *w : std::initializer_list<QWidget *>{EdDConsumoP, EdDConsumoR, EdDHospedagemP, EdDHospedagemR, EdPrecoDiaria, EdQuantDiaria,
                                                       EdConsumo, EdAdiantamento, EdObs, EdQuantDiariaAntiga, EdPrecoDiariaAntiga, EdTaxa,
                                                       EdRecibo, btEncerraConta})
        w->setEnabled(false);
    for (Forma &f : forma)
        for (QWidget *w : std::initializer_list<QWidget *>{f.EdForma, f.EdCartao, f.EdValor, f.BotForma, f.BotCartao})
            w->setEnabled(false);
}

// Acts only on a closed account. The figures come from the consumption field (0 if it does not
// parse), the read advances, the last Totais and the charged consumption's restaurant and
// commission parts. The stored whole-number restaurant percentage is turned into a Percentual.
void TFFechaConta::btReciboClick()
{
    if (!m_encerrada)
        return;
    FigurasCheckout figuras;
    figuras.consumo = Money::fromUserText(EdConsumo->text()).value_or(Money());
    figuras.adiantamento = Lido.somaAdiantamentos;
    figuras.taxaReal = Totais.valorAcrescimo;
    figuras.acrescimoGeral = Totais.acrescimoGeral;
    figuras.totalCreditos = Totais.totalCreditos;
    figuras.totalGeral = Totais.totalGeral;
    figuras.comissaoGarcon = ComissaoGarcon;
    figuras.percRestaurante = Percentual::inteiro(PercRestaurante);
    figuras.restaurante = ConsumoCobrado.restaurante;
    figuras.comissao = ConsumoCobrado.comissao;
    EmiteRecibo(CntHospedagem, figuras, this);
}
