/*
 * Registers dishes and, below them, the products each dish uses. qyPrato is the master;
 * qyItemPrato is a read-only detail joined to estoque for product descriptions, and vinculaDetalhe
 * filters it by the current idprato. Ingredients are not edited through the dataset: Adiciona and
 * Remove write itemprato directly with SQL and then refresh the detail. Both buttons first need a
 * saved dish and the matching right. Deleting a dish removes its itemprato rows in the same
 * transaction.
 */
#include "estoque/TfmPratos.h"

#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "dialogos/EditValor.h"
#include "cadastros/ExclusaoComDependentes.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "ReportFormat.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TfmPesquisa.h"
#include "cadastros/VinculoDetalhe.h"
#include "estoque/QuantidadeItem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Used as the window's title, the product lookup's caption and the quantity box's title.
const QString titulo = QStringLiteral("Pratos");
}

TfmPratos::TfmPratos(QWidget *parent) : TfmCadastroPadrao(titulo, parent)
{
    setObjectName(QStringLiteral("fmPratos"));
    QSqlDatabase db = dmzDados->database();
    const QString lista = QStringLiteral("select * from prato\norder by descricao");
    qyPrato = new DataSet(db, lista, this);
    qyPrato->setObjectName(QStringLiteral("qyPrato"));
    // The :idprato parameter takes the master's idprato through vinculaDetalhe. The estoque join
    // supplies the description shown in the grid.
    qyItemPrato = new DataSet(db,
                              QStringLiteral("select itemprato.idprato, itemprato.idestoque, itemprato.quantidade,\n"
                                             " estoque.idestoque, estoque.descricao from itemprato, estoque\n"
                                             " where itemprato.idestoque = estoque.idestoque\n"
                                             " and itemprato.idprato = :idprato"),
                              this);
    // Read-only, because rows change only through the direct statements in BitBtn1Click,
    // BitBtn2Click and gravaIngrediente.
    qyItemPrato->setReadOnly(true);
    adicionaConsulta(qyItemPrato);

    gbPrato = new QGroupBox(QStringLiteral("Cadastro de pratos"), this);
    gbPrato->setObjectName(QStringLiteral("gbPrato"));
    // Description and type are stored in upper case.
    edDescricao = FieldBinding::newLineEdit(gbPrato, QStringLiteral("edDescricao"), qyPrato, QStringLiteral("descricao"),
                                            FieldBinding::Case::Upper);
    edValor = new EditValor(gbPrato);
    edValor->setObjectName(QStringLiteral("edValor"));
    CampoValor::liga(edValor, qyPrato, QStringLiteral("valor"));
    edTipo = FieldBinding::newLineEdit(gbPrato, QStringLiteral("edTipo"), qyPrato, QStringLiteral("tipo"),
                                       FieldBinding::Case::Upper);
    // Filled after abre from dmzDados->qyPrinters; it shows the printer's path and stores
    // idprinter.
    edImpressora = new QComboBox(gbPrato);
    edImpressora->setObjectName(QStringLiteral("edImpressora"));
    edImpressora->setMinimumContentsLength(24);
    auto *campos = new QFormLayout(gbPrato);
    campos->addRow(QStringLiteral("Descrição"), edDescricao);
    campos->addRow(QStringLiteral("Valor"), edValor);
    campos->addRow(QStringLiteral("Tipo"), edTipo);
    campos->addRow(QStringLiteral("Impressora"), edImpressora);
    adicionaLinha(gbPrato);

    gbItens = new QGroupBox(QStringLiteral("Ítens de estoque presentes neste prato"), this);
    gbItens->setObjectName(QStringLiteral("gbItens"));
    DBGrid1 = new QTableView(gbItens);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Whole-row selection makes the cursor row the ingredient that "&Remove" deletes.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    // Column 0 is the quantity, right-aligned; column 1 is the description, which the next line
    // stretches.
    DataSetModel::attach(DBGrid1, qyItemPrato,
                         {{QStringLiteral("quantidade"), QStringLiteral("Quantidade"), ReportFormat::generalNumber, Qt::AlignRight},
                          {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    BitBtn1 = new QPushButton(QStringLiteral("&Adiciona"), gbItens);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // With auto-default off, Enter in the form does not press these buttons.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Remove"), gbItens);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfmPratos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfmPratos::BitBtn2Click);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    auto *itens = new QHBoxLayout(gbItens);
    itens->addWidget(DBGrid1, 1);
    itens->addLayout(botoes);
    adicionaLinha(gbItens);

    defineConsulta(qyPrato, QStringLiteral("select * from prato order by descricao"));
    defineLocalizar({QStringLiteral("idprato:idprato:N,descricao:Descrição:S,tipo:Tipo:S"), QStringLiteral("prato"),
                     QStringLiteral("descricao,tipo"), QStringLiteral("idprato"),
                     QStringLiteral("select * from prato where idprato = :pidprato"), QStringLiteral("pidprato")});
    // Leaving the description empty is refused only while a dish is being edited.
    exigeAoSair(edDescricao, QStringLiteral("Informe a descrição do prato."), [this] { return qyPrato->isEditing(); });
    // The dish's ingredients go with it, in the same transaction; the products stay.
    m_exclusao = new ExclusaoComDependentes(qyPrato, this);
    // The ingredient rows are deleted with :pidprato taken from the dish's idprato; the estoque
    // rows are untouched.
    m_exclusao->adiciona({QStringLiteral("delete from itemprato where idprato = :pidprato"), QStringLiteral("pidprato"),
                          QStringLiteral("idprato"), {}});

    abre();
    ligaLista(edImpressora, dmzDados->qyPrinters, QStringLiteral("caminho"), QStringLiteral("idprinter"),
              QStringLiteral("idprinter"));
    vinculaDetalhe(qyPrato, qyItemPrato, QStringLiteral("idprato"), QStringLiteral("idprato"));
    setMinimumWidth(560);
}

void TfmPratos::aposIncluir(DataSet &ds)
{
    // A new dish defaults "imprimir" to "S".
    ds.field(QStringLiteral("imprimir")).setValue(QStringLiteral("S"));
    edDescricao->setFocus();
}

bool TfmPratos::temPrato()
{
    // A pending dish is saved first; an ingredient needs a saved dish.
    return qyPrato->checkBrowseMode() && !qyPrato->isEmpty();
}

// The delete and the insert run in one transaction. A product already in the dish is therefore
// replaced, not duplicated: product 7 with quantity 2, added again with 3, leaves one row with 3.
// If either statement fails, the error box is shown and false is returned.
bool TfmPratos::gravaIngrediente(QSqlDatabase db, const QVariant &idPrato, const QVariant &idEstoque, int quantidade)
{
    const DatabaseError erro = Transaction::run(db, [&]() -> DatabaseError {
        SqlQuery remove(db, QStringLiteral("delete from itemprato where idprato = :pidprato and idestoque = :pidestoque"));
        remove.bind(QStringLiteral("pidprato"), idPrato).bind(QStringLiteral("pidestoque"), idEstoque);
        if (!remove.exec())
            return remove.error();
        SqlQuery insere(db, QStringLiteral("INSERT INTO itemprato (idprato, idestoque, quantidade) VALUES (:pidprato, "
                                           ":pidestoque, :pquantidade)"));
        insere.bind(QStringLiteral("pidprato"), idPrato)
            .bind(QStringLiteral("pidestoque"), idEstoque)
            .bind(QStringLiteral("pquantidade"), quantidade);
        return insere.exec() ? DatabaseError() : insere.error();
    });
    if (erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    return true;
}

// Turns the check's Abort into false, so the click simply ends.
bool TfmPratos::temDireito(void (*verificacao)())
{
    // An ingredient is part of the dish's record: adding one needs the insert right, removing one the delete right.
    try {
        verificacao();
    } catch (const Abort &) {
        return false;
    }
    return true;
}

void TfmPratos::BitBtn1Click()
{
    // The saved-dish check comes before the right check, so a pending edit is saved first.
    if (!temPrato() || !temDireito(Rotinas::VerificaPermissaoIncluir))
        return;
    // Lets the user pick a product from estoque by key or description.
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idestoque:idestoque:N,descricao:Descrição:S"), QStringLiteral("estoque"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(titulo);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    // Read from the lookup's current row after it was accepted.
    const QVariant idEstoque = pesquisa.qyPesquisa->value(QStringLiteral("idestoque"));

    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBox"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(QStringLiteral("Digite a quantidade"));
    // The box offers 1 as the default quantity.
    caixa.setTextValue(QStringLiteral("1"));
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancelar"));
    // "Cancelar" (or closing the box) adds nothing: an ingredient added unasked would leave the
    // stock with every sale of the dish.
    if (caixa.exec() != QDialog::Accepted)
        return;
    // A text QuantidadeItem::Le does not accept comes back empty, and nothing is added.
    const std::optional<int> quantidade = QuantidadeItem::Le(caixa.textValue());
    if (!quantidade)
        return;
    if (gravaIngrediente(dmzDados->database(), qyPrato->field(QStringLiteral("idprato")).value(), idEstoque, *quantidade))
        qyItemPrato->refresh();
}

void TfmPratos::BitBtn2Click()
{
    // Needs a saved dish and at least one ingredient row under the cursor.
    if (!temPrato() || qyItemPrato->isEmpty())
        return;
    // The question comes before the delete right's check.
    if (!Messages::ask(QStringLiteral("Deseja realmente excluir este item?")) || !temDireito(Rotinas::VerificaPermissaoExcluir))
        return;
    SqlQuery remove(dmzDados->database(),
                    QStringLiteral("delete from itemprato where idprato = :pidprato and idestoque = :pidestoque"));
    // Deletes the cursor row's product from the current dish directly, outside any dataset.
    remove.bind(QStringLiteral("pidprato"), qyPrato->field(QStringLiteral("idprato")).value())
        .bind(QStringLiteral("pidestoque"), qyItemPrato->field(QStringLiteral("idestoque")).value());
    // execOrReport reports a failure itself; the grid is refreshed only on success.
    if (remove.execOrReport())
        qyItemPrato->refresh();
}
