/*
 * Search dialog over every recorded companion. Typing in edPesquisa upper-cases the text, strips
 * control characters and restarts a 100 ms single-shot timer. When the timer fires, Timer1Timer
 * rebuilds the query from baseConsulta with a LIKE on the name or the document chosen in cbChave,
 * escapes the typed text, and reopens qyPesquisa. Every version of the query ends with limite, so
 * the grid shows at most 20 rows. Keys pressed in the search field go first to TeclaDaPesquisa,
 * which may act on the grid's data.
 */
#include "hospedagem/TfmListAcomp.h"

#include "dialogos/CabecalhoDialogo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TeclasPesquisa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The companions in the list's order first (through the index of their name or document),
// each with its room: the list stops at its twentieth row instead of sorting every companion
// ever recorded, which the server would do starting from the few rooms.
const QString baseConsulta = QStringLiteral("select a.nome, a.documento, q.nome as quarto from acompanha a\n"
                                            " straight_join quarto q on q.idquarto = a.idquarto");
// Every companion ever recorded would grow without end: a search shows the first rows.
const QString limite = QStringLiteral(" limit 0,20");

// The typed text matches as typed: its % and _ are not wildcards.
QString padraoContem(const QString &texto)
{
    // The backslash is escaped first so the backslashes added for % and _ are not doubled. "A_1%"
    // becomes "%A\_1\%%".
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}
} // namespace

TfmListAcomp::TfmListAcomp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmListAcomp"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Acompanhante"));

    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->installEventFilter(this);
    cbChave = new QComboBox(this);
    cbChave->setObjectName(QStringLiteral("cbChave"));
    cbChave->addItems({QStringLiteral("Nome"), QStringLiteral("Documento")});
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // Single-shot, and start() restarts it, so only a pause of 100 ms after the last change runs a
    // search.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfmListAcomp::Timer1Timer);
    connect(edPesquisa, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = edPesquisa->cursorPosition();
        edPesquisa->setText(FieldBinding::withoutControls(texto).toUpper());
        edPesquisa->setCursorPosition(cursor);
    });
    // textChanged also fires for the setText in the handler above. qOverload<> picks the start()
    // that takes no argument.
    connect(edPesquisa, &QLineEdit::textChanged, Timer1, qOverload<>(&QTimer::start));

    // Until something is typed, the list shows the first 20 companions by name, opened here.
    qyPesquisa = new DataSet(dmzDados->database(), baseConsulta + QStringLiteral("\norder by a.nome") + limite, this);
    qyPesquisa->setReadOnly(true);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DataSetModel::attach(DBGrid1, qyPesquisa,
                         {{QStringLiteral("nome"), QStringLiteral("Acompanhante")},
                          {QStringLiteral("documento"), QStringLiteral("Documento")},
                          {QStringLiteral("quarto"), QStringLiteral("Quarto")}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    qyPesquisa->open();

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome acompanhante"), edPesquisa);
    campos->addRow(QStringLiteral("Campo chave:"), cbChave);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addLayout(campos);
    corpo->addWidget(DBGrid1, 1);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(520, 420);
    edPesquisa->setFocus();
}

void TfmListAcomp::Timer1Timer()
{
    // Stopping the timer here also cancels a pending run when Timer1Timer is called directly.
    Timer1->stop();
    QString sql = baseConsulta;
    const QString texto = edPesquisa->text();
    if (!texto.isEmpty()) {
        // Any choice other than "Nome" searches by document.
        const bool porNome = cbChave->currentText() == QLatin1String("Nome");
        // The condition is appended to the straight_join's on clause, and the order follows the
        // searched column, as the note on baseConsulta expects.
        sql += porNome ? QStringLiteral("\n and a.nome like :ptexto order by a.nome") : QStringLiteral("\n and a.documento like :ptexto order by a.documento");
    } else {
        sql += QStringLiteral("\norder by a.nome");
    }
    qyPesquisa->close();
    // The SQL is replaced only while the data set is closed, and limite goes last so it follows
    // the order by.
    qyPesquisa->setSql(sql + limite);
    // Bound only when there is text, because only then does the SQL contain :ptexto.
    if (!texto.isEmpty())
        qyPesquisa->setParam(QStringLiteral("ptexto"), padraoContem(texto));
    qyPesquisa->open();
}

bool TfmListAcomp::eventFilter(QObject *objeto, QEvent *evento)
{
    // Keys that TeclaDaPesquisa handles are consumed; all others reach the edit as usual.
    if (objeto == edPesquisa && TeclaDaPesquisa(evento, *this, *qyPesquisa))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void TfmListAcomp::LocalizarAcompanhantes1Click(QWidget *pai)
{
    TfmListAcomp dialogo(pai);
    dialogo.exec();
}
