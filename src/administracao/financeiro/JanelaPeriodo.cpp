/*
 * Builds the layout shared by the period windows. Subclasses implement verifica (reading) and may
 * override confirma. They add filter widgets to filtros and buttons through adicionaBotao, and
 * read the dates through periodo or periodoComHoras. eventFilter turns Enter in either date editor
 * into a call to verifica.
 */
#include "financeiro/JanelaPeriodo.h"

#include "GradeSomenteLeitura.h"
#include "dialogos/CabecalhoDialogo.h"
#include "financeiro/TextoFinanceiro.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

JanelaPeriodo::JanelaPeriodo(const QString &titulo, const QString &tituloGrade, const QString &nomeTotal, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, titulo);
    lbDescricao = cabecalho.lbDescricao;

    auto *grupoPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto *linhaPeriodo = new QHBoxLayout(grupoPeriodo);
    // Builds one date editor. The filter installed on it sends its keys to eventFilter.
    const auto data = [grupoPeriodo, this](const char *nome) {
        auto *ed = new QLineEdit(grupoPeriodo);
        ed->setObjectName(QString::fromLatin1(nome));
        // Masked as dd/mm/yyyy with '_' as the blank: the day and month digits are optional and
        // the year's four are required.
        ed->setInputMask(QStringLiteral("99/99/0000;_"));
        // The width fits a sample one digit longer than a full date, plus 16 pixels of padding.
        ed->setFixedWidth(ed->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        ed->installEventFilter(this);
        return ed;
    };
    edInicio = data("edInicio");
    edFinal = data("edFinal");
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("Início"), grupoPeriodo));
    linhaPeriodo->addWidget(edInicio);
    linhaPeriodo->addSpacing(8);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("Fim"), grupoPeriodo));
    linhaPeriodo->addWidget(edFinal);
    filtros = new QHBoxLayout;
    filtros->addWidget(grupoPeriodo);

    auto *grupoGrade = new QGroupBox(tituloGrade, this);
    DBGRID1 = novaGradeSomenteLeitura(grupoGrade, QStringLiteral("DBGRID1"));
    (new QVBoxLayout(grupoGrade))->addWidget(DBGRID1);
    // A double click calls confirma, which does nothing unless a subclass overrides it.
    connect(DBGRID1, &QTableView::doubleClicked, this, [this] { confirma(); });

    rotuloTotal = new QLabel(this);
    rotuloTotal->setObjectName(QStringLiteral("Label2"));
    valorTotal = new QLabel(this);
    valorTotal->setObjectName(nomeTotal);
    TextoFinanceiro::destaca(rotuloTotal, Qt::black);
    TextoFinanceiro::destaca(valorTotal, TextoFinanceiro::navy());
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setAutoDefault(false);
    // "&Fechar" accepts the dialog rather than rejecting it.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    m_botoes = new QHBoxLayout;
    m_botoes->addWidget(rotuloTotal);
    m_botoes->addWidget(valorTotal);
    m_botoes->addStretch();
    m_botoes->addWidget(btFechar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho.painel);
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    // The stretch keeps the period group and the filters on the left.
    filtros->addStretch();
    meio->addLayout(filtros);
    meio->addWidget(grupoGrade, 1);
    meio->addLayout(m_botoes);
    layout->addLayout(meio, 1);
    resize(860, 560);
}

void JanelaPeriodo::definePeriodo(const QDate &inicio, const QDate &fim)
{
    edInicio->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    edFinal->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
}

QPushButton *JanelaPeriodo::adicionaBotao(const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    // Inserted before the last item, so "&Fechar" stays last. For example, with the caption, the
    // amount, the stretch and "&Fechar" (count 4), a new button goes in at index 3.
    m_botoes->insertWidget(m_botoes->count() - 1, b);
    return b;
}

// Stops at the first date that fails, so the end date is not read when the start is not a date.
std::optional<std::pair<QDate, QDate>> JanelaPeriodo::periodo() const
{
    const auto inicio = TextoFinanceiro::leData(edInicio->text());
    if (!inicio)
        return std::nullopt;
    const auto fim = TextoFinanceiro::leData(edFinal->text());
    if (!fim)
        return std::nullopt;
    return std::make_pair(*inicio, *fim);
}

std::optional<std::pair<QDateTime, QDateTime>> JanelaPeriodo::periodoComHoras() const
{
    const auto p = periodo();
    if (!p)
        return std::nullopt;
    // The times span the whole days: the start at 00:00:00 and the end at 23:59:59. The same day
    // for both covers that one day.
    return std::make_pair(QDateTime(p->first, QTime(0, 0, 0)), QDateTime(p->second, QTime(23, 59, 59)));
}

void JanelaPeriodo::mostraTotal(const std::optional<Money> &valor, const QColor &cor)
{
    valorTotal->setText(TextoFinanceiro::total(valor));
    // A total that could not be read is painted red, whatever colour was asked for.
    TextoFinanceiro::pinta(valorTotal, valor ? cor : TextoFinanceiro::vermelho());
}

bool JanelaPeriodo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only key presses in the two date editors are handled here.
    if (evento->type() == QEvent::KeyPress && (objeto == edInicio || objeto == edFinal)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == edInicio)
                edFinal->setFocus();
            // verifica runs after the focus moves. Returning true stops Enter from reaching the
            // editor or the dialog.
            verifica();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
