#include "selfservice/AbaSelfService.h"

#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

AbaSelfService::AbaSelfService(QWidget *parent) : QWidget(parent)
{
    using GradesRestaurante::dinheiro;
    PesquisaSelfService = dmzDados->novaConsulta(QStringLiteral(
        "select idselfservice, garcon, consumo, ROUND(COALESCE(((consumo / 100) * TxGarcon)),2) as TxGarcon, "
        "ROUND(COALESCE(consumo + ((consumo / 100) * TxGarcon)),2) as total from ("
        "select self.idselfservice, garc.nome as garcon, "
        "(COALESCE((select percentgarconselfservice from config limit 1),0)) as txgarcon, "
        "(ROUND(COALESCE(SUM(cons.vtotal),0),2)) as consumo "
        "from selfservice self left join garcon garc on self.idgarcon = garc.idgarcon "
        "left join consumorefeicao cons on self.idselfservice = cons.idselfservice "
        "where self.status = 'A' group by self.idselfservice) tabela order by idselfservice"), this);
    PesquisaSelfService->setReadOnly(true);
    qyItensSelfService = dmzDados->novaConsulta(QStringLiteral("Select * from consumorefeicao where idselfservice = :PIdSelfService"), this);

    PainelSelfService = new QWidget;
    PainelSelfService->setObjectName(QStringLiteral("PainelSelfService"));
    lbTitulo = new QLabel(QStringLiteral("Self-Service"), PainelSelfService);
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTitulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #000080;"));
    DBGrid5 = GradesRestaurante::nova(QStringLiteral("DBGrid5"), PainelSelfService);
    DataSetModel::attach(DBGrid5, qyItensSelfService,
                         {{QStringLiteral("Descricao"), QStringLiteral("Descrição")},
                          {QStringLiteral("Quantidade"), QStringLiteral("Quantidade")},
                          dinheiro(QStringLiteral("VTotal"), QStringLiteral("Total")),
                          {QStringLiteral("obs"), QStringLiteral("Obs")}});
    corpoPainel = new QVBoxLayout(PainelSelfService);
    corpoPainel->setContentsMargins(0, 0, 0, 0);
    corpoPainel->addWidget(lbTitulo);
    corpoPainel->addWidget(DBGrid5, 1);
    PainelSemSelfService = GradesRestaurante::painelLogo(QStringLiteral("PainelSemSelfService"), QStringLiteral("Image8"),
                                                         QStringLiteral("Label21"), QStringLiteral("Selecione Um Pedido"));
    acCancelarItem = new QAction(QStringLiteral("Cancelar Item"), this);
    auto *PopConcelaItemSelfService = new QMenu(DBGrid5);
    PopConcelaItemSelfService->setObjectName(QStringLiteral("PopConcelaItemSelfService"));
    PopConcelaItemSelfService->addAction(acCancelarItem);
    DBGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid5, &QWidget::customContextMenuRequested, PopConcelaItemSelfService,
            [this, PopConcelaItemSelfService](const QPoint &p) { PopConcelaItemSelfService->popup(DBGrid5->viewport()->mapToGlobal(p)); });

    DBGrid6 = GradesRestaurante::nova(QStringLiteral("DBGrid6"), this);
    DataSetModel::attach(DBGrid6, PesquisaSelfService,
                         {{QStringLiteral("idselfservice"), QStringLiteral("Codigo")}, dinheiro(QStringLiteral("consumo"), QStringLiteral("Consumos")),
                          dinheiro(QStringLiteral("TxGarcon"), QStringLiteral("TX. Garçon")),
                          dinheiro(QStringLiteral("total"), QStringLiteral("V. Final")), {QStringLiteral("garcon"), QStringLiteral("Garçon")}});
    DBGrid6->setAlternatingRowColors(true);
    DBGrid6->setStyleSheet(QStringLiteral("QTableView { background: #A6CAF0; alternate-background-color: #808080; }"));
    PopOpSelfService = new QMenu(DBGrid6);
    PopOpSelfService->setObjectName(QStringLiteral("PopOpSelfService"));
    acImprimir = PopOpSelfService->addAction(QStringLiteral("Impimir Itens"));
    PopOpSelfService->addSeparator();
    acFechar = PopOpSelfService->addAction(QStringLiteral("Fechar"));
    acCancelar = PopOpSelfService->addAction(QStringLiteral("Cancelar"));
    DBGrid6->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid6, &QWidget::customContextMenuRequested, PopOpSelfService,
            [this](const QPoint &p) { PopOpSelfService->popup(DBGrid6->viewport()->mapToGlobal(p)); });

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(PainelSelfService, 1);
    esquerda->addWidget(PainelSemSelfService, 1);
    auto *linha = new QHBoxLayout(this);
    linha->addLayout(esquerda, 3);
    linha->addWidget(DBGrid6, 2);

    connect(PesquisaSelfService, &DataSet::currentChanged, this, &AbaSelfService::contaAtualMudou);
    connect(PesquisaSelfService, &DataSet::rowsReset, this, &AbaSelfService::contaAtualMudou);
    PainelSelfService->hide();
}

void AbaSelfService::inicia() { PesquisaSelfService->open(); }

void AbaSelfService::TimerSelfServiceTimer()
{
    AtualizaSelfService(GradesRestaurante::chaveAtual(*PesquisaSelfService, QStringLiteral("idselfservice")).toInt());
}

void AbaSelfService::AtualizaSelfService(int idSelfService)
{
    GradesRestaurante::releNaChave(*PesquisaSelfService, QStringLiteral("idselfservice"),
                                   idSelfService > 0 ? QVariant(idSelfService) : QVariant());
}

void AbaSelfService::contaAtualMudou()
{
    if (!PesquisaSelfService->isOpen() || PesquisaSelfService->isEmpty()) {
        dmzDados->IdSelfServiceAtual = 0;
        PainelSelfService->hide();
        PainelSemSelfService->show();
        return;
    }
    const int id = PesquisaSelfService->value(QStringLiteral("idselfservice")).toInt();
    dmzDados->IdSelfServiceAtual = id;
    lbTitulo->setText(QStringLiteral("Self-Service Nº %1").arg(id));
    qyItensSelfService->close();
    qyItensSelfService->setParam(QStringLiteral("PIdSelfService"), id);
    qyItensSelfService->open();
    PainelSemSelfService->hide();
    PainelSelfService->show();
}
