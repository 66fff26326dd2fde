/*
 * Dialog that lists, adds and deletes the companions of one stay. setHospedagem stores the stay id
 * and reopens qyAcompanha, the grid's read-only query joined to room and stay. Button2Click
 * inserts a companion, taking room and guest from the stay row, and Apagar1Click deletes the row
 * under the grid's cursor; each reopens the query afterwards so the grid shows the table as it is
 * now. setHospedagem must run before the dialog is shown, because the query is opened only there
 * and m_cntHospedagem starts at 0. Acompanhantes1Click opens it for the current row of qyOcupado.
 */
#include "hospedagem/TfmAcompanha.h"

#include "dialogos/CabecalhoDialogo.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FailureBox.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Column widths. They cap the edits and also cut the values bound in the insert.
constexpr int larguraNome = 50;
constexpr int larguraDocumento = 20;
}

TfmAcompanha::TfmAcompanha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAcompanha"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Acompanhantes"));

    lbQuarto = new QLabel(this);
    lbQuarto->setObjectName(QStringLiteral("lbQuarto"));
    lbQuarto->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));

    auto *grupo = new QGroupBox(QStringLiteral("Acompanhante"), this);
    edNascimento = new QLineEdit(grupo);
    edNascimento->setObjectName(QStringLiteral("edNascimento"));
    // Digits only; unfilled positions show as '_'.
    edNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    edNascimento->setMaximumWidth(110);
    edDoc = new QLineEdit(grupo);
    edDoc->setObjectName(QStringLiteral("edDoc"));
    edDoc->setMaxLength(larguraDocumento);
    edNome = new QLineEdit(grupo);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setMaxLength(larguraNome);
    // Each edit upper-cases the name and strips control characters. The cursor is saved and put
    // back because setText moves it to the end.
    connect(edNome, &QLineEdit::textEdited, edNome, [this](const QString &texto) {
        const int cursor = edNome->cursorPosition();
        edNome->setText(FieldBinding::withoutControls(texto).toUpper());
        edNome->setCursorPosition(cursor);
    });
    Button2 = new QPushButton(QStringLiteral("&Confirma"), grupo);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &TfmAcompanha::Button2Click);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nascimento"), edNascimento);
    campos->addRow(QStringLiteral("Documento"), edDoc);
    campos->addRow(QStringLiteral("Nome"), edNome);
    auto *linhaGrupo = new QHBoxLayout(grupo);
    linhaGrupo->addLayout(campos, 1);
    linhaGrupo->addWidget(Button2, 0, Qt::AlignBottom);

    // The inner joins show a companion only while both its room and its stay exist.
    qyAcompanha = new DataSet(dmzDados->database(),
                              QStringLiteral("select a.*, q.idquarto, q.nome as quarto, h.cnthospedagem from acompanha a\n"
                                             "inner join quarto q on q.idquarto = a.idquarto\n"
                                             "inner join hospedagem h on h.cnthospedagem = a.cnthospedagem\n"
                                             "where a.cnthospedagem = :cnthospedagem order by a.cntacompanha"),
                              this);
    qyAcompanha->setReadOnly(true);
    auto *grupoLista = new QGroupBox(QStringLiteral("Localizar acompanhante"), this);
    DBGrid1 = new QTableView(grupoLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DataSetModel::attach(DBGrid1, qyAcompanha,
                         {{QStringLiteral("nome"), QStringLiteral("Nome do Acompanhante")},
                          {QStringLiteral("documento"), QStringLiteral("Documento")},
                          {QStringLiteral("quarto"), QStringLiteral("Quarto")}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pmAcompanhante = new QMenu(DBGrid1);
    pmAcompanhante->setObjectName(QStringLiteral("pmAcompanhante"));
    Apagar1 = pmAcompanhante->addAction(QStringLiteral("&Apagar"));
    Apagar1->setObjectName(QStringLiteral("Apagar1"));
    connect(Apagar1, &QAction::triggered, this, &TfmAcompanha::Apagar1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the clicked point, mapped from the viewport's coordinates to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { pmAcompanhante->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    auto *layoutLista = new QVBoxLayout(grupoLista);
    layoutLista->addWidget(DBGrid1);

    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // Auto-default is off so that Enter in a field clicks neither Confirma nor Fechar.
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addWidget(lbQuarto);
    corpo->addWidget(grupo);
    corpo->addWidget(grupoLista, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    corpo->addLayout(botoes);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(560, 460);
    edNascimento->setFocus();
}

void TfmAcompanha::setHospedagem(int cntHospedagem)
{
    m_cntHospedagem = cntHospedagem;
    // Closed before the parameter changes so that open runs the query again for the new stay.
    qyAcompanha->close();
    qyAcompanha->setParam(QStringLiteral("cnthospedagem"), cntHospedagem);
    qyAcompanha->open();
}

void TfmAcompanha::Button2Click()
{
    // readDate gives an optional; a blank or impossible date stops here before any database work,
    // and displayText shows the mask's placeholders in the message.
    const auto nascimento = FieldBinding::readDate(edNascimento->text());
    if (!nascimento || !nascimento->isValid()) {
        Messages::error(QStringLiteral("'%1' não é uma data válida").arg(edNascimento->displayText()));
        return;
    }
    // Room and guest come from the stay as it is now (a transfer may have moved it); a stay
    // closed meanwhile at another desk takes no companion.
    SqlQuery q(dmzDados->database(),
               QStringLiteral("insert into acompanha (nome, nascimento, documento, \n cnthospedagem, idquarto, idhospede) \n"
                              " select :pnome, :pnascimento, :pdocumento, \n cnthospedagem, idquarto, idhospede\n"
                              " from hospedagem where cnthospedagem = :pcnthospedagem and status = 'A'"));
    // Upper-cased and cut to the column width again here, whatever the edit let through.
    q.bind(QStringLiteral("pnome"), edNome->text().toUpper().left(larguraNome));
    q.bind(QStringLiteral("pnascimento"), *nascimento);
    q.bind(QStringLiteral("pdocumento"), edDoc->text().left(larguraDocumento));
    q.bind(QStringLiteral("pcnthospedagem"), m_cntHospedagem);
    // One operation, so a reply lost on the way is asked about instead of the companion going in twice.
    int inseridos = 0;
    // The callback records how many rows the insert wrote. On an error the box is shown and the
    // fields are kept, so the operator can try again.
    const DatabaseError erro = Transaction::runOne(q, [&] { inseridos = q.numRowsAffected(); });
    if (erro.isValid()) {
        FailureBox::show(erro);
        return;
    }
    // Zero rows means the select found no stay with this id and status 'A', so nothing went in.
    if (inseridos != 1) {
        Messages::warning(QStringLiteral("Esta hospedagem já foi encerrada."));
        return;
    }
    // Reload, then clear the fields and go back to the date, ready for the next companion.
    qyAcompanha->close();
    qyAcompanha->open();
    edNascimento->clear();
    edDoc->clear();
    edNome->clear();
    edNascimento->setFocus();
}

void TfmAcompanha::Apagar1Click()
{
    // An empty grid has no row to delete.
    if (qyAcompanha->isEmpty())
        return;
    SqlQuery q(dmzDados->database(), QStringLiteral("delete from acompanha where cntacompanha = :pcntacompanha"));
    // Deletes the companion under the grid's cursor by its key, with no confirmation. On failure
    // execOrReport shows the error and the grid is left as it is.
    q.bind(QStringLiteral("pcntacompanha"), qyAcompanha->field(QStringLiteral("cntacompanha")).value());
    if (!q.execOrReport())
        return;
    qyAcompanha->close();
    qyAcompanha->open();
}

void TfmAcompanha::Acompanhantes1Click(QWidget *pai)
{
    DataSet &ocupado = *dmzDados->qyOcupado;
    if (!ocupado.isOpen() || ocupado.isEmpty())
        return;
    TfmAcompanha dialogo(pai);
    // The header reads as the room description upper-cased, then ": ", then the room name from the
    // occupied row.
    dialogo.lbQuarto->setText(dmzDados->DescricaoQuarto.toUpper() + QStringLiteral(": ") + ocupado.field(QStringLiteral("nome")).asString());
    // The occupied list's codigo is the stay id the dialog works on.
    dialogo.setHospedagem(ocupado.field(QStringLiteral("codigo")).asInteger());
    dialogo.exec();
}
