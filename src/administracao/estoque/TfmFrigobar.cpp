/*
 * Shows the minibar products in an editable grid and adds products to it from the stock registry.
 * escolheProduto runs a search over estoque and keeps the chosen product's id in m_idEstoque, its
 * description in edProduto and its sale price in edValor. incluiClick checks the permission, the
 * product, the quantity and the value, writes the row with one upsert, resets the panel and
 * reopens the list. A quantity edited in the grid is checked again in antesDeGravar before the row
 * is saved. excluiClick asks its own question before it removes the row under the cursor.
 */
#include "estoque/TfmFrigobar.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "EditableGrid.h"
#include "Messages.h"
#include "Sql.h"
#include "TextCut.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "estoque/QuantidadeItem.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The same query opens the data set and is passed to defineConsulta. It has no order by, so rows
// come in the order the database returns them.
const QString lista = QStringLiteral("select * from frigobar");
}

TfmFrigobar::TfmFrigobar(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Frigobar"), parent)
{
    setObjectName(QStringLiteral("fmFrigobar"));
    qyFrigobar = new DataSet(dmzDados->database(), lista, this);
    qyFrigobar->setObjectName(QStringLiteral("qyFrigobar"));

    gbFrigobar = new QGroupBox(QStringLiteral("Despesas de frigobar"), this);
    gbFrigobar->setObjectName(QStringLiteral("gbFrigobar"));
    DBGrid1 = new EditableGrid(gbFrigobar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    // Column 0 (descricao) stretches to fill the width. The value is shown as "R$ " plus the Money
    // text. The empty formatter ({}) leaves the quantity as the field gives it, right-aligned.
    auto *modelo = DataSetModel::attach(
        DBGrid1, qyFrigobar,
        {{QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("valor"), QStringLiteral("Valor"),
          [](const QVariant &v) { return QStringLiteral("R$ ") + Money::fromVariant(v).toUserText(); }, Qt::AlignRight},
         {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), {}, Qt::AlignRight}});
    modelo->setEditable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    (new QVBoxLayout(gbFrigobar))->addWidget(DBGrid1);
    adicionaLinha(gbFrigobar);

    gbLanca = new QGroupBox(QStringLiteral("Para lançar um produto no frigobar, escolha o produto já lançado no estoque"), this);
    gbLanca->setObjectName(QStringLiteral("gbLanca"));
    edProduto = new QLineEdit(gbLanca);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    // The description can only come from the chooser, so it always belongs to the product in
    // m_idEstoque.
    edProduto->setEnabled(false);
    edProduto->setMinimumWidth(220);
    btProduto = new QToolButton(gbLanca);
    btProduto->setObjectName(QStringLiteral("btProduto"));
    btProduto->setText(QStringLiteral("..."));
    btProduto->setToolTip(QStringLiteral("Clique aqui para lançar um produto já cadastrado no estoque."));
    // The quantity starts at 1 and goes back to 1 after each inclusion.
    edQuantidade = new QLineEdit(QStringLiteral("1"), gbLanca);
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setMaximumWidth(70);
    edValor = new EditValor(gbLanca);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setText(QStringLiteral("0,00"));
    btIncluir = new QPushButton(QStringLiteral("&Incluir"), gbLanca);
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btIncluir->setToolTip(QStringLiteral("Incluir novo produto na tabela"));
    btIncluir->setAutoDefault(false);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), gbLanca);
    btExcluir->setObjectName(QStringLiteral("btExcluir"));
    btExcluir->setToolTip(QStringLiteral("Exclui produto da tabela"));
    btExcluir->setAutoDefault(false);
    connect(btProduto, &QToolButton::clicked, this, &TfmFrigobar::escolheProduto);
    connect(btIncluir, &QPushButton::clicked, this, &TfmFrigobar::incluiClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfmFrigobar::excluiClick);
    auto *linha = new QHBoxLayout(gbLanca);
    linha->addWidget(new QLabel(QStringLiteral("Produto"), gbLanca));
    linha->addWidget(edProduto, 1);
    linha->addWidget(btProduto);
    linha->addWidget(new QLabel(QStringLiteral("Quant."), gbLanca));
    linha->addWidget(edQuantidade);
    linha->addWidget(new QLabel(QStringLiteral("Valor"), gbLanca));
    linha->addWidget(edValor);
    linha->addWidget(btIncluir);
    linha->addWidget(btExcluir);
    adicionaLinha(gbLanca);

    // No navigator: rows come in through the chooser; the deletion asks its own question.
    Opcoes opcoes;
    opcoes.confirmaExclusao = false;
    defineConsulta(qyFrigobar, lista, opcoes);
    DBNavigator1->hide();
    // The search lists idfrigobar and descricao of the frigobar table, and the last query and
    // parameter select one row by its idfrigobar.
    defineLocalizar({QStringLiteral("idfrigobar:idfrigobar:N,descricao:Descrição:S"), QStringLiteral("frigobar"),
                     QStringLiteral("descricao"), QStringLiteral("idfrigobar"),
                     QStringLiteral("select * from frigobar where idfrigobar = :pidfrigobar"), QStringLiteral("pidfrigobar")});
    abre();
    setMinimumWidth(720);
}

void TfmFrigobar::escolheProduto()
{
    // If the search is cancelled, the earlier choice and its price stay as they were.
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idestoque:idestoque:N,venda:venda:N,descricao:Descrição:S"),
                           QStringLiteral("estoque"), QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    m_idEstoque = pesquisa.qyPesquisa->value(QStringLiteral("idestoque")).toInt();
    edProduto->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
    // The product's sale price becomes the suggested value, and the user can still change it
    // before including.
    edValor->setText(Money::fromVariant(pesquisa.qyPesquisa->value(QStringLiteral("venda"))).toUserText());
}

void TfmFrigobar::incluiClick()
{
    try {
        // When the permission is refused, the check throws Abort. Catching it ends the click with
        // nothing written.
        Rotinas::VerificaPermissaoIncluir();
    } catch (const Abort &) {
        return;
    }
    // Zero means no product has been chosen since the form opened or since the last inclusion.
    if (m_idEstoque == 0) {
        Messages::warning(QStringLiteral("Escolha um produto"));
        btProduto->setFocus();
        return;
    }
    // An empty optional means the text is not a valid quantity, and the click ends with nothing
    // written.
    const std::optional<int> quantidade = QuantidadeItem::Le(edQuantidade->text());
    if (!quantidade)
        return;
    // Read as the edit reads it (the separator message for a text that is no amount).
    const std::optional<Money> valor = edValor->leValor();
    if (!valor)
        return;
    // One statement: a product already listed takes the new quantity and price and keeps its description.
    SqlQuery inclui(dmzDados->database(),
                    QStringLiteral("insert into frigobar (quantidade, idestoque, valor, descricao)\n"
                                   " VALUES (:pquantidade, :pidestoque, :pvalor, :pdescricao)\n"
                                   " on duplicate key update quantidade = :pquantidade, valor = :pvalor"));
    // The description is cut to its first 30 characters before it is bound. A 35-character name is
    // stored with only its first 30.
    inclui.bind(QStringLiteral("pquantidade"), *quantidade)
        .bind(QStringLiteral("pidestoque"), m_idEstoque)
        .bind(QStringLiteral("pvalor"), valor->toVariant())
        .bind(QStringLiteral("pdescricao"), cutToCharacters(edProduto->text(), 30));
    // On failure the panel keeps the product, quantity and value, so the user can try again.
    if (!inclui.execOrReport())
        return;
    // Clearing the id makes the next inclusion need a new choice, and abre reloads the grid so it
    // shows the new or updated row.
    m_idEstoque = 0;
    edProduto->clear();
    edQuantidade->setText(QStringLiteral("1"));
    edValor->setText(QStringLiteral("0,00"));
    abre();
}

void TfmFrigobar::antesDeGravar(DataSet &ds)
{
    // The grid's displayed text is read by the same rule the panel uses. An invalid quantity
    // throws Abort, the same exception the permission check uses to end an action.
    if (!QuantidadeItem::Le(ds.field(QStringLiteral("quantidade")).displayText()))
        throw Abort();
}

void TfmFrigobar::excluiClick()
{
    // An empty list or a "no" answer leaves the data untouched.
    if (qyFrigobar->isEmpty() || !Messages::ask(QStringLiteral("Deseja excluir produto? ")))
        return;
    qyFrigobar->remove();  // the delete right is checked there
}
