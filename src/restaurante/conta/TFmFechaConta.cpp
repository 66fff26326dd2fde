/*
 * The window that closes a table, an order or a self-service account. abre fills the public fields
 * and runs the window modally. On the first show, FormShow derives the account kind from Tipo,
 * shows only that kind's widgets, reads the fee settings and the names, then calls TotalizaItens.
 * TotalizaItens is the shared refresh: it re-reads the payments and advances, refills both grids,
 * and recomputes m_totais and the total labels. Every add, every delete and every fee edit ends in
 * this refresh. Pre-Recibo and Finalizar first check the boxes with caixasLegiveis and refresh the
 * totals. Finalizar then writes the closing and prints the receipt.
 */
#include "conta/TFmFechaConta.h"

#include "caixa/AberturaCaixa.h"
#include "Percentual.h"
#include "conta/TFmADDPagOuAdia.h"
#include "consumo/AcoesConta.h"
#include "consumo/LancamentoRestaurante.h"
#include "pedidos/OperacoesPedido.h"
#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "impressao/ReciboRestaurante.h"
#include "transferencia/TransferenciaQuarto.h"
#include "inicio/ModuloDados.h"
#include "Messages.h"
#include "UndecidedOperation.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using CalculoConta::TipoConta;


namespace {

QSqlDatabase conexao() { return ModuloDados::atual()->database(); }

void aviso(const QString &texto)
{
    Messages::show({texto, QStringLiteral("AVISO"), Messages::Icon::Warning, Messages::Buttons::Ok});
}

// Yes and Ok both count as consent, so the same helper serves the YesNo and the OkCancel
// questions.
bool pergunta(const QString &texto, Messages::Buttons botoes = Messages::Buttons::YesNo)
{
    const Messages::Answer r = Messages::show({texto, QStringLiteral("AVISO"), Messages::Icon::Question, botoes});
    return r == Messages::Answer::Yes || r == Messages::Answer::Ok;
}

// Read-only, because the names change only through the "..." lookups, which write the database
// first.
QLineEdit *nome(const char *objeto, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(objeto));
    e->setReadOnly(true);
    return e;
}

QPushButton *reticencias(const char *objeto, QWidget *pai)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(QLatin1String(objeto));
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

QTableWidget *grade(const char *objeto, const QString &forma, QWidget *pai)
{
    auto *g = new QTableWidget(0, 3, pai);
    g->setObjectName(QLatin1String(objeto));
    g->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), forma, QStringLiteral("Valor")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 140);
    return g;
}

// setRowCount resizes the grid to the list, and every cell is then set again. The entry's id is
// kept in column 0 under Qt::UserRole, which is where exclui reads it back.
void mostra(QTableWidget *g, const QList<OperacoesConta::Lancamento> &lista)
{
    g->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const OperacoesConta::Lancamento &l = lista[i];
        auto *data = new QTableWidgetItem(l.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        data->setData(Qt::UserRole, l.id);
        g->setItem(i, 0, data);
        g->setItem(i, 1, new QTableWidgetItem(l.forma));
        auto *valor = new QTableWidgetItem(CalculoConta::FormataReais(l.valor));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, 2, valor);
    }
    // When there are rows but no current one, the first row is selected, so Excluir has a target.
    // A current row that already exists is left as it is.
    if (!lista.isEmpty() && g->currentRow() < 0)
        g->selectRow(0);
}

// The percentage typed with the comma ("12,5") through the suite's strict reader; 0 when it is
// not a rate from 0 to 100 with at most two decimals ("nan", "1e300", "-5" never reach a total).
Percentual percentual(const QString &texto)
{
    return Percentual::fromUserText(texto).value_or(Percentual());
}

// The rate as the box shows it: at least two decimals ("10,00"), and every decimal the settings
// hold ("12,345"), so the box shows the rate charged.
QString textoPercentual(Percentual p)
{
    // For example, "10" has no comma and becomes "10,00". "12,5" has its comma at index 2, so
    // leftJustified(5) pads it to "12,50". "12,345" is already longer than 5 and is kept whole,
    // because leftJustified does not truncate by default.
    QString texto = p.toUserText();
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula < 0)
        return texto + QStringLiteral(",00");
    return texto.leftJustified(virgula + 3, u'0');
}

} // namespace

// Only widgets and connections are built here. Tipo, IdConta and the other fields are not set yet,
// so every database read waits for FormShow.
TFmFechaConta::TFmFechaConta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmFechaConta"));
    setWindowTitle(QStringLiteral("Fechamento de Conta"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Fechamento de Conta"));
    lbDescricao = cabecalho.lbDescricao;

    gbGarcon = new QGroupBox(QStringLiteral("Garçom"), this);
    edGarcon = nome("edGarcon", gbGarcon);
    btGarcon = reticencias("btGarcon", gbGarcon);
    auto *garcon = new QHBoxLayout(gbGarcon);
    garcon->addWidget(edGarcon);
    garcon->addWidget(btGarcon);

    gbCliente = new QGroupBox(QStringLiteral("Cliente \\ Prestador"), this);
    edCliente = nome("edCliente", gbCliente);
    btCliente = reticencias("btCliente", gbCliente);
    edPrestador = nome("edPrestador", gbCliente);
    btPrestador = reticencias("btPrestador", gbCliente);
    auto *cliente = new QGridLayout(gbCliente);
    cliente->addWidget(new QLabel(QStringLiteral("Cliente"), gbCliente), 0, 0);
    cliente->addWidget(edCliente, 0, 1);
    cliente->addWidget(btCliente, 0, 2);
    cliente->addWidget(new QLabel(QStringLiteral("Prestador"), gbCliente), 1, 0);
    cliente->addWidget(edPrestador, 1, 1);
    cliente->addWidget(btPrestador, 1, 2);

    gbTxEntrega = new QGroupBox(QStringLiteral("Tx Entrega (R$)"), this);
    edTxEntrega = new EditValor(gbTxEntrega);
    edTxEntrega->setObjectName(QStringLiteral("edTxEntrega"));
    (new QHBoxLayout(gbTxEntrega))->addWidget(edTxEntrega);
    gbTxGarcon = new QGroupBox(QStringLiteral("Tx Garçon (%)"), this);
    edTxGarcon = new QLineEdit(gbTxGarcon);
    edTxGarcon->setObjectName(QStringLiteral("edTxGarcon"));
    // The validator limits typing to up to three digits with an optional comma and up to two
    // decimals, so "150" can still be typed. The 0 to 100 range is checked by Percentual when the
    // rate is read.
    edTxGarcon->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}(,[0-9]{0,2})?")), edTxGarcon));
    (new QHBoxLayout(gbTxGarcon))->addWidget(edTxGarcon);
    gbDesconto = new QGroupBox(QStringLiteral("Desconto (R$)"), this);
    edDesconto = new EditValor(gbDesconto);
    edDesconto->setObjectName(QStringLiteral("edDesconto"));
    // The discount starts at zero. The delivery fee and the waiter rate are filled by FormShow
    // from the settings.
    edDesconto->setText(QStringLiteral("0,00"));
    (new QHBoxLayout(gbDesconto))->addWidget(edDesconto);

    auto *topo = new QHBoxLayout;
    topo->addWidget(gbGarcon, 2);
    topo->addWidget(gbCliente, 2);
    topo->addWidget(gbTxEntrega, 1);
    topo->addWidget(gbTxGarcon, 1);
    topo->addWidget(gbDesconto, 1);

    // The payments and advances, each with its popup and the same two buttons below.
    gridPagamentos = grade("gridPagamentos", QStringLiteral("Forma de pagamento"), this);
    gridAdiantamentos = grade("gridAdiantamentos", QStringLiteral("Forma de pagamento"), this);
    // Each action's parent is its grid, and it is added to that grid for the context menu.
    // caixaGrade then puts the same action on a tool button, so the menu and the button run the
    // same slot.
    auto acao = [this](const QString &texto, QTableWidget *g) {
        auto *a = new QAction(texto, g);
        g->addAction(a);
        return a;
    };
    acAdicionaPagamento = acao(QStringLiteral("Adicionar"), gridPagamentos);
    acExcluiPagamento = acao(QStringLiteral("Excluir"), gridPagamentos);
    acAdicionaAdiantamento = acao(QStringLiteral("Adicionar"), gridAdiantamentos);
    acExcluiAdiantamento = acao(QStringLiteral("Excluir"), gridAdiantamentos);
    connect(acAdicionaPagamento, &QAction::triggered, this, [this] { adiciona(OperacoesConta::Tipo::Pagamento); });
    connect(acExcluiPagamento, &QAction::triggered, this, [this] { exclui(OperacoesConta::Tipo::Pagamento); });
    connect(acAdicionaAdiantamento, &QAction::triggered, this, [this] { adiciona(OperacoesConta::Tipo::Adiantamento); });
    connect(acExcluiAdiantamento, &QAction::triggered, this, [this] { exclui(OperacoesConta::Tipo::Adiantamento); });
    auto caixaGrade = [this](const QString &titulo, QTableWidget *g, QAction *adicionar, QAction *excluir) {
        auto *box = new QGroupBox(titulo, this);
        auto *l = new QVBoxLayout(box);
        l->addWidget(g);
        auto *botoes = new QHBoxLayout;
        for (QAction *a : {adicionar, excluir}) {
            auto *b = new QToolButton(box);
            b->setDefaultAction(a);
            botoes->addWidget(b);
        }
        botoes->addStretch();
        l->addLayout(botoes);
        return box;
    };
    auto *grades = new QVBoxLayout;
    grades->addWidget(caixaGrade(QStringLiteral("Pagamentos"), gridPagamentos, acAdicionaPagamento, acExcluiPagamento));
    grades->addWidget(caixaGrade(QStringLiteral("Adiantamentos"), gridAdiantamentos, acAdicionaAdiantamento, acExcluiAdiantamento));

    auto *totalizadores = new QGroupBox(QStringLiteral("Totalizadores"), this);
    auto *linhas = new QVBoxLayout(totalizadores);
    lbConsumo = linhaTotal(linhas, QStringLiteral("CONSUMO"), "lbConsumo", Qt::black);
    // The whole row widget is kept as well as its value label, so FormShow can hide the fee row
    // that does not apply to the account's kind.
    lbTxEntrega = linhaTotal(linhas, QStringLiteral("TX ENTREGA"), "lbTxEntrega", Qt::black, &m_linhaTxEntrega);
    lbTxGarcon = linhaTotal(linhas, QStringLiteral("TX GARÇON"), "lbTxGarcon", QColor(0, 128, 0), &m_linhaTxGarcon);
    lbDescontos = linhaTotal(linhas, QStringLiteral("DESCONTOS"), "lbDescontos", Qt::black);
    lbPagamentos = linhaTotal(linhas, QStringLiteral("PAGAMENTOS"), "lbPagamentos", Qt::black);
    lbAdiantamentos = linhaTotal(linhas, QStringLiteral("ADIANTAMENTOS"), "lbAdiantamentos", Qt::red);
    lbTotal = linhaTotal(linhas, QStringLiteral("TOTAL"), "lbTotal", Qt::darkGray);
    QFont grande = lbTotal->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lbTotal->setFont(grande);
    // The width is measured with the enlarged bold font, so the longest total text fits without
    // the layout resizing.
    lbTotal->setMinimumWidth(QFontMetrics(grande).horizontalAdvance(QStringLiteral("TROCO DE R$ 000000,00")));
    linhas->addStretch();

    auto *meio = new QHBoxLayout;
    meio->addLayout(grades, 3);
    meio->addWidget(totalizadores, 2);

    auto botao = [this](const QString &texto, const char *objeto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(objeto));
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        return b;
    };
    Button1 = botao(QStringLiteral("Pre-Recibo"), "Button1");
    Button2 = botao(QStringLiteral("Finalizar"), "Button2");
    BtTransferencia = botao(QStringLiteral("Transferir"), "BtTransferencia");
    Button4 = botao(QStringLiteral("Cancelar"), "Button4");
    auto *acoes = new QHBoxLayout;
    acoes->setContentsMargins(8, 6, 8, 8);
    acoes->addStretch();
    for (QPushButton *b : {Button1, Button2, BtTransferencia, Button4})
        acoes->addWidget(b);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 0);
    corpo->addLayout(topo);
    corpo->addLayout(meio, 1);
    janela->addLayout(corpo, 1);
    janela->addLayout(acoes);
    resize(900, 560);

    connect(Button1, &QPushButton::clicked, this, &TFmFechaConta::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmFechaConta::Button2Click);
    connect(BtTransferencia, &QPushButton::clicked, this, &TFmFechaConta::BtTransferenciaClick);
    connect(Button4, &QPushButton::clicked, this, &TFmFechaConta::Button4Click);
    connect(btGarcon, &QPushButton::clicked, this, &TFmFechaConta::escolheGarcon);
    connect(btCliente, &QPushButton::clicked, this, &TFmFechaConta::escolheCliente);
    connect(btPrestador, &QPushButton::clicked, this, &TFmFechaConta::escolhePrestador);
    // The cast is needed only because the braced list must hold a single pointer type. When
    // editing finishes in any of the three boxes, the totals are recomputed, which also re-reads
    // the payments and advances.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edTxEntrega), edTxGarcon, static_cast<QLineEdit *>(edDesconto)})
        connect(e, &QLineEdit::editingFinished, this, &TFmFechaConta::TotalizaItens);
}

// This builds one totals row: a caption on the left and a value label on the right, both bold and
// in the given color. It returns the value label. When linha is given, it also receives the row
// widget, so the caller can hide the caption and the value together.
QLabel *TFmFechaConta::linhaTotal(QVBoxLayout *painel, const QString &rotulo, const char *nomeObjeto, const QColor &cor, QWidget **linha)
{
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(4, 2, 4, 2);
    auto *legenda = new QLabel(rotulo, w);
    auto *valor = new QLabel(w);
    valor->setObjectName(QLatin1String(nomeObjeto));
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = valor->palette();
    p.setColor(QPalette::WindowText, cor);
    valor->setPalette(p);
    legenda->setPalette(p);
    QFont f = valor->font();
    f.setBold(true);
    valor->setFont(f);
    legenda->setFont(f);
    // Room for the widest amount, so a new text never waits for the layout to show whole.
    valor->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("TROCO DE R$ 000000,00")));
    l->addWidget(legenda);
    l->addStretch();
    l->addWidget(valor);
    painel->addWidget(w);
    if (linha)
        *linha = w;
    return valor;
}

// The window lives on the stack, and exec blocks until it closes. The fields are set before exec
// so that FormShow, run on the first show, sees them. The window is destroyed when abre returns.
void TFmFechaConta::abre(QWidget *pai, const QString &tipo, int idConta, Money consumo, const QString &mesa,
                         std::function<void()> aoEncerrar, std::function<void()> transfereParaQuarto)
{
    TFmFechaConta fm(pai);
    fm.Tipo = tipo;
    fm.IdConta = idConta;
    fm.Consumo = consumo;
    fm.Mesa = mesa;
    fm.aoEncerrar = std::move(aoEncerrar);
    fm.transfereParaQuarto = std::move(transfereParaQuarto);
    fm.exec();
}

// m_tipo is derived from Tipo only in FormShow. Before FormShow runs, this returns a table
// account.
OperacoesConta::Conta TFmFechaConta::conta() const { return {m_tipo, IdConta, Mesa}; }

void TFmFechaConta::showEvent(QShowEvent *evento)
{
    // m_mostrado limits the loading to a single run. Spontaneous show events, sent by the window
    // system, are skipped, so the loading happens on the show that exec requests.
    if (!m_mostrado && !evento->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
    QDialog::showEvent(evento);
}

void TFmFechaConta::FormShow()
{
    // A Tipo text that is not recognized is treated as a table.
    m_tipo = CalculoConta::TipoDeTexto(Tipo).value_or(TipoConta::Mesa);
    lbDescricao->setText(QStringLiteral("Fechamento de Conta - ") +
                         (m_tipo == TipoConta::Mesa ? QStringLiteral("Mesa ") + Mesa : conta().rotulo()));
    const bool pedido = m_tipo == TipoConta::Pedido;
    m_linhaTxEntrega->setVisible(pedido);
    gbCliente->setVisible(pedido);
    gbTxEntrega->setVisible(pedido);
    m_linhaTxGarcon->setVisible(!pedido);
    gbTxGarcon->setVisible(!pedido);
    gbGarcon->setVisible(!pedido);
    BtTransferencia->setVisible(m_tipo == TipoConta::Mesa);
    // The button is shown only for tables, and it is clickable only when the caller supplied a
    // room-charge callback.
    BtTransferencia->setEnabled(bool(transfereParaQuarto));

    CalculoConta::ConfiguracaoTaxas config;
    SqlQuery q(conexao(), QStringLiteral("select UsaTxEntrega, TxEntrega, comissaogarcon, PercentGarconSelfService from config limit 1"));
    if (!q.execOrReport()) {
        // Settings that could not be read are not settings without fees: the window closes
        // rather than show (and charge) the account without them.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // When config has no row, the default-constructed ConfiguracaoTaxas is used.
    if (q.next())
        config = {q.value(0).toString(), Money::fromVariant(q.value(1)), Percentual::fromVariant(q.value(2)), Percentual::fromVariant(q.value(3))};
    // TaxaInicial gives the starting fee and whether the settings lock it. An order uses the
    // delivery fee and the other kinds use the waiter rate. A locked fee makes its box read-only.
    m_taxa = CalculoConta::TaxaInicial(m_tipo, config);
    if (pedido) {
        edTxEntrega->setValor(m_taxa.entrega);
        edTxEntrega->setReadOnly(m_taxa.travado);
    } else {
        edTxGarcon->setText(textoPercentual(m_taxa.garcon));
        edTxGarcon->setReadOnly(m_taxa.travado);
    }

    // The names the account holds.
    if (pedido) {
        // Left joins, so an order with no client or no provider still returns a row, with empty
        // names where a link is missing.
        SqlQuery nomes(conexao(), QStringLiteral("select cli.Nome, pre.Nome from refeicao ref\n"
                                                 "left join clientepedidos cli on cli.IdClienteRapido = ref.idcliente\n"
                                                 "left join prestadores pre on pre.idprestador = ref.idprestador\n"
                                                 "where ref.IdRefeicao = :pid"));
        nomes.bind(QStringLiteral("pid"), IdConta);
        if (nomes.exec() && nomes.next()) {
            edCliente->setText(nomes.value(0).toString());
            edPrestador->setText(nomes.value(1).toString());
        }
    } else {
        // A table finds its waiter through regmesa and a self-service through selfservice, both
        // keyed by IdConta.
        SqlQuery garcon(conexao(), m_tipo == TipoConta::Mesa
                                       ? QStringLiteral("select g.nome from regmesa r join garcon g on g.idgarcon = r.IdGarcon where r.IdRegMesa = :pid")
                                       : QStringLiteral("select g.nome from selfservice s join garcon g on g.idgarcon = s.Idgarcon\n"
                                                        "where s.IdSelfService = :pid"));
        garcon.bind(QStringLiteral("pid"), IdConta);
        if (garcon.exec() && garcon.next())
            edGarcon->setText(garcon.value(0).toString());
    }
    TotalizaItens();
}

void TFmFechaConta::TotalizaItens()
{
    DatabaseError erro;
    // When reading fails, the failure is shown and the previous m_movimentos are displayed and
    // totaled again.
    if (const auto m = OperacoesConta::LeMovimentos(conta(), &erro))
        m_movimentos = *m;
    else
        OperacoesConta::MostraFalha(erro);
    mostra(gridPagamentos, m_movimentos.pagamentos);
    mostra(gridAdiantamentos, m_movimentos.adiantamentos);
    // A fee or discount box that cannot be read counts as zero here. caixasLegiveis is what keeps
    // such a box from reaching a receipt or a finalizing.
    m_totais = CalculoConta::Totaliza({m_tipo, Consumo, edTxEntrega->valor().value_or(Money()), taxaGarcon(),
                                       edDesconto->valor().value_or(Money()), m_movimentos.somaPagamentos(),
                                       m_movimentos.somaAdiantamentos()});
    using CalculoConta::FormataReais;
    lbConsumo->setText(FormataReais(m_totais.consumo));
    lbTxEntrega->setText(FormataReais(m_totais.txEntrega));
    lbTxGarcon->setText(FormataReais(m_totais.txGarcon));
    lbDescontos->setText(FormataReais(m_totais.desconto));
    lbPagamentos->setText(FormataReais(m_totais.pagamentos));
    lbAdiantamentos->setText(FormataReais(m_totais.adiantamentos));
    lbTotal->setText(CalculoConta::TextoTotal(m_totais.saldo));
}

Percentual TFmFechaConta::taxaGarcon() const
{
    // The settings' rate as they hold it (four decimals); typed only where they leave it open.
    return m_taxa.travado ? m_taxa.garcon : percentual(edTxGarcon->text());
}

void TFmFechaConta::releConta()
{
    // Without an error pointer, a failed read keeps the old Consumo. The TotalizaItens call that
    // follows reads the payments again and reports any failure there.
    if (const auto m = OperacoesConta::LeMovimentos(conta()))
        Consumo = m->consumo;
    TotalizaItens();
}

void TFmFechaConta::adiciona(OperacoesConta::Tipo tipo)
{
    TFmADDPagOuAdia dialogo(conta(), tipo, this);
    dialogo.exec();
    // The totals are refreshed whatever the dialog returned, so a cancelled dialog also redraws
    // the grids.
    TotalizaItens();
}

void TFmFechaConta::exclui(OperacoesConta::Tipo tipo)
{
    QTableWidget *g = tipo == OperacoesConta::Tipo::Pagamento ? gridPagamentos : gridAdiantamentos;
    // Nothing happens without a current row that holds its id cell.
    if (g->currentRow() < 0 || !g->item(g->currentRow(), 0))
        return;
    if (!pergunta(tipo == OperacoesConta::Tipo::Pagamento ? QStringLiteral("Tem Certeza Que Deseja Excluir Este Pagamento ??")
                                          : QStringLiteral("Tem Certeza Que Deseja Excluir Este Adiantamento ??"),
                  Messages::Buttons::OkCancel))
        return;
    // The id comes from the UserRole value that mostra stored in column 0. The message text uses
    // the formatted amount from column 2.
    const int id = g->item(g->currentRow(), 0)->data(Qt::UserRole).toInt();
    const LostCommit::MadeIn feito(this, QStringLiteral("A exclusão %1 de %2 da conta %3")
                                             .arg(tipo == OperacoesConta::Tipo::Pagamento ? QStringLiteral("do pagamento")
                                                                                          : QStringLiteral("do adiantamento"),
                                                  g->item(g->currentRow(), 2)->text(), conta().nomeada()));
    // The result goes to MostraFalha, and the grids and totals are re-read either way.
    OperacoesConta::MostraFalha(OperacoesConta::Exclui(conta(), tipo, id, OperacoesConta::DataHoraServidor()));
    TotalizaItens();
}

bool TFmFechaConta::imprimeRecibo()
{
    DatabaseError erro;
    // The receipt is built from the account and the current m_totais, so callers refresh the
    // totals first. The return is false when reading fails (after the message) or when Gera
    // returns false.
    const auto recibo = ReciboRestaurante::Le(conta(), m_totais, &erro);
    if (!recibo) {
        OperacoesConta::MostraFalha(erro);
        return false;
    }
    return ReciboRestaurante::Gera(*recibo, this);
}

bool TFmFechaConta::caixasLegiveis()
{
    const bool pedido = m_tipo == TipoConta::Pedido;
    // Only an editable box is checked. A read-only delivery fee comes from the settings, and a
    // locked waiter rate is never read from its box. The first box that fails gets the focus, and
    // no later box is checked.
    if (pedido && !edTxEntrega->isReadOnly() && !edTxEntrega->leValor()) {
        edTxEntrega->setFocus();
        return false;
    }
    if (!pedido && !m_taxa.travado && !Percentual::fromUserText(edTxGarcon->text())) {
        Messages::error(Percentual::recusa(edTxGarcon->text()));
        edTxGarcon->setFocus();
        return false;
    }
    if (!edDesconto->leValor()) {
        edDesconto->setFocus();
        return false;
    }
    return true;
}

void TFmFechaConta::Button1Click()
{
    if (!caixasLegiveis())
        return;
    // The totals are refreshed before printing, so the pre-receipt includes payments entered from
    // another workstation.
    TotalizaItens();
    imprimeRecibo();
}

// Each step can stop the finalizing and leave the account open. The order is: readable boxes, a
// fresh total, the discount check, confirmation when something is still owed, the final question,
// and the cash-opening question. Only after all of these is the closing written.
void TFmFechaConta::Button2Click()
{
    if (!caixasLegiveis())
        return;
    TotalizaItens();
    if (const DatabaseError erro = OperacoesConta::ConfereDesconto(m_totais); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    // A balance above zero means the payments do not cover the account. The operator may still
    // choose to go on.
    if (m_totais.saldo > Money() &&
        !Messages::ask(QStringLiteral("ATENÇÃO !!\r\rO Valor Pago Não É Suficiente Para Realizar A Operação !!\r"
                                      "Deseja Continuar Com A Operação ??\r\r")))
        return;
    if (!pergunta(QStringLiteral("Deseja Finalizar A Conta ??")))
        return;
    OperacoesConta::Finalizacao f;
    f.conta = conta();
    f.consumo = Consumo;
    f.pagamentos = m_totais.pagamentos;
    f.adiantamentos = m_totais.adiantamentos;
    f.txEntrega = m_totais.txEntrega;
    // The waiter fee is passed as the rate charged, from taxaGarcon, not as the amount in
    // m_totais.
    f.percentualGarcon = taxaGarcon();
    f.desconto = m_totais.desconto;
    if (!PerguntaAberturaCaixa(this, f.abertura, QStringLiteral("Deseja abrir o caixa agora?"), false))
        return;
    const LostCommit::MadeIn feito(this, QStringLiteral("A finalização da conta ") + conta().nomeada());
    // On a refused finalizing, releConta reloads the consumption and the totals, so the next
    // attempt is checked against what the rows hold now.
    if (const DatabaseError erro = OperacoesConta::Finaliza(f, OperacoesConta::DataHoraServidor(), &m_totais); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        releConta();
        return;
    }
    // The account is finalized; the receipt may be asked for again until it prints.
    while (!imprimeRecibo() && Messages::ask(QStringLiteral("O recibo não foi impresso. Tentar imprimir novamente?")))
        ;
    switch (m_tipo) {
    case TipoConta::Mesa: aviso(QStringLiteral("Mesa Finalizada Com Sucesso !!")); break;
    case TipoConta::Pedido: aviso(QStringLiteral("Pedido Finalizado Com Sucesso !!")); break;
    case TipoConta::SelfService: aviso(QStringLiteral("Self-Service Finalizado Com Sucesso !!")); break;
    }
    // aoEncerrar is optional. When it is set, it runs before the window closes.
    if (aoEncerrar)
        aoEncerrar();
    accept();
}

void TFmFechaConta::BtTransferenciaClick()
{
    if (!transfereParaQuarto)
        return;
    // Told here, where the payments and advances can be removed; the charge asks again on the
    // locked occupation.
    if (const DatabaseError erro = TransferenciaQuarto::RecusaPagamentos(IdConta); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        TotalizaItens();
        return;
    }
    transfereParaQuarto();
    accept();
}

void TFmFechaConta::Button4Click()
{
    // The panels' cancellation: the right, the question, the account cancelled with its audit row.
    if (!AcoesConta::CancelaConta({m_tipo, IdConta}, conta().rotulo()))
        return;
    switch (m_tipo) {
    case TipoConta::Mesa: aviso(QStringLiteral("Mesa Cancelada Com Sucesso !!")); break;
    case TipoConta::Pedido: aviso(QStringLiteral("Pedido Cancelado Com Sucesso !!")); break;
    case TipoConta::SelfService: aviso(QStringLiteral("Self-Service Cancelado Com Sucesso !!")); break;
    }
    if (aoEncerrar)
        aoEncerrar();
    accept();
}

namespace {

// One lookup of the suite's search dialog; the chosen row's two fields, or nothing.
std::optional<std::pair<int, QString>> pesquisa(QWidget *pai, const QString &colunas, const QString &tabela, const QString &campo,
                                                const QString &titulo, const QString &chave, const QString &nomeCampo)
{
    TfmPesquisa p(pai);
    p.MontaPesquisa(colunas, tabela, campo);
    p.lbDescricao->setText(titulo);
    // nullopt is returned when the search is rejected, or when its query is not open or is empty.
    // Otherwise the result is the current row's chave field as an int and its nomeCampo field as
    // text.
    if (p.exec() != QDialog::Accepted || !p.qyPesquisa->isOpen() || p.qyPesquisa->isEmpty())
        return std::nullopt;
    return std::make_pair(p.qyPesquisa->value(chave).toInt(), p.qyPesquisa->value(nomeCampo).toString());
}

} // namespace

void TFmFechaConta::escolheGarcon()
{
    const auto g = pesquisa(this, QStringLiteral("idgarcon:Codigo:S,Nome:Nome:S"), QStringLiteral("garcon"), QStringLiteral("Nome"),
                            QStringLiteral("Pesquisa De Garçons"), QStringLiteral("idgarcon"), QStringLiteral("Nome"));
    if (!g)
        return;
    // Only while the account is open: another workstation may have finalized it meanwhile.
    if (const DatabaseError erro = LancamentoRestaurante::DefineGarcon({m_tipo, IdConta}, g->first); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    edGarcon->setText(g->second);
}

void TFmFechaConta::escolheCliente()
{
    const auto c = pesquisa(this, QStringLiteral("idclienterapido:Codigo:S,Nome:Nome:S,Endereco:Endereco:S,Telefone1:Telefone:S"),
                            QStringLiteral("clientepedidos"), QStringLiteral("Endereco"), QStringLiteral("Pesquisa Rapida De Clientes"),
                            QStringLiteral("idclienterapido"), QStringLiteral("Nome"));
    if (!c)
        return;
    // The orders panel's operation: only while the order is open (another workstation may have
    // finalized it meanwhile).
    if (const DatabaseError erro = OperacoesPedido::DefineCliente(IdConta, c->first); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    edCliente->setText(c->second);
}

void TFmFechaConta::escolhePrestador()
{
    const auto p = pesquisa(this, QStringLiteral("idprestador:Codigo:S,Nome:Nome:S,Documento:Documento:S"), QStringLiteral("prestadores"),
                            QStringLiteral("Nome"), QStringLiteral("Pesquisa De Prestadores De Serviço"), QStringLiteral("idprestador"),
                            QStringLiteral("Nome"));
    if (!p)
        return;
    // As in the orders panel: with AlteraEntregador "S" the order goes out for delivery.
    if (const DatabaseError erro = OperacoesPedido::DefinePrestador(IdConta, p->first); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    edPrestador->setText(p->second);
}
