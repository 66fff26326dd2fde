#include "financeiro/TfmPcDespesas.h"
#include "Refusal.h"

#include "GradeSomenteLeitura.h"
#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "Sql.h"
#include "cadastros/TransacaoDoRegistro.h"
#include "dialogos/CampoValor.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "financeiro/CaixaAdministracao.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// The list starts at the first day of the previous month: ten years of expenses (card fees
// included) are not read to post today's. The date index bounds it; "&Soma" totals any period.
const QString listaDespesas = QStringLiteral("select * from despesa where data >= :pdesde order by data, iddespesa");
}

QDate TfmPcDespesas::inicioDaLista()
{
    const QDate hoje = Clock::today();
    return QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
}

TfmPcDespesas::TfmPcDespesas(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Lançamentos de planos de contas"), parent)
{
    setObjectName(QStringLiteral("fmPcDespesas"));
    qyDespesa = new DataSet(ModuloDados::atual()->database(), listaDespesas, this);
    qyDespesa->setObjectName(QStringLiteral("qyDespesa"));
    qyDespesa->setParam(QStringLiteral("pdesde"), inicioDaLista());

    DBGrid1 = novaGradeSomenteLeitura(this, QStringLiteral("DBGrid1"));
    DataSetModel::attach(DBGrid1, qyDespesa,
                         {{QStringLiteral("data"), QStringLiteral("Data"), TextoFinanceiro::data, {}},
                          {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}, {}},
                          {QStringLiteral("obs"), QStringLiteral("Observação"), {}, {}},
                          {QStringLiteral("valor"), QStringLiteral("Valor"), TextoFinanceiro::reaisDe, Qt::AlignRight | Qt::AlignVCenter}});
    // Each column as wide as what it shows, the description taking the room left: a remark
    // column left empty takes no room from the descriptions, and no amount is cut.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->setMinimumSize(720, 260);
    adicionaLinha(DBGrid1);

    auto *grupo = new QGroupBox(QStringLiteral("Lançamentos"), this);
    auto *grade = new QGridLayout(grupo);
    EdData = new QLineEdit(grupo);
    EdData->setObjectName(QStringLiteral("EdData"));
    FieldBinding::dateEdit(EdData, qyDespesa, QStringLiteral("data"));
    EdData->installEventFilter(this);
    Button3 = new QPushButton(QStringLiteral("..."), grupo);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Escolher o subgrupo"));
    Button3->setAutoDefault(false);
    Button3->setFixedWidth(32);
    edDescricao = FieldBinding::newLineEdit(grupo, QStringLiteral("edDescricao"), qyDespesa, QStringLiteral("descricao"));
    edDescricao->setEnabled(false);
    DBEdit2 = FieldBinding::newLineEdit(grupo, QStringLiteral("DBEdit2"), qyDespesa, QStringLiteral("obs"));
    DBEdit2->setEnabled(false);
    edValor = new EditValor(grupo);
    edValor->setObjectName(QStringLiteral("edValor"));
    CampoValor::liga(edValor, qyDespesa, QStringLiteral("valor"));
    auto *rotuloData = new QLabel(QStringLiteral("Data"), grupo);
    rotuloData->setBuddy(EdData);  // a date refused at the save is named by it
    grade->addWidget(rotuloData, 0, 0);
    grade->addWidget(EdData, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Conta"), grupo), 0, 1, 1, 2);
    grade->addWidget(Button3, 1, 1);
    grade->addWidget(edDescricao, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Obs"), grupo), 0, 3);
    grade->addWidget(DBEdit2, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), grupo), 0, 4);
    grade->addWidget(edValor, 1, 4);
    grade->setColumnStretch(2, 2);
    grade->setColumnStretch(3, 2);
    adicionaLinha(grupo);

    lbPagamento = new QLabel(this);
    lbPagamento->setObjectName(QStringLiteral("lbPagamento"));
    lbDespesas = new QLabel(this);
    lbDespesas->setObjectName(QStringLiteral("lbDespesas"));
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    TextoFinanceiro::destaca(lbTotal, TextoFinanceiro::vermelho());
    btSoma = new QPushButton(QStringLiteral("&Soma"), this);
    btSoma->setObjectName(QStringLiteral("btSoma"));
    btSoma->setAutoDefault(false);
    auto *totais = new QWidget(this);
    auto *linha = new QHBoxLayout(totais);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(lbPagamento);
    linha->addStretch();
    linha->addWidget(lbDespesas);
    linha->addWidget(lbTotal);
    linha->addWidget(btSoma);
    adicionaLinha(totais);

    escolheSubgrupo = [this]() -> std::optional<Subgrupo> {
        TfmPesquisa pesquisa(this);
        pesquisa.MontaPesquisa(QStringLiteral("idsubgrupo:idsubgrupo:N,idgrupo:idgrupo:N,descricao:Descrição:S"), QStringLiteral("subgrupo"),
                               QStringLiteral("descricao"));
        pesquisa.lbDescricao->setText(lbDescricao->text());
        if (pesquisa.exec() != QDialog::Accepted)
            return std::nullopt;
        return Subgrupo{pesquisa.qyPesquisa->value(QStringLiteral("idsubgrupo")).toInt(),
                        pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString()};
    };
    pedeTexto = [this](const QString &rotulo, const QString &proposta) -> std::optional<QString> {
        bool ok = false;
        const QString texto = QInputDialog::getText(this, QStringLiteral("Período"), rotulo, QLineEdit::Normal, proposta, &ok);
        return ok ? std::optional<QString>(texto) : std::nullopt;
    };

    connect(Button3, &QPushButton::clicked, this, &TfmPcDespesas::Button3Click);
    connect(btSoma, &QPushButton::clicked, this, &TfmPcDespesas::SomaClick);
    connect(qyDespesa, &DataSet::currentChanged, this, &TfmPcDespesas::MostraSituacaoPagamento);
    connect(qyDespesa, &DataSet::stateChanged, this, &TfmPcDespesas::MostraSituacaoPagamento);

    qyDespesa->afterPost = [this](DataSet &) { aposGravar(); };
    defineConsulta(qyDespesa, listaDespesas);
    mostraBotaoEditar();
    // The account's box takes no typing: "..." fills it, and the refusal sends the user there.
    exigeAoGravar(edDescricao, QStringLiteral("descricao"), QStringLiteral("Campo descriçao não pode ficar em branco"),
                  [this] { return qyDespesa->isEditing(); }, Button3);
    auditaExclusao([](DataSet &ds) { return QStringLiteral("Exclusão de plano de contas ") + ds.field(QStringLiteral("descricao")).asString(); });
    qyDespesa->beforeEdit = [this, anterior = qyDespesa->beforeEdit](DataSet &ds) {
        if (anterior)
            anterior(ds);
        m_valorAntes = ds.field(QStringLiteral("valor")).asMoney();
        m_dataAntes = ds.field(QStringLiteral("data")).asDate();
        m_dataConfirmada = {};
    };
    auto *transacao = new TransacaoDoRegistro(qyDespesa, this);
    transacao->antesDeGravar = [this](DataSet &ds) { return travaAlteracao(ds); };
    transacao->depoisDeGravar = [this](DataSet &ds) { return pagaNoGravar(ds); };
    transacao->antesDeExcluir = [](DataSet &ds) {
        QString recusa;
        const DatabaseError erro =
            MovimentoFinanceiro::TravaExclusaoDeDespesa(ds.database(), ds.field(QStringLiteral("iddespesa")).asInteger(), &recusa);
        if (!recusa.isEmpty()) {
            Messages::warning(recusa);
            throw Abort();
        }
        return erro;
    };
    abre();
    AtualizaDespesas();
    resize(1000, 560);
}

void TfmPcDespesas::AtualizaDespesas()
{
    // The list comes back on the row it showed (the one just saved), not on its first.
    const QVariant atual = qyDespesa->currentKey(QStringLiteral("iddespesa"));
    qyDespesa->setSql(listaDespesas);
    qyDespesa->openAtKey(QStringLiteral("iddespesa"), atual);
    lbDespesas->clear();
    lbTotal->clear();
    if (qyDespesa->isEmpty()) {
        lbPagamento->clear();
        return;
    }
    // The total of what the list shows, paid and open alike; the label names where the list
    // starts, as "&Soma" names its period, so the figure is never read as every expense ever.
    lbDespesas->setText(QStringLiteral("Despesas : desde ") + inicioDaLista().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" :"));
    lbTotal->setText(TextoFinanceiro::total(MovimentoFinanceiro::SomaDespesas(inicioDaLista(), QDate(9999, 12, 31))));
    MostraSituacaoPagamento();
}

void TfmPcDespesas::MostraSituacaoPagamento()
{
    // A save whose answer the server has not given yet may have paid: nothing is said until it has.
    if (!qyDespesa->isOpen() || qyDespesa->isEmpty() || qyDespesa->hasUnsettledWrite()) {
        lbPagamento->clear();
        return;
    }
    const bool pago = qyDespesa->field(QStringLiteral("pagamentorealizado")).asString() == QLatin1String("S");
    lbPagamento->setText(pago ? QStringLiteral("Pagamento realizado") : QStringLiteral("Pagamento não realizado"));
    TextoFinanceiro::pinta(lbPagamento, pago ? QColor(Qt::blue) : TextoFinanceiro::vermelho());
}

void TfmPcDespesas::aposIncluir(DataSet &ds)
{
    const QDateTime agora = Clock::now();
    ds.field(QStringLiteral("datagravacao")).setValue(QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second())));
    ds.field(QStringLiteral("data")).setValue(agora.date());
    m_dataConfirmada = {};
    ds.field(QStringLiteral("login")).setValue(ModuloDados::atual()->LoginAtual);
    ds.field(QStringLiteral("pagamentorealizado")).setValue(QStringLiteral("N"));
    Button3->setFocus();
    Button3Click();
}

void TfmPcDespesas::Button3Click()
{
    if (const auto escolhido = escolheSubgrupo ? escolheSubgrupo() : std::nullopt) {
        if (!qyDespesa->isEditing())
            qyDespesa->edit();
        qyDespesa->field(QStringLiteral("idsubgrupo")).setValue(escolhido->id);
        qyDespesa->field(QStringLiteral("descricao")).setValue(escolhido->descricao);
        // An amount typed before the account (a save refused for the account) stays.
        if (qyDespesa->field(QStringLiteral("valor")).isNull())
            qyDespesa->field(QStringLiteral("valor")).setValue(Money().toVariant());
        edValor->setFocus();
    }
    if (qyDespesa->isEditing() && edDescricao->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Informe o subgrupo!"));
        Button3->setFocus();
    }
}

void TfmPcDespesas::antesDeGravar(DataSet &ds)
{
    m_novo = ds.state() == DataSetState::Insert;
    if (ds.field(QStringLiteral("data")).isNull()) {
        Messages::warning(QStringLiteral("Favor informar a data!"));
        EdData->setFocus();
        throw Abort();
    }
    // The save may come without the box ever being left (the navigator takes no focus): a past
    // date typed is asked about here, before the expense is written and paid, unless leaving the
    // box asked already. A date the row had before its edit was asked about when it was typed.
    const QDate data = ds.field(QStringLiteral("data")).asDate();
    const bool mudou = m_novo || data != m_dataAntes;
    if (data < Clock::today() && mudou && m_dataConfirmada != data && !confirmaDataPassada(data))
        throw Abort();
    if (const QString recusa = MovimentoFinanceiro::RecusaValor(Money::fromVariant(ds.field(QStringLiteral("valor")).value())); !recusa.isEmpty()) {
        Messages::warning(recusa);
        edValor->setFocus();
        throw Abort();
    }
    decidePagamento(ds);
}

void TfmPcDespesas::decidePagamento(DataSet &ds)
{
    // Only a new expense dated today or earlier is paid; saving a change never pays.
    m_paga = false;
    m_abertura.reset();
    if (!m_novo || ds.field(QStringLiteral("data")).asDate() > Clock::today())
        return;
    SqlQuery config(ds.database(), QStringLiteral("select diretocaixa from config"));
    if (!config.execOrReport())
        throw Abort();  // whether to ask is not known: nothing is written
    const bool pergunta = config.next() && config.value(0).toString() == QLatin1String("S");
    if (pergunta && !Messages::ask(QStringLiteral("Deseja lançar este pagamento direto para o caixa?")))
        return;
    // The cash box closed and not opened: the expense is saved open, to be paid later.
    m_paga = CaixaAdministracao::AbreCaixa(this, m_abertura);
}

DatabaseError TfmPcDespesas::pagaNoGravar(DataSet &ds)
{
    // Decided before the save, once: a retry of the save pays again what it rolled back.
    if (!m_paga)
        return {};
    const DatabaseError erro =
        MovimentoFinanceiro::PagaDespesa(ds.field(QStringLiteral("iddespesa")).asInteger(), m_abertura, Clock::now());
    // The expense and its payment are one transaction: a payment refused leaves neither.
    if (Refusal::is(erro))
        return Refusal::of(QStringLiteral("A despesa não foi gravada nem paga.\n") + erro.message);
    return erro;
}

DatabaseError TfmPcDespesas::travaAlteracao(DataSet &ds)
{
    if (ds.state() != DataSetState::Edit)
        return {};
    const bool muda = ds.field(QStringLiteral("valor")).asMoney() != m_valorAntes || ds.field(QStringLiteral("data")).asDate() != m_dataAntes;
    QString recusa;
    const DatabaseError erro =
        MovimentoFinanceiro::TravaAlteracaoDeDespesa(ds.database(), ds.field(QStringLiteral("iddespesa")).asInteger(), muda, &recusa);
    if (!recusa.isEmpty()) {
        Messages::warning(recusa);  // what was typed stays, to be cancelled
        edValor->setFocus();
        throw Abort();
    }
    return erro;
}

void TfmPcDespesas::aposGravar()
{
    m_novo = false;
    AtualizaDespesas();
}

void TfmPcDespesas::aposExcluir() { AtualizaDespesas(); }

void TfmPcDespesas::aposBotaoNavegador(int)
{
    // Whichever button acted, the remark is open while the row is edited: a refused save keeps both.
    DBEdit2->setEnabled(qyDespesa->isEditing());
}

void TfmPcDespesas::SomaClick()
{
    const QDate hoje = Clock::today();
    const auto pede = [this](const QString &rotulo, const QDate &proposta) {
        const QString texto = proposta.toString(QStringLiteral("dd/MM/yyyy"));
        return (pedeTexto ? pedeTexto(rotulo, texto) : std::nullopt).value_or(texto).left(10);
    };
    const QString inicio = pede(QStringLiteral("Data de Início"), hoje);
    const QString fim = pede(QStringLiteral("Data Final"), hoje.addDays(30));
    const auto de = TextoFinanceiro::leData(inicio);
    const auto ate = de ? TextoFinanceiro::leData(fim) : std::nullopt;
    if (!de || !ate)
        return;
    lbDespesas->setText(QStringLiteral("Despesas : ") + inicio + QStringLiteral(" a ") + fim + QStringLiteral(" :"));
    lbTotal->setText(TextoFinanceiro::total(MovimentoFinanceiro::SomaDespesas(*de, *ate)));
}

bool TfmPcDespesas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdData && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && qyDespesa->isEditing())
            saiDaData();
    }
    return TfmCadastroPadrao::eventFilter(objeto, evento);
}

void TfmPcDespesas::saiDaData()
{
    const auto data = FieldBinding::readDate(EdData->text());
    if (!data || !data->isValid()) {
        Messages::warning(QStringLiteral("Favor informar a data!"));
        EdData->setFocus();
        return;
    }
    if (*data < Clock::today())
        confirmaDataPassada(*data);
}

bool TfmPcDespesas::confirmaDataPassada(const QDate &data)
{
    if (Messages::ask(QStringLiteral("Data inferior a a data de hoje, confirma?"))) {
        m_dataConfirmada = data;
        return true;
    }
    qyDespesa->field(QStringLiteral("data")).setValue(Clock::today());
    EdData->setFocus();
    return false;
}
