/*
 * Lets the user find a closed stay's receipt and print it again. Two search modes, by receipt
 * number or by guest and date range, each refill the same read-only DataSet qyRecibos through
 * AbreConsulta. Both share the selecao base query and the ordem tail. The grid shows that DataSet,
 * and btVisualizaClick reprints the stay in its current row. The check boxes switch each other off
 * through their click handlers, so at most one mode is active. The constructor ends in guest mode,
 * listing the last 30 days.
 */
#include "relatorios/recibos/TfmRelRecibo.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "ReportFormat.h"
#include "impressao/EmiteRecibo.h"
#include "inicio/ModuloDados.h"
#include "relatorios/parametros/DialogoParametros.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Closed stays only: an open account has no receipt yet. The newest closings of a number
// come first where a cleared counter made numbers repeat.
const QString selecao = QStringLiteral(
    "select h.cnthospedagem, h.recibonumero, s.nome, h.saida from hospedagem h"
    " inner join hospede s on s.idhospede = h.idhospede"
    " where h.status = 'I' and h.recibonumero is not null");
// Every query ends with this tail, so no listing has more than 5000 rows.
const QString ordem = QStringLiteral(" order by h.recibonumero, h.cnthospedagem desc limit 5000");

const QString aviso = QStringLiteral("Aviso");

} // namespace

TfmRelRecibo::TfmRelRecibo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRelRecibo"));
    setWindowTitle(QStringLiteral("Vesquim"));
    lbDescricao = new QLabel(QStringLiteral("Relatório"), this);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    QFont fonte = lbDescricao->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    lbDescricao->setFont(fonte);

    auto *grupoNumero = new QGroupBox(this);
    ckRecibo = new QCheckBox(QStringLiteral("Pesquisa por número do recibo"), grupoNumero);
    ckRecibo->setObjectName(QStringLiteral("ckRecibo"));
    lbRecibo = new QLabel(QStringLiteral("Número"), grupoNumero);
    edRecibo = new QLineEdit(grupoNumero);
    edRecibo->setObjectName(QStringLiteral("edRecibo"));
    // Digits only, at most ten, so the pattern built in edReciboChange never holds anything but
    // digits.
    edRecibo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edRecibo));
    auto *linhaNumero = new QHBoxLayout(grupoNumero);
    linhaNumero->addWidget(ckRecibo);
    linhaNumero->addSpacing(16);
    linhaNumero->addWidget(lbRecibo);
    linhaNumero->addWidget(edRecibo, 1);

    auto *grupoHospede = new QGroupBox(this);
    ckHospede = new QCheckBox(QStringLiteral("Pesquisa por hóspede e data"), grupoHospede);
    ckHospede->setObjectName(QStringLiteral("ckHospede"));
    auto *nome = new QGroupBox(QStringLiteral("Nome"), grupoHospede);
    edHospede = new QLineEdit(nome);
    edHospede->setObjectName(QStringLiteral("edHospede"));
    btHospede = new QPushButton(QStringLiteral("..."), nome);
    btHospede->setObjectName(QStringLiteral("btHospede"));
    edHospede->setReadOnly(true);
    btHospede->setAutoDefault(false);
    btHospede->setFixedWidth(32);
    auto *linhaNome = new QHBoxLayout(nome);
    linhaNome->addWidget(edHospede, 1);
    linhaNome->addWidget(btHospede);
    auto *data = new QGroupBox(QStringLiteral("Data"), grupoHospede);
    edIni = new QDateEdit(data);
    edIni->setObjectName(QStringLiteral("edIni"));
    edFim = new QDateEdit(data);
    edFim->setObjectName(QStringLiteral("edFim"));
    for (QDateEdit *d : {edIni, edFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    btPesquisa = new QPushButton(QStringLiteral("&Pesquisar"), data);
    btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
    btPesquisa->setAutoDefault(false);
    auto *linhaData = new QHBoxLayout(data);
    linhaData->addWidget(new QLabel(QStringLiteral("Início"), data));
    linhaData->addWidget(edIni);
    linhaData->addWidget(new QLabel(QStringLiteral("Final"), data));
    linhaData->addWidget(edFim);
    linhaData->addWidget(btPesquisa);
    linhaData->addStretch();
    auto *colunaHospede = new QVBoxLayout(grupoHospede);
    colunaHospede->addWidget(ckHospede);
    colunaHospede->addWidget(nome);
    colunaHospede->addWidget(data);

    auto *grupoLista = new QGroupBox(QStringLiteral("Recibos cadastrados"), this);
    // One DataSet serves both search modes; each search replaces its query.
    qyRecibos = new DataSet(ModuloDados::atual()->database(), {}, this);
    qyRecibos->setReadOnly(true);
    grdRecibos = new QTableView(grupoLista);
    grdRecibos->setObjectName(QStringLiteral("grdRecibos"));
    grdRecibos->setToolTip(QStringLiteral("Clique no recibo desejado"));
    grdRecibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecibos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRecibos->setSelectionMode(QAbstractItemView::SingleSelection);
    DataSetModel::attach(grdRecibos, qyRecibos,
                         {{QStringLiteral("recibonumero"), QStringLiteral("Nº Recibo"), {}},
                          // Every closing with its time, midnight included.
                          {QStringLiteral("saida"), QStringLiteral("Saída"), ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                          {QStringLiteral("nome"), QStringLiteral("Hóspede"), {}}});
    grdRecibos->horizontalHeader()->setStretchLastSection(true);
    // The number and closing columns fit their contents, and the guest name takes the remaining
    // width.
    grdRecibos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdRecibos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grdRecibos->verticalHeader()->hide();
    grdRecibos->setMinimumHeight(200);
    (new QVBoxLayout(grupoLista))->addWidget(grdRecibos);

    btVisualiza = new QPushButton(QStringLiteral("&Visualiza"), this);
    btVisualiza->setObjectName(QStringLiteral("btVisualiza"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    for (QPushButton *b : {btHospede, btVisualiza, btFechar})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btVisualiza);
    botoes->addWidget(btFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbDescricao);
    layout->addWidget(grupoNumero);
    layout->addWidget(grupoHospede);
    layout->addWidget(grupoLista, 1);
    layout->addLayout(botoes);
    setMinimumWidth(560);

    // The handlers are connected to clicked, not toggled. The handlers switch each other's box
    // with setChecked, which does not emit clicked, so the mutual calls do not loop.
    connect(ckRecibo, &QCheckBox::clicked, this, &TfmRelRecibo::ckReciboClick);
    connect(ckHospede, &QCheckBox::clicked, this, &TfmRelRecibo::ckHospedeClick);
    connect(edRecibo, &QLineEdit::textEdited, this, &TfmRelRecibo::edReciboChange);
    // Pressing Enter in the number box reprints the current row directly.
    connect(edRecibo, &QLineEdit::returnPressed, this, &TfmRelRecibo::btVisualizaClick);
    connect(btHospede, &QPushButton::clicked, this, &TfmRelRecibo::btHospedeClick);
    connect(btPesquisa, &QPushButton::clicked, this, &TfmRelRecibo::btPesquisaClick);
    connect(btVisualiza, &QPushButton::clicked, this, &TfmRelRecibo::btVisualizaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Opens on the guest and date search over the last 30 days.
    ModuloDados::atual()->leConfiguracao();
    // Order matters: ckReciboClick(false) disables and clears the number box first, then
    // ckHospedeClick(true) sets the dates and lists the period.
    ckRecibo->setChecked(false);
    ckReciboClick(false);
    ckHospede->setChecked(true);
    ckHospedeClick(true);
}

void TfmRelRecibo::ultimosTrintaDias()
{
    // With today 10/05 this gives 10/04 to 10/05.
    edIni->setDate(Clock::today().addDays(-30));
    edFim->setDate(Clock::today());
}

void TfmRelRecibo::ckReciboClick(bool marcado)
{
    lbRecibo->setEnabled(marcado);
    edRecibo->setEnabled(marcado);
    // Switching number mode off only clears the box; the listing stays until another search runs.
    if (!marcado) {
        edRecibo->clear();
        return;
    }
    // Switching number mode on turns guest mode off and lists matches at once; with an empty box
    // that means every closed receipt, up to the limit.
    ckHospede->setChecked(false);
    ckHospedeClick(false);
    edReciboChange();
    edRecibo->setFocus();
}

void TfmRelRecibo::ckHospedeClick(bool marcado)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edHospede, btHospede, edIni, edFim, btPesquisa})
        w->setEnabled(marcado);
    // In both directions the chosen guest is dropped (IdHospede 0), so guest mode always starts on
    // every guest of the last 30 days.
    edHospede->clear();
    IdHospede = 0;
    if (!marcado)
        return;
    ckRecibo->setChecked(false);
    ckReciboClick(false);
    ultimosTrintaDias();
    listaPeriodo();
    btHospede->setFocus();
}

void TfmRelRecibo::edReciboChange()
{
    // The digits go to the server only as a bound pattern; an empty box lists every receipt.
    AbreConsulta(*qyRecibos, {selecao, QStringLiteral(" and cast(h.recibonumero as char) like :ppadrao"), ordem},
                 {{QStringLiteral("ppadrao"), QStringLiteral("%") + edRecibo->text() + QStringLiteral("%")}});
}

void TfmRelRecibo::btHospedeClick()
{
    // When the choice is accepted, the guest's name goes into edHospede and the key into
    // IdHospede; a cancel returns without relisting.
    if (!EscolhePorChave(this, lbDescricao->text(), Pesquisas::hospedes(), edHospede, IdHospede))
        return;
    listaPeriodo();
    grdRecibos->setFocus();
}

void TfmRelRecibo::btPesquisaClick()
{
    if (listaPeriodo())
        grdRecibos->setFocus();
}

bool TfmRelRecibo::listaPeriodo()
{
    // An inverted range returns false before any query runs, so the grid keeps its previous rows
    // and btPesquisaClick leaves focus on the start date.
    if (edFim->date() < edIni->date()) {
        Messages::show({QStringLiteral("Data de início maior que a data final"), aviso, Messages::Icon::Warning});
        edIni->setFocus();
        return false;
    }
    const PeriodoRelatorio periodo{edIni->date(), edFim->date(), {}, {}};
    // The range is filtered on datahora, while the grid shows saida. The end bound is exclusive,
    // and pini and pfim come from PeriodoRelatorio::parametros().
    QStringList sql{selecao, QStringLiteral(" and h.datahora >= :pini and h.datahora < :pfim")};
    QVariantMap parametros = periodo.parametros();
    // IdHospede 0 means no guest was chosen, so every guest of the period is listed.
    if (IdHospede > 0) {
        sql << QStringLiteral(" and h.idhospede = :pidhospede");
        parametros.insert(QStringLiteral("pidhospede"), IdHospede);
    }
    sql << ordem;
    return AbreConsulta(*qyRecibos, sql, parametros);
}

void TfmRelRecibo::btVisualizaClick()
{
    // The button stays disabled while ReemiteRecibo runs and is enabled again on each path.
    btVisualiza->setEnabled(false);
    if (!ckRecibo->isChecked() && !ckHospede->isChecked())
        Messages::show({QStringLiteral("Favor escolher uma das opções acima!"), aviso, Messages::Icon::Warning});
    else if (!qyRecibos->isOpen() || qyRecibos->isEmpty())
        Messages::show({QStringLiteral("Não há recibo nessa pesquisa!"), aviso, Messages::Icon::Warning});
    else
        ReemiteRecibo(qyRecibos->value(QStringLiteral("cnthospedagem")).toInt(), this);
    btVisualiza->setEnabled(true);
}
