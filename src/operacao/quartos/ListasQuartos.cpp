/*
 * Drives the five room lists of the main window. It builds their popup menus and actions and
 * describes each list as a Lista record holding its grid, dataset, menu, poll timer, key
 * signature, menu-open flag, state letter and rebuild method. Timers restart only on user
 * interaction. A tick reads the room keys per state in one statement and rebuilds only the lists
 * whose signature changed, keeping the cursor on the user's room. The free and unavailable lists
 * also carry actions that move rooms between 'D' and 'A' inside a transaction and then rebuild
 * both lists.
 */
#include "quartos/ListasQuartos.h"

#include "quartos/ColunasAjustadas.h"
#include "Reais.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "IniFile.h"
#include "Messages.h"
#include "Money.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// Date columns show the day only. Moment columns, in the next line, add hours and minutes.
QString diaDaColuna(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString momentoDaColuna(const QVariant &valor) { return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

// Appends a menu entry with the given caption, whose object name is the C string read as Latin-1.
QAction *item(QMenu *menu, const char *nome, const QString &legenda)
{
    auto *acao = menu->addAction(legenda);
    acao->setObjectName(QString::fromLatin1(nome));
    return acao;
}

// The menu has no Qt parent. It is deleted later through the connection, when dono is destroyed.
QMenu *menu(QObject *dono, const char *nome)
{
    auto *m = new QMenu;
    m->setObjectName(QString::fromLatin1(nome));
    QObject::connect(dono, &QObject::destroyed, m, &QObject::deleteLater);
    return m;
}

// Date text used for every "data" and ":pdata" parameter below.
const QString dataSql = QStringLiteral("yyyy-MM-dd");

// The user entered the grid (clicked, tabbed, used a shortcut), not the program nor the window's
// activation handing the focus back.
bool entradaDoUsuario(Qt::FocusReason motivo)
{
    // Any other reason, such as window activation or a programmatic setFocus, answers false.
    return motivo == Qt::MouseFocusReason || motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason
        || motivo == Qt::ShortcutFocusReason;
}

} // namespace

// Parented to the window, so it goes away with it. The menus and actions must exist before the
// Lista records below, which store the menu pointers.
ListasQuartos::ListasQuartos(TfmMain *janela) : QObject(janela), janela(janela)
{
    setObjectName(QStringLiteral("ListasQuartos"));
    pmAbrir = menu(this, "pmAbrir");
    Abrirconta1 = item(pmAbrir, "Abrirconta1", QStringLiteral("Walk-in"));
    Abrirconta1->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    // The default action is the one shown as the menu's main entry.
    pmAbrir->setDefaultAction(Abrirconta1);
    Indisponvel1 = item(pmAbrir, "Indisponvel1", QStringLiteral("&Indisponível"));
    IndisponibilizarTodos1 = item(pmAbrir, "IndisponibilizarTodos1", QStringLiteral("Indisponibilizar Todos"));
    Reserva1 = item(pmAbrir, "Reserva1", QStringLiteral("Reserva"));

    pmArrumando = menu(this, "pmArrumando");
    Liberarquartoparauso1 = item(pmArrumando, "Liberarquartoparauso1", QStringLiteral("Liberar quarto para uso"));
    LiberarTodos1 = item(pmArrumando, "LiberarTodos1", QStringLiteral("Liberar Todos"));

    pmResevado = menu(this, "pmResevado");
    Abriconta1 = item(pmResevado, "Abriconta1", QStringLiteral("Check-in"));
    Abriconta1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    pmResevado->setDefaultAction(Abriconta1);
    CancelarReserva1 = item(pmResevado, "CancelarReserva1", QStringLiteral("Cancelar"));
    ransferirReserva1 = item(pmResevado, "ransferirReserva1", QStringLiteral("Transferir"));

    pmOcupado = menu(this, "pmOcupado");
    TransferirQuarto1 = item(pmOcupado, "TransferirQuarto1", QStringLiteral("Transferir &Quarto"));
    Alterar1 = item(pmOcupado, "Alterar1", QStringLiteral("A&lterar"));
    Cancelar1 = item(pmOcupado, "Cancelar1", QStringLiteral("&Cancelar"));
    Despertador1 = item(pmOcupado, "Despertador1", QStringLiteral("&Despertador"));
    Adiantamento1 = item(pmOcupado, "Adiantamento1", QStringLiteral("&Adiantamento"));
    Comprovante1 = item(pmOcupado, "Comprovante1", QStringLiteral("Comprovante"));
    Acompanhantes1 = item(pmOcupado, "Acompanhantes1", QStringLiteral("A&companhantes"));
    LocalizarAcompanhantes1 = item(pmOcupado, "LocalizarAcompanhantes1", QStringLiteral("&Localizar Acompanhantes"));

    pmResevadoOcupado = menu(this, "pmResevadoOcupado");
    MenuItem2 = item(pmResevadoOcupado, "MenuItem2", QStringLiteral("Cancelar"));
    MenuItem3 = item(pmResevadoOcupado, "MenuItem3", QStringLiteral("Transferir"));

    // The aggregate follows the Lista field order: grid, dataset, menu, timer, empty signature,
    // menu closed, state letter, rebuild method.
    desocupados = {janela->DBGrid2, dmzDados->qyDesocupado, pmAbrir, janela->tmDesocupado, {}, false,
                   QStringLiteral("D"), &ListasQuartos::AtualizaDesocupado};
    arrumando = {janela->DBGrid6, dmzDados->qyArrumando, pmArrumando, janela->tmArrumando, {}, false,
                 QStringLiteral("A"), &ListasQuartos::AtualizaArrumando};
    // No state letter or rebuild method: the reserved list is polled by tmReservadoTimer, never by
    // pollSituacao.
    reservados = {janela->DBGrid8, dmzDados->qyReservado, pmResevado, janela->tmReservado};
    ocupados = {janela->DBGrid3, dmzDados->qyOcupado, pmOcupado, janela->tmOcupado, {}, false,
                QStringLiteral("O"), &ListasQuartos::AtualizaOcupado};
    // No timer: this list is read only by abreReservas and is never polled.
    reservasOcupadas = {janela->DBGrid9, dmzDados->qyReservaAConfirmar, pmResevadoOcupado, nullptr};
    // The lists are views of the rooms' states: no grid edits or deletes a row.
    for (DataSet *ds : {desocupados.dados, arrumando.dados, reservados.dados, ocupados.dados, reservasOcupadas.dados})
        ds->setReadOnly(true);
    // Runs before the connections below, which need the grids' models and selection models
    // attached.
    preparaGrades();
    // The highlight is the reservation the person chose: none once it is gone (the list read
    // again may leave the grid's cursor on a row with no reservation current).
    connect(reservados.dados, &DataSet::currentChanged, janela->DBGrid8, [grade = janela->DBGrid8, ds = reservados.dados] {
        // The grid's highlight is cleared whenever the dataset has no current row, so a stale
        // selection never points at a reservation.
        if (!ds->hasCurrentRow())
            grade->selectionModel()->clear();
    });
    // Walk-in and check-in answer their keys from their lists, not only while the menu is open.
    for (auto [grade, acao] : {std::pair{janela->DBGrid2, Abrirconta1}, std::pair{janela->DBGrid8, Abriconta1}}) {
        // With this context the shortcut fires while the grid or one of its children has focus;
        // the action has to be added to the grid for that.
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grade->addAction(acao);
    }

    connect(Indisponvel1, &QAction::triggered, this, &ListasQuartos::Indisponvel1Click);
    connect(IndisponibilizarTodos1, &QAction::triggered, this, &ListasQuartos::IndisponibilizarTodos1Click);
    connect(Liberarquartoparauso1, &QAction::triggered, this, &ListasQuartos::Liberarquartoparauso1Click);
    connect(LiberarTodos1, &QAction::triggered, this, &ListasQuartos::LiberarTodos1Click);
    connect(janela->tmDesocupado, &QTimer::timeout, this, &ListasQuartos::tmDesocupadoTimer);
    connect(janela->tmArrumando, &QTimer::timeout, this, &ListasQuartos::tmArrumandoTimer);
    connect(janela->tmOcupado, &QTimer::timeout, this, &ListasQuartos::tmOcupadoTimer);
    connect(janela->tmReservado, &QTimer::timeout, this, &ListasQuartos::tmReservadoTimer);
    // A double-click on a free room triggers the walk-in action, whatever is connected to it.
    connect(janela->DBGrid2, &QAbstractItemView::doubleClicked, Abrirconta1, &QAction::trigger);
    // A double-click on an unavailable room frees it directly.
    connect(janela->DBGrid6, &QAbstractItemView::doubleClicked, this, &ListasQuartos::Liberarquartoparauso1Click);
    // A double-click on an occupied room triggers Cancelar1.
    connect(janela->DBGrid3, &QAbstractItemView::doubleClicked, Cancelar1, &QAction::trigger);
}

void ListasQuartos::preparaGrades()
{
    // Every column is built as field, title, optional text formatter, and an empty last member.
    const auto coluna = [](const char *campo, const QString &titulo, std::function<QString(const QVariant &)> formato = {}) {
        return DataSetModel::Column{QString::fromLatin1(campo), titulo, std::move(formato), {}};
    };
    const QString nome = QStringLiteral("Nome");
    // Price columns are formatted through reaisDaColuna.
    DataSetModel::attach(janela->DBGrid2, desocupados.dados,
                         {coluna("nome", nome), coluna("descricao", QStringLiteral("Descrição")),
                          coluna("preconormal", QStringLiteral("Preço normal"), reaisDaColuna),
                          coluna("precotemporada", QStringLiteral("Preço temporada"), reaisDaColuna)});
    DataSetModel::attach(janela->DBGrid6, arrumando.dados, {coluna("nome", nome), coluna("descricao", QStringLiteral("Descrição"))});
    DataSetModel::attach(janela->DBGrid8, reservados.dados,
                         {coluna("nome", nome), coluna("dtchegada", QStringLiteral("Chegada"), diaDaColuna),
                          coluna("dtsaida", QStringLiteral("Saída"), diaDaColuna), coluna("hospede", QStringLiteral("Hóspede"))});
    // nome_1 is the guest's name aliased in sqlOcupado, kept apart from the room's nome.
    DataSetModel::attach(janela->DBGrid3, ocupados.dados,
                         {coluna("nome", QStringLiteral("Quarto")), coluna("nome_1", QStringLiteral("Hóspede")),
                          coluna("descricao", QStringLiteral("Descrição")), coluna("entrada", QStringLiteral("Entrada"), momentoDaColuna),
                          coluna("saida", QStringLiteral("Saída"), momentoDaColuna), coluna("prevsaida", QStringLiteral("Previsão de saída"), momentoDaColuna),
                          coluna("acompanhantes", QStringLiteral("Acompanhantes")), coluna("telefone", QStringLiteral("Telefone")),
                          coluna("celular", QStringLiteral("Celular")), coluna("documento", QStringLiteral("Documento")),
                          coluna("vldiaria", QStringLiteral("Diária"), reaisDaColuna),
                          coluna("vltransferencia", QStringLiteral("Valor transferência"), reaisDaColuna),
                          coluna("diastransferencia", QStringLiteral("Dias transferência")),
                          coluna("vlaltera", QStringLiteral("Valor alteração"), reaisDaColuna),
                          coluna("diasaltera", QStringLiteral("Dias alteração"))});
    DataSetModel::attach(janela->DBGrid9, reservasOcupadas.dados,
                         {coluna("nome", nome), coluna("dtchegada", QStringLiteral("Chegada"), diaDaColuna),
                          coluna("dtsaida", QStringLiteral("Saída"), diaDaColuna), coluna("hospede", QStringLiteral("Hóspede")),
                          coluna("situacao", QStringLiteral("Situação"))});

    janela->DBGrid6->setToolTip(QStringLiteral("Clique duplo para colocar o quarto no campo desocupados"));
    janela->DBGrid8->setToolTip(QStringLiteral("Clique com o botão direito do mouse"));
    janela->DBGrid9->setToolTip(QStringLiteral("Clique com o botão direito do mouse"));
    janela->DBGrid3->setToolTip(
        QStringLiteral("Clique com o botão direito do mouse para escolher o hóspede, transferência ou usar o despertador"));

    // Only the three state-polled lists restart their timers on use. Reserved use starts no poll,
    // and reservasOcupadas has no timer.
    ligaGrade(desocupados, true);
    ligaGrade(arrumando, true);
    ligaGrade(ocupados, true);
    ligaGrade(reservados, false);
    ligaGrade(reservasOcupadas, false);
}

void ListasQuartos::ligaGrade(Lista &lista, bool reiniciaTimer)
{
    QTableView *grade = lista.grade;
    // Names and dates are read whole: each rebuild sizes the columns to what they show.
    new ColunasAjustadas(grade);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    const QMenu *m = lista.menu;
    // The popup opens only while abreMenu says the list has rows. The pointer is held as const,
    // hence the cast to call exec.
    connect(grade, &QWidget::customContextMenuRequested, this, [this, m, grade](const QPoint &ponto) {
        if (abreMenu(m))
            const_cast<QMenu *>(m)->exec(grade->viewport()->mapToGlobal(ponto));
    });
    if (!reiniciaTimer)
        return;
    // Using the grid (a click, a move to another column, entering it) starts its poll. Filling it
    // (the current cell set anew after a rebuild) or the window giving it the focus is not a use:
    // an untouched desk polls none of these lists.
    QTimer *timer = lista.timer;
    connect(grade, &QAbstractItemView::clicked, timer, [timer] { reinicia(timer); });
    connect(grade->selectionModel(), &QItemSelectionModel::currentColumnChanged, timer,
            [timer](const QModelIndex &atual, const QModelIndex &anterior) {
                // After a rebuild the current index goes from invalid to a cell; with anterior
                // invalid that change does not restart the poll.
                if (atual.isValid() && anterior.isValid())
                    reinicia(timer);
            });
    grade->installEventFilter(this);
    // The property lets eventFilter find the grid's timer without a lookup table.
    grade->setProperty("timerLista", QVariant::fromValue(static_cast<QObject *>(timer)));
}

bool ListasQuartos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Objects without the property give a null cast, so they are ignored. The event is never
    // consumed.
    if (evento->type() == QEvent::FocusIn && entradaDoUsuario(static_cast<QFocusEvent *>(evento)->reason()))
        if (auto *timer = qobject_cast<QTimer *>(objeto->property("timerLista").value<QObject *>()))
            reinicia(timer);
    return QObject::eventFilter(objeto, evento);
}

void ListasQuartos::reinicia(QTimer *timer)
{
    // Stopping first restarts the interval of a running timer, and start also switches on a
    // stopped one.
    timer->stop();
    timer->start();
}

// --- statements ---------------------------------------------------------------------------------

QString ListasQuartos::sqlDesocupado(const QString &ordemExibicao, bool primeiraMontagem)
{
    // Only rooms in state 'D' are read. The inner join leaves out any room without a matching
    // precosimples row.
    QString sql = QStringLiteral("Select q.idquarto, q.nome, q.descricao, q.idprecosimples, s.preconormal, s.precotemporada from quarto q\n"
                                 "inner join precosimples s on s.idprecosimples = q.idprecosimples\n"
                                 "where q.situacao = 'D'");
    // At the first build "1" orders by description, and any other value orders by name.
    if (primeiraMontagem)
        return sql + (ordemExibicao == QLatin1String("1") ? QStringLiteral("\norder by q.descricao") : QStringLiteral("\norder by q.nome"));
    // On later builds "0" orders by name, "1" by description, "2" by normal price, and any other
    // value adds no order clause.
    if (ordemExibicao == QLatin1String("0"))
        sql += QStringLiteral("\norder by q.nome");
    else if (ordemExibicao == QLatin1String("1"))
        sql += QStringLiteral("\norder by q.descricao");
    else if (ordemExibicao == QLatin1String("2"))
        sql += QStringLiteral("\norder by s.preconormal");
    return sql;
}

QString ListasQuartos::sqlOcupado(const QString &ordemExibicao)
{
    // Only rooms in state 'O' with an active stay ('A') are read, along with the guest. The guest
    // name becomes nome_1 and the stay key also becomes codigo. Here "2" adds no order clause.
    QString sql = QStringLiteral(
        "Select q.idquarto, q.nome, q.descricao, q.situacao, q.idprecosimples, h.*,\n"
        "d.nome as nome_1, d.telefone, d.celular, d.vip, d.empresa, d.endereco, d.documento, d.idcidade, h.cnthospedagem as codigo\n"
        "from quarto q\n"
        "inner join hospedagem h on h.idquarto = q.idquarto\n"
        "inner join hospede d on d.idhospede = h.idhospede\n"
        "where q.situacao = 'O' and h.status = 'A'");
    if (ordemExibicao == QLatin1String("0"))
        sql += QStringLiteral("\norder by q.nome");
    else if (ordemExibicao == QLatin1String("1"))
        sql += QStringLiteral("\norder by q.descricao");
    return sql;
}

QString ListasQuartos::sqlArrumando(const QString &ordemExibicao)
{
    QString sql = QStringLiteral("Select * from quarto where situacao = 'A'");
    if (ordemExibicao == QLatin1String("0"))
        sql += QStringLiteral("\norder by nome");
    else if (ordemExibicao == QLatin1String("1"))
        sql += QStringLiteral("\norder by descricao");
    return sql;
}

namespace {
// The keys of the first column, "3;7;12;", or none when the statement failed (told as any failed
// read is: while the server is away, once).
std::optional<QString> chavesLidas(SqlQuery &q)
{
    // Returns nullopt only when the statement fails. No rows give an empty string, which is a
    // valid signature.
    if (!q.execOrReport())
        return std::nullopt;
    QString chaves;
    while (q.next())
        chaves += q.value(0).toString() + u';';
    return chaves;
}
} // namespace

std::optional<QString> ListasQuartos::assinaturaSituacao(const QString &situacao)
{
    // The state is always a key of the hash, so value() here returns its signature or "".
    const auto lidas = assinaturasSituacoes({situacao});
    return lidas ? std::optional<QString>(lidas->value(situacao)) : std::nullopt;
}

std::optional<QHash<QString, QString>> ListasQuartos::assinaturasSituacoes(const QStringList &situacoes)
{
    // One placeholder per state. Ordering by key keeps a signature stable while the rooms stay the
    // same.
    SqlQuery q(dmzDados->database(), QStringLiteral("select idquarto, situacao from quarto where situacao in (%1) order by idquarto")
                                         .arg(Sql::listPlaceholders(QStringLiteral("psituacao"), int(situacoes.size()))));
    Sql::bindList(q, QStringLiteral("psituacao"), QVariantList(situacoes.cbegin(), situacoes.cend()));
    if (!q.execOrReport())
        return std::nullopt;
    QHash<QString, QString> chaves;
    // Every asked state is inserted first, so a state with no rooms maps to "" and not to a
    // missing key. Example: rows (3,D),(5,A),(7,D) with states D and A give D "3;7;" and A "5;".
    for (const QString &situacao : situacoes)
        chaves.insert(situacao, QString());
    while (q.next())
        chaves[q.value(1).toString()] += q.value(0).toString() + u';';
    return chaves;
}

QString ListasQuartos::ordemExibicao() const
{
    // The order choice read from the config dataset, passed as text to the sql builders.
    return dmzDados->qyConfig->field(QStringLiteral("ordemexibicao")).asString();
}

// --- rebuilds -----------------------------------------------------------------------------------

int ListasQuartos::quartoAtual(const Lista &lista) { return lista.dados->currentKey(QStringLiteral("idquarto")).toInt(); }

void ListasQuartos::abreNoQuarto(DataSet &dados, const QString &sql, int idQuarto)
{
    dados.setSql(sql);
    // A key of 0 becomes a null key, so no room is looked for again.
    dados.openAtKey(QStringLiteral("idquarto"), idQuarto ? QVariant(idQuarto) : QVariant());
}

void ListasQuartos::AtualizaDesocupado(int idQuarto)
{
    abreNoQuarto(*desocupados.dados, sqlDesocupado(ordemExibicao()), idQuarto);
    // The menu opens only when the rebuilt list has rows.
    desocupados.abreMenu = !desocupados.dados->isEmpty();
}

void ListasQuartos::AtualizaArrumando(int idQuarto)
{
    abreNoQuarto(*arrumando.dados, sqlArrumando(ordemExibicao()), idQuarto);
    arrumando.abreMenu = !arrumando.dados->isEmpty();
}

void ListasQuartos::AtualizaOcupado(int idQuarto)
{
    abreNoQuarto(*ocupados.dados, sqlOcupado(ordemExibicao()), idQuarto);
    ocupados.abreMenu = !ocupados.dados->isEmpty();
}

void ListasQuartos::AtualizaReservado()
{
    const IniFile *ini = dmzDados->ArqIni.get();
    // Defaults to one day when there is no ini or no key. Text that is not a number gives 0 days,
    // the look-ahead being today. For example "2" sets the date two days from now.
    const int dias = ini ? ini->readString(QStringLiteral("CONFIG"), QStringLiteral("BloquearQuarto"), QStringLiteral("1")).toInt() : 1;
    DataSet &ds = *reservados.dados;
    ds.setParam(QStringLiteral("data"), Clock::now().addDays(dias).toString(dataSql));
    // The menu flag changes only when the reopen succeeds.
    if (ds.openAt({}))
        reservados.abreMenu = !ds.isEmpty();
}

void ListasQuartos::montaDesocupado(bool ajustaMenu, bool primeiraMontagem)
{
    // primeiraMontagem reaches only this builder, so only the free list has the start-up ordering
    // rule.
    abreNoQuarto(*desocupados.dados, sqlDesocupado(ordemExibicao(), primeiraMontagem), 0);
    if (ajustaMenu)
        desocupados.abreMenu = !desocupados.dados->isEmpty();
}

void ListasQuartos::montaOcupado(bool ajustaMenu)
{
    abreNoQuarto(*ocupados.dados, sqlOcupado(ordemExibicao()), 0);
    if (ajustaMenu)
        ocupados.abreMenu = !ocupados.dados->isEmpty();
}

void ListasQuartos::montaArrumando(bool ajustaMenu)
{
    abreNoQuarto(*arrumando.dados, sqlArrumando(ordemExibicao()), 0);
    if (ajustaMenu)
        arrumando.abreMenu = !arrumando.dados->isEmpty();
}

void ListasQuartos::abreReservas(const QDateTime &dataBloqueio)
{
    DataSet &reservas = *reservados.dados;
    // The reserved list gets the date as text, while the list below receives the whole QDateTime
    // under the same parameter name.
    reservas.setParam(QStringLiteral("data"), dataBloqueio.toString(dataSql));
    if (reservas.openAt({}))
        reservados.abreMenu = !reservas.isEmpty();
    DataSet &aConfirmar = *reservasOcupadas.dados;
    aConfirmar.setParam(QStringLiteral("data"), dataBloqueio);
    if (aConfirmar.openAt({}))
        reservasOcupadas.abreMenu = !aConfirmar.isEmpty();
}

// --- polls --------------------------------------------------------------------------------------

// A tick whose signatures could not be read changes nothing: the lists keep what they show, and the
// first tick that reads again rebuilds each whose rooms changed meanwhile.
void ListasQuartos::pollSituacao(Lista &lista)
{
    // Example: a tick of the unavailable list while the free timer runs and the occupied one is
    // stopped reads 'A' and 'D' in one statement, and restarts the free timer.
    QVector<Lista *> servidas{&lista};
    for (Lista *outra : {&desocupados, &arrumando, &ocupados})
        if (outra != &lista && outra->timer->isActive())
            servidas << outra;
    QStringList situacoes;
    for (const Lista *servida : servidas)
        situacoes << servida->situacao;
    const auto lidas = assinaturasSituacoes(situacoes);
    // A failed read leaves the signatures, menu flags and rows as they were.
    if (!lidas)
        return;
    for (Lista *servida : servidas) {
        // Its rooms are as current as its own tick would make them: its interval starts now.
        if (servida != &lista)
            reinicia(servida->timer);
        aplicaAssinatura(*servida, lidas->value(servida->situacao));
    }
}

void ListasQuartos::aplicaAssinatura(Lista &lista, const QString &nova)
{
    // The free list also enables the walk-in button and shows the walk-in action only while free
    // rooms exist.
    if (&lista == &desocupados) {
        janela->btAbrirConta->setEnabled(!nova.isEmpty());
        Abrirconta1->setVisible(!nova.isEmpty());
    }
    // The menu flag follows the fresh signature even when no rebuild happens.
    lista.abreMenu = !nova.isEmpty();
    // The rebuild goes through the list's own Atualiza method, on the room under its cursor. The
    // empty starting signature makes the first tick that finds rooms rebuild.
    if (nova != lista.assinatura)
        (this->*lista.atualiza)(quartoAtual(lista));
    lista.assinatura = nova;
}

void ListasQuartos::tmDesocupadoTimer() { pollSituacao(desocupados); }

void ListasQuartos::tmArrumandoTimer() { pollSituacao(arrumando); }

void ListasQuartos::tmOcupadoTimer() { pollSituacao(ocupados); }

void ListasQuartos::tmReservadoTimer()
{
    // Called before DataBloqueio is read below.
    janela->LeDiasBloqueio();
    // The reservations arriving from the look-ahead date on: a new one there changes the list.
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select r.idquarto from reserva r\n"
                              "inner join quarto q on q.idquarto = r.idquarto\n"
                              "where (r.dtchegada >= :pdata) and (q.situacao = 'R' or q.situacao = 'P') and (r.dtcancela is null)\n"
                              "order by r.idquarto"));
    q.bind(QStringLiteral("pdata"), janela->DataBloqueio.toString(dataSql));
    // The signature is the room keys of live reservations from the look-ahead date, in rooms
    // marked 'R' or 'P'. A room with two such reservations appears twice.
    const std::optional<QString> lida = chavesLidas(q);
    if (!lida)
        return;
    const QString &nova = *lida;
    DataSet &ds = *reservados.dados;
    // The reservation the person is on, found again by its key: rows arriving or leaving around it
    // do not move the cursor onto another that "Check-in" would then take. Once it is gone (checked
    // in, cancelled or moved at another desk) none is current until the person picks one.
    const auto escolhida = ds.keptRow(QStringLiteral("idreserva"), DataSet::WhenAbsent::NoRow);
    // On a change AtualizaReservado also rebuilds the list, using the ini day count, and sets its
    // menu flag. The reopen below runs on every successful tick.
    if (nova != reservados.assinatura)
        AtualizaReservado();
    reservados.assinatura = nova;
    // Read again in place: the grid is reset once, never shown closed and empty in between.
    ds.setParam(QStringLiteral("data"), janela->DataBloqueio.toString(dataSql));
    ds.openAt(escolhida);
}

// --- room-state actions -------------------------------------------------------------------------

namespace {

// Key and name as the list showed them, so skipped rooms can be named to the user.
struct QuartoMostrado {
    int idQuarto = 0;
    QString nome;
};

// With linhaUnica only the row at that position is taken; with nullopt every row is.
QVector<QuartoMostrado> quartosDe(const DataSet &ds, std::optional<int> linhaUnica)
{
    QVector<QuartoMostrado> quartos;
    const int id = ds.fieldIndex(QStringLiteral("idquarto"));
    const int nome = ds.fieldIndex(QStringLiteral("nome"));
    for (int linha = 0; linha < ds.recordCount(); ++linha)
        if (!linhaUnica || *linhaUnica == linha)
            quartos.append({ds.valueAt(linha, id).toInt(), ds.valueAt(linha, nome).toString()});
    return quartos;
}

// Moves each room from the state its list shows to the next, each on its locked row; a room
// another desk changed meanwhile (occupied, reserved, freed) is left as it is and named.
// auditoria: the audit code of a change made, 0 for none.
void mudaQuartos(const QVector<QuartoMostrado> &quartos, const QString &de, const QString &para, const QDateTime &dataFim,
                 int auditoria, bool auditaPeloNome)
{
    // Cleared at each run of the body, so names from an earlier run are not repeated.
    QStringList pulados;
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        pulados.clear();
        for (const QuartoMostrado &q : quartos) {
            DatabaseError falha;
            // False with no error means the room was no longer in state de, so it is skipped and
            // named. A real error ends the body and is returned.
            if (!Rotinas::MudaSituacaoQuarto(q.idQuarto, de, para, dataFim, &falha)) {
                if (falha.isValid())
                    return falha;
                pulados << q.nome;
                continue;
            }
            // A nonzero audit code records the change, naming the room by name or by key.
            if (auditoria)
                if (DatabaseError e = Rotinas::RegistraAnormalidadeEm(dmzDados->database(), auditoria,
                                                                      auditaPeloNome ? q.nome : QString::number(q.idQuarto));
                    e.isValid())
                    return e;
        }
        return {};
    });
    // A database error is shown alone. Otherwise any skipped rooms are listed in one information
    // message.
    if (erro.isValid())
        Messages::error(DataSet::errorText(erro));
    else if (!pulados.isEmpty())
        Messages::information(QStringLiteral("Mudaram de situação em outra estação e ficaram como estão: %1.").arg(pulados.join(QStringLiteral(", "))));
}

} // namespace

void ListasQuartos::Indisponvel1Click()
{
    // Without a current room nothing happens. The change lasts SegundosIndisponivel from now and
    // is audited with code 10, naming the room by name.
    if (!quartoAtual(desocupados))
        return;
    const int linha = desocupados.dados->recNo();
    mudaQuartos(quartosDe(*desocupados.dados, linha), QStringLiteral("D"), QStringLiteral("A"),
                Clock::now().addSecs(Rotinas::SegundosIndisponivel), 10, true);
    montaDesocupado(true);
    montaArrumando(true);
}

void ListasQuartos::IndisponibilizarTodos1Click()
{
    // Every shown free room becomes unavailable until the same time tomorrow, with no audit.
    mudaQuartos(quartosDe(*desocupados.dados, std::nullopt), QStringLiteral("D"), QStringLiteral("A"), Clock::now().addDays(1), 0, false);
    montaDesocupado(true);
    montaArrumando(true);
}

void ListasQuartos::Liberarquartoparauso1Click()
{
    // Restarted before the room check, so a double-click on an empty list still counts as use.
    reinicia(arrumando.timer);
    if (!quartoAtual(arrumando))
        return;
    const int linha = arrumando.dados->recNo();
    // A freed room's end moment is now, and the change is audited with code 11, naming the room by
    // key.
    mudaQuartos(quartosDe(*arrumando.dados, linha), QStringLiteral("A"), QStringLiteral("D"), Clock::now(), 11, false);
    montaArrumando(true);
    montaDesocupado(true);
}

void ListasQuartos::LiberarTodos1Click()
{
    // Every shown unavailable room is freed, with the end moment one day ahead and no audit.
    mudaQuartos(quartosDe(*arrumando.dados, std::nullopt), QStringLiteral("A"), QStringLiteral("D"), Clock::now().addDays(1), 0, false);
    montaDesocupado(true);
    montaArrumando(true);
}

// --- state --------------------------------------------------------------------------------------

bool ListasQuartos::abreMenu(const QMenu *m) const
{
    // A menu that belongs to no list never opens.
    const Lista *lista = listaDo(m);
    return lista && lista->abreMenu;
}

QString ListasQuartos::assinatura(const QTimer *timer) const
{
    // reservasOcupadas is not searched. An unknown timer gives "".
    for (const Lista *lista : {&desocupados, &arrumando, &ocupados, &reservados})
        if (lista->timer == timer)
            return lista->assinatura;
    return {};
}

const ListasQuartos::Lista *ListasQuartos::listaDo(const QMenu *m) const
{
    // Returns the list whose menu is m, or null when none is.
    for (const Lista *lista : {&desocupados, &arrumando, &reservados, &ocupados, &reservasOcupadas})
        if (lista->menu == m)
            return lista;
    return nullptr;
}
