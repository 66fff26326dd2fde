#include "caixa/AbaCaixaRestaurante.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

AbaCaixaRestaurante::AbaCaixaRestaurante(QWidget *parent) : QWidget(parent)
{
    DBGrid1 = GradesRestaurante::nova(QStringLiteral("DBGrid1"), this);
    DataSetModel::attach(DBGrid1, dmzDados->qyCaixa,
                         {{QStringLiteral("datahora"), QStringLiteral("Data/Hora"),
                           [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }},
                          {QStringLiteral("memorando"), QStringLiteral("Memorando")},
                          GradesRestaurante::dinheiro(QStringLiteral("valor"), QStringLiteral("Valor")),
                          GradesRestaurante::dinheiro(QStringLiteral("saldofinal"), QStringLiteral("Saldo Final"))});
    DBGrid1->horizontalHeader()->resizeSection(0, 150);
    DBGrid1->horizontalHeader()->resizeSection(1, 380);
    lbSaldoCaixa = new QLabel(this);
    lbSaldoCaixa->setObjectName(QStringLiteral("lbSaldoCaixa"));
    lbSaldoCaixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbSaldoCaixa->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));

    pmCaixa = new QMenu(DBGrid1);
    pmCaixa->setObjectName(QStringLiteral("pmCaixa"));
    acAbrir = pmCaixa->addAction(QStringLiteral("Abrir"));
    acReforco = pmCaixa->addAction(QStringLiteral("Reforço"));
    acSangria = pmCaixa->addAction(QStringLiteral("Sangria"));
    acFechar = pmCaixa->addAction(QStringLiteral("Fechar"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, pmCaixa,
            [this](const QPoint &p) { pmCaixa->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(lbSaldoCaixa);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(DBGrid1, 1);
    coluna->addLayout(rodape);
}

void AbaCaixaRestaurante::leLinhas()
{
    // Read again in place: the grid is reset once, on the new rows.
    DataSet &caixa = *dmzDados->qyCaixa;
    caixa.setParam(QStringLiteral("plogin"), dmzDados->LoginAtual);
    caixa.openAt([](const DataSet &lido) { return lido.recordCount() - 1; });
}

void AbaCaixaRestaurante::mostra()
{
    leLinhas();
    MostraSaldoCaixa();
    Rotinas::VerificaCaixaAberto();
    m_podeAbrir = !dmzDados->CaixaAberto;
}

void AbaCaixaRestaurante::TimerCaixaTimer() { leLinhas(); }

void AbaCaixaRestaurante::MostraSaldoCaixa()
{
    Rotinas::AtualizaSaldoCaixa();
    lbSaldoCaixa->setText(GradesRestaurante::reais(dmzDados->SaldoCaixa.toVariant()));
    lbSaldoCaixa->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: %1;")
                                    .arg(dmzDados->SaldoCaixa.cents() >= 0 ? QStringLiteral("#000080") : QStringLiteral("red")));
}
