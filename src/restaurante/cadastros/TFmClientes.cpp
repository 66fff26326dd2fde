/*
 * Builds the delivery-client registry form on three DataSets: the editable client list, a
 * read-only order history bound to :pidcliente, and the read-only lines of one order bound to
 * :pidrefeicao. The Dados tab edits the client; the Historico tab stacks the two grids.
 * clienteMudou and pedidoMudou form a chain: a change of tab, of current client or of the client
 * rows closes the history and, only when Historico is the current tab, reopens it for the client
 * shown, which in turn reopens the lines for the order selected. BtLancaCliente stays hidden
 * unless defineIdPedido gets a nonzero order.
 */
#include "cadastros/TFmClientes.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"
#include "pedidos/OperacoesPedido.h"
#include "consumo/AcoesConta.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString sqlClientes = QStringLiteral("select * from clientepedidos order by Nome");
}

TFmClientes::TFmClientes(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Clientes"), parent)
{
    setObjectName(QStringLiteral("FmClientes"));
    qyClientes = new DataSet(dmzDados->database(), sqlClientes, this);
    defineConsulta(qyClientes, sqlClientes);
    // Newest orders first; :pidcliente is bound in clienteMudou before each open.
    qyHistorico = new DataSet(dmzDados->database(),
                              QStringLiteral("select IdRefeicao, Data, VTotal, PDesconto, VFinal from refeicao "
                                             "where idcliente = :pidcliente order by IdRefeicao desc"),
                              this);
    qyHistorico->setReadOnly(true);
    // Lines in the order they were entered; :pidrefeicao is bound in pedidoMudou before each open.
    qyItensHistorico = new DataSet(dmzDados->database(),
                                   QStringLiteral("select Descricao, VUnitario, Quantidade, VTotal from consumorefeicao "
                                                  "where IdRefeicao = :pidrefeicao order by IdConsumoRefeicao"),
                                   this);
    qyItensHistorico->setReadOnly(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *dados = new QWidget;
    auto *formulario = new QFormLayout(dados);
    // Each box is bound to one column of qyClientes and takes its widget name from the first
    // argument.
    auto caixa = [this](const char *nome, const char *campo) {
        return FieldBinding::newLineEdit(this, QString::fromLatin1(nome), qyClientes, QString::fromLatin1(campo));
    };
    DBEdit1 = caixa("DBEdit1", "Nome");
    DBEdit2 = caixa("DBEdit2", "Endereco");
    DBEdit3 = caixa("DBEdit3", "Telefone1");
    DBEdit4 = caixa("DBEdit4", "Telefone2");
    DBEdit1->setMaxLength(50);
    DBEdit2->setMaxLength(100);
    DBEdit3->setMaxLength(10);
    DBEdit4->setMaxLength(10);
    formulario->addRow(QStringLiteral("Nome"), DBEdit1);
    formulario->addRow(QStringLiteral("Endereco"), DBEdit2);
    formulario->addRow(QStringLiteral("Telefone1"), DBEdit3);
    formulario->addRow(QStringLiteral("Telefone2"), DBEdit4);
    PageControl1->addTab(dados, QStringLiteral("Dados"));

    using GradesRestaurante::dinheiro;
    historico = new QWidget;
    auto *colunas = new QVBoxLayout(historico);
    DBGrid1 = GradesRestaurante::nova(QStringLiteral("DBGrid1"), historico);
    // Each column is given as field, header and an optional formatter; the money columns come from
    // GradesRestaurante::dinheiro.
    DataSetModel::attach(DBGrid1, qyHistorico,
                         {{QStringLiteral("IdRefeicao"), QStringLiteral("Codigo")},
                          {QStringLiteral("Data"), QStringLiteral("Data"),
                           [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }},
                          dinheiro(QStringLiteral("VTotal"), QStringLiteral("V.Total")),
                          dinheiro(QStringLiteral("PDesconto"), QStringLiteral("Desconto")),
                          dinheiro(QStringLiteral("VFinal"), QStringLiteral("V.Final"))});
    DBGrid2 = GradesRestaurante::nova(QStringLiteral("DBGrid2"), historico);
    DataSetModel::attach(DBGrid2, qyItensHistorico,
                         {{QStringLiteral("Descricao"), QStringLiteral("Produto")},
                          dinheiro(QStringLiteral("VUnitario"), QStringLiteral("V.Unitario")),
                          {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                          dinheiro(QStringLiteral("VTotal"), QStringLiteral("V.Total"))});
    colunas->addWidget(DBGrid1, 1);
    colunas->addWidget(DBGrid2, 1);
    PageControl1->addTab(historico, QStringLiteral("Historico"));
    adicionaLinha(PageControl1);

    BtLancaCliente = new QPushButton(QStringLiteral("Lançar Cliente"), this);
    BtLancaCliente->setObjectName(QStringLiteral("BtLancaCliente"));
    BtLancaCliente->setAutoDefault(false);
    // Stays hidden until defineIdPedido is given an order other than 0.
    BtLancaCliente->hide();
    auto *linhaLanca = new QWidget(this);
    auto *botoes = new QHBoxLayout(linhaLanca);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch();
    botoes->addWidget(BtLancaCliente);
    adicionaLinha(linhaLanca);

    // The first text lists the search columns in the same comma-and-colon form that EntradaConsumo
    // hands to TfmPesquisa::MontaPesquisa.
    defineLocalizar({QStringLiteral("idclienterapido:Codigo:N,Nome:Nome:S,Endereco:Endereco:S,Telefone1:Telefone:S"),
                     QStringLiteral("clientepedidos"), QStringLiteral("Endereco"), QStringLiteral("IdClienteRapido"), QString(),
                     QString(), true, QStringLiteral("Pesquisa Rapida De Clientes")});
    exigeAoGravar(DBEdit1, QStringLiteral("Nome"), QStringLiteral("Informe o nome do cliente!"));

    // A regular client's history grows with the years: it is read only while its tab is shown,
    // so picking a client for a new order reads the registry alone.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFmClientes::clienteMudou);
    // Both client signals go to clienteMudou so the history never shows a client other than the
    // current one.
    connect(qyClientes, &DataSet::currentChanged, this, &TFmClientes::clienteMudou);
    connect(qyClientes, &DataSet::rowsReset, this, &TFmClientes::clienteMudou);
    // Selecting another order, or the history being reopened, reloads its lines.
    connect(qyHistorico, &DataSet::currentChanged, this, &TFmClientes::pedidoMudou);
    connect(qyHistorico, &DataSet::rowsReset, this, &TFmClientes::pedidoMudou);
    connect(BtLancaCliente, &QPushButton::clicked, this, &TFmClientes::BtLancaClienteClick);
    abre();
    // Called once by hand so the history pair starts in the state the first tab calls for, without
    // waiting for a signal.
    clienteMudou();
    resize(620, 460);
}

void TFmClientes::defineIdPedido(int idPedido)
{
    IdPedido = idPedido;
    // The button is shown exactly when there is an order to give a client to; BtLancaClienteClick
    // checks IdPedido again.
    BtLancaCliente->setVisible(idPedido != 0);
}

void TFmClientes::clienteMudou()
{
    // Closed first in every case, so a hidden or stale history never holds another client's
    // orders.
    qyHistorico->close();
    if (PageControl1->currentWidget() != historico) {
        // Away from Historico both grids are left empty and nothing is read.
        qyItensHistorico->close();
        return;
    }
    // A closed or empty registry yields a null id.
    const QVariant id = qyClientes->isOpen() && !qyClientes->isEmpty() ? qyClientes->value(QStringLiteral("IdClienteRapido")) : QVariant();
    // A null id is bound as 0, so the query still runs with a number.
    qyHistorico->setParam(QStringLiteral("pidcliente"), id.isNull() ? QVariant(0) : id);
    qyHistorico->open();
    // The lines follow the order current in the history just opened.
    pedidoMudou();
}

void TFmClientes::pedidoMudou()
{
    qyItensHistorico->close();
    // With no history open or no orders, 0 is bound and the line grid is reopened on that.
    qyItensHistorico->setParam(QStringLiteral("pidrefeicao"),
                               qyHistorico->isOpen() && !qyHistorico->isEmpty() ? qyHistorico->value(QStringLiteral("IdRefeicao")) : QVariant(0));
    qyItensHistorico->open();
}

void TFmClientes::BtLancaClienteClick()
{
    if (IdPedido == 0)
        return;
    // A client typed and not yet saved is saved first.
    if (qyClientes->isEditing() && !qyClientes->post())
        return;
    // An empty registry gives a null id, caught together with the 0 id just below.
    const QVariant id = qyClientes->isEmpty() ? QVariant() : qyClientes->value(QStringLiteral("IdClienteRapido"));
    if (id.isNull() || id.toInt() == 0) {
        Messages::warning(QStringLiteral("Selecione Ou Cadastre Um Cliente !!"), QStringLiteral("AVISO"));
        return;
    }
    // MostraRecusa shows DefineCliente's failure and returns true for it, which stops here before
    // Button1Click runs.
    if (AcoesConta::MostraRecusa(OperacoesPedido::DefineCliente(IdPedido, id.toInt())))
        return;
    // Reached only once the order has its client.
    Button1Click();
}
