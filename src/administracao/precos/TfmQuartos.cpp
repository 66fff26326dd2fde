/*
 * Maintains the rooms (quarto) and the administrative fees (taxa) charged in each, with the room's
 * price class chosen from a combo filled from precosimples. qyQuarto is the master and qyTaxa a
 * detail linked by idquarto. qyPrecoSimples is a read-only list, read once into the combo and
 * closed with the form. The fee group is enabled for a saved room: after a room's post, or at
 * opening when the current row is saved. A fee is typed in two steps, description then value, with
 * a focus-out handler and the dataset hooks opening and closing the value box. Deleting a room
 * checks its current state in the database and deletes its fees too.
 */
#include "precos/TfmQuartos.h"

#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "dialogos/EditValor.h"
#include "cadastros/ExclusaoComDependentes.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "Reais.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "TextCut.h"
#include "cadastros/VinculoDetalhe.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString faltaClassificacao = QStringLiteral("Favor informar a classificação!");
const QString faltaDescricaoTaxa = QStringLiteral("Favor informar a descrição da taxa!");
const QString nomeRepetido = QStringLiteral("Nome/Nº já cadastrado");
constexpr int tamanhoAcessorios = 250;  // quarto.acessorios

// The house's word for a room; a house that has not set it yet reads "Quarto".
QString palavraDaCasa()
{
    const QString palavra = dmzDados->DescricaoQuarto.trimmed();
    return palavra.isEmpty() ? QStringLiteral("Quarto") : palavra;
}

}

// Maps a room state letter to a refusal text, or to an empty string when deletion may go on. A, O
// and R refuse; D and any other letter pass. Example: ("O", "apto") gives "APTO ocupado! ", then a
// carriage return, then "Não poderá ser excluído!".
QString TfmQuartos::recusaExclusao(const QString &situacao, const QString &palavraQuarto)
{
    QString motivo;
    if (situacao == QLatin1String("A"))
        motivo = QStringLiteral(" arrumando! ");
    else if (situacao == QLatin1String("O"))
        motivo = QStringLiteral(" ocupado! ");
    else if (situacao == QLatin1String("R"))
        motivo = QStringLiteral(" reservado! ");
    else
        return {};
    return palavraQuarto.toUpper() + motivo + u'\r' + QStringLiteral("Não poderá ser excluído!");
}

// The form's title is the house's own word for a room.
TfmQuartos::TfmQuartos(QWidget *parent) : TfmCadastroPadrao(palavraDaCasa(), parent)
{
    setObjectName(QStringLiteral("fmQuartos"));
    qyQuarto = new DataSet(dmzDados->database(), QStringLiteral("select * from quarto"), this);
    qyQuarto->setObjectName(QStringLiteral("qyQuarto"));
    qyTaxa = new DataSet(dmzDados->database(), QStringLiteral("Select * from taxa where idquarto = :idquarto"), this);
    qyTaxa->setObjectName(QStringLiteral("qyTaxa"));
    qyPrecoSimples = new DataSet(dmzDados->database(), QStringLiteral("select * from precosimples"), this);
    qyPrecoSimples->setObjectName(QStringLiteral("qyPrecoSimples"));
    // The form only lists the classes and never writes them.
    qyPrecoSimples->setReadOnly(true);
    adicionaConsulta(qyTaxa);
    // A fee being typed gets the same question as the room.
    confirmaAoFechar(qyTaxa);
    adicionaConsulta(qyPrecoSimples);

    auto *lado = new QWidget(this);
    auto *layout = new QHBoxLayout(lado);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(montaQuarto(), 1);
    layout->addWidget(montaTaxas(), 1);
    adicionaLinha(lado);
    // Set here because the combo and the name box are both created in montaQuarto.
    setTabOrder(edClassificacao, edNumero);

    // Fees go to a saved room: the group opens after a room is saved, not on moving to another.
    qyQuarto->afterPost = [this](DataSet &) { gbTaxas->setEnabled(true); };
    defineConsulta(qyQuarto, QStringLiteral("select * from quarto"));
    defineLocalizar({QStringLiteral("idquarto:idquarto:N,nome:Nome:S,descricao:Descricao:S"), QStringLiteral("quarto"),
                     QStringLiteral("nome,descricao"), QStringLiteral("idquarto"),
                     QStringLiteral("select * from quarto where idquarto = :pidquarto"), QStringLiteral("pidquarto")});
    auditaExclusao([](DataSet &ds) { return QStringLiteral("Exclusão do quarto ") + ds.field(QStringLiteral("nome")).asString(); });
    exigeAoGravar(edClassificacao, QStringLiteral("idprecosimples"), faltaClassificacao);
    // Both leave checks act only while a room is being inserted or edited. The name check asks the
    // database, so it counts every saved room, not only the rows loaded.
    verificaAoSair(edClassificacao, faltaClassificacao,
                   [this] { return editandoQuarto() && qyQuarto->field(QStringLiteral("idprecosimples")).isNull(); });
    verificaAoSair(edNumero, nomeRepetido, [this] { return editandoQuarto() && nomeJaCadastrado(edNumero->text()); });
    exigeAoSair(edNumero, QStringLiteral("Favor informar o nome ou número!"), [this] { return editandoQuarto(); });
    // The description is required on leaving only while an existing room is edited, not while a
    // new one is inserted.
    exigeAoSair(edNome, QStringLiteral("Favor informar a descrição!"), [this] { return qyQuarto->state() == DataSetState::Edit; });

    m_exclusao = new ExclusaoComDependentes(qyQuarto, this);
    // Given with no condition. The room's idquarto fills :pidquarto in the fee delete.
    m_exclusao->adiciona({QStringLiteral("Delete from taxa where idquarto = :pidquarto"), QStringLiteral("pidquarto"),
                          QStringLiteral("idquarto"), {}});
    m_exclusao->recusa = [this](DataSet &ds) {
        // The front desk changes the state all day: the room's state now decides, not the list's.
        SqlQuery situacao(ds.database(), QStringLiteral("select situacao from quarto where idquarto = :pidquarto"));
        situacao.bind(QStringLiteral("pidquarto"), ds.field(QStringLiteral("idquarto")).value());
        // A state that could not be read is no free room: the failure is told, nothing deleted.
        if (!situacao.execOrReport())
            throw Abort();
        // When the query returns no row, the state already loaded in the dataset decides.
        const QString atual = situacao.next() ? situacao.value(0).toString() : ds.field(QStringLiteral("situacao")).asString();
        const QString recusa = recusaExclusao(atual, palavraQuarto());
        if (!recusa.isEmpty()) {
            Messages::information(recusa);
            throw Abort();
        }
    };

    // The classes are loaded before abre() so the combo is filled and bound before any room row is
    // shown.
    carregaClassificacoes();
    abre();
    vinculaDetalhe(qyQuarto, qyTaxa, QStringLiteral("idquarto"), QStringLiteral("idquarto"));
    // Called after abre() and the detail link because it reads the room row left current by the
    // opening.
    habilitaTaxasAoAbrir();
    edClassificacao->setFocus();
}

QWidget *TfmQuartos::montaQuarto()
{
    auto *quarto = new QWidget(this);
    edClassificacao = new QComboBox(quarto);
    edClassificacao->setObjectName(QStringLiteral("edClassificacao"));
    edNumero = FieldBinding::newLineEdit(quarto, QStringLiteral("edNumero"), qyQuarto, QStringLiteral("nome"), FieldBinding::Case::Upper);
    edNome = FieldBinding::newLineEdit(quarto, QStringLiteral("edNome"), qyQuarto, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    edPABX = FieldBinding::newLineEdit(quarto, QStringLiteral("edPABX"), qyQuarto, QStringLiteral("ramal"));
    edPABX->setToolTip(QStringLiteral("Número do ramal do PABX."));
    // Accepts only whole numbers from 0 to 99999999, so at most eight digits.
    edPABX->setValidator(new QIntValidator(0, 99999999, edPABX));
    edPABX->setMaximumWidth(120);
    dmbAcessorios = new QPlainTextEdit(quarto);
    dmbAcessorios->setObjectName(QStringLiteral("dmbAcessorios"));
    dmbAcessorios->setToolTip(QStringLiteral("Quais acessórios existem neste aposento"));
    dmbAcessorios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dmbAcessorios->setTabChangesFocus(true);
    dmbAcessorios->setMaximumHeight(90);
    FieldBinding::plainTextEdit(dmbAcessorios, qyQuarto, QStringLiteral("acessorios"));
    // The memo takes no more than its column holds.
    limitToCharacters(dmbAcessorios, tamanhoAcessorios);

    edSituacao = new QGroupBox(QStringLiteral("Situação"), quarto);
    edSituacao->setObjectName(QStringLiteral("edSituacao"));
    m_situacoes = new QButtonGroup(edSituacao);
    auto *situacoes = new QHBoxLayout(edSituacao);
    const QStringList legendas{QStringLiteral("Desocupado"), QStringLiteral("Ocupado"), QStringLiteral("Arrumando"),
                               QStringLiteral("Reservado")};
    for (int i = 0; i < legendas.size(); ++i) {
        auto *opcao = new QRadioButton(legendas[i], edSituacao);
        m_situacoes->addButton(opcao, i);
        situacoes->addWidget(opcao);
    }
    // Shown only, and legibly: the front desk sets the state.
    edSituacao->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no focus either, Tab skips the state buttons.
    for (QAbstractButton *opcao : m_situacoes->buttons())
        opcao->setFocusPolicy(Qt::NoFocus);
    // Button id i maps to the i-th letter, in the order the buttons were added: Desocupado D,
    // Ocupado O, Arrumando A, Reservado R.
    FieldBinding::radioGroup(m_situacoes, qyQuarto, QStringLiteral("situacao"),
                             {QStringLiteral("D"), QStringLiteral("O"), QStringLiteral("A"), QStringLiteral("R")});

    auto *coluna = new QVBoxLayout(quarto);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto *campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campos->addRow(QStringLiteral("Classificação"), edClassificacao);
    campos->addRow(QStringLiteral("Nome/Nº"), edNumero);
    campos->addRow(QStringLiteral("Descrição"), edNome);
    campos->addRow(QStringLiteral("PABX"), edPABX);
    campos->addRow(QStringLiteral("Acessórios"), dmbAcessorios);
    coluna->addLayout(campos);
    coluna->addWidget(edSituacao);
    coluna->addStretch();
    return quarto;
}

QGroupBox *TfmQuartos::montaTaxas()
{
    gbTaxas = new QGroupBox(QStringLiteral("Taxas administrativas"), this);
    gbTaxas->setObjectName(QStringLiteral("gbTaxas"));
    DBGrid1 = new QTableView(gbTaxas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Consumo cobrado automaticamente nesse aposento"));
    DataSetModel::attach(DBGrid1, qyTaxa,
                         {{QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
                          {QStringLiteral("preco"), QStringLiteral("Preço"), valorEmReais}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();

    edDescricao = FieldBinding::newLineEdit(gbTaxas, QStringLiteral("edDescricao"), qyTaxa, QStringLiteral("descricao"), FieldBinding::Case::Upper);
    // The filter sends this box's focus-out to edDescricaoExit.
    edDescricao->installEventFilter(this);
    edValor = new EditValor(gbTaxas);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMaximumWidth(120);
    CampoValor::liga(edValor, qyTaxa, QStringLiteral("preco"));
    // Both fee boxes start disabled; the handlers below and the fee hooks open them.
    edDescricao->setEnabled(false);
    edValor->setEnabled(false);

    DBNavigator2 = new DataSetNavigator(gbTaxas);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSet(qyTaxa);
    // Cancel is hidden as well. A new fee is dropped by leaving its description empty, which
    // edDescricaoExit turns into a cancel.
    for (auto botao : {DataSetNavigator::Button::Prior, DataSetNavigator::Button::Next, DataSetNavigator::Button::Cancel})
        DBNavigator2->button(botao)->hide();

    qyTaxa->afterInsert = [this](DataSet &ds) { qyTaxaAfterInsert(ds); };
    qyTaxa->beforePost = [this](DataSet &ds) { qyTaxaBeforePost(ds); };
    qyTaxa->afterPost = [this](DataSet &ds) { qyTaxaAfterPost(ds); };
    qyTaxa->beforeDelete = [this](DataSet &ds) { qyTaxaBeforeDelete(ds); };
    qyTaxa->afterDelete = [this](DataSet &ds) { qyTaxaAfterDelete(ds); };
    // The description is open for the fee under the cursor and for a new one; the value waits
    // for a description.
    auto habilitaDescricao = [this] { edDescricao->setEnabled(qyTaxa->isEditing() || !qyTaxa->isEmpty()); };
    connect(qyTaxa, &DataSet::stateChanged, this, habilitaDescricao);
    connect(qyTaxa, &DataSet::rowsReset, this, habilitaDescricao);
    // A reload outside editing closes the value box again.
    connect(qyTaxa, &DataSet::rowsReset, this, [this] {
        if (!qyTaxa->isEditing())
            edValor->setEnabled(false);
    });

    auto *taxa = new QFormLayout;
    taxa->addRow(QStringLiteral("Descrição"), edDescricao);
    taxa->addRow(QStringLiteral("Valor (R$)"), edValor);
    auto *layout = new QVBoxLayout(gbTaxas);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(taxa);
    layout->addWidget(DBNavigator2);
    return gbTaxas;
}

void TfmQuartos::carregaClassificacoes()
{
    // Items and keys are appended in the same order, so combo index i stands for chaves[i]. If the
    // list fails to open, both stay empty and no class can be chosen.
    QStringList chaves;
    if (qyPrecoSimples->open()) {
        const int descricao = qyPrecoSimples->fieldIndex(QStringLiteral("descricao"));
        const int chave = qyPrecoSimples->fieldIndex(QStringLiteral("idprecosimples"));
        for (int linha = 0; linha < qyPrecoSimples->recordCount(); ++linha) {
            edClassificacao->addItem(qyPrecoSimples->valueAt(linha, descricao).toString());
            chaves << qyPrecoSimples->valueAt(linha, chave).toString();
        }
    }
    FieldBinding::comboBox(edClassificacao, qyQuarto, QStringLiteral("idprecosimples"), chaves);
}

QString TfmQuartos::palavraQuarto() const { return palavraDaCasa(); }

bool TfmQuartos::editandoQuarto() const { return qyQuarto->isEditing(); }

// Counts the other rooms that have the same trimmed name. The null-safe operator <=> lets the
// exclusion work with a null id. While inserting, :pidquarto is bound to null, no saved row
// matches it, and every room of that name counts. While editing, the room's own row is left out.
bool TfmQuartos::nomeJaCadastrado(const QString &nome) const
{
    SqlQuery total(dmzDados->database(),
                   QStringLiteral("select count(*) as total from quarto where nome = :pnome and not (idquarto <=> :pidquarto)"));
    total.bind(QStringLiteral("pnome"), nome.trimmed());
    total.bind(QStringLiteral("pidquarto"), qyQuarto->state() == DataSetState::Insert ? QVariant()
                                                                                      : qyQuarto->field(QStringLiteral("idquarto")).value());
    // An empty name returns false before any query runs. A query that fails or returns no row also
    // yields false.
    return !nome.trimmed().isEmpty() && total.exec() && total.next() && total.value(0).toInt() > 0;
}

void TfmQuartos::habilitaTaxasAoAbrir()
{
    // The form opens on a saved room, when there is one; from then on only a new room and a
    // deletion close the group, and only a saved room opens it again.
    const bool quartoGravado = qyQuarto->isOpen() && !qyQuarto->isEmpty() && qyQuarto->state() != DataSetState::Insert
        && !qyQuarto->field(QStringLiteral("idquarto")).isNull();
    gbTaxas->setEnabled(quartoGravado);
}

void TfmQuartos::aposIncluir(DataSet &ds)
{
    gbTaxas->setEnabled(false);
    // A new room starts as Desocupado and keeps the fee group closed until it is saved.
    ds.field(QStringLiteral("situacao")).setValue(QStringLiteral("D"));
    edClassificacao->setFocus();
}

void TfmQuartos::aposExcluir() { gbTaxas->setEnabled(false); }

void TfmQuartos::antesDeGravar(DataSet &)
{
    const QString nome = edNumero->text().trimmed();
    if (nome.isEmpty()) {
        Messages::warning(QStringLiteral("Favor informar a número ou nome!"));
        edNumero->setFocus();
        return;
    }
    // Two rooms of one name would take each other's stays: the name stays pending to be changed.
    if (nomeJaCadastrado(nome)) {
        Messages::warning(nomeRepetido);
        edNumero->setFocus();
        throw Abort();
    }
}

// The class list closes with the form; the constructor reads it again the next time the form is
// built.
void TfmQuartos::aoFechar() { qyPrecoSimples->close(); }

bool TfmQuartos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edDescricao && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to a popup or to another window is not treated as leaving, so switching
        // windows or opening a menu neither cancels the fee nor moves on to its value.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            edDescricaoExit();
    }
    // Every event still goes on to the base class, so its own filtering runs too.
    return TfmCadastroPadrao::eventFilter(objeto, evento);
}

// --- fees of the current room -------------------------------------------------------------------

void TfmQuartos::edDescricaoExit()
{
    // Only a fee being inserted or edited reacts. An empty description cancels it, so leaving a
    // new fee blank drops the row instead of posting it.
    if (!qyTaxa->isEditing())
        return;
    if (edDescricao->text().trimmed().isEmpty()) {
        qyTaxa->cancel();
        return;
    }
    edValor->setEnabled(true);
    edValor->setFocus();
}

void TfmQuartos::qyTaxaAfterInsert(DataSet &ds)
{
    // Links the fee to the current room. The value box stays closed until a description has been
    // typed and left.
    ds.field(QStringLiteral("idquarto")).setValue(qyQuarto->field(QStringLiteral("idquarto")).value());
    edValor->setEnabled(false);
    edDescricao->setEnabled(true);
    edDescricao->setFocus();
}

void TfmQuartos::qyTaxaBeforePost(DataSet &ds)
{
    // Only a fee with neither a description nor a price is dropped: the row is cancelled and the
    // post aborted. With one of the two present the fee is saved, and the after-post hook asks for
    // the other.
    if (ds.field(QStringLiteral("descricao")).isNull() && CampoValor::semValor(&ds, QStringLiteral("preco"))) {
        Messages::warning(faltaDescricaoTaxa);
        edDescricao->setFocus();
        ds.cancel();
        throw Abort();
    }
    // Closed here; the after-post hook reopens it when the price is missing.
    edValor->setEnabled(false);
}

void TfmQuartos::qyTaxaAfterPost(DataSet &ds)
{
    // The fee is saved either way; what it lacks is asked for next.
    if (CampoValor::semValor(&ds, QStringLiteral("preco"))) {
        Messages::warning(QStringLiteral("Favor informar o valor da taxa!"));
        edValor->setEnabled(true);
        edValor->setFocus();
    } else if (ds.field(QStringLiteral("descricao")).isNull()) {
        Messages::warning(faltaDescricaoTaxa);
        edDescricao->setFocus();
    }
    // The box's state is kept around the refresh so that a reload outside editing, which closes
    // the box, does not undo the request for a value.
    const bool valorAberto = edValor->isEnabled();
    ds.refresh();
    edValor->setEnabled(valorAberto);
}

void TfmQuartos::qyTaxaBeforeDelete(DataSet &)
{
    if (!Messages::ask(QStringLiteral("Eliminar o Registro?")))
        throw Abort();
    // Stored between the two delete hooks for the after-delete log text.
    m_quartoDaTaxaExcluida = qyQuarto->field(QStringLiteral("nome")).asString();
}

void TfmQuartos::qyTaxaAfterDelete(DataSet &ds)
{
    // Logged only after a confirmed delete; the grid is then reloaded.
    Rotinas::RegistraAnormalidade(16, QStringLiteral("Exclusão da taxa administrativa do quarto ") + m_quartoDaTaxaExcluida);
    ds.refresh();
}
