/*
 * Shows a guest's past stays and the consumption of the selected stay, and records payment of the
 * balance a stay still owes. The stays query joins each stay to a settlement view for its saldo,
 * and DelegateDebito paints a row red while that saldo is above zero. Each change of the current
 * stay, and each reread, runs abreConsumo, which reopens the consumption query for that stay and
 * sums its totals. abre must come first with the guest's key. A payment goes from
 * Pagardbitoanterior1Click through the cash-box question to quita, which rereads the stays and
 * emits pagamentoRegistrado.
 */
#include "hospede/PaginaHistorico.h"

#include "caixa/AberturaCaixa.h"
#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "hospede/OperacoesHospede.h"
#include "hospede/ValorAQuitar.h"
#include "inicio/Rotinas.h"
#include "Reais.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QVector>

namespace {

// Gives one row per stay of :pidhospede. The inner join means a stay without a row in
// vw_quitacao_hospedagem is not listed. Adiantamento is a subquery sum, null for a stay with no
// advance. Ordering by entry and then by key keeps stays with the same entry in a fixed order.
const char *const sqlHistorico =
    "select h.cnthospedagem, h.entrada, h.saida, h.desconto, h.obsdesconto, h.vldesconto, h.recibonumero,\n"
    "q.nome as quarto, f.descricao, h.acompanhantes, h.datapagamento, h.diarias, h.vldiaria, h.total, h.observacao,\n"
    "(select sum(a.valoradiantamento) from adiantamento a where a.cnthospedagem = h.cnthospedagem) as Adiantamento,\n"
    "h.vlpago, quit.saldo\n"
    "from hospedagem h\n"
    "join vw_quitacao_hospedagem quit on quit.cnthospedagem = h.cnthospedagem\n"
    "left join quarto q on q.idquarto = h.idquarto\n"
    "left join hospede p on p.idhospede = h.idhospede\n"
    "left join formapagamento f on f.idformapag = h.idformapag\n"
    "where h.idhospede = :pidhospede\n"
    "order by h.entrada, h.cnthospedagem";

// Rows the stays grid measures to size its columns: the rows it shows (about ten in the guest
// window at 1366×768, the upper half of its history tab) and as many again.
constexpr int linhasMedidas = 20;

// "R$ 0.00" with the Brazilian separators: "R$ 1234,50".

Money dinheiro(const DataSet &ds, int linha, const char *campo)
{
    // Reads one money value by row and column name; the column index is looked up again on every
    // call.
    return Money::fromVariant(ds.valueAt(linha, ds.fieldIndex(QString::fromLatin1(campo))));
}

// A stay counts as in debt only when its saldo is strictly above zero; a saldo of zero or less
// paints black.
bool linhaEmDebito(const DataSet &ds, int linha) { return dinheiro(ds, linha, "saldo") > Money(); }

// Stays still in debt are written in red on white. Each row's debt is worked out once per
// reading of the stays, not for every cell drawn or measured.
class DelegateDebito : public QStyledItemDelegate {
public:
    // Clearing the cache on a reread or a row change makes emDebito rebuild it at the next cell
    // drawn, because its size then no longer matches the row count.
    DelegateDebito(DataSet *ds, QObject *parent) : QStyledItemDelegate(parent), m_ds(ds)
    {
        connect(ds, &DataSet::rowsReset, this, [this] { m_emDebito.clear(); });
        connect(ds, &DataSet::rowChanged, this, [this] { m_emDebito.clear(); });
    }

protected:
    // Text and HighlightedText both get the colour, so a selected row in debt stays red.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QColor cor = emDebito(indice.row()) ? Qt::red : Qt::black;
        opcao->palette.setColor(QPalette::Text, cor);
        opcao->palette.setColor(QPalette::HighlightedText, cor);
    }

private:
    bool emDebito(int linha) const
    {
        // The cache is rebuilt whenever its size differs from the row count, for example when 3
        // stays become 4. A reread with the same count relies on the rowsReset connection to clear
        // it.
        if (m_emDebito.size() != m_ds->recordCount()) {
            m_emDebito.resize(m_ds->recordCount());
            for (int i = 0; i < m_emDebito.size(); ++i)
                m_emDebito[i] = linhaEmDebito(*m_ds, i);
        }
        // QVector::value gives false for an index outside the cache, so such a row is drawn black.
        return m_emDebito.value(linha);
    }

    DataSet *m_ds;
    // It is mutable because the cache is filled inside the const emDebito, which the const
    // initStyleOption calls.
    mutable QVector<bool> m_emDebito;
};

} // namespace

PaginaHistorico::PaginaHistorico(QWidget *parent) : QWidget(parent)
{
    ModuloDados *dados = ModuloDados::atual();
    // The list is read-only; a payment goes through OperacoesHospede::quitaDebito and never
    // through this query.
    TbHstHospedagem = dados->novaConsulta(QString::fromLatin1(sqlHistorico), this);
    TbHstHospedagem->setReadOnly(true);
    TbHstConsumo = dados->novaConsulta(
        QStringLiteral("select data, descricao, quantidade, total, tipo from consumo where cnthospedagem = :cnthospedagem"), this);
    TbHstConsumo->setReadOnly(true);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // saldo is not a grid column; the delegate reads it straight from the query by row.
    DataSetModel::attach(DBGrid2, TbHstHospedagem,
                         {{QStringLiteral("recibonumero"), QStringLiteral("Nº Recibo"), {}},
                          {QStringLiteral("datapagamento"), QStringLiteral("Data Pagamento"), {}},
                          {QStringLiteral("total"), QStringLiteral("Valor Total"), reaisDaColuna},
                          {QStringLiteral("vlpago"), QStringLiteral("ValorPago"), {}},
                          {QStringLiteral("descricao"), QStringLiteral("Forma Pagamento"), {}},
                          {QStringLiteral("entrada"), QStringLiteral("Entrada"), {}},
                          {QStringLiteral("saida"), QStringLiteral("Saída"), {}},
                          {QStringLiteral("quarto"), QStringLiteral("Quarto"), {}},
                          {QStringLiteral("acompanhantes"), QStringLiteral("Acompanhantes"), {}},
                          {QStringLiteral("diarias"), QStringLiteral("Qtd Diárias"), {}},
                          {QStringLiteral("vldiaria"), QStringLiteral("Valor Diária"), reaisDaColuna},
                          {QStringLiteral("desconto"), QStringLiteral("Desconto %"), {}},
                          {QStringLiteral("vldesconto"), QStringLiteral("Desconto $"), reaisDaColuna},
                          {QStringLiteral("observacao"), QStringLiteral("Observação"), {}},
                          {QStringLiteral("Adiantamento"), QStringLiteral("Adiantamento"), {}}});
    // The delegate is parented to the grid and keeps a pointer to the stays query; the page owns
    // both.
    DBGrid2->setItemDelegate(new DelegateDebito(TbHstHospedagem, DBGrid2));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();
    // Columns fit the rows a screen shows, not every stay a regular guest ever had (each cell
    // measured costs its text and its debt colour).
    DBGrid2->horizontalHeader()->setResizeContentsPrecision(linhasMedidas);

    DBGrid3 = new QTableView(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DataSetModel::attach(DBGrid3, TbHstConsumo,
                         {{QStringLiteral("data"), QStringLiteral("Data"), {}},
                          {QStringLiteral("descricao"), QStringLiteral("Produto"), {}},
                          {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), {}},
                          {QStringLiteral("total"), QStringLiteral("Valor"), {}},
                          {QStringLiteral("tipo"), QStringLiteral("Tipo"), {}}});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->verticalHeader()->hide();
    // The date and time of a posting are read whole and the product takes the room left; the
    // kind needs no more than its longest word.
    QHeaderView *colunas = DBGrid3->horizontalHeader();
    colunas->setStretchLastSection(false);
    const QFontMetrics medida = DBGrid3->fontMetrics();
    // Sized for a full date and time in the grid's font; the 16 pixels leave room for the cell
    // margins.
    colunas->resizeSection(0, medida.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
    colunas->setSectionResizeMode(1, QHeaderView::Stretch);
    // qMax keeps the kind column at least as wide as the header had already made it.
    colunas->resizeSection(4, qMax(colunas->sectionSize(4), medida.horizontalAdvance(QStringLiteral("RESTAURANTE")) + 16));

    Label40 = new QLabel(QStringLiteral("Total Consumo:"), this);
    Label40->setObjectName(QStringLiteral("Label40"));
    lbTotalConsumo = new QLabel(this);
    lbTotalConsumo->setObjectName(QStringLiteral("lbTotalConsumo"));
    // Both labels stay hidden until abreConsumo finds a total above zero.
    Label40->hide();
    lbTotalConsumo->hide();

    pmHistorico = new QMenu(this);
    pmHistorico->setObjectName(QStringLiteral("pmHistorico"));
    Pagardbitoanterior1 = pmHistorico->addAction(QStringLiteral("Quitar débito anterior"), this, &PaginaHistorico::Pagardbitoanterior1Click);
    Pagardbitoanterior1->setObjectName(QStringLiteral("Pagardbitoanterior1"));
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { pmHistorico->popup(DBGrid2->viewport()->mapToGlobal(ponto)); });

    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(DBGrid2);
    auto *baixo = new QWidget(divisao);
    auto *layoutBaixo = new QVBoxLayout(baixo);
    layoutBaixo->setContentsMargins(0, 0, 0, 0);
    layoutBaixo->addWidget(DBGrid3, 1);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(Label40);
    total->addWidget(lbTotalConsumo);
    layoutBaixo->addLayout(total);
    divisao->addWidget(baixo);
    (new QVBoxLayout(this))->addWidget(divisao);

    connect(TbHstHospedagem, &DataSet::currentChanged, this, &PaginaHistorico::abreConsumo);
    connect(TbHstHospedagem, &DataSet::rowsReset, this, &PaginaHistorico::abreConsumo);
}

void PaginaHistorico::abre(int idHospede)
{
    m_idHospede = idHospede;
    TbHstHospedagem->close();
    TbHstHospedagem->setParam(QStringLiteral("pidhospede"), idHospede);
    TbHstHospedagem->open();
    // Because of the precision set in the constructor, each column is measured over at most
    // linhasMedidas rows.
    DBGrid2->resizeColumnsToContents();
    abreConsumo();
}

void PaginaHistorico::abreConsumo()
{
    // With no stay, the parameter is bound to 0 rather than left without a value.
    const bool temEstada = TbHstHospedagem->isOpen() && !TbHstHospedagem->isEmpty();
    TbHstConsumo->close();
    TbHstConsumo->setParam(QStringLiteral("cnthospedagem"),
                           temEstada ? TbHstHospedagem->value(QStringLiteral("cnthospedagem")) : QVariant(0));
    TbHstConsumo->open();
    // Money starts at zero, and each consumption total is added to it, so totals of 10,00 and 5,50
    // give 15,50.
    Money soma;
    const int coluna = TbHstConsumo->fieldIndex(QStringLiteral("total"));
    for (int linha = 0; linha < TbHstConsumo->recordCount(); ++linha)
        soma += Money::fromVariant(TbHstConsumo->valueAt(linha, coluna));
    // The text is always set, but the pair shows only for a sum above zero.
    const bool mostra = soma > Money();
    lbTotalConsumo->setText(soma.toCurrencyText());
    Label40->setVisible(mostra);
    lbTotalConsumo->setVisible(mostra);
}

Money PaginaHistorico::saldoSelecionado() const
{
    if (!TbHstHospedagem->isOpen() || TbHstHospedagem->isEmpty())
        return {};
    const int linha = TbHstHospedagem->recNo();
    return dinheiro(*TbHstHospedagem, linha, "saldo");
}

void PaginaHistorico::Pagardbitoanterior1Click()
{
    if (!TbHstHospedagem->isOpen() || TbHstHospedagem->isEmpty())
        return;
    // The balance is read before the question and is offered as the amount to pay.
    const Money saldo = saldoSelecionado();
    const std::optional<Money> pago = PerguntaValorAQuitar(this, saldo);
    if (!pago)
        return;
    const Money valor = *pago;
    // An amount above the balance is refused with both values shown; an amount up to the balance
    // goes on to the cash-box step.
    if (valor > saldo) {
        Messages::warning(QStringLiteral("O valor pago (%1) é maior que o saldo devedor (%2).")
                              .arg(valor.toCurrencyText(), saldo.toCurrencyText()));
        return;
    }

    // PerguntaAberturaCaixa may fill abertura with an opening amount, which is handed on to
    // quitaDebito; when it returns false, nothing is recorded.
    std::optional<Money> abertura;
    if (!PerguntaAberturaCaixa(this, abertura,
                               QStringLiteral("É preciso abrir o caixa antes para lançar o pagamento.\nDeseja abrir o caixa agora?")))
        return;
    if (quita(valor, abertura))
        Messages::information(QStringLiteral("Valor pago com sucesso!"));
}

bool PaginaHistorico::quita(Money valor, std::optional<Money> abertura)
{
    // The stay key and room name come from the current row, before anything is reread.
    const int cnt = TbHstHospedagem->value(QStringLiteral("cnthospedagem")).toInt();
    const QString memorando = OperacoesHospede::memorandoRecebimento(TbHstHospedagem->value(QStringLiteral("quarto")).toString());
    // quitaDebito gets the stay, the amount, the memo, the opening amount and the current time. A
    // valid error is shown, and the list is not reread.
    const DatabaseError erro = OperacoesHospede::quitaDebito(cnt, valor, memorando, abertura, Clock::now());
    if (erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    // The list has no key of its own (a join): the paid stay is found again by its number, never
    // by its place, which a stay written meanwhile moves.
    TbHstHospedagem->reopenKeepingRow(QStringLiteral("cnthospedagem"));
    // The consumption is read again for the stay that is current after the reopen. The signal lets
    // the registry work out its previous-debt label again.
    abreConsumo();
    emit pagamentoRegistrado();
    return true;
}
