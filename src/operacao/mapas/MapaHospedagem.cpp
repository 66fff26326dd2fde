/*
 * Builds the occupancy map's widget: a legend, a read-only grid over a ModeloMapa, and a delegate
 * that paints each day cell from its code. The codes O, R and A fill the cell with one colour, the
 * codes in a fixed table draw a half-day picture, and any other cell is drawn as usual, tinted
 * first when the model flags it. Each build reads the settings and the clock, asks LeituraMapas
 * for the rows and holidays, and gives them to the model. A click on a day that carries no
 * action-blocking code emits reservaPedida and rebuilds the map.
 */
#include "mapas/MapaHospedagem.h"

#include "Clock.h"
#include "mapas/GradeMapa.h"
#include "mapas/LeituraMapas.h"
#include "mapas/MarcacaoMapas.h"
#include "mapas/ModeloMapa.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {

const QColor corOcupado(0, 0, 255);
const QColor corReserva(0, 128, 0);
const QColor corIndisponivel(255, 0, 0);
// The pale ground of cells that the model flags with PintadoRole.
const QColor corDomingo(255, 255, 236);

// A half-day picture: the lower-left triangle is the morning (a period's last day), the
// upper-right the afternoon (its first day). An invalid colour leaves the half white.
struct Metades {
    QColor manha, tarde;
};

// RAM and OAM fill only the afternoon half and RPM and OPM only the morning; for A it runs the
// other way, APM in the afternoon and AAM in the morning. RAO is a reservation leaving in the
// morning and an occupation starting in the afternoon; RPO is the reverse.
const std::map<QString, Metades> &figuras()
{
    // The table is built once, at the first call, and shared by every paint after it.
    static const std::map<QString, Metades> m = {
        {QStringLiteral("RAM"), {QColor(), corReserva}},      {QStringLiteral("RPM"), {corReserva, QColor()}},
        {QStringLiteral("OAM"), {QColor(), corOcupado}},      {QStringLiteral("OPM"), {corOcupado, QColor()}},
        {QStringLiteral("APM"), {QColor(), corIndisponivel}}, {QStringLiteral("AAM"), {corIndisponivel, QColor()}},
        {QStringLiteral("RRR"), {corReserva, corReserva}},    {QStringLiteral("RAO"), {corReserva, corOcupado}},
        {QStringLiteral("RPO"), {corOcupado, corReserva}},
    };
    return m;
}

void desenhaMetades(QPainter &p, const QRect &r, const Metades &f)
{
    p.save();
    p.fillRect(r, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The corners run top-left, top-right, bottom-right, bottom-left; right and bottom get one
    // pixel more because QRect's right() and bottom() lie one pixel inside the cell's edge.
    const QPointF a = r.topLeft(), b = QPointF(r.right() + 1, r.top()), c = QPointF(r.right() + 1, r.bottom() + 1),
                  d = QPointF(r.left(), r.bottom() + 1);
    if (f.manha.isValid()) {
        p.setBrush(f.manha);
        // The triangle a-c-d lies below the diagonal from top-left to bottom-right, the morning
        // half.
        p.drawPolygon(QPolygonF{a, c, d});
    }
    if (f.tarde.isValid()) {
        p.setBrush(f.tarde);
        p.drawPolygon(QPolygonF{a, b, c});
    }
    // Two periods of one kind meeting: the diagonal keeps them apart.
    if (f.manha.isValid() && f.tarde.isValid()) {
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(a, c);
    }
    p.restore();
}

class DesenhoHospedagem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The fixed columns are drawn as plain cells.
        if (indice.column() < ModeloMapa::colunasFixas) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        const QString codigo = indice.data().toString();
        if (codigo == QLatin1String("O") || codigo == QLatin1String("R") || codigo == QLatin1String("A")) {
            p->fillRect(opcao.rect, codigo == QLatin1String("O") ? corOcupado : codigo == QLatin1String("R") ? corReserva : corIndisponivel);
        } else if (auto it = figuras().find(codigo); it != figuras().end()) {
            desenhaMetades(*p, opcao.rect, it->second);
        } else {
            // The tint is painted before the usual drawing so that the cell's text lies on top of
            // it.
            if (indice.data(ModeloMapa::PintadoRole).toBool())
                p->fillRect(opcao.rect, corDomingo);
            QStyledItemDelegate::paint(p, opcao, indice);
        }
    }
};

QPixmap metade(bool manha)
{
    // A 25-pixel square with one half in dark gray, so the legend shows which half stands for the
    // morning and which for the afternoon.
    QPixmap p(25, 25);
    QPainter pintor(&p);
    desenhaMetades(pintor, p.rect(), manha ? Metades{Qt::darkGray, QColor()} : Metades{QColor(), Qt::darkGray});
    return p;
}

} // namespace

MapaHospedagem::MapaHospedagem(QComboBox *filtro, QWidget *pai) : QWidget(pai), cbClassificacao(filtro)
{
    auto *gbMapa = new QGroupBox(QStringLiteral("Legenda"), this);
    gbMapa->setObjectName(QStringLiteral("gbMapa"));
    auto *legenda = new QHBoxLayout(gbMapa);
    legenda->addWidget(GradeMapa::itemLegenda(GradeMapa::amostraCor(Qt::white), QStringLiteral("Livre")));
    legenda->addWidget(GradeMapa::itemLegenda(GradeMapa::amostraCor(corOcupado), QStringLiteral("Ocupado")));
    legenda->addWidget(GradeMapa::itemLegenda(GradeMapa::amostraCor(corReserva), QStringLiteral("Reserva")));
    legenda->addWidget(GradeMapa::itemLegenda(GradeMapa::amostraCor(corIndisponivel), QStringLiteral("Indisponível")));
    legenda->addWidget(GradeMapa::itemLegenda(metade(true), QStringLiteral("Antes meio dia")));
    legenda->addWidget(GradeMapa::itemLegenda(metade(false), QStringLiteral("Após meio dia")));
    legenda->addStretch();

    modelo = new ModeloMapa(this);
    dbMapaHosp = GradeMapa::cria(QStringLiteral("dbMapaHosp"), modelo, new DesenhoHospedagem, this);
    dbMapaHosp->setSelectionMode(QAbstractItemView::NoSelection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbMapaHosp, 1);
    layout->addWidget(gbMapa);

    // Only the user's choice builds: the filter set back to "TODOS" by the code fills the map itself.
    connect(cbClassificacao, &QComboBox::activated, this, &MapaHospedagem::RecriaMapaClassificacao);
    connect(dbMapaHosp, &QTableView::clicked, this, &MapaHospedagem::dbMapaHospCellClick);
}

int MapaHospedagem::diasAposHoje(int diasMapaHospedagem)
{
    // A year of columns at most: more would repeat the days' names.
    return diasMapaHospedagem <= 0 ? 27 : std::min(diasMapaHospedagem, 364);
}

void MapaHospedagem::RecriaMapaClassificacao()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The settings are read again before the fields below are taken, so that a change made
    // elsewhere shows at the next build.
    dmzDados->leConfiguracao();
    const int n = diasAposHoje(dmzDados->qyConfig->field(QStringLiteral("diasmapahospedagem")).asInteger());
    const QDateTime agora = Clock::now();
    const QDate hoje = agora.date();
    // fechamento is read as hh:mm, and an empty or malformed value stays invalid, which keeps
    // aposFechamento false. With fechamento 14:00, a build at 14:05 gives true, while one at
    // 14:00:59 gives false because the seconds are dropped.
    const QTime fechamento = QTime::fromString(dmzDados->qyConfig->field(QStringLiteral("fechamento")).asString(), QStringLiteral("hh:mm"));
    const QTime minuto(agora.time().hour(), agora.time().minute());
    const bool aposFechamento = fechamento.isValid() && minuto > fechamento;
    QSqlDatabase db = dmzDados->database();

    auto [linhas, feriados] = LeituraMapas::LinhasMapaHospedagem(db, cbClassificacao->currentText(), agora, n, aposFechamento);
    // The n plus one columns are today and the n days after it.
    modelo->define(hoje, n + 1, std::move(linhas), feriados);
    dbMapaHosp->setColumnWidth(0, 45);
    dbMapaHosp->setColumnWidth(1, 130);
    QApplication::restoreOverrideCursor();
}

void MapaHospedagem::EntraNaAba()
{
    // setCurrentText does not emit activated, so the map is built only once, by the call below.
    cbClassificacao->setCurrentText(QStringLiteral("TODOS"));
    PreencheMapaHospedagem();
}

void MapaHospedagem::dbMapaHospCellClick(const QModelIndex &indice)
{
    if (!indice.isValid() || indice.column() < ModeloMapa::colunasFixas)
        return;
    // Every other code goes on, the empty one included: RPM, for instance, is a reservation that
    // leaves in the morning and frees the afternoon.
    static const QStringList semAcao = {"AAM", "APM", "OAM", "O", "RAO", "RPO", "R", "A"};
    if (semAcao.contains(indice.data().toString()))
        return;
    const int idQuarto = modelo->linha(indice.row()).idQuarto;
    SqlQuery nome(dmzDados->database(), QStringLiteral("select nome from quarto where idquarto = :PIdQuarto"));
    nome.bind(QStringLiteral("PIdQuarto"), idQuarto);
    // When the name cannot be read, the request goes out with an empty name.
    const QString nomeQuarto = nome.exec() && nome.next() ? nome.value(0).toString() : QString();
    emit reservaPedida(idQuarto, nomeQuarto, modelo->dataDaColuna(indice.column()));
    EntraNaAba();
}
