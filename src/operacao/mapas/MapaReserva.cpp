/*
 * Builds the reservation map's widget: a start date, a button that redraws, a multi-reservation
 * button, a legend, and a grid that draws known codes in white on coloured grounds. Each build
 * reads the rows from LeituraMapas for the start date and dias days. A click on a day, made on the
 * grid or sent from the free list through ReservaPelaOrigem, checks the room's occupation and the
 * reservations that arrive or leave that day. It then emits reservaNova or reservaExistente, or
 * neither, rebuilds the map and emits mapasAlterados. Before entering the tab or taking a request
 * from elsewhere, the code emits processaReservas and then builds.
 */
#include "mapas/MapaReserva.h"

#include "Clock.h"
#include "mapas/GradeMapa.h"
#include "mapas/LeituraMapas.h"
#include "mapas/MarcacaoMapas.h"
#include "Messages.h"
#include "mapas/ModeloMapa.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

namespace {

QColor fundoDoCodigo(const QString &codigo)
{
    // FPP and FPR share the red of the legend's two reservations on one day; an unknown code gives
    // an invalid colour, although the delegate asks only about known codes.
    static const std::map<QString, QColor> fundos = {
        {QStringLiteral("O"), QColor(0, 0, 0)},       {QStringLiteral("PP"), QColor(0, 0, 255)},
        {QStringLiteral("FPP"), QColor(255, 0, 0)},   {QStringLiteral("P"), QColor(0, 128, 255)},
        {QStringLiteral("PR"), QColor(0, 128, 0)},    {QStringLiteral("FPR"), QColor(255, 0, 0)},
        {QStringLiteral("R"), QColor(0, 174, 0)},
    };
    const auto it = fundos.find(codigo);
    return it == fundos.end() ? QColor() : it->second;
}

// The seven codes on their grounds in white; every other cell as the grid draws it.
class DesenhoReserva : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const QString codigo = indice.data().toString();
        if (indice.column() < ModeloMapa::colunasFixas || !MarcacaoMapas::CodigoReservaConhecido(codigo)) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        p->fillRect(opcao.rect, fundoDoCodigo(codigo));
        p->setPen(Qt::white);
        // The short text sits 3 pixels in from the left and 1 pixel down, on the code's ground.
        p->drawText(opcao.rect.adjusted(3, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, MarcacaoMapas::TextoReserva(codigo));
    }
};

QString dia(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QWidget *amostra(const QColor &cor, const QString &texto) { return GradeMapa::itemLegenda(GradeMapa::amostraCor(cor), texto); }

} // namespace

MapaReserva::MapaReserva(QWidget *pai) : QWidget(pai)
{
    // The map starts from today.
    edDataReserva = new QDateEdit(Clock::today(), this);
    edDataReserva->setObjectName(QStringLiteral("edDataReserva"));
    edDataReserva->setCalendarPopup(true);
    edDataReserva->setDisplayFormat(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
    edDataReserva->setMinimumWidth(320);
    btCadReserva = new QPushButton(QStringLiteral("&Visualiza"), this);
    btCadReserva->setObjectName(QStringLiteral("btCadReserva"));
    Button9 = new QPushButton(QStringLiteral("&Multi-Reserva"), this);
    Button9->setObjectName(QStringLiteral("Button9"));

    auto *gbReserva = new QGroupBox(QStringLiteral("Legenda"), this);
    gbReserva->setObjectName(QStringLiteral("gbReserva"));
    auto *legenda = new QHBoxLayout(gbReserva);
    legenda->addWidget(amostra(QColor(0, 0, 255), QStringLiteral("Pré-reserva (sem depósito)")));
    legenda->addWidget(amostra(QColor(0, 128, 0), QStringLiteral("Reserva confirmada (com depósito)")));
    legenda->addWidget(amostra(QColor(255, 0, 0), QStringLiteral("Duas Reservas No Mesmo Dia")));
    legenda->addWidget(amostra(QColor(0, 0, 0), QStringLiteral("Ocupado")));

    modelo = new ModeloMapa(this);
    dbReserva = GradeMapa::cria(QStringLiteral("dbReserva"), modelo, new DesenhoReserva, this);
    dbReserva->setSelectionMode(QAbstractItemView::SingleSelection);
    dbReserva->setCursor(Qt::PointingHandCursor);
    const QString dica = QStringLiteral("Dê um clique no primeiro dia da reserva para visualização ou cancelamento");
    // The cells lie on the viewport, so the viewport carries the hint as well as the grid.
    dbReserva->setToolTip(dica);
    dbReserva->viewport()->setToolTip(dica);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Data de início"), this));
    topo->addWidget(edDataReserva);
    topo->addWidget(btCadReserva);
    topo->addWidget(Button9);
    topo->addStretch();
    legenda->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(dbReserva, 1);
    layout->addWidget(gbReserva);

    // Every date change rebuilds the map, which is why the code's own setDate calls below block
    // this signal.
    connect(edDataReserva, &QDateEdit::dateChanged, this, &MapaReserva::MontaMapaReserva);
    connect(btCadReserva, &QPushButton::clicked, this, &MapaReserva::MontaMapaReserva);
    // On a direct connection the multi-reservation handler runs to its end before the rebuild, so
    // the map then shows what the handler created.
    connect(Button9, &QPushButton::clicked, this, [this] {
        emit multiReserva();
        MontaMapaReserva();
    });
    connect(dbReserva, &QTableView::clicked, this, &MapaReserva::dbReservaCellClick);
}

void MapaReserva::MontaMapaReserva()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDate inicio = edDataReserva->date();
    QSqlDatabase db = dmzDados->database();

    std::vector<LinhaMapa> linhas = LeituraMapas::LinhasMapaReserva(db, inicio, dias);
    if (linhas.empty()) {
        // The wait cursor is restored before the warning so that it does not stay over the message
        // box.
        QApplication::restoreOverrideCursor();
        // The model is emptied for the chosen start so that no earlier rows stay on screen.
        modelo->define(inicio, dias, {});
        Messages::show({QStringLiteral("Não há quartos cadastrados"), QStringLiteral("Aviso"), Messages::Icon::Warning});
        return;
    }
    modelo->define(inicio, dias, std::move(linhas));
    dbReserva->setColumnWidth(0, 50);
    dbReserva->setColumnWidth(1, 80);
    QApplication::restoreOverrideCursor();
}

void MapaReserva::EntraNaAba()
{
    // Reservations are processed first so that the rooms' states are current before the map is
    // read.
    emit processaReservas();
    {
        // The blocker keeps setDate from starting a build of its own; the map is then built once,
        // below.
        const QSignalBlocker sem(edDataReserva);
        edDataReserva->setDate(Clock::today());
    }
    MontaMapaReserva();
}

void MapaReserva::dbReservaCellClick(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    const LinhaMapa &l = modelo->linha(indice.row());
    clica(Origem::Grade, indice.row(), indice.column(), l.idQuarto, l.quarto);
}

void MapaReserva::ReservaPelaOrigem(Origem origem, int idQuarto, const QString &nomeQuarto, const QDate &inicio)
{
    emit processaReservas();
    {
        const QSignalBlocker sem(edDataReserva);
        edDataReserva->setDate(inicio);
    }
    MontaMapaReserva();
    // A negative row means the room is not in the map: the current cell is left as it was, and
    // clica still runs with that row.
    const int linha = modelo->linhaDoQuarto(idQuarto);
    if (linha >= 0)
        dbReserva->setCurrentIndex(modelo->index(linha, ModeloMapa::colunasFixas));
    clica(origem, linha, ModeloMapa::colunasFixas, idQuarto, nomeQuarto);
}

void MapaReserva::Reserva1Click()
{
    DataSet &livres = *dmzDados->qyDesocupado;
    // When the free list is closed or empty there is no room to reserve.
    if (!livres.isOpen() || livres.isEmpty())
        return;
    ReservaPelaOrigem(Origem::ListaLivres, livres.field(QStringLiteral("idquarto")).asInteger(),
                      livres.field(QStringLiteral("nome")).asString(), Clock::today());
}

void MapaReserva::clica(Origem origem, int linha, int coluna, int idQuarto, const QString &nomeQuarto)
{
    QSqlDatabase db = dmzDados->database();
    // A click on the fixed columns only makes the row's room the current one and starts nothing.
    if (origem == Origem::Grade && coluna < ModeloMapa::colunasFixas) {
        dmzDados->IdQuarto = idQuarto;
        return;
    }
    dmzDados->IdQuarto = idQuarto;
    // From the free list the moment is the current date and time; from the grid it is midnight of
    // the clicked column's day.
    const QDateTime momento = origem == Origem::ListaLivres ? Clock::now() : QDateTime(modelo->dataDaColuna(coluna), QTime(0, 0));
    const QDate data = momento.date();

    // A room occupied on the day takes no reservation, unless one arrived the day before. A read
    // that failed stops the click (its error was shown): it says nothing about the room.
    const std::optional<bool> ocupado = dmzDados->VerificaQuartoOcupado(idQuarto, momento);
    if (!ocupado)
        return;
    if (*ocupado) {
        SqlQuery vespera(db, QStringLiteral("select r.idreserva from reserva r\n"
                                            "inner join hospede h on h.idhospede = r.idhospede\n"
                                            "inner join quarto q on q.idquarto = r.idquarto\n"
                                            "where r.tipo <> 'C' and r.tipo <> '' and r.idquarto = :pidquarto and r.dtchegada = :pdtchegada"));
        // Compared as date and time: only a day column's midnight can meet a day.
        const QDateTime anterior = momento.addDays(-1);
        // A grid click gives midnight, so the day before is bound as text and can match a day;
        // from the free list at 15:30 the day before is bound as date and time, 15:30 included.
        vespera.bind(QStringLiteral("pidquarto"), idQuarto)
            .bind(QStringLiteral("pdtchegada"), anterior.time() == QTime(0, 0) ? QVariant(dia(anterior.date())) : QVariant(anterior));
        // A failed read stops the click just as a failed occupation check does.
        if (!vespera.execOrReport())
            return;
        if (!vespera.next()) {
            Messages::information(dmzDados->DescricaoQuarto.toUpper() + QStringLiteral(" ocupado nesta data! Favor, escolha outro."));
            return;
        }
    }

    // Tells whether some reservation of the room has the given day column on the clicked day, or
    // gives nullopt after a failed read whose error was shown.
    auto existe = [&](const char *coluna_) -> std::optional<bool> {
        SqlQuery q(db, QStringLiteral("select idreserva from reserva where %1 = :pdtchegada and idquarto = :pidquarto")
                           .arg(QLatin1String(coluna_)));  // the column comes from this code only
        q.bind(QStringLiteral("pdtchegada"), dia(data)).bind(QStringLiteral("pidquarto"), idQuarto);
        if (!q.execOrReport())
            return std::nullopt;
        return q.next();
    };
    const std::optional<bool> partida = existe("dtsaida");
    // The arrival read runs only when the departure read succeeded, and either failure stops the
    // click.
    const std::optional<bool> chegada = partida ? existe("dtchegada") : std::nullopt;
    if (!chegada)
        return;
    const QString codigo = modelo->codigo(linha, coluna);
    // Nova comes when a reservation leaves that day and none arrives, or when the cell is empty or
    // O; Existente is for PR, PP, FPP and FPR; any other code, P or R for instance, only rebuilds.
    enum class Passo { Nova, Existente, Remonta } passo;
    if (*partida && !*chegada)
        passo = Passo::Nova;  // a departure day with no arrival: free from the afternoon
    else if (codigo.isEmpty() || codigo == QLatin1String("O"))
        passo = Passo::Nova;
    else if (codigo == QLatin1String("PR") || codigo == QLatin1String("PP") || codigo == QLatin1String("FPP") || codigo == QLatin1String("FPR"))
        passo = Passo::Existente;
    else
        passo = Passo::Remonta;

    if (passo == Passo::Nova) {
        emit reservaNova(idQuarto, nomeQuarto, data);
    } else if (passo == Passo::Existente) {
        // The reservation that arrives on the day, kept only when its guest and its room exist,
        // through the inner joins.
        SqlQuery r(db, QStringLiteral("select r.idreserva, r.idhospede from reserva r\n"
                                      "inner join hospede h on h.idhospede = r.idhospede\n"
                                      "inner join quarto q on q.idquarto = r.idquarto\n"
                                      "where r.tipo <> 'C' and r.tipo <> '' and r.idquarto = :pidquarto\n"
                                      " and r.dtchegada = :pdtchegada"));
        r.bind(QStringLiteral("pidquarto"), idQuarto).bind(QStringLiteral("pdtchegada"), dia(data));
        // When no reservation is found, nothing is emitted and the map is not rebuilt.
        if (!r.execOrReport() || !r.next())
            return;
        // The guest is set before the signal so that its handler can read it.
        dmzDados->IdHospede = r.value(1).toInt();
        emit reservaExistente(r.value(0).toInt());
    }
    // The map is rebuilt after a new reservation, an existing one or a plain rebuild alike;
    // mapasAlterados lets the other maps follow.
    MontaMapaReserva();
    emit mapasAlterados();
}
