/*
 * Builds the room search dialog: a key combo, a search box and a read-only, single-row grid bound
 * to qyPesquisa, which lists rooms whose situacao is 'D' ordered by name. Each edit upper-cases
 * the text and restarts a 100 ms single-shot timer. When the timer fires, Timer1Timer rebuilds the
 * SQL with an optional LIKE filter on the chosen column and reopens the query. Double-clicking a
 * row accepts the dialog, and idQuarto and nome then read the dataset's current row.
 */
#include "quartos/TfmListQuarto.h"

#include "dialogos/CabecalhoDialogo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "inicio/ModuloDados.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TeclasPesquisa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TfmListQuarto::TfmListQuarto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmListQuarto"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Quartos"));

    cbChave = new QComboBox(this);
    cbChave->setObjectName(QStringLiteral("cbChave"));
    cbChave->addItems({QStringLiteral("Nome"), QStringLiteral("Descrição")});
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    // The filter lets eventFilter pass keys typed in the search box to TeclaDaPesquisa, which
    // works on this dialog and on qyPesquisa.
    edPesquisa->installEventFilter(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // The timer is single-shot and restarted on each edit, so the query reruns only once typing
    // pauses for 100 ms.
    Timer1->setInterval(100);

    qyPesquisa = ModuloDados::atual()->novaConsulta(
        QStringLiteral("select idquarto, nome, idprecosimples, precoacobrar, descricao, situacao from quarto\n"
                       "where situacao = 'D' order by nome"),
        this);
    // This is the same SQL Timer1Timer builds for an empty search, so the grid starts with every
    // free room.
    qyPesquisa->open();
    DataSetModel::attach(DBGrid1, qyPesquisa, {{QStringLiteral("nome"), QStringLiteral("Nome")},
                                               {QStringLiteral("descricao"), QStringLiteral("Descrição")}});

    auto *busca = new QHBoxLayout;
    busca->addWidget(cbChave);
    busca->addWidget(edPesquisa, 1);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 10);
    corpo->addLayout(busca);
    corpo->addWidget(DBGrid1, 1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(420, 380);

    connect(edPesquisa, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // Setting the upper-cased text fires textChanged again. That second call passes this test
        // and starts the timer, so the first call returns without starting it.
        if (texto != texto.toUpper()) {
            edPesquisa->setText(texto.toUpper());
            return;
        }
        Timer1->start();
    });
    connect(Timer1, &QTimer::timeout, this, &TfmListQuarto::Timer1Timer);
    // A double-click accepts the dialog; the caller then reads the chosen row through idQuarto and
    // nome.
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
}

void TfmListQuarto::Timer1Timer()
{
    Timer1->stop();
    const QString coluna = cbChave->currentIndex() == 0 ? QStringLiteral("nome") : QStringLiteral("descricao");
    QString sql = QStringLiteral("select idquarto, nome, idprecosimples, precoacobrar, descricao, situacao from quarto\n"
                                 "where situacao = 'D'");
    if (!edPesquisa->text().isEmpty())
        sql += QStringLiteral(" and %1 like :ppadrao").arg(coluna);  // the column comes from the combo's two entries
    sql += QStringLiteral(" order by nome");
    // The query is closed before its SQL changes. The parameter is set only when the filter was
    // appended, because the empty-search SQL has no :ppadrao placeholder.
    qyPesquisa->close();
    qyPesquisa->setSql(sql);
    if (!edPesquisa->text().isEmpty())
        qyPesquisa->setParam(QStringLiteral("ppadrao"), TfmPesquisa::padraoLike(edPesquisa->text(), true));
    qyPesquisa->open();
}

int TfmListQuarto::idQuarto() const
{
    return qyPesquisa->isEmpty() ? 0 : qyPesquisa->value(QStringLiteral("idquarto")).toInt();
}

QString TfmListQuarto::nome() const
{
    // An empty list gives an empty string, matching idQuarto's 0.
    return qyPesquisa->isEmpty() ? QString() : qyPesquisa->value(QStringLiteral("nome")).toString();
}

bool TfmListQuarto::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes the key, so the line edit never sees it. Other events go to the base
    // filter.
    if (objeto == edPesquisa && TeclaDaPesquisa(evento, *this, *qyPesquisa))
        return true;
    return QDialog::eventFilter(objeto, evento);
}
