/*
 * Edits room price classes in one of two modes, fixed when the form opens. In simple mode each
 * precosimples row carries a normal price and a season price. In diversified mode a detail grid
 * shows the precoclassif rows whose idprecosimples matches the current class. The mode decides
 * which group is visible, whether the weekday hooks and enabling signals are installed, and
 * whether deleting a class also deletes its weekday rows. A weekday row is entered as a price plus
 * ticked day boxes. The before-post hook stamps the first ticked day, and the after-post hook
 * appends a row for each remaining tick, so both hooks use the boxes as one queue.
 */
#include "precos/TfmPrecos.h"

#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "dialogos/EditValor.h"
#include "cadastros/ExclusaoComDependentes.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "cadastros/VinculoDetalhe.h"
#include "Reais.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by the save check, the leave check and the weekday before-post hook, so all three warn
// with the same text.
const QString faltaDescricao = QStringLiteral("Favor informar uma descrição");

}

// Built on the first call as a function-local static and returned by reference. The array index is
// also the index of the matching day box, and each codigo is that index plus one, so Fer/Temp at
// index 7 writes code 8.
const std::array<TfmPrecos::Dia, 8> &TfmPrecos::dias()
{
    static const std::array<Dia, 8> tabela{{
        {"Dom", "1", "Domingo"},
        {"Seg", "2", "Segunda"},
        {"Ter", "3", "Terça"},
        {"Qua", "4", "Quarta"},
        {"Qui", "5", "Quinta"},
        {"Sex", "6", "Sexta"},
        {"Sab", "7", "Sábado"},
        {"Fer/Temp", "8", "Feriado"},
    }};
    return tabela;
}

// The mode is copied once into m_diversificado, and nothing in the form changes it afterwards.
TfmPrecos::TfmPrecos(QWidget *parent)
    : TfmCadastroPadrao(QStringLiteral("Classificação de preços"), parent), m_diversificado(dmzDados->PrecoDiversificado)
{
    setObjectName(QStringLiteral("fmPrecos"));
    qyPrecoSimples = new DataSet(dmzDados->database(), QStringLiteral("select * from precosimples"), this);
    qyPrecoSimples->setObjectName(QStringLiteral("qyPrecoSimples"));
    // The :idprecosimples parameter is tied to the current class only by the vinculaDetalhe call
    // after abre(), and that call is made in diversified mode only.
    qyPrecoClassif = new DataSet(dmzDados->database(),
                                 QStringLiteral("select * from precoclassif where idprecosimples = :idprecosimples"), this);
    qyPrecoClassif->setObjectName(QStringLiteral("qyPrecoClassif"));

    edDescricao = FieldBinding::newLineEdit(this, QStringLiteral("edDescricao"), qyPrecoSimples, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    edDescricao->setToolTip(QStringLiteral("Descrição do quarto"));
    adicionaCampo(QStringLiteral("Descrição"), edDescricao);
    montaPrecosSimples();
    montaPrecosDiversificados();

    defineConsulta(qyPrecoSimples, QStringLiteral("select * from precosimples"));
    // A pending weekday row is asked for first on closing, while its class is still there to
    // post it to; a pending class is asked for next, as in every registry.
    confirmaAoFechar(qyPrecoClassif);
    defineLocalizar({QStringLiteral("idprecosimples:idprecosimples:N,descricao:Descrição:S"), QStringLiteral("precosimples"),
                     QStringLiteral("descricao"), QStringLiteral("idprecosimples"),
                     QStringLiteral("select * from precosimples where idprecosimples = :pidprecosimples"),
                     QStringLiteral("pidprecosimples")});
    auditaExclusao([](DataSet &) { return QStringLiteral("Exclusão do preço da diária simples"); });
    exigeAoGravar(edDescricao, QStringLiteral("descricao"), faltaDescricao);
    exigeAoSair(edDescricao, faltaDescricao, [this] { return qyPrecoSimples->isOpen() && !qyPrecoSimples->isEmpty(); });

    // In simple mode a class's weekday rows stay in the table, for the day the house turns to
    // diversified prices again; in diversified mode they go with the class.
    m_exclusao = new ExclusaoComDependentes(qyPrecoSimples, this);
    // The added lambda reads m_diversificado when a class is deleted, and the class's
    // idprecosimples fills :pidprecosimples.
    m_exclusao->adiciona({QStringLiteral("Delete from precoclassif where idprecosimples = :pidprecosimples"),
                          QStringLiteral("pidprecosimples"), QStringLiteral("idprecosimples"),
                          [this] { return m_diversificado; }});

    gbPrecos->setVisible(!m_diversificado);
    gbPrecosClassif->setVisible(m_diversificado);
    // In simple mode none of these hooks or signals are set: the weekday dataset keeps no handlers
    // and its group stays hidden.
    if (m_diversificado) {
        dmzDados->instalaTratadores(*qyPrecoClassif);
        qyPrecoClassif->beforeInsert = [this](DataSet &ds) { qyPrecoClassifBeforeInsert(ds); };
        qyPrecoClassif->afterInsert = [this](DataSet &ds) { qyPrecoClassifAfterInsert(ds); };
        qyPrecoClassif->beforePost = [this](DataSet &ds) { qyPrecoClassifBeforePost(ds); };
        qyPrecoClassif->afterPost = [this](DataSet &ds) { qyPrecoClassifAfterPost(ds); };
        qyPrecoClassif->beforeDelete = [this](DataSet &ds) { qyPrecoClassifBeforeDelete(ds); };
        qyPrecoClassif->afterDelete = [this](DataSet &ds) { qyPrecoClassifAfterDelete(ds); };
        // A state change, a reload or a cursor move on the class each re-evaluates the weekday
        // group, so starting to insert or edit a class greys it out at once.
        for (auto sinal : {&DataSet::stateChanged, &DataSet::rowsReset, &DataSet::currentChanged})
            connect(qyPrecoSimples, sinal, this, &TfmPrecos::habilitaDiasDaSemana);
    }
    abre();
    if (m_diversificado)
        vinculaDetalhe(qyPrecoSimples, qyPrecoClassif, QStringLiteral("idprecosimples"), QStringLiteral("idprecosimples"));
    // Called after abre() because it reads whether the class dataset is open and has rows. Before
    // opening, the group would always come out disabled.
    habilitaDiasDaSemana();
    adjustSize();
}

void TfmPrecos::montaPrecosSimples()
{
    gbPrecos = new QGroupBox(QStringLiteral("Preços diárias simples (R$)"), this);
    gbPrecos->setObjectName(QStringLiteral("gbPrecos"));
    edPrecoNormal = new EditValor(gbPrecos);
    edPrecoNormal->setObjectName(QStringLiteral("edPrecoNormal"));
    edPrecoTemporada = new EditValor(gbPrecos);
    edPrecoTemporada->setObjectName(QStringLiteral("edPrecoTemporada"));
    CampoValor::liga(edPrecoNormal, qyPrecoSimples, QStringLiteral("preconormal"));
    CampoValor::liga(edPrecoTemporada, qyPrecoSimples, QStringLiteral("precotemporada"));
    auto *layout = new QFormLayout(gbPrecos);
    layout->addRow(QStringLiteral("Normal"), edPrecoNormal);
    layout->addRow(QStringLiteral("Temporada/Feriados"), edPrecoTemporada);
    adicionaLinha(gbPrecos);
}

void TfmPrecos::montaPrecosDiversificados()
{
    gbPrecosClassif = new QGroupBox(QStringLiteral("Preços diárias diversificadas"), this);
    gbPrecosClassif->setObjectName(QStringLiteral("gbPrecosClassif"));
    DBGrid1 = new QTableView(gbPrecosClassif);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Two columns, the weekday name (ds) and the value formatted as reais.
    DataSetModel::attach(DBGrid1, qyPrecoClassif,
                         {{QStringLiteral("ds"), QStringLiteral("Dia da semana"), {}},
                          {QStringLiteral("valor"), QStringLiteral("Valor (R$)"), valorEmReais}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumHeight(200);

    edPrecoClassif = new EditValor(gbPrecosClassif);
    edPrecoClassif->setObjectName(QStringLiteral("edPrecoClassif"));
    CampoValor::liga(edPrecoClassif, qyPrecoClassif, QStringLiteral("valor"));

    gbDiaSemana = new QGroupBox(QStringLiteral("Dia da Semana"), gbPrecosClassif);
    gbDiaSemana->setObjectName(QStringLiteral("gbDiaSemana"));
    auto *grade = new QGridLayout(gbDiaSemana);
    // Eight boxes in a four-row grid, filled column by column: index i goes to row i % 4 and
    // column i / 4. So Sex (index 5) lands in the second row of the second column, and Fer/Temp
    // (7) in the last row of that column.
    for (int i = 0; i < int(dias().size()); ++i) {
        auto *caixa = new QCheckBox(QString::fromUtf8(dias()[i].legenda), gbDiaSemana);
        caixa->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        grade->addWidget(caixa, i % 4, i / 4);
        m_caixasDia[i] = caixa;
    }
    m_caixasDia[7]->setToolTip(QStringLiteral("Preços em feriados ou temporadas"));

    DBNavigator2 = new DataSetNavigator(gbPrecosClassif);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSet(qyPrecoClassif);
    DBNavigator2->button(DataSetNavigator::Button::Prior)->hide();
    DBNavigator2->button(DataSetNavigator::Button::Next)->hide();
    // A cancelled row also drops its ticks, so days meant for the abandoned row cannot feed the
    // next post.
    DBNavigator2->afterClick = [this](DataSetNavigator::Button botao) {
        if (botao == DataSetNavigator::Button::Cancel)
            desmarcaDias();
    };

    auto *preco = new QFormLayout;
    preco->addRow(QStringLiteral("Preço (R$)"), edPrecoClassif);
    auto *lado = new QVBoxLayout;
    lado->addLayout(preco);
    lado->addWidget(gbDiaSemana);
    lado->addWidget(DBNavigator2);
    lado->addStretch();
    auto *layout = new QHBoxLayout(gbPrecosClassif);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(lado);
    adicionaLinha(gbPrecosClassif);
}

void TfmPrecos::desmarcaDias()
{
    for (QCheckBox *caixa : m_caixasDia)
        caixa->setChecked(false);
}

// Returns the lowest ticked index, or -1 when no box is ticked. Both post hooks use it, so days
// are always taken in box order, Domingo first.
int TfmPrecos::primeiroDiaMarcado() const
{
    for (int i = 0; i < int(m_caixasDia.size()); ++i)
        if (m_caixasDia[i]->isChecked())
            return i;
    return -1;
}

void TfmPrecos::habilitaDiasDaSemana()
{
    // Weekday rows belong to a saved class: not while the class is new or being changed, nor
    // when there is no class at all.
    const bool classeGravada = qyPrecoSimples->isOpen() && !qyPrecoSimples->isEmpty() && !qyPrecoSimples->isEditing();
    gbPrecosClassif->setEnabled(classeGravada);
}

void TfmPrecos::aposIncluir(DataSet &)
{
    edDescricao->setFocus();
}

// Runs after the navigator has saved the class, so a missing normal price only warns and moves
// focus; the save stands. The check applies in simple mode only, where that field is on screen.
void TfmPrecos::aposGravarPeloNavegador(DataSet &ds)
{
    if (!m_diversificado && CampoValor::semValor(&ds, QStringLiteral("preconormal"))) {
        Messages::warning(QStringLiteral("Favor informar o preço normal"));
        edPrecoNormal->setFocus();
    }
}

// --- weekday rows ---------------------------------------------------------------------------

void TfmPrecos::qyPrecoClassifBeforeInsert(DataSet &)
{
    // A pending class is posted first so the new weekday row has a saved idprecosimples to copy. A
    // failed class post, or no class at all, aborts the insert.
    Rotinas::VerificaPermissaoIncluir();
    if (qyPrecoSimples->isEditing() && !qyPrecoSimples->post())
        throw Abort();
    if (qyPrecoSimples->isEmpty())
        throw Abort();
}

void TfmPrecos::qyPrecoClassifAfterInsert(DataSet &ds)
{
    // The key is copied from the current class as text. While the after-post loop is appending
    // rows, m_gravandoDias keeps focus where it is.
    ds.field(QStringLiteral("idprecosimples")).setValue(qyPrecoSimples->field(QStringLiteral("idprecosimples")).asString());
    if (!m_gravandoDias)
        edPrecoClassif->setFocus();
}

void TfmPrecos::qyPrecoClassifBeforePost(DataSet &ds)
{
    // The check is on the class's description box, not on the weekday row: a weekday row cannot be
    // saved under a class without a name.
    if (edDescricao->text().trimmed().isEmpty()) {
        Messages::warning(faltaDescricao);
        edDescricao->setFocus();
        // The row, its price and the ticks stay: they are posted once the class has its name.
        throw Abort();
    }
    // Only new rows take a day from the boxes. Editing an existing row changes its value and
    // leaves the ticks alone. With no box ticked, the day fields keep whatever they hold.
    if (ds.state() != DataSetState::Insert)
        return;
    const int dia = primeiroDiaMarcado();
    if (dia < 0)
        return;
    ds.field(QStringLiteral("diasemana")).setValue(QString::fromUtf8(dias()[dia].codigo));
    ds.field(QStringLiteral("ds")).setValue(QString::fromUtf8(dias()[dia].nome));
    // Unticking consumes this day, so the next post takes the next ticked box.
    m_caixasDia[dia]->setChecked(false);
}

void TfmPrecos::qyPrecoClassifAfterPost(DataSet &ds)
{
    // Each post made inside the loop calls this hook again; the flag makes those calls return at
    // once.
    if (m_gravandoDias)
        return;
    // One post writes a row for every ticked day, each with the value just saved.
    m_gravandoDias = true;
    const QVariant classe = ds.field(QStringLiteral("idprecosimples")).value();
    const QVariant valor = ds.field(QStringLiteral("valor")).value();
    // Example: price 120 with Seg, Qua and Fer/Temp ticked. The user's post writes Seg (code 2)
    // and unticks it. The loop then appends and posts twice, with beforePost taking Qua (code 4)
    // and then Fer/Temp (code 8). The result is three rows at 120 and no box left ticked.
    while (primeiroDiaMarcado() >= 0) {
        if (!ds.append())
            break;
        ds.field(QStringLiteral("idprecosimples")).setValue(classe);
        ds.field(QStringLiteral("valor")).setValue(valor);
        // A failed post is cancelled and ends the loop; any boxes not yet consumed stay ticked.
        if (!ds.post()) {
            ds.cancel();
            break;
        }
    }
    // The flag is cleared before the refresh so the user's next post starts a new loop. The
    // refresh reloads the grid with the rows just written.
    m_gravandoDias = false;
    ds.refresh();
}

void TfmPrecos::qyPrecoClassifBeforeDelete(DataSet &)
{
    // The user confirms before the permission check runs.
    if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
        throw Abort();
    Rotinas::VerificaPermissaoExcluir();
}

void TfmPrecos::qyPrecoClassifAfterDelete(DataSet &ds)
{
    // Logged only after the delete has gone through; the grid is then reloaded.
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Exclusão do preço da diária diversificada"));
    ds.refresh();
}
