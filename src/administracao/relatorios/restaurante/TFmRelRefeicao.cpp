/*
 * Drives the restaurant account reports. The dialog holds a period, a simple or detailed choice,
 * and the waiter, client or provider filters. executa builds a query on the view chosen by the
 * mode and listing, opens it in dmzDados->qySQL, and previews one of four layouts over it.
 * ModoRelatorio, set before the dialog shows, picks both the filters showEvent reveals and the
 * Modo entry executa reads.
 */
#include "relatorios/restaurante/TFmRelRefeicao.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/restaurante/TFmRelPedidosDetalhadoQ.h"
#include "relatorios/restaurante/TFmRelPedidosResumidioQ.h"
#include "relatorios/restaurante/TFmRelRefeicoesDetalhadoQ.h"
#include "relatorios/restaurante/TFmRelRefeicoesResumidioQ.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace {

// What each mode reads and says when there is nothing.
struct Modo {
    const char *titulo;
    const char *vista;           // the simple listing's view
    const char *vistaDetalhada;  // the detailed listing's
    const char *tituloLayout;    // empty: the layout's own
    // Shown as a warning when the query returns no rows.
    const char *textoVazio;
};

// Any mode other than "PEDIDO" or "SELFSERVICE", including the default "REFEICAO", gets the meals
// entry. The entries are function-local statics, so the returned reference stays valid after the
// call.
const Modo &modoDe(const QString &modo)
{
    static const Modo refeicao{"Relatório de Refeições", "vw_refeicoes_resumidas", "vw_refeicoes_detalhadas", "",
                               "Nenhuma Refeição Para Exibir !!"};
    static const Modo pedido{"Relatório de Pedidos", "vw_pedidos_resumido", "vw_pedidos_detalhados", "",
                             "Nenhuma Pedidos Para Exibir !!"};
    // Only self-service names a layout title, because it prints through the meal layouts and
    // relabels them.
    static const Modo selfService{"Relatório de Self-Service", "vw_selfservice_resumidos", "vw_selfservice_detalhados",
                                  "Self-Service", "Nenhum Self-Service Para Exibir !!"};
    if (modo == QLatin1String("PEDIDO"))
        return pedido;
    if (modo == QLatin1String("SELFSERVICE"))
        return selfService;
    return refeicao;
}

} // namespace

TFmRelRefeicao::TFmRelRefeicao(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("FmRelRefeicao"), QStringLiteral("Relatório de Refeições"),
                        QStringLiteral("&Visualizar"))
{
    periodo = novoPeriodo(QStringLiteral("Periodo"), 7, QString(), QStringLiteral("Ate"));
    // DataIni and DataFim point at the date edits that novoPeriodo creates for the period.
    DataIni = periodo.ini;
    DataFim = periodo.fim;
    QGroupBox *listagem = novoGrupo(QStringLiteral("Listagem"));
    ComboBox1 = new QComboBox(listagem);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("SIMPLES"), QStringLiteral("DETALHADA")});
    (new QVBoxLayout(listagem))->addWidget(ComboBox1);
    gbCliente = novoGrupo(QStringLiteral("Cliente"));
    Ed_Cliente = novaEscolha(gbCliente, QStringLiteral("Ed_Cliente"), Pesquisas::clientes(), IdCliente, nullptr, QStringLiteral("TODOS"));
    gbPrestador = novoGrupo(QStringLiteral("Prestador"));
    edPrestador = novaEscolha(gbPrestador, QStringLiteral("edPrestador"), Pesquisas::prestadores(), IdPrestador, nullptr,
                              QStringLiteral("TODOS"));
    gbGarcon = novoGrupo(QStringLiteral("Garçon"));
    EdGarcon = novaEscolha(gbGarcon, QStringLiteral("EdGarcon"), Pesquisas::garcons(), IdGarcon, nullptr, QStringLiteral("TODOS"));
}

void TFmRelRefeicao::showEvent(QShowEvent *evento)
{
    // The mode shows its own filters, each starting at every row.
    const bool pedido = ModoRelatorio == QLatin1String("PEDIDO");
    lbDescricao->setText(QString::fromUtf8(modoDe(ModoRelatorio).titulo));
    gbGarcon->setVisible(!pedido);
    gbCliente->setVisible(pedido);
    gbPrestador->setVisible(pedido);
    IdCliente = IdPrestador = IdGarcon = 0;
    for (QLineEdit *caixa : {Ed_Cliente, edPrestador, EdGarcon})
        caixa->setText(QStringLiteral("TODOS"));
    // The height of the groups the mode shows.
    layout()->activate();
    resize(width(), sizeHint().height());
    DialogoParametros::showEvent(evento);
}

void TFmRelRefeicao::executa()
{
    const Modo &modo = modoDe(ModoRelatorio);
    const bool pedido = ModoRelatorio == QLatin1String("PEDIDO");
    const bool detalhada = ComboBox1->currentText() == QLatin1String("DETALHADA");
    const QString vista = QString::fromLatin1(detalhada ? modo.vistaDetalhada : modo.vista);
    // The meals' detailed views date each meal by "dataHora", the others by "data": one column either way.
    const QString data = pedido ? QStringLiteral("Data") : detalhada ? QStringLiteral("dataHora") : QStringLiteral("data");
    const PeriodoRelatorio dias = periodoDe(periodo);
    // The period is half-open: rows from :pini up to, but not including, :pfim.
    QStringList sql{QStringLiteral("select * from %1 where %2 >= :pini and %2 < :pfim").arg(vista, data)};
    QVariantMap parametros = dias.parametros();
    // Appends a clause only when the filter belongs to this mode and a key was chosen. For
    // example, idcliente 12 adds " and idcliente = :pidcliente" with pidcliente set to 12.
    const auto limita = [&sql, &parametros](bool usa, int chave, const QString &coluna) {
        if (!usa || chave <= 0)
            return;
        sql << QStringLiteral(" and %1 = :p%1").arg(coluna);
        parametros.insert(QStringLiteral("p") + coluna, chave);
    };
    // A waiter limits only meals and self-services, while clients and providers limit only orders,
    // matching the groups showEvent displays.
    limita(!pedido, IdGarcon, QStringLiteral("idgarcon"));
    limita(pedido, IdCliente, QStringLiteral("idcliente"));
    limita(pedido, IdPrestador, QStringLiteral("idprestador"));
    // Ordering by date and then IdRefeicao keeps each account's rows together for the detailed
    // layouts' IdRefeicao groups, and IdItem orders the items within an account.
    sql << QStringLiteral("order by %1, IdRefeicao%2").arg(data, detalhada ? QStringLiteral(", IdItem") : QString());
    // If the query fails to open, executa ends here and nothing is previewed.
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    // An empty result shows the mode's own warning instead of an empty report.
    if (dmzDados->qySQL->isEmpty()) {
        Messages::warning(QString::fromUtf8(modo.textoVazio), QStringLiteral("AVISO"));
        return;
    }
    // The layout is owned here and destroyed when executa returns, after preview.
    std::unique_ptr<LayoutLista> layout;
    if (pedido)
        layout = detalhada ? std::unique_ptr<LayoutLista>(new TFmRelPedidosDetalhadoQ) : std::make_unique<TFmRelPedidosResumidioQ>();
    else
        layout = detalhada ? std::unique_ptr<LayoutLista>(new TFmRelRefeicoesDetalhadoQ) : std::make_unique<TFmRelRefeicoesResumidioQ>();
    // An empty tituloLayout keeps the layout's own heading. Only self-service replaces both the
    // label and the report title.
    if (*modo.tituloLayout) {
        layout->QRLabel1->setText(QString::fromUtf8(modo.tituloLayout));
        layout->QuickRep1.setTitle(QString::fromUtf8(modo.tituloLayout));
    }
    // The period text uses the same dates that fed the query parameters.
    layout->qrPeriodo->setText(QStringLiteral("Periodo : %1 ate %2").arg(dias.textoIni, dias.textoFim));
    dmzDados->ContadorLinhas = 0;
    layout->QuickRep1.preview(this);
}
