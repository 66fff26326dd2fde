/*
 * Handles a stay's advance payments: it lists the advances already recorded and posts new ones.
 * Adiantamento1Click opens it for the current row of the occupied list, copying the receipt, guest
 * and room and setting the stay, which reopens the history query. The operator picks a payment
 * form, plus a card brand for a card form or a cheque collected through TfmAReceber for a cheque
 * form, then enters the date, amount and note. "&Confirma" checks these, requires an open cash
 * register and hands one Lancamento to AdiantamentoHospedagem::Lanca. The grid's context menu
 * deletes the selected advance through Estorna. Both writes run while a LostCommit::MadeIn naming
 * the operation is alive, and the history is read again afterwards.
 */
#include "checkout/TfmAdiantamento.h"

#include "caixa/AberturaCaixa.h"
#include "caixa/FormaPagamento.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "dialogos/EditValor.h"
#include "inicio/FalhaOperacao.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TdmzDados.h"
#include "checkout/TfmAReceber.h"
#include "dialogos/TfmPesquisa.h"
#include "UndecidedOperation.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmAdiantamento::TfmAdiantamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAdiantamento"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Adiantamento"));
    lbQuarto = new QLabel(this);
    lbQuarto->setObjectName(QStringLiteral("lbQuarto"));
    lbQuarto->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));

    auto *historico = new QGroupBox(QStringLiteral("Histórico"), this);
    // Read-only history of one stay; cnthospedagem is bound in setHospedagem. Ordering by id after
    // date gives a fixed order for advances with the same timestamp.
    qyAdiantamento = new DataSet(dmzDados->database(),
                                 QStringLiteral("select * from adiantamento where cnthospedagem = :cnthospedagem\n"
                                                "order by dataadiantamento, idadiantamento"),
                                 this);
    qyAdiantamento->setReadOnly(true);
    DBGrid1 = new QTableView(historico);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setToolTip(QStringLiteral("Para excluir um adiantamento, clique com o botão direito do mouse, em cima da opção desejada"));
    DataSetModel::attach(DBGrid1, qyAdiantamento,
                         {{QStringLiteral("dataadiantamento"), QStringLiteral("Data e Hora")},
                          {QStringLiteral("valoradiantamento"), QStringLiteral("Valor")},
                          {QStringLiteral("observacoes"), QStringLiteral("Observações")}});
    // Column 2 is the notes column, which takes the spare width.
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(0, 140);
    pmAdiantamento = new QMenu(DBGrid1);
    pmAdiantamento->setObjectName(QStringLiteral("pmAdiantamento"));
    Cancela1 = pmAdiantamento->addAction(QStringLiteral("&Apagar"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    connect(Cancela1, &QAction::triggered, this, &TfmAdiantamento::Cancela1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the clicked point; a scroll area reports that point in viewport
    // coordinates, so it is mapped from the viewport.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { pmAdiantamento->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    (new QVBoxLayout(historico))->addWidget(DBGrid1);

    auto *lancamento = new QGroupBox(QStringLiteral("Lançamento"), this);
    edData = new QLineEdit(lancamento);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setInputMask(QStringLiteral("99/99/9999;_"));
    // The date starts as today's date, in the mask's format.
    edData->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    edValor = new EditValor(lancamento);
    edValor->setObjectName(QStringLiteral("edValor"));
    // The amount starts at zero, so "&Confirma" refuses until an amount is typed.
    edValor->setText(QStringLiteral("0,00"));
    mmObs = new QPlainTextEdit(lancamento);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmObs->setFixedHeight(60);
    Edit1 = new QLineEdit(lancamento);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    Button3 = new QPushButton(QStringLiteral("..."), lancamento);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Hidden holder of the chosen form's id as text; Button2Click reads it back with toInt.
    Edit2 = new QLineEdit(lancamento);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    Label4 = new QLabel(QStringLiteral("Cartão"), lancamento);
    Label4->setObjectName(QStringLiteral("Label4"));
    Edit3 = new QLineEdit(lancamento);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setEnabled(false);
    Button4 = new QPushButton(QStringLiteral("..."), lancamento);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton *b : {Button3, Button4})
        b->setFixedWidth(30);
    connect(Button3, &QPushButton::clicked, this, &TfmAdiantamento::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfmAdiantamento::Button4Click);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(Edit1);
    tipo->addWidget(Button3);
    auto *cartao = new QHBoxLayout;
    cartao->addWidget(Label4);
    cartao->addWidget(Edit3);
    cartao->addWidget(Button4);
    tipo->addLayout(cartao);
    auto *campos = new QFormLayout(lancamento);
    campos->addRow(QStringLiteral("Data"), edData);
    campos->addRow(QStringLiteral("Valor R$"), edValor);
    campos->addRow(QStringLiteral("OBS.:"), mmObs);
    campos->addRow(QStringLiteral("Tipo"), tipo);
    // The card row stays hidden until a card form is chosen.
    mostraCartao(false);

    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // No button is auto-default, so Enter in a field neither confirms nor closes.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfmAdiantamento::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addWidget(lbQuarto);
    corpo->addWidget(historico, 1);
    corpo->addWidget(lancamento);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    corpo->addLayout(botoes);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(600, 560);
    edValor->setFocus();
}

// The card's label, field and button are always shown or hidden together.
void TfmAdiantamento::mostraCartao(bool visivel)
{
    for (QWidget *w : {static_cast<QWidget *>(Label4), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Button4)})
        w->setVisible(visivel);
}

// Closes and reopens the query so the new parameter takes effect. m_cntHospedagem is also the stay
// that Button2Click posts to, so this must run before exec.
void TfmAdiantamento::setHospedagem(int cntHospedagem)
{
    m_cntHospedagem = cntHospedagem;
    qyAdiantamento->close();
    qyAdiantamento->setParam(QStringLiteral("cnthospedagem"), cntHospedagem);
    qyAdiantamento->open();
}

// Nothing opens when the occupied list is closed or empty; otherwise everything comes from its
// current row. The receipt and guest are kept as text and converted with toInt where they are
// used.
void TfmAdiantamento::Adiantamento1Click(QWidget *pai)
{
    DataSet &ocupado = *dmzDados->qyOcupado;
    if (!ocupado.isOpen() || ocupado.isEmpty())
        return;
    TfmAdiantamento dialogo(pai);
    dialogo.ReciboNumero = ocupado.field(QStringLiteral("recibonumero")).asString();
    dialogo.IdHospede = ocupado.field(QStringLiteral("idhospede")).asString();
    dialogo.NomeQuarto = ocupado.field(QStringLiteral("nome")).asString();
    dialogo.lbQuarto->setText(dmzDados->DescricaoQuarto.toUpper() + QStringLiteral(": ") + dialogo.NomeQuarto);
    dialogo.mmObs->setPlainText(QStringLiteral("Pagamento antecipado do ") + dmzDados->DescricaoQuarto.toLower() + QLatin1Char(' ') +
                                dialogo.NomeQuarto);
    dialogo.setHospedagem(ocupado.field(QStringLiteral("codigo")).asInteger());
    dialogo.exec();
}

// Choosing any form drops the cheque collected earlier and makes the amount editable again. When
// the new form is a cheque, TfmAReceber opens with a zero amount and the current time. If that
// dialog is cancelled, m_cheque stays empty and "&Confirma" refuses until a cheque is given.
void TfmAdiantamento::Button3Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idformapag:idformapag:N,descricao:Descrição:S"), QStringLiteral("formapagamento"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    Edit1->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
    Edit2->setText(QString::number(pesquisa.qyPesquisa->value(QStringLiteral("idformapag")).toInt()));
    // Whether the form is a card is decided from its description text.
    mostraCartao(EhFormaCartao(Edit1->text()));
    m_cheque.reset();
    edValor->setReadOnly(false);
    if (!AdiantamentoHospedagem::FormaCheque(Edit1->text()))
        return;
    TfmAReceber cheque(this);
    cheque.IdHospede = IdHospede.toInt();
    cheque.ReciboNumero = ReciboNumero.toInt();
    cheque.DataCheque = Clock::now();
    cheque.ValorCheque = Money();
    cheque.exec();
    m_cheque = cheque.cheque();
    if (m_cheque) {
        // The advance is the cheque's amount.
        edValor->setValor(m_cheque->valor);
        edValor->setReadOnly(true);
    }
}

// The brand, its id and its percentage all come from the chosen search row.
void TfmAdiantamento::Button4Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idcartao:idcartao:N,bandeira:Bandeira:S,percentual:Percentual:S"), QStringLiteral("cartao"),
                           QStringLiteral("bandeira"));
    pesquisa.lbDescricao->setText(QStringLiteral("Adiantamento"));
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    Edit3->setText(pesquisa.qyPesquisa->value(QStringLiteral("bandeira")).toString());
    IdCartao = pesquisa.qyPesquisa->value(QStringLiteral("idcartao")).toInt();
    PercCartao = Percentual::fromVariant(pesquisa.qyPesquisa->value(QStringLiteral("percentual")));
}

// Checks run in this order and stop at the first failure: form, amount, date, card brand, cheque.
// Only after that does it ask to confirm and require an open cash register.
void TfmAdiantamento::Button2Click()
{
    if (Edit1->text().isEmpty()) {
        Messages::show({QStringLiteral("Escolha Uma Forma De Pagamento"), QString(), Messages::Icon::None, Messages::Buttons::Ok});
        return;
    }
    const std::optional<Money> valor = edValor->leValor();
    if (!valor) {
        edValor->setFocus();
        return;
    }
    if (*valor <= Money()) {
        Messages::information(QStringLiteral("É preciso informar o valor do adiantamento"));
        edValor->setFocus();
        return;
    }
    // An unreadable text and an impossible date give the same message; displayText shows the mask
    // as the operator sees it.
    const auto data = FieldBinding::readDate(edData->text());
    if (!data || !data->isValid()) {
        Messages::error(QStringLiteral("'%1' não é uma data válida").arg(edData->displayText()));
        edData->setFocus();
        return;
    }
    if (EhFormaCartao(Edit1->text()) && Edit3->text().isEmpty()) {
        Messages::information(QStringLiteral("Escolha a bandeira do cartão."));
        return;
    }
    if (AdiantamentoHospedagem::FormaCheque(Edit1->text()) && !m_cheque) {
        Messages::information(QStringLiteral("Informe o cheque do adiantamento."));
        return;
    }
    if (!Messages::ask(QStringLiteral("Deseja Lançar Este Adiantamento ??"), QString()))
        return;
    AdiantamentoHospedagem::Lancamento l;
    // The call fills l.abertura; when it returns false nothing is posted and the fields stay as
    // they are.
    if (!PerguntaAberturaCaixa(this, l.abertura,
                               QStringLiteral("É preciso abrir o caixa antes para lançar o pagamento antecipado do hóspede.\n"
                                              "Deseja abrir o caixa agora?")))
        return;
    l.cntHospedagem = m_cntHospedagem;
    l.descricaoQuarto = dmzDados->DescricaoQuarto;
    l.quarto = NomeQuarto;
    l.reciboNumero = ReciboNumero.toInt();
    l.data = *data;
    l.valor = *valor;
    l.observacoes = mmObs->toPlainText();
    l.forma = Edit1->text();
    l.idFormaPag = Edit2->text().toInt();
    l.cartao = Edit3->text();
    l.idCartao = IdCartao;
    l.percCartao = PercCartao;
    l.cheque = m_cheque;
    // Stays alive while Lanca runs, holding a description of this post with its amount and room.
    const LostCommit::MadeIn feito(this, QStringLiteral("A operação de adiantamento de R$ %1 do %2 %3")
                                             .arg(l.valor.toUserText(), l.descricaoQuarto.toLower(), l.quarto));
    if (const DatabaseError erro = AdiantamentoHospedagem::Lanca(l, Clock::now()); erro.isValid()) {
        // On failure LostCommit receives a way to reread the history while keeping the selected
        // row. The form keeps its values and any cheque, so the same advance can be tried again.
        LostCommit::readAgainIfEarlierWritten(erro, [this] { qyAdiantamento->reopenKeepingRow(QStringLiteral("idadiantamento")); });
        MostraFalha(erro);
        return;
    }
    // A cheque serves one advance.
    m_cheque.reset();
    // The amount becomes editable again, but the date, note, form and card stay filled for the
    // next post.
    edValor->setReadOnly(false);
    qyAdiantamento->refresh();
}

// Acts on the history's current row and requires the "DescontoP" right.
void TfmAdiantamento::Cancela1Click()
{
    if (qyAdiantamento->isEmpty())
        return;
    if (!Rotinas::TemDireito(QStringLiteral("DescontoP"))) {
        Messages::information(Rotinas::semPermissao);
        return;
    }
    // The id is read before the question so the deletion targets the row selected when the menu
    // was used.
    const int id = qyAdiantamento->field(QStringLiteral("idadiantamento")).asInteger();
    if (!Messages::ask(QStringLiteral("Excluir este adiantamento?")))
        return;
    const LostCommit::MadeIn feito(this, QStringLiteral("A exclusão do adiantamento de R$ %1")
                                             .arg(qyAdiantamento->field(QStringLiteral("valoradiantamento")).asMoney().toUserText()));
    const DatabaseError erro = AdiantamentoHospedagem::Estorna(id, Clock::now());
    // Read again before any box (a refusal, or this desk's earlier deletion found done), in place;
    // not while the server cannot be reached.
    if (!Sql::isConnectionLost(erro))
        qyAdiantamento->reopenKeepingRow(QStringLiteral("idadiantamento"));
    // Runs on every outcome; on success the reread above is what removes the row from the grid.
    MostraFalha(erro);
}
