/*
 * Consumption tab: on the left the occupied rooms (qyOcupado), on the right the postings of
 * products, minibar items, dishes and general expenses to the stay under the cursor, with that
 * stay's lines (qyConsumo) and their total. Pickers fill read-only boxes and keep the chosen ids
 * in IdEstoque, IdFrigobar and IdPrato. A posting button checks the input, builds a
 * LancamentoConsumo::Item and calls Lanca, then MostraConsumo reads the lines again and clears the
 * picks. Both datasets are shared through dmzDados. Room changes are followed only while the tab
 * is visible, so mostra is called when it appears. Each write runs inside a LostCommit::MadeIn
 * that names it, and failures go through mostraErro.
 */
#include "consumo/AbaConsumo.h"

#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "dialogos/EditValor.h"
#include "consumo/LancamentoConsumo.h"
#include "Messages.h"
#include "Money.h"
#include "UndecidedOperation.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TdmzDados.h"
#include "consumo/TfmDespGerais.h"
#include "dialogos/TfmPesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Formatter for the money columns: "R$ " followed by the value in user format.
QString moeda(const QVariant &v) { return QStringLiteral("R$ ") + Money::fromVariant(v).toUserText(); }

QLineEdit *novoEdit(QWidget *pai, const QString &nome, bool somenteLeitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    return e;
}

// Quantities take digits and the comma only; a comma is then refused as a fraction.
QLineEdit *novoEditQuantidade(QWidget *pai, const QString &nome)
{
    auto *e = novoEdit(pai, nome, false);
    // The validator is owned by the edit itself.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
    e->setMaximumWidth(70);
    // Starts disabled. A picker enables it with "1", and a successful posting disables it again.
    e->setEnabled(false);
    return e;
}

// How the undecided answer of a posting names it.
QString lancamentoDe(const QString &descricao) { return QStringLiteral("A gravação do consumo \"%1\"").arg(descricao); }

// The line the popup acts on, as its answer names it: "\"COCA\" de R$ 5,00".
QString linhaMostrada()
{
    // Reads the current row of qyConsumo, so callers take it before the operation makes
    // MostraConsumo read the lines again.
    DataSet &consumo = *dmzDados->qyConsumo;
    return QStringLiteral("\"%1\" de R$ %2")
        .arg(consumo.value(QStringLiteral("descricao")).toString(), Money::fromVariant(consumo.value(QStringLiteral("total"))).toUserText());
}

QPushButton *novoBotao(QWidget *pai, const QString &nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    return b;
}

} // namespace

AbaConsumo::AbaConsumo(QWidget *parent) : QWidget(parent)
{
    auto *quartos = new QGroupBox(QStringLiteral("Ocupados"), this);
    DBGrid4 = new QTableView(quartos);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->verticalHeader()->hide();
    // The room column is captioned with the configured room name, or "Quarto" when that name is
    // empty.
    DataSetModel::attach(DBGrid4, dmzDados->qyOcupado,
                         {{QStringLiteral("nome"), dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dmzDados->DescricaoQuarto},
                          {QStringLiteral("nome_1"), QStringLiteral("Hóspede")}});
    DBGrid4->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(quartos))->addWidget(DBGrid4);
    // A room's postings that could not be read (the server out of reach) are read at the next
    // chance: the list of rooms read again, the same room clicked again.
    const auto mostraSePreciso = [this] {
        // A hidden tab makes no query, and mostra covers the first showing. The read is repeated
        // only when the room under the cursor differs from the one shown or the last read failed.
        if (isVisible() && (estadiaAtual() != m_estadiaMostrada || !m_consumoLido))
            MostraConsumo();
    };
    connect(dmzDados->qyOcupado, &DataSet::currentChanged, this, mostraSePreciso);
    connect(dmzDados->qyOcupado, &DataSet::rowsReset, this, mostraSePreciso);
    // Clicking the room already current raises no currentChanged, so the click is what retries a
    // failed read.
    connect(DBGrid4, &QTableView::clicked, this, mostraSePreciso);

    auto *linhas = new QGroupBox(QStringLiteral("Consumo"), this);
    DBGrid5 = new QTableView(linhas);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->verticalHeader()->hide();
    DBGrid5->setToolTip(QStringLiteral("Para excluir algum consumo, clique com o botão direito do mouse"));
    DataSetModel::attach(DBGrid5, dmzDados->qyConsumo,
                         {{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                          {QStringLiteral("unitario"), QStringLiteral("Unitário"), moeda, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("quantidade"), QStringLiteral("Quantidade"),
                           [](const QVariant &v) { return QString::number(v.toDouble(), 'f', 0); }, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("total"), QStringLiteral("Total"), moeda, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("data"), QStringLiteral("Data"),
                           [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }},
                          {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    // The description takes the spare width, and the date column (index 4) fits its text.
    DBGrid5->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid5->horizontalHeader()->setSectionResizeMode(4, QHeaderView::ResizeToContents);
    pmConsumo = new QMenu(this);
    pmConsumo->setObjectName(QStringLiteral("pmConsumo"));
    // Adds a popup action with its object name and connects it to the given slot of this tab.
    auto item = [this](const QString &nome, const QString &legenda, void (AbaConsumo::*acao)()) {
        QAction *a = pmConsumo->addAction(legenda);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
    };
    item(QStringLiteral("Excluiratual1"), QStringLiteral("Excluir &atual"), &AbaConsumo::Excluiratual1Click);
    item(QStringLiteral("Excluirtodos1"), QStringLiteral("Excluir &todos"), &AbaConsumo::Excluirtodos1Click);
    item(QStringLiteral("Cortesia1"), QStringLiteral("&Cortesia"), &AbaConsumo::Cortesia1Click);
    DBGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid5, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu is there only while the stay has lines.
        if (!dmzDados->qyConsumo->isEmpty())
            pmConsumo->popup(DBGrid5->viewport()->mapToGlobal(p));
    });
    lbConsumo = new QLabel(linhas);
    lbConsumo->setObjectName(QStringLiteral("lbConsumo"));
    QFont fonte = lbConsumo->font();
    fonte.setBold(true);
    // The total is shown bold, at 1.4 times the default size.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    lbConsumo->setFont(fonte);
    lbConsumo->setStyleSheet(QStringLiteral("color: navy;"));
    // Stays hidden until MostraConsumo has a total to show.
    lbConsumo->setVisible(false);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), linhas));
    rodape->addWidget(lbConsumo);
    auto *colunaLinhas = new QVBoxLayout(linhas);
    colunaLinhas->addWidget(DBGrid5, 1);
    colunaLinhas->addLayout(rodape);

    SpeedButton1 = novoBotao(this, QStringLiteral("SpeedButton1"), QStringLiteral("Lançar &despesas gerais"));
    connect(SpeedButton1, &QPushButton::clicked, this, &AbaConsumo::SpeedButton1Click);
    auto *geral = new QHBoxLayout;
    geral->addStretch();
    geral->addWidget(SpeedButton1);

    auto *direita = new QVBoxLayout;
    direita->addWidget(criaLinhaProdutos());
    direita->addWidget(criaLinhaPratos());
    direita->addLayout(geral);
    direita->addWidget(linhas, 1);

    auto *layout = new QHBoxLayout(this);
    // The rooms take two sevenths of the width and the right side five.
    layout->addWidget(quartos, 2);
    layout->addLayout(direita, 5);
}

QWidget *AbaConsumo::criaLinhaProdutos()
{
    auto *grupo = new QGroupBox(QStringLiteral("Produtos"), this);
    Button8 = novoBotao(grupo, QStringLiteral("Button8"), QStringLiteral("..."));
    Button8->setMaximumWidth(32);
    edProduto = novoEdit(grupo, QStringLiteral("edProduto"), true);
    edUnidade = novoEdit(grupo, QStringLiteral("edUnidade"), true);
    edUnidade->setMaximumWidth(70);
    edValor = new EditValor(grupo);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMaximumWidth(90);
    edQuantidade = novoEditQuantidade(grupo, QStringLiteral("edQuantidade"));
    DBComboBox1 = new QComboBox(grupo);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    SpeedButton2 = novoBotao(grupo, QStringLiteral("SpeedButton2"), QStringLiteral("Despesas de &frigobar"));
    SpeedButton3 = novoBotao(grupo, QStringLiteral("SpeedButton3"), QStringLiteral("Lançar &produtos"));
    connect(Button8, &QPushButton::clicked, this, &AbaConsumo::Button8Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &AbaConsumo::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &AbaConsumo::SpeedButton3Click);
    // Enter in the quantity box posts, as the button does.
    connect(edQuantidade, &QLineEdit::returnPressed, this, &AbaConsumo::SpeedButton3Click);

    auto *g = new QGridLayout(grupo);
    const QStringList titulos = {QStringLiteral("Produto"), QStringLiteral("Estoque"), QStringLiteral("Valor R$"),
                                 QStringLiteral("Quantidade"), QStringLiteral("Ponto de venda")};
    for (int i = 0; i < titulos.size(); ++i)
        g->addWidget(new QLabel(titulos[i], grupo), 0, i + 1);
    g->addWidget(Button8, 1, 0);
    g->addWidget(edProduto, 1, 1);
    g->addWidget(edUnidade, 1, 2);
    g->addWidget(edValor, 1, 3);
    g->addWidget(edQuantidade, 1, 4);
    g->addWidget(DBComboBox1, 1, 5);
    g->addWidget(SpeedButton3, 1, 6);
    // The minibar picker sits in the caption row, above the post button.
    g->addWidget(SpeedButton2, 0, 6);
    g->setColumnStretch(1, 1);
    return grupo;
}

QWidget *AbaConsumo::criaLinhaPratos()
{
    auto *grupo = new QGroupBox(QStringLiteral("Pratos"), this);
    Button5 = novoBotao(grupo, QStringLiteral("Button5"), QStringLiteral("..."));
    Button5->setMaximumWidth(32);
    edPrato = novoEdit(grupo, QStringLiteral("edPrato"), true);
    edUnidPrato = novoEdit(grupo, QStringLiteral("edUnidPrato"), true);
    edUnidPrato->setMaximumWidth(70);
    edValorPrato = new EditValor(grupo);
    edValorPrato->setObjectName(QStringLiteral("edValorPrato"));
    edValorPrato->setMaximumWidth(90);
    edQtdPrato = novoEditQuantidade(grupo, QStringLiteral("edQtdPrato"));
    DBComboBox2 = new QComboBox(grupo);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    SpeedButton4 = novoBotao(grupo, QStringLiteral("SpeedButton4"), QStringLiteral("Lançar prato&s"));
    connect(Button5, &QPushButton::clicked, this, &AbaConsumo::Button5Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &AbaConsumo::SpeedButton4Click);
    connect(edQtdPrato, &QLineEdit::returnPressed, this, &AbaConsumo::SpeedButton4Click);
    // Both boxes show the one current point of sale.
    connect(DBComboBox1, &QComboBox::currentIndexChanged, DBComboBox2, &QComboBox::setCurrentIndex);
    connect(DBComboBox2, &QComboBox::currentIndexChanged, DBComboBox1, &QComboBox::setCurrentIndex);

    auto *g = new QGridLayout(grupo);
    const QStringList titulos = {QStringLiteral("Prato"), QStringLiteral("Unidade"), QStringLiteral("Valor R$"),
                                 QStringLiteral("Quantidade"), QStringLiteral("Ponto de venda")};
    for (int i = 0; i < titulos.size(); ++i)
        g->addWidget(new QLabel(titulos[i], grupo), 0, i + 1);
    g->addWidget(Button5, 1, 0);
    g->addWidget(edPrato, 1, 1);
    g->addWidget(edUnidPrato, 1, 2);
    g->addWidget(edValorPrato, 1, 3);
    g->addWidget(edQtdPrato, 1, 4);
    g->addWidget(DBComboBox2, 1, 5);
    g->addWidget(SpeedButton4, 1, 6);
    g->setColumnStretch(1, 1);
    return grupo;
}

// --- showing ------------------------------------------------------------------------------------

void AbaConsumo::mostra()
{
    // Refreshed when already open, otherwise opened, so rooms occupied since the last showing
    // appear.
    DataSet *ocupado = dmzDados->qyOcupado;
    if (ocupado->isOpen())
        ocupado->refresh();
    else
        ocupado->open();
    // The points of sale are read again on every showing.
    preenchePontosDeVenda();
    // "S" opens the price edits, "N" closes them, anything else leaves them as they are.
    const bool pode = Rotinas::TemDireito(QStringLiteral("AltPrecoConsumo"));
    // TemDireito and NegaDireito are asked separately, so a right that is neither granted nor
    // denied leaves both price edits as they were.
    if (pode || Rotinas::NegaDireito(QStringLiteral("AltPrecoConsumo"))) {
        edValor->setEnabled(pode);
        edValorPrato->setEnabled(pode);
    }
    MostraConsumo();
}

void AbaConsumo::preenchePontosDeVenda()
{
    DataSet *pontos = dmzDados->qyPontoDeVenda;
    if (pontos->isOpen())
        pontos->refresh();
    else
        pontos->open();
    for (QComboBox *combo : {DBComboBox1, DBComboBox2}) {
        // Signals are blocked while refilling, so clearing one box does not move the other. Each
        // box ends on its first point of sale, or on -1 when there is none.
        const QSignalBlocker bloqueio(combo);
        combo->clear();
        for (int i = 0; i < pontos->recordCount(); ++i)
            combo->addItem(pontos->valueAt(i, pontos->fieldIndex(QStringLiteral("Nome"))).toString(),
                           pontos->valueAt(i, pontos->fieldIndex(QStringLiteral("IdPontoDeVenda"))));
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

int AbaConsumo::pontoDeVenda() const
{
    // 0 when no point of sale is selected. Only DBComboBox1 is read, since the pair is kept in
    // step.
    return DBComboBox1->currentIndex() >= 0 ? DBComboBox1->currentData().toInt() : 0;
}

bool AbaConsumo::temEstadia() const { return dmzDados->qyOcupado->isOpen() && !dmzDados->qyOcupado->isEmpty(); }

// The "codigo" of the current room row, or 0 when the room list is closed or empty.
int AbaConsumo::estadiaAtual() const { return temEstadia() ? dmzDados->qyOcupado->value(QStringLiteral("codigo")).toInt() : 0; }

void AbaConsumo::MostraConsumo()
{
    // Clears the picks and their ids, so a product chosen while one room was current is not posted
    // to another.
    lbConsumo->setVisible(false);
    for (QLineEdit *e : {edProduto, edUnidade, static_cast<QLineEdit *>(edValor), edQuantidade, edPrato, edUnidPrato,
                         static_cast<QLineEdit *>(edValorPrato), edQtdPrato})
        e->clear();
    IdEstoque = IdFrigobar = IdPrato = 0;
    m_estadiaMostrada = estadiaAtual();

    DataSet *consumo = dmzDados->qyConsumo;
    // Close, set the stay, reopen. Without a room the stay is 0. m_consumoLido records whether the
    // open worked, and mostraSePreciso retries on it.
    consumo->close();
    consumo->setParam(QStringLiteral("cnthospedagem"), m_estadiaMostrada);
    m_consumoLido = consumo->open();

    const bool ha = temEstadia();
    // Without a room every picker and posting button is disabled, and the function stops after the
    // lines are read for stay 0.
    for (QPushButton *b : {Button8, SpeedButton1, SpeedButton2, SpeedButton3, Button5, SpeedButton4})
        b->setEnabled(ha);
    if (!ha)
        return;
    const std::optional<Money> total = LancamentoConsumo::Total(m_estadiaMostrada);
    if (!total) {  // never hidden as if nothing were consumed
        m_consumoLido = false;
        lbConsumo->setText(QStringLiteral("Total não lido"));
        lbConsumo->setVisible(true);
    } else if (total->cents() >= 50) {  // above zero once rounded to a whole number
        lbConsumo->setText(QStringLiteral("R$ ") + total->toUserText());
        lbConsumo->setVisible(true);
    }
    // LostCommit is asked only when both the lines and the total were read.
    if (m_consumoLido)
        LostCommit::tellIfAnswered(dmzDados->database(), this);
}

// The postings are read again before the box when this desk's earlier operation, left without
// the server's answer, turns out written.
void AbaConsumo::mostraErro(const DatabaseError &erro)
{
    // The callback reads the lines again through MostraConsumo, and the failure box follows.
    LostCommit::readAgainIfEarlierWritten(erro, [this] { MostraConsumo(); });
    FailureBox::show(erro);
}

// --- pickers ------------------------------------------------------------------------------------

void AbaConsumo::Button8Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idestoque:idestoque:N,quantidade:quantidade:N,venda:venda:N,descricao:Descrição:S"),
                           QStringLiteral("estoque"), QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    DataSet &linha = *pesquisa.qyPesquisa;
    edProduto->setText(linha.field(QStringLiteral("descricao")).asString());
    // The stock quantity is shown whole in the "Estoque" box; it is not used by the posting.
    edUnidade->setText(QString::number(linha.field(QStringLiteral("quantidade")).asFloat(), 'f', 0));
    edValor->setValor(linha.field(QStringLiteral("venda")).asMoney());
    IdEstoque = linha.field(QStringLiteral("idestoque")).asInteger();
    // IdFrigobar is reset, so the coming posting is an ESTOQUE line and not a minibar one.
    IdFrigobar = 0;
    edQuantidade->setText(QStringLiteral("1"));
    edQuantidade->setEnabled(true);
    edQuantidade->setFocus();
}

void AbaConsumo::SpeedButton2Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(
        QStringLiteral("idfrigobar:idfrigobar:N,idestoque:idestoque:N,quantidade:quantidade:N,valor:valor:N,descricao:Descrição:S"),
        QStringLiteral("frigobar"), QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    DataSet &linha = *pesquisa.qyPesquisa;
    // The prefix marks minibar lines in the posted description and in the list.
    edProduto->setText(QStringLiteral("FRIGOBAR - ") + linha.field(QStringLiteral("descricao")).asString());
    edUnidade->setText(linha.field(QStringLiteral("quantidade")).asString());
    edValor->setValor(linha.field(QStringLiteral("valor")).asMoney());
    IdEstoque = linha.field(QStringLiteral("idestoque")).asInteger();
    // A nonzero IdFrigobar makes SpeedButton3Click post a FRIGOBAR line and skip the stock minimum
    // warning.
    IdFrigobar = linha.field(QStringLiteral("idfrigobar")).asInteger();
    edQuantidade->setText(QStringLiteral("1"));
    edQuantidade->setEnabled(true);
    edQuantidade->setFocus();
}

void AbaConsumo::Button5Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idprato:idprato:N,valor:valor:N,descricao:Descrição:S,tipo:Tipo:S"),
                           QStringLiteral("prato"), QStringLiteral("descricao,tipo"));
    pesquisa.lbDescricao->setText(Rotinas::TituloPesquisa());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    DataSet &linha = *pesquisa.qyPesquisa;
    edPrato->setText(linha.field(QStringLiteral("descricao")).asString());
    // Dishes always show "Prato" as their unit.
    edUnidPrato->setText(QStringLiteral("Prato"));
    edValorPrato->setValor(linha.field(QStringLiteral("valor")).asMoney());
    IdPrato = linha.field(QStringLiteral("idprato")).asInteger();
    edQtdPrato->setText(QStringLiteral("1"));
    edQtdPrato->setEnabled(true);
    edQtdPrato->setFocus();
}

// --- postings -----------------------------------------------------------------------------------

bool AbaConsumo::quantidadeValida(QLineEdit *edit, int &quantidade)
{
    bool ok = false;
    // toInt fails on an empty box or on "2,5", so both are refused, and so are 0 and negatives.
    // Focus goes back to the box.
    quantidade = edit->text().toInt(&ok);
    if (!ok || quantidade <= 0) {
        Messages::information(EditValor::mensagemSeparador());
        edit->setFocus();
        return false;
    }
    return true;
}

void AbaConsumo::SpeedButton3Click()
{
    // Checks run in order, and the first that fails shows its message and stops. The product must
    // be picked, the price filled, a room present and the quantity valid.
    if (edProduto->text().isEmpty()) {
        Messages::information(QStringLiteral("Escolha o produto"));
        Button8->setFocus();
        return;
    }
    if (edValor->text().isEmpty()) {
        Messages::information(QStringLiteral("Escolha o valor do produto"));
        edValor->setFocus();
        return;
    }
    if (!temEstadia()) {
        Messages::information(QStringLiteral("Sem ") + dmzDados->DescricaoQuarto.toLower() + QStringLiteral(" para lançar este produto."));
        return;
    }
    int quantidade = 0;
    if (!quantidadeValida(edQuantidade, quantidade))
        return;
    const auto unitario = edValor->leValor();
    // An unreadable price stops the posting.
    if (!unitario)
        return;
    const bool frigobar = IdFrigobar != 0;
    LancamentoConsumo::Item item;
    item.tipo = frigobar ? QStringLiteral("FRIGOBAR") : QStringLiteral("ESTOQUE");
    item.descricao = edProduto->text();
    item.quantidade = quantidade;
    item.unitario = *unitario;
    item.idEstoque = IdEstoque;
    item.idFrigobar = IdFrigobar;
    item.idPontoDeVenda = pontoDeVenda();
    item.comPontoDeVenda = true;
    // The stock id that is checked against its minimum once the posting has succeeded.
    const int produto = IdEstoque;
    DatabaseError erro;
    // The MadeIn lives through the Lanca call and names this posting by its description.
    const LostCommit::MadeIn feito(this, lancamentoDe(item.descricao));
    if (!LancamentoConsumo::Lanca(estadiaAtual(), item, &erro)) {
        mostraErro(erro);
        return;
    }
    // Only stock products are checked; a non-empty warning is shown after the line is written.
    if (!frigobar)
        if (const QString aviso = LancamentoConsumo::AvisoEstoqueMinimo(produto); !aviso.isEmpty())
            Messages::warning(aviso);
    // After success the lines and total are read again, the picks are cleared, and quantity entry
    // waits for the next pick.
    MostraConsumo();
    Button8->setFocus();
    edQuantidade->setEnabled(false);
}

void AbaConsumo::SpeedButton4Click()
{
    if (edPrato->text().isEmpty()) {
        Messages::information(QStringLiteral("Escolha o prato"));
        Button5->setFocus();
        return;
    }
    if (edValorPrato->text().isEmpty()) {
        Messages::information(QStringLiteral("Escolha o preço do prato"));
        edValorPrato->setFocus();
        return;
    }
    if (!temEstadia()) {
        Messages::information(QStringLiteral("Sem ") + dmzDados->DescricaoQuarto.toLower() + QStringLiteral(" para lançar este produto."));
        return;
    }
    int quantidade = 0;
    if (!quantidadeValida(edQtdPrato, quantidade))
        return;
    const auto unitario = edValorPrato->leValor();
    if (!unitario)
        return;
    LancamentoConsumo::Item item;
    // Dishes are posted with type ESTOQUE, carrying idPrato and leaving the stock and minibar ids
    // unset.
    item.tipo = QStringLiteral("ESTOQUE");
    item.descricao = edPrato->text();
    item.quantidade = quantidade;
    item.unitario = *unitario;
    item.idPrato = IdPrato;
    item.idPontoDeVenda = pontoDeVenda();
    item.comPontoDeVenda = true;
    DatabaseError erro;
    const LostCommit::MadeIn feito(this, lancamentoDe(item.descricao));
    if (!LancamentoConsumo::Lanca(estadiaAtual(), item, &erro)) {
        mostraErro(erro);
        return;
    }
    MostraConsumo();
    Button5->setFocus();
    edQtdPrato->setEnabled(false);
}

void AbaConsumo::SpeedButton1Click()
{
    // Does nothing without a room.
    if (!temEstadia())
        return;
    TfmDespGerais dialogo(this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    LancamentoConsumo::Item item;
    item.tipo = QStringLiteral("GERAL");
    item.descricao = dialogo.edDescricao->text();
    // A value that cannot be read is posted as a default Money.
    item.unitario = dialogo.edValor->valor().value_or(Money());
    DatabaseError erro;
    const LostCommit::MadeIn feito(this, lancamentoDe(item.descricao));
    // Unlike the product and dish postings, this reads the lines again after a failure too.
    if (!LancamentoConsumo::Lanca(estadiaAtual(), item, &erro))
        mostraErro(erro);
    MostraConsumo();
}

// --- the lines' popup ---------------------------------------------------------------------------

void AbaConsumo::Cortesia1Click()
{
    // Courtesy needs the CortesiaP right; the two deletions below need DescontoP.
    if (!Rotinas::TemDireito(QStringLiteral("CortesiaP"))) {
        Messages::information(Rotinas::semPermissao);
        return;
    }
    if (dmzDados->qyConsumo->isEmpty())
        return;
    // The line is named before the write, while the current row is still the one acted on.
    const LostCommit::MadeIn feito(this, QStringLiteral("A cortesia de ") + linhaMostrada());
    // Acts on the current row's idconsumo; an invalid error means the write succeeded.
    if (const DatabaseError erro = LancamentoConsumo::Cortesia(dmzDados->qyConsumo->value(QStringLiteral("idconsumo")).toInt());
        erro.isValid())
        mostraErro(erro);
    MostraConsumo();
}

void AbaConsumo::Excluiratual1Click()
{
    if (!Rotinas::TemDireito(QStringLiteral("DescontoP"))) {
        Messages::information(Rotinas::semPermissao);
        return;
    }
    // An empty list or a "no" answer does nothing.
    if (dmzDados->qyConsumo->isEmpty() || !Messages::ask(QStringLiteral("Excluir produto atual?")))
        return;
    const LostCommit::MadeIn feito(this, QStringLiteral("A exclusão de ") + linhaMostrada());
    if (const DatabaseError erro = LancamentoConsumo::Exclui(dmzDados->qyConsumo->value(QStringLiteral("idconsumo")).toInt());
        erro.isValid())
        mostraErro(erro);
    MostraConsumo();
}

void AbaConsumo::Excluirtodos1Click()
{
    if (!Rotinas::TemDireito(QStringLiteral("DescontoP"))) {
        Messages::information(Rotinas::semPermissao);
        return;
    }
    if (dmzDados->qyConsumo->isEmpty() || !Messages::ask(QStringLiteral("Excluir TODOS os ítens de consumo?")))
        return;
    // The room is named from the current row of the room list.
    const LostCommit::MadeIn feito(this, QStringLiteral("A exclusão de todo o consumo de ") + dmzDados->DescricaoQuarto.toLower() + u' '
                                             + dmzDados->qyOcupado->value(QStringLiteral("nome")).toString());
    // Deletes every line of the current stay, and the list is read again whether or not it worked.
    if (const DatabaseError erro = LancamentoConsumo::ExcluiTodos(estadiaAtual()); erro.isValid())
        mostraErro(erro);
    MostraConsumo();
}
