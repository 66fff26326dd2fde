/*
 * Builds the registry window for companies with agreements on top of the city-aware registry base.
 * One editable data set of companies drives two read-only detail sets, the linked guests and the
 * stay history, and each follows the current company through vinculaDetalhe on IDCONVENIADA. The
 * constructor creates and opens the data sets first, then binds the fields and grids to them, and
 * moves the base's field area into the first tab. Linking and unlinking guests write to
 * conveniados with their own statements, then refresh both detail sets through AtualizaCampos. The
 * history's context menu opens invoice reports and receives a stay's balance into the
 * administration cash box.
 */
#include "conveniadas/TFmConveniadas.h"

#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "Sql.h"
#include "TextWidth.h"
#include "cadastros/ExclusaoComDependentes.h"
#include "cadastros/VinculoDetalhe.h"
#include "conveniadas/HistoricoConveniada.h"
#include "dialogos/TfmPesquisa.h"
#include "financeiro/CaixaAdministracao.h"
#include "hospede/OperacoesHospede.h"
#include "hospede/ValorAQuitar.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "relatorios/TFaturasAbertas.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QString reaisOuVazio(const QVariant &v)
{
    // Null stays an empty cell; any other value goes through Money::fromVariant and is shown with
    // an "R$ " prefix.
    return v.isNull() ? QString() : QStringLiteral("R$ ") + Money::fromVariant(v).toUserText();
}
// Shows date and time to the minute, so seconds are dropped; null shows as an empty cell.
QString dataHora(const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

// Shared setup for both grids: cells cannot be edited, a click selects one whole row at a time,
// and there is no row-number header.
QTableView *grade(QWidget *pai, const char *nome)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}
} // namespace

TFmConveniadas::TFmConveniadas(QWidget *parent) : TfmCadastroComCidade(QStringLiteral("Empresas"), parent)
{
    setObjectName(QStringLiteral("FmConveniadas"));
    QSqlDatabase db = ModuloDados::atual()->database();
    const QString lista = QStringLiteral("Select * from conveniada");
    qyConveniadas = new DataSet(db, lista, this);
    qyConveniadas->setObjectName(QStringLiteral("qyConveniadas"));
    defineConsulta(qyConveniadas, lista);

    // The left join keeps a link whose guest row is gone: its idhospede and nome come back null
    // instead of the link vanishing from the list. PConveniada is filled by vinculaDetalhe below.
    qyConveniado = new DataSet(db, QStringLiteral("Select conveniados.idconveniado, hospede.idhospede, hospede.nome, conveniados.idconveniada\n"
                                                  "from conveniados left join hospede on conveniados.idhospede = hospede.idhospede\n"
                                                  "where conveniados.idconveniada = :PConveniada order by hospede.nome"),
                               this);
    qyConveniado->setReadOnly(true);
    // The history statement is the shared SqlHistoricoConveniada lines joined by newlines and
    // ordered by stay counter. Its PIDCONVENIADA parameter is bound by the second vinculaDetalhe
    // call.
    qyHistorico = new DataSet(db, SqlHistoricoConveniada().join(u'\n') + QStringLiteral("\nORDER BY HOSPG.CNTHOSPEDAGEM"), this);
    qyHistorico->setReadOnly(true);
    // Opens the data sets before any field binding or grid model is attached to them.
    abre();

    // Every text field of the company is built the same way: a line edit bound to a column of
    // qyConveniadas, upper-cased unless another case is passed, as it is for the e-mail.
    auto caixa = [this](const char *nome, const char *campo, FieldBinding::Case c = FieldBinding::Case::Upper) {
        return FieldBinding::newLineEdit(this, QString::fromLatin1(nome), qyConveniadas, QString::fromLatin1(campo), c);
    };
    edNome = caixa("edNome", "NOME");
    QLineEdit *edCep = caixa("edCEP", "CEP");
    QLineEdit *edFone1 = caixa("edTelefone1", "TELEFONE1");
    QLineEdit *edFone2 = caixa("edTelefone2", "TELEFONE2");
    // CEP and the two phones are sized to fit a sample phone mask instead of stretching across the
    // form.
    for (QLineEdit *curta : {edCep, edFone1, edFone2})
        fitWidthTo(curta, QStringLiteral("(00) 00000-00000"));
    adicionaCampo(QStringLiteral("Nome"), edNome);
    adicionaCampo(QStringLiteral("CNPJ"), caixa("edCNPJ", "CNPJ"));
    adicionaCampo(QStringLiteral("IE"), caixa("edIE", "IE"));
    adicionaCampo(QStringLiteral("Atuação"), caixa("edAtuacao", "ATUACAO"));
    adicionaCampo(QStringLiteral("Endereço"), caixa("edEndereco", "ENDERECO"));
    adicionaCampo(QStringLiteral("Bairro"), caixa("edBairro", "BAIRRO"));
    // The city row goes in above the CEP row, and the CEP editor is handed to adicionaCidade.
    adicionaCidade(edCep);
    adicionaCampo(QStringLiteral("CEP"), edCep);
    adicionaCampo(QStringLiteral("E-mail"), caixa("edEmail", "EMAIL", FieldBinding::Case::Lower));
    adicionaCampo(QStringLiteral("Telefone 1"), edFone1);
    adicionaCampo(QStringLiteral("Telefone 2"), edFone2);

    // The registry's body becomes the first page; the links and the history follow it.
    QWidget *dados = campos->parentWidget();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget takes the field area's place in the layout before that area is added to a
    // tab. addTab re-parents the widget, which takes it out of its layout, so done the other way
    // round replaceWidget would find nothing to replace.
    layout()->replaceWidget(dados, PageControl1);
    PageControl1->addTab(dados, QStringLiteral("Dados"));
    PageControl1->addTab(montaConveniados(), QStringLiteral("Conveniados"));
    PageControl1->addTab(montaHistorico(), QStringLiteral("Histórico"));
    setMinimumSize(760, 480);
    resize(1040, 560);
    // The history is read again each time its page is shown: stays closed meanwhile appear.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        // Index 2 is the Histórico tab, the third one added. The isOpen check skips the refresh
        // while the history data set is closed.
        if (pagina == 2 && qyHistorico->isOpen())
            LocalizaHistorico();
    });

    defineLocalizar({QStringLiteral("idconveniada:Codigo:S,nome:Nome:S,CNPJ:cnpj:S,IE:IE:S"), QStringLiteral("conveniada"),
                     QStringLiteral("Nome,CNPJ,IE"), QStringLiteral("idconveniada"), QString(), QString(), true});
    exigeAoGravar(edNome, QStringLiteral("NOME"), QStringLiteral("Favor informar o nome da empresa!"));
    m_exclusao = new ExclusaoComDependentes(qyConveniadas, this);
    // The dependent delete binds pidconveniada from the current company's IDCONVENIADA column.
    m_exclusao->adiciona({QStringLiteral("Delete from conveniados where idconveniada = :pidconveniada"),
                          QStringLiteral("pidconveniada"), QStringLiteral("IDCONVENIADA"), {}});

    // Both detail sets follow the current company: its IDCONVENIADA fills PConveniada for the
    // links and PIDCONVENIADA for the history.
    vinculaDetalhe(qyConveniadas, qyConveniado, QStringLiteral("IDCONVENIADA"), QStringLiteral("PConveniada"));
    vinculaDetalhe(qyConveniadas, qyHistorico, QStringLiteral("IDCONVENIADA"), QStringLiteral("PIDCONVENIADA"));
    edNome->setFocus();
}

QWidget *TFmConveniadas::montaConveniados()
{
    auto *pagina = new QWidget(this);
    DBGrid1 = grade(pagina, "DBGrid1");
    // Only the guest code and name are shown. idconveniado, which Button6Click deletes by, stays
    // in the data set but out of sight. Column 1, the name, takes the spare width.
    DataSetModel::attach(DBGrid1, qyConveniado,
                         {{QStringLiteral("idhospede"), QStringLiteral("Codigo"), {}}, {QStringLiteral("nome"), QStringLiteral("Nome"), {}}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Edit1 = new QLineEdit(pagina);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setPlaceholderText(QStringLiteral("Escolha o hóspede em \"...\""));
    // Edit2 holds the chosen guest's idhospede as text and is never shown. Button5Click needs both
    // it and Edit1 to be filled.
    Edit2 = new QLineEdit(pagina);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    Button4 = new QPushButton(QStringLiteral("..."), pagina);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Escolher o hóspede"));
    fitWidthTo(Button4, QStringLiteral("..."), 24);
    Button5 = new QPushButton(QStringLiteral("Adicionar"), pagina);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button6 = new QPushButton(QStringLiteral("Deletar"), pagina);
    Button6->setObjectName(QStringLiteral("Button6"));
    // One loop wires all three buttons; each lambda compares the captured button to pick its
    // handler. autoDefault is turned off so none of them becomes the button that Enter presses.
    for (QPushButton *b : {Button4, Button5, Button6}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (b == Button4)
                Button4Click();
            else if (b == Button5)
                Button5Click();
            else
                Button6Click();
        });
    }
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Hóspede"), pagina));
    linha->addWidget(Edit1, 1);
    linha->addWidget(Button4);
    linha->addWidget(Button5);
    linha->addWidget(Button6);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(linha);
    return pagina;
}

QWidget *TFmConveniadas::montaHistorico()
{
    auto *pagina = new QWidget(this);
    DBGrid2 = grade(pagina, "DBGrid2");
    DataSetModel::attach(DBGrid2, qyHistorico,
                         {{QStringLiteral("QUARTO"), QStringLiteral("Quarto"), {}},
                          {QStringLiteral("HOSPEDE"), QStringLiteral("Hospede"), {}},
                          {QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), dataHora},
                          {QStringLiteral("SAIDA"), QStringLiteral("Saida"), dataHora},
                          {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), reaisOuVazio, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("RECIBO"), QStringLiteral("Recibo"), {}},
                          {QStringLiteral("PESSOAS"), QStringLiteral("Pessoas"), {}},
                          {QStringLiteral("VALORTOTAL"), QStringLiteral("Valor Total"), reaisOuVazio, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), reaisOuVazio, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("TOTALCONSUMO"), QStringLiteral("Total Consumo"), reaisOuVazio, Qt::AlignRight | Qt::AlignVCenter}});
    // Every column as wide as what it shows, the guest's name taking the rest: the amounts at the
    // right stay in sight without scrolling.
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The menu belongs to the grid. customContextMenuRequested gives the point in viewport
    // coordinates, so it is mapped from the viewport to place the popup under the cursor.
    PopupMenu1 = new QMenu(DBGrid2);
    GerarFaturaIndividual1 = PopupMenu1->addAction(QStringLiteral("Gerar Fatura Individual"));
    GerarFaturaGeral1 = PopupMenu1->addAction(QStringLiteral("Gerar Fatura Geral"));
    PopupMenu1->addSeparator();
    Quitardebitoanterior1 = PopupMenu1->addAction(QStringLiteral("Quitar débito anterior"));
    connect(GerarFaturaIndividual1, &QAction::triggered, this, &TFmConveniadas::GerarFaturaIndividual1Click);
    connect(GerarFaturaGeral1, &QAction::triggered, this, &TFmConveniadas::GerarFaturaGeral1Click);
    connect(Quitardebitoanterior1, &QAction::triggered, this, &TFmConveniadas::Quitardebitoanterior1Click);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(ponto)); });
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Clique com o botão direito numa hospedagem para as faturas e o pagamento."), pagina));
    return pagina;
}

void TFmConveniadas::AtualizaCampos()
{
    // A link added or removed brings or takes its guest's stays.
    qyConveniado->refresh();
    // The history keeps its current row across the refresh through LocalizaHistorico.
    LocalizaHistorico();
}

void TFmConveniadas::LocalizaHistorico()
{
    // Re-reads the history and returns to the row it was on, clamped to the new range. With 5 rows
    // and row 7 before, it lands on 4. With no rows, min gives -1 and max brings it back to 0.
    const int linha = qyHistorico->recNo();
    qyHistorico->refresh();
    qyHistorico->moveTo(std::max(0, std::min(linha, qyHistorico->recordCount() - 1)));
}

void TFmConveniadas::Button4Click()
{
    // Searches hospede by name or document. On acceptance, the chosen row's name goes to Edit1 and
    // its idhospede to Edit2; cancelling leaves both as they were.
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"), QStringLiteral("hospede"),
                           QStringLiteral("nome,documento"));
    // The search dialog shows the same description text as this form's label.
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    Edit1->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
    Edit2->setText(pesquisa.qyPesquisa->value(QStringLiteral("idhospede")).toString());
}

void TFmConveniadas::Button5Click()
{
    // Nothing happens until a guest has been chosen.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty())
        return;
    // A company still being edited is saved first, so the link is written against the saved
    // record; if the save is refused, nothing is linked.
    if (qyConveniadas->isEditing() && !qyConveniadas->post())
        return;
    // With no company at all, there is no IDCONVENIADA to link to.
    if (qyConveniadas->isEmpty())
        return;
    SqlQuery q(qyConveniadas->database(), QStringLiteral("insert into conveniados(idconveniada,idhospede) values (:pidconveniada,:pidhospede)"));
    q.bind(QStringLiteral("pidconveniada"), qyConveniadas->value(QStringLiteral("IDCONVENIADA")))
        .bind(QStringLiteral("pidhospede"), Edit2->text().toInt());
    // One operation, so a reply lost on the way is asked about instead of being told as a duplicate.
    if (const DatabaseError erro = Transaction::runOne(q); erro.isValid()) {
        // An error whose code is the text "1062" is reported as the guest already being linked to
        // this company; any other error goes to FailureBox. Either way the chosen guest stays in
        // the boxes for another try.
        if (erro.code == QLatin1String("1062"))
            Messages::warning(QStringLiteral("Este hóspede já está ligado a esta empresa."));
        else
            FailureBox::show(erro);
        return;
    }
    // The boxes are cleared and both detail sets refreshed only after the insert succeeds.
    Edit1->clear();
    Edit2->clear();
    AtualizaCampos();
}

void TFmConveniadas::Button6Click()
{
    // Removes only the link row, by idconveniado, never the guest. It needs a current link, a yes
    // to the question and the delete permission, checked in that order.
    if (!qyConveniado->isOpen() || qyConveniado->isEmpty())
        return;
    if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
        return;
    try {
        // VerificaPermissaoExcluir signals a refusal by throwing Abort, which ends the click
        // without deleting anything.
        Rotinas::VerificaPermissaoExcluir();
    } catch (const Abort &) {
        return;
    }
    SqlQuery q(qyConveniado->database(), QStringLiteral("Delete from conveniados where idconveniado = :pidconveniado"));
    q.bind(QStringLiteral("pidconveniado"), qyConveniado->value(QStringLiteral("idconveniado")));
    // A failed delete is reported by execOrReport and leaves both lists as they were.
    if (!q.execOrReport())
        return;
    AtualizaCampos();
}

void TFmConveniadas::GerarFaturaIndividual1Click()
{
    // Both invoice actions take the company from the current history row. The individual one also
    // passes the stay's CNTHOSPEDAGEM, while the general one passes nullopt in place of a stay.
    if (qyHistorico->isOpen() && !qyHistorico->isEmpty())
        FaturasAbertas(qyHistorico->value(QStringLiteral("IDCONVENIADA")).toInt(),
                       qyHistorico->value(QStringLiteral("CNTHOSPEDAGEM")).toInt(), this);
}

void TFmConveniadas::GerarFaturaGeral1Click()
{
    if (qyHistorico->isOpen() && !qyHistorico->isEmpty())
        FaturasAbertas(qyHistorico->value(QStringLiteral("IDCONVENIADA")).toInt(), std::nullopt, this);
}

void TFmConveniadas::Quitardebitoanterior1Click()
{
    if (!qyHistorico->isOpen() || qyHistorico->isEmpty())
        return;
    // The amount offered is what the stay still owes: VALORTOTAL 500,00 with VALORPAGO 320,00
    // offers 180,00. An empty answer from PerguntaValorAQuitar means the user gave up.
    const Money saldo = Money::fromVariant(qyHistorico->value(QStringLiteral("VALORTOTAL"))) -
                        Money::fromVariant(qyHistorico->value(QStringLiteral("VALORPAGO")));
    const std::optional<Money> valor = PerguntaValorAQuitar(this, saldo);
    if (!valor)
        return;
    std::optional<Money> abertura;
    // A false from AbreCaixa stops before anything is written; whatever it puts in abertura is
    // passed on to quitaDebito.
    if (!CaixaAdministracao::AbreCaixa(this, abertura))
        return;
    // The balance is checked again on the locked stay: more than is owed is refused there.
    const QString memorando = OperacoesHospede::memorandoRecebimento(qyHistorico->value(QStringLiteral("QUARTO")).toString());
    const DatabaseError erro =
        OperacoesHospede::quitaDebito(qyHistorico->value(QStringLiteral("CNTHOSPEDAGEM")).toInt(), *valor, memorando,
                                      abertura, Clock::now());
    // The history is re-read whether or not the payment went through, so the amounts on screen
    // match the database before any message is shown.
    LocalizaHistorico();
    if (erro.isValid()) {
        FailureBox::show(erro);
        return;
    }
    Messages::information(QStringLiteral("Valor pago com sucesso!"));
}
