#include "relatorios/parametros/TFmRelMesas.h"

#include "Clock.h"
#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/EscolhaPorChave.h"
#include "relatorios/parametros/TFmRelMesasQ.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFmRelMesas::TFmRelMesas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmRelMesas"));
    setWindowTitle(QStringLiteral("Vesquim"));
    lbDescricao = new QLabel(QStringLiteral("Relatório de Mesas"), this);
    QFont fonte = lbDescricao->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    lbDescricao->setFont(fonte);

    auto *mesa = new QGroupBox(QStringLiteral("Selecione a Mesa"), this);
    edMesas = new QLineEdit(QStringLiteral("TODAS"), mesa);
    edMesas->setObjectName(QStringLiteral("edMesas"));
    edMesas->setToolTip(QStringLiteral("Duplo clique para todas as mesas"));
    edMesas->installEventFilter(this);
    btMesas = new QPushButton(QStringLiteral("..."), mesa);
    (new QVBoxLayout(mesa))->addWidget(LinhaDeEscolha(mesa, edMesas, btMesas));
    connect(btMesas, &QPushButton::clicked, this, [this] {
        EscolhePorChave(this, lbDescricao->text(), QStringLiteral("idmesa:idmesa:N,Nome:Nome:S"), QStringLiteral("mesa"),
                        QStringLiteral("nome"), QStringLiteral("idmesa"), edMesas, IdMesa);
    });

    auto *periodo = new QGroupBox(QStringLiteral("Periodo"), this);
    DataIni = new QDateEdit(Clock::today().addDays(-7), periodo);
    DataFim = new QDateEdit(Clock::today(), periodo);
    auto *linha = new QHBoxLayout(periodo);
    for (QDateEdit *d : {DataIni, DataFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    linha->addWidget(DataIni);
    linha->addWidget(new QLabel(QStringLiteral("Ate"), periodo));
    linha->addWidget(DataFim);

    Button2 = new QPushButton(QStringLiteral("&Visualiza"), this);
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    connect(Button2, &QPushButton::clicked, this, &TFmRelMesas::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbDescricao);
    layout->addWidget(mesa);
    layout->addWidget(periodo);
    layout->addLayout(botoes);
    setMinimumWidth(380);
}

bool TFmRelMesas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edMesas && evento->type() == QEvent::MouseButtonDblClick) {
        edMesas->setText(QStringLiteral("TODAS"));
        IdMesa = 0;
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFmRelMesas::Button2Click()
{
    // A table's meals are its occupations (regmesa) closed in the period, the whole last day included.
    const PeriodoRelatorio periodo{DataIni->date(), DataFim->date(), DataIni->date().toString(QStringLiteral("dd/MM/yyyy")),
                                   DataFim->date().toString(QStringLiteral("dd/MM/yyyy"))};
    QStringList sql{QStringLiteral("select mes.idmesa, mes.nome, count(reg.IdRegMesa) as TotalRefeicoes,"),
                    QStringLiteral(" coalesce(sum(reg.VFinal), 0) as TotalConsumo"),
                    QStringLiteral("from mesa mes inner join regmesa reg on reg.IdMesa = mes.idmesa"),
                    QStringLiteral("where reg.Status = 'F' and reg.DataHora >= :pini and reg.DataHora < :pfim")};
    QVariantMap parametros = periodo.parametros();
    if (IdMesa > 0) {
        sql << QStringLiteral(" and mes.idmesa = :pidmesa");
        parametros.insert(QStringLiteral("pidmesa"), IdMesa);
    }
    sql << QStringLiteral("group by mes.idmesa, mes.nome order by mes.idmesa");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    if (dmzDados->qySQL->isEmpty()) {
        Messages::information(QStringLiteral("Não Ha Mesas Para Exibir"), QStringLiteral("AVISO"));
        return;
    }
    TFmRelMesasQ layout;
    layout.qrPeriodo->setText(periodo.legenda());
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
