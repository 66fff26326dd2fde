/*
 * Base for the cash viewers. It sets up a read-only query whose rows appear in the period window's
 * grid, plus an operator filter box and a "&Visualiza" button that calls verifica. inicia must run
 * after a subclass has built its own parts. It records the audit entry, sets the period, fills the
 * operators and runs a first verifica. carrega rebuilds the query text on each call from the
 * table, the period, the chosen operator and an optional extra condition.
 */
#include "financeiro/VisorCaixa.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Sql.h"
#include "caixa/DesenhoCaixa.h"
#include "financeiro/TextoFinanceiro.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {
// The first item in the operator list. When chosen it means no login filter.
const QString todos = QStringLiteral("TODOS");
}

VisorCaixa::VisorCaixa(const QString &titulo, const QString &tabela, const QString &chave, const QString &textoAuditoria, QWidget *parent)
    : JanelaPeriodo(titulo, QString(), QStringLiteral("lbTotal"), parent), m_tabela(tabela), m_chave(chave), m_textoAuditoria(textoAuditoria)
{
    consulta = ModuloDados::atual()->novaConsulta(QString(), this);
    consulta->setReadOnly(true);
    DBGRID1->setItemDelegate(new DesenhoCaixa::Delegado(DBGRID1, true));
    const auto reais = [](const QVariant &v) { return TextoFinanceiro::reaisDe(v); };
    DataSetModel::attach(DBGRID1, consulta,
                         {{QStringLiteral("idcaixa"), QStringLiteral("Número"), {}, {}},
                          {QStringLiteral("datahora"), QStringLiteral("Data/Hora"), TextoFinanceiro::dataHora, {}},
                          {QStringLiteral("memorando"), QStringLiteral("Descrição"), {}, {}},
                          {QStringLiteral("valor"), QStringLiteral("Valor"), reais, {}},
                          {QStringLiteral("saldofinal"), QStringLiteral("Saldo"), reais, {}},
                          {QStringLiteral("login"), QStringLiteral("Operador"), {}, {}}});
    // Each column as wide as what it shows (amounts in the millions, the time with seconds), the
    // description taking the room left.
    DBGRID1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 2 is the "memorando" column, the only one that stretches. Turning off last-section
    // stretch keeps "login" at its content width.
    DBGRID1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBGRID1->horizontalHeader()->setStretchLastSection(false);

    auto *grupoOperador = new QGroupBox(QStringLiteral("Operador"), this);
    cbOperador = new QComboBox(grupoOperador);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    cbOperador->setMinimumWidth(160);
    (new QHBoxLayout(grupoOperador))->addWidget(cbOperador);
    // Index 1 places the operator box right after the first widget already in the filter row.
    filtros->insertWidget(1, grupoOperador);
    btVisualiza = adicionaBotao("Button3", QStringLiteral("&Visualiza"));
    connect(btVisualiza, &QPushButton::clicked, this, [this] { verifica(); });
}

void VisorCaixa::inicia()
{
    Rotinas::RegistraAnormalidade(16, m_textoAuditoria);
    definePeriodo(Clock::today().addDays(-1), Clock::today());
    cbOperador->addItem(todos);
    SqlQuery logins(ModuloDados::atual()->database(), QStringLiteral("select login from permisso order by login"));
    if (logins.exec())
        while (logins.next())
            cbOperador->addItem(logins.value(0).toString());
    cbOperador->setCurrentIndex(0);
    verifica();
}

QString VisorCaixa::operador() const
{
    const QString escolhido = cbOperador->currentText();
    return escolhido == todos ? QString() : escolhido;
}

bool VisorCaixa::carrega(const QString &condicao, const QString &parametro, const QVariant &valor)
{
    // When no valid period can be had, the call returns before the query is touched, so the
    // previous rows stay on screen.
    const auto p = periodoComHoras();
    if (!p)
        return false;
    const QString login = operador();
    consulta->close();
    // Example: with login "ANA" on table "caixa" and key "idcaixa", the text reads "select * from
    // caixa where datahora between :DATINI and :DATFIM and login = :plogin order by datahora,
    // idcaixa". condicao is appended as given, so it must start with " and".
    consulta->setSql(QStringLiteral("select * from ") + m_tabela + QStringLiteral(" where datahora between :DATINI and :DATFIM")
                     + (login.isEmpty() ? QString() : QStringLiteral(" and login = :plogin")) + condicao
                     + QStringLiteral(" order by datahora, ") + m_chave);
    consulta->setParam(QStringLiteral("DATINI"), p->first);
    consulta->setParam(QStringLiteral("DATFIM"), p->second);
    if (!login.isEmpty())
        consulta->setParam(QStringLiteral("plogin"), login);
    // The extra parameter is bound only when a name is given. A condition with no parameter passes
    // an empty name.
    if (!parametro.isEmpty())
        consulta->setParam(parametro, valor);
    if (!consulta->open()) {
        // A failed read shows the total as not read, in red.
        mostraTotal(std::nullopt, TextoFinanceiro::vermelho());
        return false;
    }
    consulta->last();
    return true;
}
