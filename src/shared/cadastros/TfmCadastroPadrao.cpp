/*
 * Builds the registry dialog's frame, then wraps the query a registry hands it. defineConsulta
 * saves the query's statement and events and puts the form's insert, delete and post events in
 * front of them or in their place; the destructor hands the saved ones back. A post runs the
 * required-field list before the registry's antesDeGravar, and focus-out checks run through the
 * event filter. abre, Localizar and the delete event switch the query between its list, its
 * original and a one-row statement. Every way out goes through fecha, which asks about pending
 * edits before the dialog may close.
 */
#include "cadastros/TfmCadastroPadrao.h"

#include "DataSet.h"
#include "DataSetNavigator.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "RefusedBox.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "dialogos/TfmPesquisa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QEvent>
#include <QFocusEvent>

namespace {
// Empty means a line edit holding only spaces; for any other widget, such as a combo box, it means
// the dataset's field is null.
bool vazio(QWidget *w, DataSet *ds, const QString &campo)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text().trimmed().isEmpty();
    return ds->field(campo).isNull();
}
}

TfmCadastroPadrao::TfmCadastroPadrao(const QString &titulo, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vesquim"));
    auto *cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    cabecalho->setAutoFillBackground(true);
    QPalette paleta = cabecalho->palette();
    paleta.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    paleta.setColor(QPalette::WindowText, Qt::white);
    cabecalho->setPalette(paleta);
    lbDescricao = new QLabel(titulo, cabecalho);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    QFont fonte = lbDescricao->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.5);
    fonte.setBold(true);
    lbDescricao->setFont(fonte);
    (new QHBoxLayout(cabecalho))->addWidget(lbDescricao);

    auto *corpo = new QWidget(this);
    campos = new QFormLayout(corpo);
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DBNavigator1 = new DataSetNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    Button2 = new QPushButton(QStringLiteral("&Localizar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Clique para buscar um registro do cadastro"));
    Button2->setAutoDefault(false);
    Button2->hide();
    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfmCadastroPadrao::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmCadastroPadrao::Button1Click);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(DBNavigator1);
    rodape->addStretch();
    rodape->addWidget(Button2);
    rodape->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho);
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addWidget(corpo, 1);
    meio->addLayout(rodape);
    layout->addLayout(meio, 1);
    setMinimumWidth(480);
}

TfmCadastroPadrao::~TfmCadastroPadrao()
{
    // The saved events go back for any query, owned or shared, so nothing left on the query calls
    // into this destroyed form through a captured this.
    if (m_consulta) {
        m_consulta->beforeInsert = m_eventosAnteriores.beforeInsert;
        m_consulta->afterInsert = m_eventosAnteriores.afterInsert;
        m_consulta->beforeDelete = m_eventosAnteriores.beforeDelete;
        m_consulta->afterDelete = m_eventosAnteriores.afterDelete;
        m_consulta->beforePost = m_eventosAnteriores.beforePost;
        m_consulta->afterPost = m_eventosAnteriores.afterPost;
        m_consulta->onPostError = m_eventosAnteriores.onPostError;
        m_consulta->onDeleteError = m_eventosAnteriores.onDeleteError;
        // A query of the data module goes back to its statement for whoever opens it next,
        // never left in an edit of a window that is gone (whatever closed it). Nothing of this
        // half-destroyed form may hear of it.
        if (compartilhada()) {
            const QSignalBlocker silencio(m_consulta);
            if (m_consulta->isEditing())
                m_consulta->cancel();
            if (m_consulta->sql() != m_sqlOriginal) {
                m_consulta->close();
                m_consulta->setSql(m_sqlOriginal);
            }
        }
    }
}

void TfmCadastroPadrao::defineConsulta(DataSet *consulta, const QString &sqlLista, Opcoes opcoes)
{
    m_consulta = consulta;
    m_sqlLista = sqlLista;
    // Kept before anything changes the statement: the destructor and abre put a shared query back
    // on it.
    m_sqlOriginal = consulta->sql();
    DBNavigator1->setDataSet(consulta);
    if (opcoes.instalaTratadores)
        ModuloDados::atual()->instalaTratadores(*consulta);
    m_opcoes = opcoes;
    m_eventosAnteriores = {consulta->beforeInsert, consulta->afterInsert, consulta->beforeDelete,
                           consulta->afterDelete,  consulta->beforePost,  consulta->afterPost,
                           consulta->onPostError,  consulta->onDeleteError};
    // With the form's deletion events, beforeDelete is replaced outright, not chained: the
    // confirmation, the right and the audit text are all the form's.
    if (opcoes.eventosDeExclusao) {
        if (opcoes.verificaDireitos)
            consulta->beforeInsert = [](DataSet &) { Rotinas::VerificaPermissaoIncluir(); };
        consulta->beforeDelete = [this](DataSet &ds) {
            if (m_opcoes.confirmaExclusao && !Messages::ask(QStringLiteral("Eliminar o Registro?")))
                throw Abort();
            if (m_opcoes.verificaDireitos)
                Rotinas::VerificaPermissaoExcluir();
            // Taken now, while the row is still current, because after the deletion it is gone; an
            // empty text writes no code-16 record.
            m_auditoriaPendente = m_textoAuditoria ? m_textoAuditoria(ds) : QString();
        };
        consulta->afterDelete = [this](DataSet &ds) {
            if (!m_auditoriaPendente.isEmpty())
                Rotinas::RegistraAnormalidade(16, m_auditoriaPendente);
            m_auditoriaPendente.clear();
            // The list statement reopens the query on the whole list, which also brings it back
            // from a one-row statement set by Localizar; with an empty sqlLista the query stays as
            // the deletion left it.
            if (!m_sqlLista.isEmpty()) {
                ds.close();
                ds.setSql(m_sqlLista);
                ds.open();
            }
            aposExcluir();
        };
    } else {
        // The data module's own events check, confirm and read the list again.
        consulta->afterDelete = [this, anterior = m_eventosAnteriores.afterDelete](DataSet &ds) {
            if (anterior)
                anterior(ds);
            aposExcluir();
        };
    }
    consulta->afterInsert = [this, anterior = m_eventosAnteriores.afterInsert](DataSet &ds) {
        if (anterior)
            anterior(ds);
        aposIncluir(ds);
    };
    // An Abort thrown by either check ends the post with m_gravou still false, so the navigator
    // hook below does not run for a refused post.
    consulta->beforePost = [this](DataSet &ds) {
        m_gravou = false;
        verificaExigencias();
        antesDeGravar(ds);
    };
    consulta->afterPost = [this, anterior = m_eventosAnteriores.afterPost](DataSet &ds) {
        m_gravou = true;
        if (anterior)
            anterior(ds);
    };
    // Cleared after every button, so a Post click that posted nothing cannot act on a flag left
    // true by an earlier save.
    DBNavigator1->afterClick = [this](DataSetNavigator::Button botao) {
        if (botao == DataSetNavigator::Button::Post && m_gravou && m_consulta)
            aposGravarPeloNavegador(*m_consulta);
        m_gravou = false;
        aposBotaoNavegador(int(botao));
    };
}

void TfmCadastroPadrao::adicionaConsulta(DataSet *outra) { ModuloDados::atual()->instalaTratadores(*outra); }

// Held through QPointer, so a query destroyed before closing is skipped by fecha.
void TfmCadastroPadrao::confirmaAoFechar(DataSet *outra) { m_confirmaAoFechar.push_back(outra); }

void TfmCadastroPadrao::mostraBotaoEditar() { DBNavigator1->setEditVisible(true); }

void TfmCadastroPadrao::defineLocalizar(Localizar localizar)
{
    m_localizar = std::move(localizar);
    Button2->show();
}

void TfmCadastroPadrao::auditaExclusao(std::function<QString(DataSet &)> texto)
{
    m_textoAuditoria = std::move(texto);
}

void TfmCadastroPadrao::exigeAoGravar(QWidget *widget, const QString &campo, const QString &mensagem, std::function<bool()> quando,
                                      QWidget *foco)
{
    // When no other control is named, the focus falls back to the checked widget itself.
    m_aoGravar.push_back({widget, campo, mensagem, std::move(quando), foco ? foco : widget});
}

void TfmCadastroPadrao::exigeAoSair(QLineEdit *caixa, const QString &mensagem, std::function<bool()> quando,
                                    QLineEdit *preenchida)
{
    // The check reads verificada, not caixa. Leaving caixa with preenchida given is refused while
    // preenchida is blank and quando, if set, holds; the focus then goes to preenchida.
    QLineEdit *verificada = preenchida ? preenchida : caixa;
    verificaAoSair(
        caixa, mensagem,
        [verificada, quando = std::move(quando)] { return verificada->text().trimmed().isEmpty() && (!quando || quando()); },
        verificada);
}

void TfmCadastroPadrao::verificaAoSair(QWidget *widget, const QString &mensagem, std::function<bool()> recusa, QWidget *foco)
{
    m_aoSair.push_back({widget, mensagem, std::move(recusa), foco ? foco : widget});
    // Each registered widget gets the form as its event filter; several checks on one widget share
    // it, and eventFilter stops at the first that refuses.
    widget->installEventFilter(this);
}

void TfmCadastroPadrao::verificaExigencias()
{
    // Runs in registration order and skips any requirement whose quando returns false. The first
    // empty field throws from recusaGravacao, so one post shows at most one message.
    for (const Exigencia &e : m_aoGravar) {
        if ((e.quando && !e.quando()) || !vazio(e.widget, m_consulta, e.campo))
            continue;
        Messages::warning(e.mensagem);
        recusaGravacao(e.foco);
    }
}

void TfmCadastroPadrao::recusaGravacao(QWidget *foco)
{
    // What was typed is never thrown away for what is missing: the row stays in its edit, every
    // box as typed, and the user fills the box and saves again (or cancels on purpose).
    RefusedBox::focus(foco);
    throw Abort();
}

// Unlike recusaGravacao, this throws the row away: cancel, then the reread of the rows. The Abort
// still stops the post that called it.
void TfmCadastroPadrao::descartaLinhaVazia(QWidget *foco)
{
    // Nothing typed is lost: the empty row goes, the rows are read again and the user starts over.
    m_consulta->cancel();
    m_consulta->refresh();
    foco->setFocus();
    throw Abort();
}

bool TfmCadastroPadrao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Moving the focus back from inside the check leaves the other box too: one message is enough.
    if (evento->type() == QEvent::FocusOut && !m_fechando && !m_verificandoSaida) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            m_verificandoSaida = true;
            for (const VerificacaoAoSair &v : m_aoSair) {
                if (v.widget == objeto && v.recusa()) {
                    Messages::warning(v.mensagem);
                    v.foco->setFocus();
                    break;
                }
            }
            m_verificandoSaida = false;
        }
    }
    // The event is never consumed: the focus still leaves, and the check only pulls it back.
    return QDialog::eventFilter(objeto, evento);
}

void TfmCadastroPadrao::ligaLista(QComboBox *lista, DataSet *consultaLista, const QString &campoMostrado,
                                  const QString &campoChave, const QString &campo)
{
    // The other table is read afresh: another workstation may have added to it.
    if (consultaLista->isOpen())
        consultaLista->refresh();
    else
        consultaLista->open();
    const int mostrado = consultaLista->fieldIndex(campoMostrado);
    const int chave = consultaLista->fieldIndex(campoChave);
    QList<QPair<QString, QString>> itens;
    for (int linha = 0; linha < consultaLista->recordCount(); ++linha)
        itens.append({consultaLista->valueAt(linha, mostrado).toString(), consultaLista->valueAt(linha, chave).toString()});
    // Sorted by shown text in the locale's order, with chaves built in that same order so each
    // index maps to its row's key. For example, rows (Santos, 2) and (Campinas, 1) give the items
    // Campinas, Santos and the keys 1, 2.
    std::sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    QStringList chaves;
    // Cleared first, so a repeated call after the other table changed leaves no old items.
    lista->clear();
    for (const auto &[texto, valor] : itens) {
        lista->addItem(texto, valor);
        chaves << valor;
    }
    FieldBinding::comboBox(lista, m_consulta, campo, chaves);
}

void TfmCadastroPadrao::adicionaCampo(const QString &rotulo, QWidget *widget) { campos->addRow(rotulo, widget); }
void TfmCadastroPadrao::adicionaLinha(QWidget *widget) { campos->addRow(widget); }

bool TfmCadastroPadrao::abre()
{
    if (!m_consulta)
        return false;
    // Opening a window saves nothing: an edit another window left in a shared query goes.
    if (m_consulta->isEditing())
        m_consulta->cancel();
    // A query of the data module may stand on another statement (the login's own user): the
    // registry shows its whole list.
    const QString &lista = compartilhada() && !m_sqlLista.isEmpty() ? m_sqlLista : m_sqlOriginal;
    // The statement changes only when it differs, so a query already open on it is refreshed below
    // rather than closed and reopened.
    if (m_consulta->sql() != lista) {
        m_consulta->close();
        m_consulta->setSql(lista);
    }
    return m_consulta->isOpen() ? m_consulta->refresh() : m_consulta->open();
}

// Any query whose parent is not this form counts as shared; only one the form owns does not.
bool TfmCadastroPadrao::compartilhada() const { return m_consulta && m_consulta->parent() != this; }

void TfmCadastroPadrao::Button2Click()
{
    if (!m_localizar || !m_consulta)
        return;
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(m_localizar->colunas, m_localizar->tabela, m_localizar->camposPesquisa);
    pesquisa.lbDescricao->setText(m_localizar->titulo.isEmpty() ? lbDescricao->text() : m_localizar->titulo);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    // The key is read from the lookup's query at the row chosen when the dialog was accepted.
    const QVariant chave = pesquisa.qyPesquisa->value(m_localizar->campoChave);
    if (m_localizar->posicionaNaLista) {
        m_consulta->locate(m_localizar->campoChave, chave);
    } else {
        // The one-row statement replaces the list, bound to the chosen key; the list returns
        // through abre or through the reload after a deletion.
        m_consulta->close();
        m_consulta->setSql(m_localizar->sqlUmRegistro);
        m_consulta->setParam(m_localizar->parametro, chave);
        m_consulta->open();
    }
    aposLocalizar();
}

void TfmCadastroPadrao::Button1Click()
{
    if (fecha())
        accept();
}

// Esc and the close box run the same fecha as Button1, so a refused save keeps the dialog open
// there too.
void TfmCadastroPadrao::reject()
{
    if (fecha())
        QDialog::reject();
}

bool TfmCadastroPadrao::fecha()
{
    // Whichever way the form closes, a pending edit is never lost without asking, and one whose
    // save is refused keeps the form open.
    if (m_fechando)
        return true;
    // Stays true after a successful close, so a repeated call passes without asking again, and
    // focus-out checks stay quiet while the dialog goes.
    m_fechando = true;
    // The added queries come before the registry's own, so a detail row is posted while its
    // registry row is still there to take it.
    std::vector<DataSet *> pendentes;
    for (const QPointer<DataSet> &outra : m_confirmaAoFechar)
        if (outra)
            pendentes.push_back(outra);
    if (m_consulta)
        pendentes.push_back(m_consulta);
    for (DataSet *consulta : pendentes) {
        // The first refusal stops the loop and clears m_fechando, so the form stays open and can
        // be closed again later.
        if (!Rotinas::ConfirmaGravacao(*consulta)) {
            m_fechando = false;
            return false;
        }
    }
    // Runs only after every pending edit was saved or dropped.
    aoFechar();
    return true;
}
