/*
 * Builds and runs the "Mesas" tab. Two read-only queries share one statement and differ only in
 * the state parameter: one feeds the occupied grid, the other the free grid. A third query holds
 * the lines of one occupation. Choosing an icon, or moving the occupied grid's current row, goes
 * through mostraMesa: it sets the data module's current table, re-reads the lines and emits
 * mesaAtualMudou, while AbreMesa and FechaMesa swap the account panel and the logo. m_idRegMesa is
 * zero whenever no occupation is shown, and every panel action checks it first; inicia must run
 * after construction to open the lists.
 */
#include "mesas/AbaMesas.h"

#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "consumo/AcoesConta.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/PainelConta.h"
#include "cozinha/ImpressaoCozinha.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasRestaurante.h"
#include "DataSetModel.h"
#include "Sql.h"
#include "inicio/GradesRestaurante.h"
#include "inicio/TdmzDados.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The occupied and the free grids are one statement that differs in the state tested; tables
// come in the order of their numbers ("3" before "12"). The totals are those of the table's
// latest occupation, its waiter fee config.comissaogarcon % (none when unset, so an unset fee
// never blanks the total).
QString pesquisaMesas()
{
    // The fee is the consumption divided by 100 times the config percentage, e.g. consumption
    // 50.00 at fee 10 gives TXGarcon 5.00 and VlTotal 55.00. The join drops a latest occupation
    // with status 'F', so such a table gets no lines and totals of 0 through COALESCE.
    return QStringLiteral(
        "select pesq.idmesa, pesq.nome, pesq.situacao, pesq.UltimoMovimento as ultimomovimento, "
        "ROUND(COALESCE(Sum(Cons.VTotal),0),2) as Consumo, "
        "ROUND(COALESCE((Sum(Cons.VTotal) / 100) * COALESCE((Select comissaogarcon from config limit 1),0),0),2) as TXGarcon, "
        "ROUND(COALESCE(Sum(Cons.VTotal) + (Sum(Cons.VTotal) / 100) * COALESCE((Select comissaogarcon from config limit 1),0),0),2) as VlTotal, "
        "gar.nome as Garcon "
        "from vw_pesquisa_mesa pesq "
        "left join regmesa reg on reg.idregmesa = pesq.UltimoMovimento and reg.status <> 'F' "
        "left join consumorefeicao Cons on Reg.idregmesa = Cons.idregmesa "
        "left join garcon gar on Reg.idgarcon = Gar.idgarcon "
        "where pesq.situacao = :psituacao group by pesq.idmesa order by natural_sort_key(pesq.nome)");
}

// Any state other than "O" or "R", including an empty one, draws the green "D" icon.
QIcon iconeMesa(const QString &situacao)
{
    if (situacao == QLatin1String("O"))
        return GradesRestaurante::iconeEstado(QColor(0xC0, 0x30, 0x30), QStringLiteral("O"));
    if (situacao == QLatin1String("R"))
        return GradesRestaurante::iconeEstado(QColor(0xD0, 0xA0, 0x20), QStringLiteral("R"));
    return GradesRestaurante::iconeEstado(QColor(0x30, 0x90, 0x40), QStringLiteral("D"));
}

// The strip lists only the free and occupied icons; the amber "R" icon can appear in the list
// without an entry here.
QWidget *legenda()
{
    auto *faixa = new QWidget;
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(4, 0, 4, 0);
    for (const auto &[situacao, texto] : {std::pair{"D", "Desocupado"}, std::pair{"O", "Ocupado"}}) {
        auto *figura = new QLabel;
        figura->setPixmap(iconeMesa(QString::fromLatin1(situacao)).pixmap(20, 20));
        linha->addWidget(figura);
        linha->addWidget(new QLabel(QString::fromUtf8(texto)));
    }
    linha->addStretch();
    return faixa;
}

} // namespace

AbaMesas::AbaMesas(QWidget *parent) : QWidget(parent)
{
    using GradesRestaurante::dinheiro;
    // Both grids are read-only views of the same statement; only :psituacao tells them apart.
    PesquisaMesas = dmzDados->novaConsulta(pesquisaMesas(), this);
    PesquisaMesas->setParam(QStringLiteral("psituacao"), QStringLiteral("O"));
    PesquisaMesas->setReadOnly(true);
    PesquisaMesas2 = dmzDados->novaConsulta(pesquisaMesas(), this);
    PesquisaMesas2->setParam(QStringLiteral("psituacao"), QStringLiteral("D"));
    PesquisaMesas2->setReadOnly(true);
    // Not opened here: releItens binds :PidRegMesa each time an occupation is shown.
    qyItensMesa = dmzDados->novaConsulta(QStringLiteral("Select * from consumorefeicao where idregmesa = :PidRegMesa"), this);

    // --- left: the table's panel, or the logo in its place ---
    Panel4 = new PainelConta({QStringLiteral("Panel4"), QStringLiteral("Label2"), QStringLiteral("DBGrid2"), QStringLiteral("LbConsMesa"),
                              QStringLiteral("LbTxGarconMesa"), QStringLiteral("LbTotalMesa"), QStringLiteral("Tx.Garçon"),
                              QStringLiteral("PopCancelaItemMesa"), QStringLiteral("CancelarItemMesa")},
                             qyItensMesa);
    // The panel's parts are copied into members so the rest of the tab reaches them by their own
    // names.
    Label2 = Panel4->lbTitulo;
    Label2->setText(QStringLiteral("SELECIONE UMA MESA"));
    DBGrid2 = Panel4->grade;
    LbConsMesa = Panel4->lbConsumo;
    LbTxGarconMesa = Panel4->lbTaxa;
    LbTotalMesa = Panel4->lbTotal;
    Consumo = Panel4->Consumo;
    // grupoNome creates the waiter's "..." button and stores it through &Button9.
    EdGarcon = Panel4->grupoNome(QStringLiteral("GARÇON"), QStringLiteral("EdGarcon"), QStringLiteral("Button9"), &Button9);
    Button12 = Panel4->botao(QStringLiteral("Button12"), QStringLiteral("Imprimir Itens"));
    Button14 = Panel4->botao(QStringLiteral("Button14"), QStringLiteral("Fechar"));
    Button15 = Panel4->botao(QStringLiteral("Button15"), QStringLiteral("Cancelar"));
    acCancelarItem = Panel4->acCancelarItem;
    Panel7 = GradesRestaurante::painelLogo(QStringLiteral("Panel7"), QStringLiteral("Image5"), QStringLiteral("Label15"),
                                           QStringLiteral("Mesa Não Ocupada"), &Label15);

    // --- right: the tables as grids or as icons ---
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *tabela = new QWidget;
    DBGrid4 = GradesRestaurante::nova(QStringLiteral("DBGrid4"), tabela);
    DataSetModel::attach(DBGrid4, PesquisaMesas2, {{QStringLiteral("nome"), QStringLiteral("Mesa")}});
    DBGrid4->setStyleSheet(QStringLiteral("QTableView { background: #87CEEB; }"));
    // The free grid is fixed to its first column's 151 pixels plus 24, so only the occupied grid
    // (stretch 1 below) grows with the window.
    DBGrid4->setFixedWidth(151 + 24);
    DBGrid4->horizontalHeader()->resizeSection(0, 151);
    GridAbertos = GradesRestaurante::nova(QStringLiteral("GridAbertos"), tabela);
    DataSetModel::attach(GridAbertos, PesquisaMesas,
                         {{QStringLiteral("nome"), QStringLiteral("Mesa")}, dinheiro(QStringLiteral("Consumo"), QStringLiteral("Valor Consumos")),
                          dinheiro(QStringLiteral("TXGarcon"), QStringLiteral("Taxa Garçon")),
                          dinheiro(QStringLiteral("VlTotal"), QStringLiteral("Valor Total")), {QStringLiteral("Garcon"), QStringLiteral("Garçon")}});
    GridAbertos->setStyleSheet(QStringLiteral("QTableView { background: #C0DCC0; }"));
    GradesRestaurante::colunasAoConteudo(GridAbertos);
    auto *desocupadas = new QGroupBox(QStringLiteral("Desocupadas"));
    (new QVBoxLayout(desocupadas))->addWidget(DBGrid4);
    auto *ocupadas = new QGroupBox(QStringLiteral("Ocupadas"));
    (new QVBoxLayout(ocupadas))->addWidget(GridAbertos);
    auto *linhaTabela = new QHBoxLayout(tabela);
    linhaTabela->addWidget(desocupadas);
    linhaTabela->addWidget(ocupadas, 1);
    PageControl2->addTab(tabela, QStringLiteral("Tabela"));

    lvMesa = new QListWidget;
    lvMesa->setObjectName(QStringLiteral("lvMesa"));
    lvMesa->setViewMode(QListView::IconMode);
    lvMesa->setIconSize(QSize(48, 48));
    lvMesa->setGridSize(QSize(80, 76));
    lvMesa->setResizeMode(QListView::Adjust);
    lvMesa->setMovement(QListView::Static);
    lvMesa->setToolTip(QStringLiteral("Clique com o botão direito do mouse para diversas opções"));
    PageControl2->addTab(lvMesa, QStringLiteral("Icones"));

    auto *pmMesa = new QMenu(GridAbertos);
    pmMesa->setObjectName(QStringLiteral("pmMesa"));
    acFecharMesa = pmMesa->addAction(QStringLiteral("Fechar"));
    acCancelarMesa = pmMesa->addAction(QStringLiteral("Cancelar"));
    GridAbertos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so it is mapped from the viewport, not from the
    // grid.
    connect(GridAbertos, &QWidget::customContextMenuRequested, pmMesa,
            [this, pmMesa](const QPoint &p) { pmMesa->popup(GridAbertos->viewport()->mapToGlobal(p)); });

    auto *direita = new QVBoxLayout;
    direita->addWidget(PageControl2, 1);
    direita->addWidget(legenda());
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Panel4, 1);
    esquerda->addWidget(Panel7, 1);
    auto *linha = new QHBoxLayout(this);
    linha->addLayout(esquerda, 1);
    linha->addLayout(direita, 1);

    connect(lvMesa, &QListWidget::itemSelectionChanged, this, &AbaMesas::selecionaIcone);
    connect(lvMesa, &QListWidget::itemActivated, this, &AbaMesas::ocupaSelecionada);  // double-click or Enter
    // Acts on the free grid's current row; after the table is occupied, the occupied grid is
    // re-read on it, and its new current row fills the panel through ocupadaAtualMudou.
    connect(DBGrid4, &QTableView::doubleClicked, this, [this] {
        if (!PesquisaMesas2->isEmpty() && OcupaMesa(PesquisaMesas2->value(QStringLiteral("nome")).toString()))
            RefazMesas(dmzDados->IdMesaAtual);
    });
    connect(Consumo, &EntradaConsumo::lancar, this, &AbaMesas::lancaItem);
    connect(acCancelarItem, &QAction::triggered, this, &AbaMesas::CancelarItemClick);
    connect(Button9, &QPushButton::clicked, this, &AbaMesas::Button9Click);
    connect(Button12, &QPushButton::clicked, this, &AbaMesas::Button12Click);
    connect(Button14, &QPushButton::clicked, this, &AbaMesas::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &AbaMesas::Button15Click);
    // The grid's menu acts on its own current table.
    connect(acFecharMesa, &QAction::triggered, this, [this] {
        if (!PesquisaMesas->isEmpty())
            Button14Click();
    });
    connect(acCancelarMesa, &QAction::triggered, this, [this] {
        if (!PesquisaMesas->isEmpty())
            Button15Click();
    });
    connect(PesquisaMesas, &DataSet::currentChanged, this, &AbaMesas::ocupadaAtualMudou);
    // An open grid's new rows come with its current row (currentChanged follows): the table's
    // lines are read once a poll. Only a closed grid says nothing more.
    connect(PesquisaMesas, &DataSet::rowsReset, this, [this] {
        if (!PesquisaMesas->isOpen())
            ocupadaAtualMudou();
    });
    // Until inicia runs, the panel stays hidden and the logo is shown; Label15 is hidden because
    // no icon exists yet.
    FechaMesa();
}

void AbaMesas::inicia()
{
    // Taken before the icons are built, so the first 3-second tick finds no change and does not
    // rebuild them again.
    m_assinatura = assinaturaMesas();
    MontaIconesMesas();
    FechaMesa();
    // Opening the occupied grid moves its current row, so the panel can already open for that
    // table through ocupadaAtualMudou.
    PesquisaMesas->open();
    PesquisaMesas2->open();
}

QString AbaMesas::assinaturaMesas()
{
    // Yields the table count and the occupied ids joined in id order; e.g. 12 tables with 3 and 7
    // occupied give "12|3,7".
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select count(*), coalesce(group_concat(case when situacao = 'O' then idmesa end order by idmesa), '') "
                              "from vw_pesquisa_mesa"));
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString() + u'|' + q.value(1).toString();
}

void AbaMesas::tmMesaTimer()
{
    const QString agora = assinaturaMesas();
    // A failed read keeps the old signature and icons. Only the count and the occupied ids are
    // compared, so a table turning reserved, or a rename, waits for the next occupation change.
    if (agora.isEmpty() || agora == m_assinatura)
        return;
    m_assinatura = agora;
    MontaIconesMesas();
}

void AbaMesas::TimerMesaTimer()
{
    // The free grid keeps its row by idmesa; the occupied grid is reopened on the table under its
    // cursor, or without a key when it has none (0).
    PesquisaMesas2->reopenKeepingRow(QStringLiteral("idmesa"));
    RefazMesas(PesquisaMesas->currentKey(QStringLiteral("idmesa")).toInt());
}

void AbaMesas::MontaIconesMesas()
{
    // Read first, in place: when the server is away the icons shown stay.
    DataSet &mesas = *dmzDados->qyMesa;
    // openAt returns false when the read fails, leaving the list untouched.
    if (!mesas.openAt({}))
        return;
    // The selection is kept by the table's name, since every item is recreated.
    const QString selecionada = lvMesa->currentItem() ? lvMesa->currentItem()->text() : QString();
    // Without the blocker, clear() and setCurrentItem would fire itemSelectionChanged and close
    // and reopen the panel on each rebuild.
    const QSignalBlocker bloqueio(lvMesa);
    lvMesa->clear();
    for (int linha = 0; linha < mesas.recordCount(); ++linha) {
        const QString nome = mesas.valueAt(linha, mesas.fieldIndex(QStringLiteral("nome"))).toString();
        auto *item = new QListWidgetItem(iconeMesa(mesas.valueAt(linha, mesas.fieldIndex(QStringLiteral("situacao"))).toString()), nome, lvMesa);
        if (nome == selecionada)
            lvMesa->setCurrentItem(item);
    }
}

void AbaMesas::escreveTotais()
{
    if (PesquisaMesas->isEmpty())
        Panel4->escreveTotais({}, {}, {});
    else
        Panel4->escreveTotais(PesquisaMesas->value(QStringLiteral("Consumo")), PesquisaMesas->value(QStringLiteral("TXGarcon")),
                              PesquisaMesas->value(QStringLiteral("VlTotal")));
}

void AbaMesas::AbreMesa()
{
    // The totals come from the occupied grid's current row, so callers put that row on the shown
    // table first.
    Panel4->setEnabled(true);
    Panel4->show();
    Panel7->hide();
    escreveTotais();
}

void AbaMesas::FechaMesa()
{
    // Zero makes every panel action (launch, cancel, waiter, close) return at once. IdMesaAtual is
    // left as it is.
    m_idRegMesa = 0;
    Panel4->conta = {};
    Consumo->limpa();
    Panel4->setEnabled(false);
    Panel4->hide();
    Panel7->show();
    // "Mesa Não Ocupada" shows only when an icon is chosen, i.e. the user picked a table that
    // turned out not to be occupied.
    Label15->setVisible(lvMesa->currentItem() != nullptr);
}

void AbaMesas::RefazMesas(int idMesa)
{
    // A non-positive id opens the grid with no key, on whatever row the reopening lands.
    PesquisaMesas->openAtKey(QStringLiteral("idmesa"), idMesa > 0 ? QVariant(idMesa) : QVariant());
    escreveTotais();
}

void AbaMesas::mostraMesa(int idMesa, const QString &nome, int idRegMesa)
{
    // The poll re-reads the same occupation: what the waiter is typing stays.
    if (idRegMesa != m_idRegMesa)
        Consumo->limpa();
    m_idRegMesa = idRegMesa;
    // The panel's account is set to this occupation.
    Panel4->conta = {LancamentoRestaurante::TipoConta::Mesa, idRegMesa};
    dmzDados->IdMesaAtual = idMesa;
    dmzDados->MesaAtual = nome;
    Label2->setText(nome);
    GradesRestaurante::releItens(*qyItensMesa, QStringLiteral("PidRegMesa"), idRegMesa);
    // Emitted last, so listeners already read the new IdMesaAtual and MesaAtual.
    emit mesaAtualMudou();
}

void AbaMesas::selecionaIcone()
{
    QListWidgetItem *item = lvMesa->currentItem();
    // An item can be current yet unselected (e.g. deselected by a click); that counts as no
    // choice.
    if (!item || !item->isSelected()) {
        FechaMesa();
        Label2->setText(QStringLiteral("SELECIONE UMA MESA"));
        return;
    }
    AbrePesquisa(item->text());
}

void AbaMesas::AbrePesquisa(const QString &nomeMesa)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select idmesa, situacao, UltimoMovimento from vw_pesquisa_mesa where nome = :pnome"));
    q.bind(QStringLiteral("pnome"), nomeMesa);
    if (!q.execOrReport())
        return;  // the panel keeps what it showed: a failed read says nothing about the table
    // No row: the name no longer exists, so no table is current and the panel closes.
    if (!q.next()) {
        dmzDados->IdMesaAtual = 0;
        dmzDados->MesaAtual.clear();
        FechaMesa();
        emit mesaAtualMudou();
        return;
    }
    const int idMesa = q.value(0).toInt();
    // A free or reserved table still becomes current, but only the logo panel shows.
    if (q.value(1).toString() != QLatin1String("O")) {
        dmzDados->IdMesaAtual = idMesa;
        dmzDados->MesaAtual = nomeMesa;
        FechaMesa();
        emit mesaAtualMudou();
        return;
    }
    // Putting the occupied grid on the table fills the panel (ocupadaAtualMudou).
    if (!PesquisaMesas->locate(QStringLiteral("idmesa"), idMesa))
        RefazMesas(idMesa);
    // Called whether or not the grid moved, so the panel is filled even when neither locate nor
    // RefazMesas changes the current row.
    mostraMesa(idMesa, nomeMesa, q.value(2).toInt());
    AbreMesa();
}

void AbaMesas::ocupadaAtualMudou()
{
    // An empty or closed grid closes the panel only when no icon is chosen; a chosen icon keeps
    // control of the panel.
    if (!PesquisaMesas->isOpen() || PesquisaMesas->isEmpty()) {
        if (dmzDados->IdMesaAtual != 0 && lvMesa->currentItem() == nullptr)
            FechaMesa();
        return;
    }
    const int idMesa = PesquisaMesas->value(QStringLiteral("idmesa")).toInt();
    // A row without a key (0) leaves the panel as it is.
    if (idMesa == 0)
        return;
    if (PesquisaMesas->value(QStringLiteral("situacao")).toString() != QLatin1String("O")) {
        FechaMesa();
        return;
    }
    mostraMesa(idMesa, PesquisaMesas->value(QStringLiteral("nome")).toString(),
               PesquisaMesas->value(QStringLiteral("ultimomovimento")).toInt());
    AbreMesa();
    // Set after AbreMesa; the waiter's name comes from the grid row.
    EdGarcon->setText(PesquisaMesas->value(QStringLiteral("Garcon")).toString());
}

// --- occupying -------------------------------------------------------------------------------

void AbaMesas::ocupaSelecionada()
{
    // The occupation rebuilds the icons: the name is taken before the item goes.
    const QString nome = lvMesa->currentItem() ? lvMesa->currentItem()->text() : QString();
    // An empty name (no current item) does nothing.
    if (!nome.isEmpty() && OcupaMesa(nome))
        AbrePesquisa(nome);
}

bool AbaMesas::OcupaMesa(const QString &nomeMesa)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select idmesa, situacao from vw_pesquisa_mesa where nome = :pnome"));
    q.bind(QStringLiteral("pnome"), nomeMesa);
    // A failed read or an unknown name gives false without asking.
    if (!q.execOrReport() || !q.next())
        return false;
    const int idMesa = q.value(0).toInt();
    // The table becomes current before the question, so it stays current even if the user
    // declines.
    dmzDados->IdMesaAtual = idMesa;
    dmzDados->MesaAtual = nomeMesa;
    if (q.value(1).toString() == QLatin1String("O"))
        return true;
    if (!Messages::ask(QStringLiteral("Deseja Ocupar A Mesa ??"), QStringLiteral("AVISO")))
        return false;
    // Occupying and the audit record (code 20 with the table's name) run in one transaction; the
    // first error is the one returned.
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        DatabaseError e;
        if (!Rotinas::OcupaMesa(idMesa, &e))
            return e;
        return Rotinas::RegistraAnormalidadeEm(dmzDados->database(), 20, nomeMesa);
    });
    // Whatever happened, the lists show the table as it is now.
    FailureBox::show(erro);
    // Refreshed here so the next 3-second tick does not rebuild the icons again.
    m_assinatura = assinaturaMesas();
    MontaIconesMesas();
    PesquisaMesas2->refresh();  // the free grid drops the table now, not at its next poll
    // That exact message means another workstation occupied the table between the read and the
    // write; it is open either way, so that counts as success.
    return !erro.isValid() || erro.message == QLatin1String("A mesa já está ocupada.");
}

// --- the occupation's lines, waiter, slips, closing and cancelling -------------------------

void AbaMesas::lancaItem(const LancamentoRestaurante::Item &item)
{
    if (m_idRegMesa == 0)
        return;
    // A failed launch re-reads both lists, since the occupation may have been closed elsewhere.
    if (!Panel4->lanca(item)) {
        TimerMesaTimer();
        return;
    }
    // Re-reads the occupied grid on the same table so the totals include the new line.
    RefazMesas(dmzDados->IdMesaAtual);
}

void AbaMesas::CancelarItemClick()
{
    if (m_idRegMesa == 0)
        return;
    AcoesConta::CancelaItem({LancamentoRestaurante::TipoConta::Mesa, m_idRegMesa}, dmzDados->MesaAtual, *qyItensMesa);
    // Lines first, then the grid, so the panel's list and its totals agree.
    qyItensMesa->refresh();
    RefazMesas(dmzDados->IdMesaAtual);
}

void AbaMesas::Button9Click()
{
    if (m_idRegMesa == 0)
        return;
    Panel4->escolheGarcon();
    // The re-read brings the new waiter into EdGarcon through ocupadaAtualMudou.
    RefazMesas(dmzDados->IdMesaAtual);
}

void AbaMesas::Button12Click()
{
    // Checks the current table, not the occupation shown, unlike the other actions.
    if (dmzDados->IdMesaAtual == 0)
        return;
    Rotinas::AvisaFalhasCozinha(Rotinas::ImprimeItensMesa(dmzDados->IdMesaAtual, this));
    qyItensMesa->refresh();
}

void AbaMesas::Button14Click()
{
    // Nothing happens while abreFechamento is unset.
    if (m_idRegMesa == 0 || !abreFechamento)
        return;
    const std::optional<Money> consumo = Panel4->consumo();
    // No consumption value (empty optional) means the window is not opened.
    if (!consumo)
        return;
    abreFechamento(m_idRegMesa, *consumo);
    // Runs once abreFechamento returns, so the icons reflect a table it closed.
    MontaIconesMesas();
}

void AbaMesas::Button15Click()
{
    if (m_idRegMesa == 0)
        return;
    if (!AcoesConta::CancelaConta({LancamentoRestaurante::TipoConta::Mesa, m_idRegMesa}, dmzDados->MesaAtual)) {
        TimerMesaTimer();  // closed or cancelled elsewhere: the lists show it as it is now
        return;
    }
    Messages::warning(QStringLiteral("Mesa Fechada Com Sucesso !!"), QStringLiteral("AVISO"));
    // On success, the panel closes and the signature, icons, free grid and occupied grid are all
    // refreshed, the occupied grid without a key.
    FechaMesa();
    m_assinatura = assinaturaMesas();
    MontaIconesMesas();
    PesquisaMesas2->refresh();
    RefazMesas(0);
}
