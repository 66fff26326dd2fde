#include "relatorios/parametros/TfmRelNaoQuitada.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TfmRelNaoQuitadaq.h"

#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

TfmRelNaoQuitada::TfmRelNaoQuitada(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("fmRelNaoQuitada"), QStringLiteral("Hospedagens não quitadas"))
{
    periodo = novoPeriodo(QStringLiteral("Período"), 7, QString(), QStringLiteral("a"), QStringLiteral("edIni"), QStringLiteral("edFim"));
    edIni = periodo.ini;
    edFim = periodo.fim;
    QGroupBox *hospede = novoGrupo(QStringLiteral("Hóspede"));
    auto *linha = new QHBoxLayout(hospede);
    edidHospede = new QLineEdit(hospede);
    edidHospede->setObjectName(QStringLiteral("edidHospede"));
    edidHospede->setReadOnly(true);
    edidHospede->setFixedWidth(edidHospede->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    linha->addWidget(edidHospede);
    edHospede = novaEscolha(hospede, QStringLiteral("edHospede"), Pesquisas::hospedes(), IdHospede, &btHospede, {},
                            [this] { edidHospede->setText(IdHospede > 0 ? QString::number(IdHospede) : QString()); });
}

void TfmRelNaoQuitada::showEvent(QShowEvent *evento)
{
    lbDescricao->setText(Historico ? QStringLiteral("Historico de Hospedagem") : QStringLiteral("Hospedagens não quitadas"));
    DialogoParametros::showEvent(evento);
}

void TfmRelNaoQuitada::executa()
{
    // Unpaid are the closed stays the one shared settlement rule calls unsettled; the history
    // lists every stay that ended in the period, whatever its state.
    const PeriodoRelatorio dias = periodoDe(periodo);
    // The period drives (straight_join): the stays that ended in it, then their room, guest and settlement.
    // An unpaid stay shows what its closing charged (lodging, consumption, service, less the
    // discount) and what it received (payments and advances): the two amounts the settlement
    // weighs, so their difference is what the stay still owes. The history shows the lodging and
    // the payment.
    QStringList sql{QStringLiteral("select straight_join h.*, %1 as valorpago, %2 as valortotal, q.nome as quarto, s.nome"
                                   " from hospedagem h")
                        .arg(Historico ? QStringLiteral("h.vlpago") : QStringLiteral("quit.valorrecebido"),
                             Historico ? QStringLiteral("h.total") : QStringLiteral("quit.valordevido")),
                    QStringLiteral("inner join quarto q on q.idquarto = h.idquarto"),
                    QStringLiteral("inner join hospede s on s.idhospede = h.idhospede")};
    if (!Historico)
        sql << JuncaoQuitacao(QStringLiteral("h")) << QStringLiteral("where h.status = 'I' and quit.quitada = 'N' and");
    else
        sql << QStringLiteral("where");
    sql << QStringLiteral(" h.saida >= :pini and h.saida < :pfim");
    QVariantMap parametros = dias.parametros();
    if (IdHospede > 0) {
        sql << QStringLiteral(" and h.idhospede = :pidhospede");
        parametros.insert(QStringLiteral("pidhospede"), IdHospede);
    }
    sql << QStringLiteral("order by h.saida, h.cnthospedagem");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    if (dmzDados->qySQL->isEmpty()) {
        Messages::information(Historico ? QStringLiteral("Não há hospedagens neste período!")
                                        : QStringLiteral("Não há hospedagens não quitadas neste período!"));
        edIni->setFocus();
        return;
    }
    TfmRelNaoQuitadaq layout;
    layout.QRLabel1->setText(Historico ? QStringLiteral("Historico De Hospedagens") : QStringLiteral("Hospedagens Não Quitadas"));
    layout.titulosColunas.first()->setText(dmzDados->DescricaoQuarto.toUpper());
    layout.qrPeriodo->setText(dias.legenda());
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
