/*
 * Browses guests' visits on screen and prints no report: Button2 is hidden and executa does
 * nothing. Typing in edHospede reopens qyHospedes with the text as the name pattern.
 * vinculaDetalhe makes qyVisitas follow the guest under grHospedes' cursor by idhospede, and each
 * reset of qyVisitas refreshes the count in lbStatus. Both queries are closed when the dialog is
 * done.
 */
#include "relatorios/parametros/TfmRelVisitas.h"

#include "GradeSomenteLeitura.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "cadastros/VinculoDetalhe.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmRelVisitas::TfmRelVisitas(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("fmRelVisitas"), QStringLiteral("Visitas"))
{
    // With no report to run, the preview button is hidden.
    Button2->hide();
    QGroupBox *pesquisa = novoGrupo(QStringLiteral("Pesquisa"));
    edHospede = new QLineEdit(pesquisa);
    edHospede->setObjectName(QStringLiteral("edHospede"));
    grHospedes = novaGradeSomenteLeitura(pesquisa, QStringLiteral("grHospedes"));
    auto *colunaPesquisa = new QVBoxLayout(pesquisa);
    colunaPesquisa->addWidget(edHospede);
    colunaPesquisa->addWidget(grHospedes, 1);
    QGroupBox *visitas = novoGrupo(QStringLiteral("Visitas"));
    grVisitas = novaGradeSomenteLeitura(visitas, QStringLiteral("grVisitas"));
    (new QVBoxLayout(visitas))->addWidget(grVisitas);
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setFrameShape(QFrame::Panel);
    lbStatus->setFrameShadow(QFrame::Sunken);
    corpo->addWidget(lbStatus);
    // Gives the first two items of corpo 3 and 2 shares of the height.
    corpo->setStretch(0, 3);
    corpo->setStretch(1, 2);

    // A page of guests by the name index; a guest's stays by his own index.
    qyHospedes = dmzDados->novaConsulta(
        QStringLiteral("select idhospede, nome, documento from hospede where nome like :pnome\n"
                       "order by nome, idhospede limit %1")
            .arg(limiteHospedes),
        this);
    // Because of distinct, two stays of the same guest with the same entry moment count as a
    // single visit.
    qyVisitas = dmzDados->novaConsulta(QStringLiteral("select distinct idhospede, entrada from hospedagem\n"
                                                      "where idhospede = :idhospede order by entrada"),
                                       this);
    // The document tells namesakes apart.
    DataSetModel::attach(grHospedes, qyHospedes,
                         {{QStringLiteral("nome"), QStringLiteral("Nome"), {}}, {QStringLiteral("documento"), QStringLiteral("Documento"), {}}});
    // The name takes what the document leaves: a long name is read whole.
    grHospedes->horizontalHeader()->setStretchLastSection(false);
    // The name column takes the width the document column, sized to its contents, leaves over.
    grHospedes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grHospedes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Only entrada is shown, formatted as day and time, even though the query also returns
    // idhospede.
    DataSetModel::attach(grVisitas, qyVisitas, {{QStringLiteral("entrada"), QStringLiteral("Data visitas"), [](const QVariant &entrada) {
                                  return entrada.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
                              }}});
    // Runs on every reset of the visits' rows, so the count follows each change of guest.
    connect(qyVisitas, &DataSet::rowsReset, this, [this] {
        lbStatus->setText(QStringLiteral("Visitas: %1").arg(qyVisitas->recordCount()));
    });
    // The guest list is opened once before the detail is linked to it and before typing can reopen
    // it.
    edHospedeChange();
    vinculaDetalhe(qyHospedes, qyVisitas, QStringLiteral("idhospede"), QStringLiteral("idhospede"));
    connect(edHospede, &QLineEdit::textChanged, this, &TfmRelVisitas::edHospedeChange);
    resize(460, 560);
}

void TfmRelVisitas::edHospedeChange()
{
    // The typed text is a bound pattern: the start of the name, "%" and "_" as themselves.
    qyHospedes->close();
    qyHospedes->setParam(QStringLiteral("pnome"), TfmPesquisa::padraoLike(edHospede->text(), false));
    // Every keystroke closes the query, binds the new pattern and reopens it, which runs a fresh
    // query.
    qyHospedes->open();
}

void TfmRelVisitas::done(int resultado)
{
    // Closes the detail before its master, then lets the base class finish closing the dialog.
    qyVisitas->close();
    qyHospedes->close();
    DialogoParametros::done(resultado);
}
