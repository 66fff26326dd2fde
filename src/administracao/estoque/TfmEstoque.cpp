/*
 * Runs the stock product registry on the standard registry base. qyEstoque is the edited product
 * set, bound to the first tab's fields, while read-only supplier, group and tax-rate sets feed its
 * combo boxes. The second tab lists one chosen group's products by swapping qyEstoque's SQL, and
 * going back to the first tab calls abre() again. An event filter on four editors adds the
 * sale-price calculation, the fraction-counter reset and group-first ordering in a new record. The
 * base's hooks set defaults, refuse a save without a description and move the focus.
 */
#include "estoque/TfmEstoque.h"

#include "cadastros/CampoDecimal.h"
#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "dialogos/EditValor.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "ReportFormat.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TfmPesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One message serves both checks on a missing description, when the field is left and when the
// record is saved.
const QString faltaDescricao = QStringLiteral("Favor informar a descrição!");
// The group column is shared by the required-field check, the leave check, the combo binding and
// the group filter.
const QString campoGrupo = QStringLiteral("idgrupoestoque");
}

TfmEstoque::TfmEstoque(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Estoque"), parent)
{
    setObjectName(QStringLiteral("fmEstoque"));
    QSqlDatabase db = dmzDados->database();
    qyEstoque = new DataSet(db, QStringLiteral("select * from estoque"), this);
    qyEstoque->setObjectName(QStringLiteral("qyEstoque"));
    qyFornecedores = new DataSet(db, QStringLiteral("select * from fornecedor"), this);
    qyGrupoEst = new DataSet(db, QStringLiteral("select * from grupoestoque"), this);
    qyAliquota = new DataSet(db, QStringLiteral("select * from aliquota"), this);
    for (DataSet *lista : {qyFornecedores, qyGrupoEst, qyAliquota}) {
        lista->setReadOnly(true);
        adicionaConsulta(lista);
    }

    // After a save: a product without supplier is saved, and the supplier is asked for next.
    qyEstoque->afterPost = [this](DataSet &ds) {
        // The supplier warning comes only for a product that has a description; otherwise focus
        // goes back to the group box to start the next product.
        if (!ds.field(QStringLiteral("descricao")).isNull() && ds.field(QStringLiteral("idfornecedor")).isNull()) {
            Messages::warning(QStringLiteral("Favor informar o fornecedor!"));
            edFornecedor->setFocus();
        } else {
            edGrupo->setFocus();
        }
    };
    qyEstoque->afterCancel = [this](DataSet &) { edGrupo->setFocus(); };
    defineConsulta(qyEstoque, QStringLiteral("select * from estoque"));

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->addTab(montaPaginaEstoque(), QStringLiteral("Estoque"));
    TabbedNotebook1->addTab(montaPaginaProdutos(), QStringLiteral("Produtos cadastrados"));
    adicionaLinha(TabbedNotebook1);
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, &TfmEstoque::mudaPagina);

    defineLocalizar({QStringLiteral("idestoque:idestoque:N,descricao:Descrição:S"), QStringLiteral("estoque"),
                     QStringLiteral("descricao"), QStringLiteral("idestoque"),
                     QStringLiteral("select * from estoque where idestoque = :pidestoque"), QStringLiteral("pidestoque")});
    exigeAoGravar(edGrupo, campoGrupo,
                  QStringLiteral("Para cadastrar um novo produto, é preciso informar o grupo de estoque!"));
    // Leaving the group box while editing with no group warns. The description is checked on
    // leaving only once a group is set, so the user is never warned about the description before
    // the group.
    verificaAoSair(edGrupo, QStringLiteral("Favor informar o grupo de estoque!"),
                   [this] { return editando() && qyEstoque->field(campoGrupo).isNull(); });
    verificaAoSair(dbeDescricao, faltaDescricao, [this] {
        return editando() && !qyEstoque->field(campoGrupo).isNull() && dbeDescricao->text().trimmed().isEmpty();
    });
    // These four editors are the ones whose focus and double-click events eventFilter reacts to.
    for (QWidget *w : {static_cast<QWidget *>(dbeDescricao), static_cast<QWidget *>(dbeVenda),
                       static_cast<QWidget *>(dbePerc_lucro), static_cast<QWidget *>(dbeFrac_maxima)})
        w->installEventFilter(this);

    // The data sets are opened before the combo boxes are tied to them.
    abre();
    ligaLista(edGrupo, qyGrupoEst, QStringLiteral("descricao"), campoGrupo, campoGrupo);
    ligaLista(edFornecedor, qyFornecedores, QStringLiteral("razao"), QStringLiteral("idfornecedor"),
              QStringLiteral("idfornecedor"));
    // Printers come from dmzDados's shared list, not from one of this form's own data sets.
    ligaLista(edImpressora, dmzDados->qyPrinters, QStringLiteral("caminho"), QStringLiteral("idprinter"),
              QStringLiteral("idprinter"));
    // The tax rate matters only where a fiscal printer prints the sale.
    edAliquota->setEnabled(dmzDados->UsaCupomFiscal);
    lbAliquota->setEnabled(dmzDados->UsaCupomFiscal);
    // Without a fiscal printer, the tax-rate combo is left unbound as well as disabled.
    if (dmzDados->UsaCupomFiscal)
        ligaLista(edAliquota, qyAliquota, QStringLiteral("aliquota"), QStringLiteral("idaliquota"),
                  QStringLiteral("idaliquota"));
    TabbedNotebook1->setCurrentIndex(0);
    setMinimumWidth(640);
}

QWidget *TfmEstoque::montaPaginaEstoque()
{
    auto *pagina = new QWidget(this);
    auto *grade = new QGridLayout(pagina);
    // Combo boxes are made wide enough for 24 characters.
    auto novaLista = [pagina](const char *nome) {
        auto *lista = new QComboBox(pagina);
        lista->setObjectName(QString::fromLatin1(nome));
        lista->setMinimumContentsLength(24);
        return lista;
    };
    // Decimal editors are right-aligned and bound through CampoDecimal with their column's integer
    // and decimal digit counts: 12 and 3 for quantities, 5 and 4 for the profit percentage.
    auto decimal = [this, pagina](const char *nome, const char *campo, int inteiros, int decimais) {
        auto *caixa = new QLineEdit(pagina);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setAlignment(Qt::AlignRight);
        CampoDecimal::liga(caixa, qyEstoque, QString::fromLatin1(campo), inteiros, decimais, 0);
        return caixa;
    };
    auto dinheiro = [this, pagina](const char *nome, const char *campo) {
        auto *caixa = new EditValor(pagina);
        caixa->setObjectName(QString::fromLatin1(nome));
        CampoValor::liga(caixa, qyEstoque, QString::fromLatin1(campo));
        return caixa;
    };
    edGrupo = novaLista("edGrupo");
    dbeDescricao = FieldBinding::newLineEdit(pagina, QStringLiteral("dbeDescricao"), qyEstoque, QStringLiteral("descricao"),
                                             FieldBinding::Case::Upper);
    dbeUnidade = FieldBinding::newLineEdit(pagina, QStringLiteral("dbeUnidade"), qyEstoque, QStringLiteral("unidade"),
                                           FieldBinding::Case::Upper);
    dbeQuantidade = decimal("dbeQuantidade", "quantidade", 12, 3);
    // The quantity and the fraction counter are shown but disabled, so neither can be typed.
    dbeQuantidade->setEnabled(false);
    dbeCusto = dinheiro("dbeCusto", "custo");
    dbePerc_lucro = decimal("dbePerc_lucro", "perc_lucro", 5, 4);
    dbePerc_lucro->setMaxLength(10);
    dbeVenda = dinheiro("dbeVenda", "venda");
    dbeVenda->setToolTip(QStringLiteral("Clique duas vezes para calcular o preço pelo custo e o lucro"));
    dbeMinino = decimal("dbeMinino", "minimo", 12, 3);
    dbeFrac_maxima = decimal("dbeFrac_maxima", "frac_maxima", 12, 3);
    dbeCont_frac = decimal("dbeCont_frac", "cont_frac", 12, 3);
    dbeCont_frac->setEnabled(false);
    edFornecedor = novaLista("edFornecedor");
    edAliquota = novaLista("edAliquota");
    edImpressora = novaLista("edImpressora");
    ckExibir = new QCheckBox(QStringLiteral("Exibir no recibo e nota fiscal"), pagina);
    ckExibir->setObjectName(QStringLiteral("ckExibir"));
    FieldBinding::checkBox(ckExibir, qyEstoque, QStringLiteral("exibir"));
    ckImprimir = new QCheckBox(QStringLiteral("Imprimir produto na cozinha"), pagina);
    ckImprimir->setObjectName(QStringLiteral("ckImprimir"));
    ckImprimir->setToolTip(QStringLiteral("Imprime uma cópia na cozinha"));
    FieldBinding::checkBox(ckImprimir, qyEstoque, QStringLiteral("imprimir"));

    auto rotulo = [pagina](const QString &texto) { return new QLabel(texto, pagina); };
    lbAliquota = rotulo(QStringLiteral("Alíquota"));
    lbAliquota->setObjectName(QStringLiteral("lbAliquota"));
    int linha = 0;
    auto par = [&](QWidget *esquerda, const QString &textoEsquerda, QWidget *direita, const QString &textoDireita,
                   QLabel *rotuloDireita = nullptr) {
        grade->addWidget(rotulo(textoEsquerda), linha, 0, Qt::AlignRight);
        grade->addWidget(esquerda, linha, 1);
        if (direita) {
            grade->addWidget(rotuloDireita ? rotuloDireita : rotulo(textoDireita), linha, 2, Qt::AlignRight);
            grade->addWidget(direita, linha, 3);
        }
        ++linha;
    };
    par(edGrupo, QStringLiteral("Grupo"), nullptr, {});
    // The group row has no right-hand pair, so the description is placed afterwards on that same
    // row, at linha - 1.
    grade->addWidget(dbeDescricao, linha - 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Descrição")), linha - 1, 2, Qt::AlignRight);
    par(dbeUnidade, QStringLiteral("Unidade"), dbeQuantidade, QStringLiteral("Qtd"));
    par(dbeCusto, QStringLiteral("Preço de Custo"), dbePerc_lucro, QStringLiteral("Lucro  (%)"));
    par(dbeVenda, QStringLiteral("Preço de Venda"), dbeMinino, QStringLiteral("Est. Mínimo"));
    par(dbeFrac_maxima, QStringLiteral("Fração Máxima"), dbeCont_frac, QStringLiteral("Cont. de Fração"));
    // The tax-rate row uses lbAliquota so the constructor can disable the caption together with
    // the combo.
    par(edFornecedor, QStringLiteral("Fornecedor"), edAliquota, {}, lbAliquota);
    par(edImpressora, QStringLiteral("Impressora"), nullptr, {});
    // The check boxes span columns 1 to 3 of the next two rows, and the row after them takes all
    // spare height so the fields stay at the top.
    grade->addWidget(ckExibir, linha, 1, 1, 3);
    grade->addWidget(ckImprimir, ++linha, 1, 1, 3);
    grade->setRowStretch(++linha, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    return pagina;
}

QWidget *TfmEstoque::montaPaginaProdutos()
{
    auto *pagina = new QWidget(this);
    edGrupEst = new QLineEdit(pagina);
    edGrupEst->setObjectName(QStringLiteral("edGrupEst"));
    edGrupEst->setReadOnly(true);
    btGrupo = new QToolButton(pagina);
    btGrupo->setObjectName(QStringLiteral("btGrupo"));
    btGrupo->setText(QStringLiteral("..."));
    btGrupo->setToolTip(QStringLiteral("Escolha o grupo de estoque"));
    connect(btGrupo, &QToolButton::clicked, this, &TfmEstoque::escolheGrupo);
    DBGrid1 = new QTableView(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    // Quantities are shown with ReportFormat::generalNumber; the prices are right-aligned with the
    // default text.
    DataSetModel::attach(DBGrid1, qyEstoque,
                         {{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                          {QStringLiteral("quantidade"), QStringLiteral("Qtd"), ReportFormat::generalNumber, Qt::AlignRight},
                          {QStringLiteral("custo"), QStringLiteral("(R$) Custo"), {}, Qt::AlignRight},
                          {QStringLiteral("venda"), QStringLiteral("(R$) Venda"), {}, Qt::AlignRight}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    auto *grupo = new QHBoxLayout;
    grupo->addWidget(new QLabel(QStringLiteral("Grupo"), pagina));
    grupo->addWidget(edGrupEst, 1);
    grupo->addWidget(btGrupo);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(grupo);
    layout->addWidget(DBGrid1, 1);
    return pagina;
}

bool TfmEstoque::editando() const { return qyEstoque->isEditing(); }

void TfmEstoque::calculaVenda()
{
    // Sets venda to cost plus the margin's percent of cost: cost 10,00 with margin 25 gives 12,50.
    // Outside editing it starts an edit first, and does nothing on an empty set or when the edit
    // fails.
    if (!editando() && (qyEstoque->isEmpty() || !qyEstoque->edit()))
        return;
    Field custo = qyEstoque->field(QStringLiteral("custo"));
    Field margem = qyEstoque->field(QStringLiteral("perc_lucro"));
    // A null cost or margin is written into the record as "0" before the calculation, so the row
    // then holds zeros instead of nulls.
    if (custo.isNull())
        custo.setValue(QStringLiteral("0"));
    if (margem.isNull())
        margem.setValue(QStringLiteral("0"));
    const Money valorCusto = custo.asMoney();
    qyEstoque->field(QStringLiteral("venda")).setMoney(valorCusto + valorCusto.percent(Percentual::fromVariant(margem.value())));
}

bool TfmEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // Double-clicking the sale price and leaving the margin box both recompute the price, so
    // leaving the margin replaces a price typed by hand.
    if (objeto == dbeVenda && evento->type() == QEvent::MouseButtonDblClick)
        calculaVenda();
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == dbePerc_lucro)
            calculaVenda();
        else if (objeto == dbeFrac_maxima && editando())
            qyEstoque->field(QStringLiteral("cont_frac")).setValue(QStringLiteral("0"));
        else if (objeto == dbeDescricao && qyEstoque->state() == DataSetState::Insert &&
                 qyEstoque->field(campoGrupo).isNull())
            edGrupo->setFocus();  // the group comes first
    }
    // Nothing is filtered out here; every event goes on to the base's filter.
    return TfmCadastroPadrao::eventFilter(objeto, evento);
}

void TfmEstoque::aposIncluir(DataSet &ds)
{
    // Defaults for a new product: shown on receipts ("S") and not printed in the kitchen ("N").
    ds.field(QStringLiteral("exibir")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("imprimir")).setValue(QStringLiteral("N"));
    edGrupo->setFocus();
}

void TfmEstoque::antesDeGravar(DataSet &ds)
{
    // With a group but no description the record stays in editing.
    if (ds.field(QStringLiteral("descricao")).isNull()) {
        Messages::warning(faltaDescricao);
        dbeDescricao->setFocus();
        // Abort stops the save after the message and the focus change.
        throw Abort();
    }
}

void TfmEstoque::aposExcluir() { edGrupo->setFocus(); }

void TfmEstoque::aoFechar()
{
    qyFornecedores->close();
    qyGrupoEst->close();
}

void TfmEstoque::mudaPagina(int pagina)
{
    const bool registro = pagina == 0;
    if (!registro) {
        // A product whose save was refused stays on its page for the correction.
        if (!Rotinas::ConfirmaGravacao(*qyEstoque)) {
            // The tab is put back with signals blocked, so this slot does not run again for that
            // change.
            const QSignalBlocker semTroca(TabbedNotebook1);
            TabbedNotebook1->setCurrentIndex(0);
            return;
        }
        // The list tab's group box starts empty each time the tab is shown.
        edGrupEst->clear();
    } else {
        // abre() runs again on returning, after the list tab may have switched qyEstoque to one
        // group's statement.
        abre();
    }
    DBNavigator1->setVisible(registro);
    Button2->setVisible(registro);
}

void TfmEstoque::escolheGrupo()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idgrupoestoque:idgrupoestoque:N,descricao:Descrição:S"),
                           QStringLiteral("grupoestoque"), QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    // The filter changes only after a group is chosen and any pending product is settled by
    // ConfirmaGravacao.
    if (pesquisa.exec() != QDialog::Accepted || !Rotinas::ConfirmaGravacao(*qyEstoque))
        return;
    edGrupEst->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
    // qyEstoque feeds both tabs, so reopening it with the group filter also changes the data
    // behind the first tab until abre() runs again.
    qyEstoque->setSql(QStringLiteral("select * from estoque where idgrupoestoque = :pidgrupoestoque"));
    qyEstoque->setParam(QStringLiteral("pidgrupoestoque"), pesquisa.qyPesquisa->value(campoGrupo));
    qyEstoque->open();
}
