#include "cadastros/TfmDesconto.h"

#include "cadastros/CampoDecimal.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "EditableGrid.h"
#include "inicio/ModuloDados.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString sqlDescontos = QStringLiteral("select * from desconto");
}

TfmDesconto::TfmDesconto(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Desconto de fidelidade"), parent)
{
    setObjectName(QStringLiteral("fmDesconto"));
    qyDesconto = new DataSet(ModuloDados::atual()->database(), sqlDescontos, this);

    auto *grupo = new QGroupBox(QStringLiteral("Lançamento de desconto"), this);
    DBGrid1 = new EditableGrid(grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Quantidade de visitas que o cliente poderá ter desconto com a hospedagem e/ou consumo"));
    // Rates read as they are typed ("10", "12,5"), not with the column's four decimals.
    const auto taxa = [](const QVariant &valor) { return CampoDecimal::texto(valor, 0); };
    modelo = DataSetModel::attach(DBGrid1, qyDesconto,
                                  {{QStringLiteral("quantidade"), QStringLiteral("Visitas"), {}, Qt::AlignCenter},
                                   {QStringLiteral("descontohospedagem"), QStringLiteral("% Desc Hospedagem"), taxa, Qt::AlignCenter},
                                   {QStringLiteral("descontoconsumo"), QStringLiteral("% Desc Consumo"), taxa, Qt::AlignCenter}});
    modelo->setEditable(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->setMinimumHeight(200);
    (new QVBoxLayout(grupo))->addWidget(DBGrid1);
    adicionaLinha(grupo);

    // The navigator's buttons take no focus: the rule being typed is finished before they act.
    DBNavigator1->beforeClick = [this](DataSetNavigator::Button) { DBGrid1->finishEditing(); };
    defineConsulta(qyDesconto, sqlDescontos);
    auditaExclusao([](DataSet &) { return QStringLiteral("Exclusão de desconto de fidelidade"); });
    abre();
}

void TfmDesconto::antesDeGravar(DataSet &ds)
{
    // A new row left with nothing typed is no rule: it goes instead of being saved empty.
    for (const char *campo : {"quantidade", "descontohospedagem", "descontoconsumo"})
        if (!ds.field(QString::fromLatin1(campo)).isNull())
            return;
    if (ds.state() == DataSetState::Insert)
        descartaLinhaVazia(DBGrid1);
}

void TfmDesconto::aposIncluir(DataSet &)
{
    // The new row is typed into from its first cell.
    const QModelIndex celula = modelo->index(qyDesconto->recNo(), 0);
    DBGrid1->setCurrentIndex(celula);
    DBGrid1->setFocus();
}
