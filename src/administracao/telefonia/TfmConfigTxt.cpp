/*
 * Edits the single importatxt row that gives, for each of the twelve fields of a call line, a
 * position and a length. The constructor opens the lowest-id row and appends one if the table is
 * empty. It binds a position and a length box per field in Campo order and attaches a transaction
 * whose pre-save step serialises first inserts and writes the audit row. fieldChanged sets
 * m_alterado, and gravaAlteracao validates with problemaDoFormato and posts. Confirmar, Fechar,
 * Esc and the close box all reach gravaAlteracao or discard. An event filter turns Enter into a
 * walk through the boxes.
 */
#include "telefonia/TfmConfigTxt.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "Sql.h"
#include "cadastros/TransacaoDoRegistro.h"
#include "dialogos/CabecalhoDialogo.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// One field's column suffix (ASCII) and its caption (UTF-8, since captions carry accents).
struct DescricaoCampo {
    const char *coluna;
    const char *legenda;
};
// Indexed by Campo's value, so the entries must stay in the enum's order.
const DescricaoCampo campos[TfmConfigTxt::Total] = {
    {"cidade", "Cidade"},        {"numero", "Número"},
    {"valor", "Valor"},          {"ramal", "Ramal"},
    {"dia", "Dia"},              {"mes", "Mês"},
    {"ano", "Ano"},              {"hora", "Hora Ligação"},
    {"minuto", "Minuto Ligação"}, {"horaduracao", "Hora Duração"},
    {"minutoduracao", "Minuto Duração"}, {"segundoduracao", "Segundo Duração"},
};

// Enter in a field's length goes on to the position of the next field in this order; the
// length of the year and of the five time fields keeps the focus.
const TfmConfigTxt::Campo cadeiaEnter[] = {TfmConfigTxt::Cidade, TfmConfigTxt::Numero, TfmConfigTxt::Ramal,
                                           TfmConfigTxt::Valor,  TfmConfigTxt::Dia,    TfmConfigTxt::Mes,
                                           TfmConfigTxt::Ano};

// What the front desk's import needs to read the row: every box a whole number, every field a
// position from 1 and a length; only the city may be left out of the line (length 0).
QString problemaDoFormato(DataSet &ds, TfmConfigTxt::Campo *campoErrado)
{
    // One to three ASCII digits, so 0 to 999; a blank, a sign or a fourth digit fails.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,3}$"));
    for (int c = 0; c < TfmConfigTxt::Total; ++c) {
        const auto campo = TfmConfigTxt::Campo(c);
        *campoErrado = campo;
        const QString posicao = ds.field(QStringLiteral("posicao") + TfmConfigTxt::coluna(campo)).asString().trimmed();
        const QString tamanho = ds.field(QStringLiteral("tamanho") + TfmConfigTxt::coluna(campo)).asString().trimmed();
        const QString nome = QStringLiteral("\"") + TfmConfigTxt::legenda(campo) + QStringLiteral("\"");
        if (!numero.match(posicao).hasMatch() || !numero.match(tamanho).hasMatch())
            return QStringLiteral("Informe a posição e o tamanho de ") + nome + QStringLiteral(" em números.");
        // Example: city at position 0 with length 0 passes as left out of the line; city at
        // position 0 with length 5 fails, as does any other field at 0.
        const bool foraDaLinha = campo == TfmConfigTxt::Cidade && tamanho.toInt() == 0;
        if (!foraDaLinha && (posicao.toInt() < 1 || tamanho.toInt() < 1))
            return QStringLiteral("A posição e o tamanho de ") + nome + QStringLiteral(" começam em 1.");
    }
    // An empty string means the layout is acceptable; the caller tests isEmpty.
    return {};
}
} // namespace

// campo must be below Total, since it indexes campos directly.
QString TfmConfigTxt::coluna(Campo campo) { return QString::fromLatin1(campos[campo].coluna); }
QString TfmConfigTxt::legenda(Campo campo) { return QString::fromUtf8(campos[campo].legenda); }

TfmConfigTxt::TfmConfigTxt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmConfigTxt"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Formato de importação"));
    lbDescricao = cabecalho.lbDescricao;

    // The first row, the one the front desk reads.
    qyImportaTxt = dmzDados->novaConsulta(QStringLiteral("select * from importatxt order by idimportatxt limit 1"), this);
    // Saves go to importatxt and find the row by idimportatxt.
    qyImportaTxt->setUpdateTable(QStringLiteral("importatxt"), {QStringLiteral("idimportatxt")});
    // A new row is written only while no other workstation has written one (the settings row
    // is the lock they take turns on), and a change is saved with its audit row.
    m_transacao = new TransacaoDoRegistro(qyImportaTxt, this, TransacaoDoRegistro::Operacoes::GravacaoEExclusao);
    // Only inserts take the lock. The first config row is locked before importatxt is counted, so
    // a station that waited on the lock sees the row committed by the one that went first and
    // stops.
    m_transacao->antesDeGravar = [](DataSet &ds) -> DatabaseError {
        if (ds.state() == DataSetState::Insert) {
            SqlQuery trava(ds.database(), QStringLiteral("select idconfig from config order by idconfig limit 1 for update"));
            if (!trava.exec())
                return trava.error();
            SqlQuery existe(ds.database(), QStringLiteral("select count(*) from importatxt"));
            if (!existe.exec())
                return existe.error();
            if (existe.next() && existe.value(0).toInt() > 0) {
                Messages::warning(QStringLiteral("Outra estação acabou de gravar o formato de importação. Abra a janela de novo para alterá-lo."));
                throw Abort();
            }
        }
        // Inserts and edits both reach this, and whatever error the audit write returns becomes
        // the save's result.
        return Rotinas::RegistraAnormalidadeEm(ds.database(), 6, QString());
    };
    connect(qyImportaTxt, &DataSet::fieldChanged, this, [this] { m_alterado = true; });

    auto *grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto *grade = new QGridLayout(grupo);
    grade->setHorizontalSpacing(12);
    auto *tituloPosicao = new QLabel(QStringLiteral("Posição"), grupo);
    auto *tituloTamanho = new QLabel(QStringLiteral("Tamanho"), grupo);
    QFont negrito = tituloPosicao->font();
    negrito.setBold(true);
    tituloPosicao->setFont(negrito);
    tituloTamanho->setFont(negrito);
    grade->addWidget(tituloPosicao, 0, 1, Qt::AlignHCenter);
    grade->addWidget(tituloTamanho, 0, 2, Qt::AlignHCenter);
    // Room for four zeros plus 16 pixels of padding, enough for the three digits a box accepts.
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16;
    for (int c = 0; c < Total; ++c) {
        const auto campo = Campo(c);
        auto *rotulo = new QLabel(legenda(campo), grupo);
        QString sufixo = coluna(campo);
        // Example: "cidade" becomes "Cidade", so the boxes are named "edPosicaoCidade" and
        // "edTamanhoCidade".
        sufixo[0] = sufixo[0].toUpper();
        QLineEdit *posicao = FieldBinding::newLineEdit(grupo, QStringLiteral("edPosicao") + sufixo, qyImportaTxt,
                                                       QStringLiteral("posicao") + coluna(campo));
        QLineEdit *tamanho = FieldBinding::newLineEdit(grupo, QStringLiteral("edTamanho") + sufixo, qyImportaTxt,
                                                       QStringLiteral("tamanho") + coluna(campo));
        for (QLineEdit *e : {posicao, tamanho}) {
            e->setFixedWidth(largura);
            e->setAlignment(Qt::AlignRight);
            // Each box gets the filter, so Enter is handled in eventFilter.
            e->installEventFilter(this);
        }
        rotulo->setBuddy(posicao);
        grade->addWidget(rotulo, c + 1, 0);
        grade->addWidget(posicao, c + 1, 1);
        grade->addWidget(tamanho, c + 1, 2);
        // Filled in Campo order, so edPosicao[campo] and edTamanho[campo] belong to that field;
        // gravaAlteracao and proximoAposEnter index them so.
        edPosicao << posicao;
        edTamanho << tamanho;
    }
    grade->setColumnStretch(3, 1);

    btConfirmar = CabecalhoDialogo::botao(this, QStringLiteral("btConfirmar"), QStringLiteral("&Confirmar"));
    btFechar = CabecalhoDialogo::botao(this, QStringLiteral("btFechar"), QStringLiteral("&Fechar"));
    connect(btConfirmar, &QPushButton::clicked, this, &TfmConfigTxt::btConfirmarClick);
    connect(btFechar, &QPushButton::clicked, this, &TfmConfigTxt::btFecharClick);
    auto *conteudo = new QVBoxLayout;
    conteudo->addWidget(grupo);
    cabecalho.dispoe(this, conteudo, {btConfirmar, btFechar});

    qyImportaTxt->open();
    // No layout yet: what is typed makes the row (its key comes from the table).
    if (qyImportaTxt->isOpen() && qyImportaTxt->isEmpty())
        qyImportaTxt->append();
    // Reset after opening and appending, so changes made while setting up the row are not taken as
    // the user's.
    m_alterado = false;
}

bool TfmConfigTxt::gravaAlteracao()
{
    // With nothing in edit there is nothing to save, and the window may close.
    if (!qyImportaTxt->isEditing())
        return true;
    if (!m_alterado) {
        // An edit with no changes, such as the blank appended row, is cancelled so no empty layout
        // is written.
        qyImportaTxt->cancel();
        return true;
    }
    Campo campo = Cidade;
    const QString problema = problemaDoFormato(*qyImportaTxt, &campo);
    if (!problema.isEmpty()) {
        Messages::warning(problema);
        // Focus goes to the field's position box even when its length was the value refused.
        edPosicao[campo]->setFocus();
        return false;
    }
    // If the post fails, the row stays in edit and the window stays open.
    if (!qyImportaTxt->post())
        return false;
    m_alterado = false;
    return true;
}

void TfmConfigTxt::btConfirmarClick()
{
    if (gravaAlteracao())
        accept();
}

void TfmConfigTxt::btFecharClick()
{
    // The question is asked only when a change is pending; otherwise the window just closes.
    if (qyImportaTxt->isEditing() && m_alterado) {
        if (!Messages::ask(QStringLiteral("Registro em edição. Salvar?"))) {
            qyImportaTxt->cancel();
        } else if (!gravaAlteracao()) {
            // A refused save keeps the window open, with the row still in edit.
            return;
        }
    }
    // Runs after every branch, so nothing is left in edit when the query closes.
    qyImportaTxt->cancel();
    qyImportaTxt->close();
    // The base class is called here, because this class's reject calls back into btFecharClick.
    QDialog::reject();
}

void TfmConfigTxt::reject() { btFecharClick(); }

QLineEdit *TfmConfigTxt::proximoAposEnter(QLineEdit *edit) const
{
    // Enter in a position box always goes to the same field's length box.
    const int posicao = edPosicao.indexOf(edit);
    if (posicao >= 0)
        return edTamanho[posicao];
    // For a box in neither list this is -1, which matches no entry of the chain, so nullptr is
    // returned.
    const int tamanho = edTamanho.indexOf(edit);
    // Example: Enter in Numero's length finds Numero in the chain and moves to Ramal's position.
    // Ano's length is excluded by this end, and Hora's is not in the chain, so both return
    // nullptr.
    const auto *fim = std::end(cadeiaEnter) - 1;  // the year's length ends the chain
    for (const auto *c = std::begin(cadeiaEnter); c != fim; ++c)
        if (*c == tamanho)
            return edPosicao[*(c + 1)];
    return nullptr;
}

bool TfmConfigTxt::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        auto *edit = qobject_cast<QLineEdit *>(objeto);
        if (edit && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (QLineEdit *proximo = proximoAposEnter(edit)) {
                proximo->setFocus();
                proximo->selectAll();
            }
            // Enter is consumed even when nothing follows, so it never reaches the dialog's
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
