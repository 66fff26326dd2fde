/*
 * Implements the holidays and seasons registry on the shared registry form, over one dataset of
 * the feriado table that feeds the grid and the day and description fields. Leaving the day box
 * while a row is being written checks for a duplicate day, and on one it cancels the row and
 * narrows the grid to the existing record. The year box and Processar insert the fixed national
 * holidays whose days are still free. The period boxes add or remove season days in bulk.
 * Visualizar tudo, and each bulk step, reopen the full list.
 */
#include "precos/TfmFeriados.h"

#include "precos/CalendarioFeriados.h"
#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "RefusedBox.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Sql.h"
#include "TextWidth.h"
#include "UndecidedOperation.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QFocusEvent>

using namespace CalendarioFeriados;

namespace {
const QString sqlLista = QStringLiteral("select * from feriado order by dia");
// Used only to narrow the grid to the record that already holds a day typed twice.
const QString sqlUmDia = QStringLiteral("select * from feriado where dia = :pdia");
// By Qt mask rules, 9 requires a digit and 0 only permits one, so day and month must be typed
// while the year may be left short; the text is then refused by LeData.
const QString mascaraData = QStringLiteral("99/99/0000;_");
const QString formatoData = QStringLiteral("dd/MM/yyyy");

QLineEdit *caixaData(QWidget *pai, const char *nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setInputMask(mascaraData);
    fitWidthTo(caixa, QStringLiteral("00/00/00000"));
    return caixa;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without this, a focused button in the dialog would become the default one and take the Enter
    // key.
    b->setAutoDefault(false);
    return b;
}

// With a mask, text() leaves the blanks out, so an untouched box holds only the two slashes and
// counts as empty.
bool caixaVazia(const QLineEdit *caixa) { return QString(caixa->text()).remove(u'/').trimmed().isEmpty(); }
}

TfmFeriados::TfmFeriados(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Feriados e Temporadas"), parent)
{
    setObjectName(QStringLiteral("fmFeriados"));
    // This registry has no search: its Button2 is "&Processar".
    TfmCadastroPadrao::Button2->setObjectName(QStringLiteral("btLocalizar"));
    qyFeriado = new DataSet(ModuloDados::atual()->database(), sqlLista, this);
    // Remembers the day the row had when its edit began, so edDiaExit does not flag the row's own
    // day as a duplicate.
    qyFeriado->afterEdit = [this](DataSet &ds) { m_diaEmEdicao = ds.field(QStringLiteral("dia")).asDate(); };

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DataSetModel::attach(DBGrid1, qyFeriado, {{QStringLiteral("dia"), QStringLiteral("Dia"), {}},
                                              {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(220);
    adicionaLinha(DBGrid1);

    auto *grupoFeriado = new QGroupBox(QStringLiteral("FERIADO - Lançamentos"), this);
    grupoFeriado->setToolTip(QStringLiteral("Cadastra feriados"));
    edDia = caixaData(grupoFeriado, "edDia");
    // The record would otherwise keep the day it had before (today, for a new one).
    FieldBinding::dateEdit(edDia, qyFeriado, QStringLiteral("dia"), [this] { recusaDiaIlegivel(); });
    edDescricao = FieldBinding::newLineEdit(grupoFeriado, QStringLiteral("edDescricao"), qyFeriado, QStringLiteral("descricao"));
    edAno = new QLineEdit(grupoFeriado);
    edAno->setObjectName(QStringLiteral("edAno"));
    // Digits are permitted but not required here, so Button2Click checks that exactly four were
    // typed.
    edAno->setInputMask(QStringLiteral("0000;_"));
    fitWidthTo(edAno, QStringLiteral("000000"));
    Button2 = botao(grupoFeriado, "Button2", QStringLiteral("&Processar"));
    auto *formFeriado = new QFormLayout(grupoFeriado);
    formFeriado->addRow(QStringLiteral("Dia"), edDia);
    formFeriado->addRow(QStringLiteral("Descrição"), edDescricao);
    auto *linhaAno = new QHBoxLayout;
    linhaAno->addWidget(new QLabel(QStringLiteral("Gerar feriados do ano de"), grupoFeriado));
    linhaAno->addWidget(edAno);
    linhaAno->addWidget(Button2);
    linhaAno->addStretch();
    formFeriado->addRow(linhaAno);

    auto *grupoTemporada = new QGroupBox(QStringLiteral("TEMPORADA - Período"), this);
    grupoTemporada->setToolTip(QStringLiteral("Cadastra temporadas"));
    edIni = caixaData(grupoTemporada, "edIni");
    edFim = caixaData(grupoTemporada, "edFim");
    Button3 = botao(grupoTemporada, "Button3", QStringLiteral("&Adiciona"));
    Button4 = botao(grupoTemporada, "Button4", QStringLiteral("&Exclui"));
    auto *formTemporada = new QFormLayout(grupoTemporada);
    formTemporada->addRow(QStringLiteral("Início"), edIni);
    formTemporada->addRow(QStringLiteral("Final"), edFim);
    auto *linhaBotoes = new QHBoxLayout;
    linhaBotoes->addWidget(Button3);
    linhaBotoes->addWidget(Button4);
    linhaBotoes->addStretch();
    formTemporada->addRow(linhaBotoes);

    auto *grupos = new QWidget(this);
    auto *layoutGrupos = new QHBoxLayout(grupos);
    layoutGrupos->setContentsMargins(0, 0, 0, 0);
    layoutGrupos->addWidget(grupoFeriado, 1);
    layoutGrupos->addWidget(grupoTemporada);
    adicionaLinha(grupos);
    Button5 = botao(this, "Button5", QStringLiteral("Visualizar tudo"));
    auto *linhaTudo = new QHBoxLayout;
    linhaTudo->addStretch();
    linhaTudo->addWidget(Button5);
    campos->addRow(linhaTudo);

    connect(Button2, &QPushButton::clicked, this, &TfmFeriados::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfmFeriados::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfmFeriados::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfmFeriados::Button5Click);
    // The filter lets eventFilter run the duplicate check when focus leaves the day box.
    edDia->installEventFilter(this);
    setMinimumWidth(640);

    defineConsulta(qyFeriado, sqlLista);
    // Each deleted record is logged as the deletion text followed by its day in dd/MM/yyyy.
    auditaExclusao([](DataSet &ds) {
        return QStringLiteral("Exclusão do feriado ") + ds.field(QStringLiteral("dia")).asDate().toString(formatoData);
    });
    // The year and both period ends open on today, so Processar and the season buttons work on the
    // current year and day until changed.
    const QDate hoje = Clock::today();
    edAno->setText(QString::number(hoje.year()));
    edIni->setText(hoje.toString(formatoData));
    edFim->setText(hoje.toString(formatoData));
    abre();
}

bool TfmFeriados::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus lost to a popup or to another window is ignored, so the message boxes that edDiaExit
    // itself opens do not run the check again.
    if (objeto == edDia && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            edDiaExit();
    }
    return TfmCadastroPadrao::eventFilter(objeto, evento);
}

void TfmFeriados::edDiaExit()
{
    // A blank day becomes today, both in the box and, while writing, in the field, so the row
    // never keeps an empty day.
    if (caixaVazia(edDia)) {
        const QDate hoje = Clock::today();
        edDia->setText(hoje.toString(formatoData));
        if (qyFeriado->isEditing())
            qyFeriado->field(QStringLiteral("dia")).setValue(hoje);
    }
    if (!qyFeriado->isEditing())
        return;
    const std::optional<QDate> dia = LeData(edDia->text());
    if (!dia) {
        recusaDiaIlegivel();
        return;
    }
    // A row being edited does not count its own, unchanged day.
    if (qyFeriado->state() == DataSetState::Edit && *dia == m_diaEmEdicao)
        return;
    // Any count but zero, the -1 of a failed count included, goes on to the duplicate path.
    if (diasCadastrados(*dia) == 0)
        return;
    Messages::warning(QStringLiteral("Dia já cadastrado!"));
    // The pending row is cancelled first, and only then is the dataset reopened on the one day,
    // leaving the grid on the record that already holds it.
    qyFeriado->cancel();
    qyFeriado->close();
    qyFeriado->setSql(sqlUmDia);
    qyFeriado->setParam(QStringLiteral("pdia"), *dia);
    qyFeriado->open();
    edDia->setFocus();
}

void TfmFeriados::recusaDiaIlegivel()
{
    Messages::error(RefusedBox::notADate(edDia->text()));
    edDia->setFocus();
}

void TfmFeriados::aposIncluir(DataSet &ds)
{
    // A new row starts on today and focus goes to the day box, so leaving it runs the duplicate
    // check.
    ds.field(QStringLiteral("dia")).setValue(Clock::today());
    edDia->setFocus();
}

int TfmFeriados::diasCadastrados(const QDate &dia)
{
    SqlQuery contagem(ModuloDados::atual()->database(), QStringLiteral("select count(*) as total from feriado where dia = :pdia"));
    contagem.bind(QStringLiteral("pdia"), dia);
    // A failed query, or one that yields no row, returns -1.
    if (!contagem.execOrReport() || !contagem.next())
        return -1;  // unknown: nothing is written over it
    return contagem.value(0).toInt();
}

void TfmFeriados::leLista()
{
    qyFeriado->close();
    qyFeriado->setSql(sqlLista);
    qyFeriado->open();
}

void TfmFeriados::GeraFeriado(const QString &nome, const QDate &dia)
{
    // Only a count of exactly zero inserts, so a day already holding a holiday or a season, or one
    // whose count failed, is left alone.
    if (diasCadastrados(dia) != 0)
        return;
    SqlQuery insercao(ModuloDados::atual()->database(), QStringLiteral("INSERT INTO feriado (dia, descricao) VALUES (:pdia, :pdescricao)"));
    insercao.bind(QStringLiteral("pdia"), dia).bind(QStringLiteral("pdescricao"), nome);
    // The list is reread after each insert that succeeds, so a year can reread it up to eight
    // times.
    if (insercao.execOrReport())
        leLista();
}

void TfmFeriados::Button2Click()
{
    // The question comes before validation, so a refused year is reported only after the user has
    // said yes.
    const QString ano = edAno->text().trimmed();
    if (!Messages::ask(QStringLiteral("Gerar os feriados do ano de \"%1\"?").arg(ano)))
        return;
    const QString primeiroDia = QStringLiteral("01/01/") + ano;
    // A year typed short, such as 12, fails the size test; a four-digit year still has to form a
    // valid first of January.
    if (ano.size() != 4 || !LeData(primeiroDia)) {
        Messages::error(RefusedBox::notADate(primeiroDia));
        return;
    }
    for (const Feriado &f : FeriadosNacionais(ano.toInt()))
        GeraFeriado(f.nome, f.dia);
}

std::optional<std::pair<QDate, QDate>> TfmFeriados::periodo()
{
    // The boxes are checked in order, so when both are unreadable only the start box is reported
    // and focused.
    for (QLineEdit *caixa : {edIni, edFim}) {
        if (!LeData(caixa->text())) {
            Messages::error(RefusedBox::notADate(caixa->text()));
            caixa->setFocus();
            return std::nullopt;
        }
    }
    return std::pair{*LeData(edIni->text()), *LeData(edFim->text())};
}

void TfmFeriados::Button3Click()
{
    const auto dias = periodo();
    if (!dias)
        return;
    // Equal ends are allowed and write a single day.
    if (dias->second < dias->first) {
        Messages::warning(QStringLiteral("Data de início maior que a data final"));
        edIni->setFocus();
        return;
    }
    // The whole period or nothing: a failed day takes the ones before it back; a deadlock or lock
    // wait writes the whole period again.
    const QSqlDatabase db = ModuloDados::atual()->database();
    const DatabaseError erro = Transaction::run(db, [&]() -> DatabaseError {
        for (const QDate &dia : DiasDoPeriodo(dias->first, dias->second)) {
            // A day present (a holiday) becomes a season day.
            SqlQuery escrita(db, QStringLiteral("INSERT INTO feriado (dia, descricao) VALUES (:pdia, :pdescricao)\n"
                                                "ON DUPLICATE KEY UPDATE descricao = :pdescricao"));
            // Every day gets the temporada() text as its description; the matching delete in
            // Button4Click uses the same text.
            escrita.bind(QStringLiteral("pdia"), dia).bind(QStringLiteral("pdescricao"), temporada());
            // exec rather than execOrReport returns the error to Transaction::run, so FailureBox
            // shows it once after the run ends.
            if (!escrita.exec())
                return escrita.error();
        }
        // The log entry is written on the same connection inside the run, and its error is
        // returned like any failed day's.
        return Rotinas::RegistraAnormalidadeEm(db, 16, QStringLiteral("Temporada adicionada no período ") + edIni->text() +
                                                           QStringLiteral(" a ") + edFim->text());
    });
    if (erro.isValid()) {
        // On failure, LostCommit decides from the error whether to reread the list before the
        // failure box appears.
        LostCommit::readAgainIfEarlierWritten(erro, [this] { leLista(); });
        FailureBox::show(erro);
        return;
    }
    Messages::warning(QStringLiteral("Processo concluído!"));
    leLista();
}

void TfmFeriados::Button4Click()
{
    // The season days of the period go; holidays of the period that are not season days stay.
    const auto dias = periodo();
    if (!dias)
        return;
    const QString texto = edIni->text() + QStringLiteral(" a ") + edFim->text();
    if (!Messages::ask(QStringLiteral("Excluir os dias de temporada do período de %1?").arg(texto)))
        return;
    try {
        // A refused permission surfaces as Abort, and the delete is then skipped without further
        // message.
        Rotinas::VerificaPermissaoExcluir();
    } catch (const Abort &) {
        return;
    }
    SqlQuery exclusao(ModuloDados::atual()->database(),
                      QStringLiteral("delete from feriado where dia between :pinicio and :pfim and descricao = :pdescricao"));
    exclusao.bind(QStringLiteral("pinicio"), dias->first).bind(QStringLiteral("pfim"), dias->second);
    exclusao.bind(QStringLiteral("pdescricao"), temporada());
    // The log entry is written only when a row was actually deleted, while the list is reread in
    // every case.
    if (exclusao.execOrReport() && exclusao.numRowsAffected() > 0)
        Rotinas::RegistraAnormalidade(16, QStringLiteral("Exclusão de temporadas no período :") + texto);
    leLista();
}

// Reopens the full list, which also undoes the narrowing left by a duplicate day.
void TfmFeriados::Button5Click() { leLista(); }
