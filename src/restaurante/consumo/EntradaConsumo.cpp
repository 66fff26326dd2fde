/*
 * Builds the CONSUMO box where a stock item or a dish is picked by code or by search and its
 * quantity confirmed. A code typed or picked is looked up, which stores its id, fills the
 * read-only description and puts 1 in the quantity box; confirma then checks the id, parses the
 * quantity as thousandths and emits lancar with an Item, writing nothing itself. Regras carry the
 * messages, code length and widget-name suffix that differ between panels, and regrasPedido gives
 * the order panel's set. limpa empties the fields and forgets both stored ids.
 */
#include "consumo/EntradaConsumo.h"

#include "DataSet.h"
#include "Messages.h"
#include "Sql.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
QLineEdit *caixa(const QString &nome, QWidget *pai, int largura = 0)
{
    auto *ed = new QLineEdit(pai);
    ed->setObjectName(nome);
    if (largura > 0)
        ed->setFixedWidth(largura);
    return ed;
}
QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    // Search buttons are 28 wide, the Ok buttons 48.
    b->setFixedWidth(texto == QLatin1String("...") ? 28 : 48);
    return b;
}
}

EntradaConsumo::Regras EntradaConsumo::regrasPedido()
{
    Regras r;
    // The order panel takes codes of up to 3 digits and names its widgets with suffix 2.
    r.digitosCodigo = 3;
    r.faltaPrato = QStringLiteral("Informe o Prato!");
    r.faltaQuantidadePrato = QStringLiteral("Informe a quantidade do Prato!");
    r.sufixo = QStringLiteral("2");
    return r;
}

// Delegates with default-built Regras.
EntradaConsumo::EntradaConsumo(const QString &tituloPesquisa, QWidget *parent) : EntradaConsumo(tituloPesquisa, Regras{}, parent) {}

EntradaConsumo::EntradaConsumo(const QString &tituloPesquisa, const Regras &regras, QWidget *parent)
    : QGroupBox(QStringLiteral("CONSUMO"), parent), m_tituloPesquisa(tituloPesquisa), m_regras(regras)
{
    // The box's name takes the suffix too, e.g. gbConsumo2 for the order panel.
    setObjectName(QStringLiteral("gbConsumo") + regras.sufixo);
    auto *digitos = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(qBound(1, regras.digitosCodigo, 9))), this);
    EdCodItem = caixa(QStringLiteral("EdCodItem"), this, 60);
    EdCodItem->setValidator(digitos);
    edDescricao = caixa(QStringLiteral("edDescricao"), this);
    edDescricao->setReadOnly(true);
    Button6 = botao(QStringLiteral("Button6"), QStringLiteral("..."), this);
    edQtd = caixa(QStringLiteral("edQtd"), this, 60);
    btQtd = botao(QStringLiteral("btQtd"), QStringLiteral("Ok"), this);
    EdObsConsumo = caixa(QStringLiteral("EdObsConsumo"), this);
    EdObsConsumo->setMaxLength(100);
    EdCodPrato = caixa(QStringLiteral("EdCodPrato"), this, 60);
    EdCodPrato->setValidator(digitos);
    edPrato = caixa(QStringLiteral("edPrato"), this);
    edPrato->setReadOnly(true);
    Button8 = botao(QStringLiteral("Button8"), QStringLiteral("..."), this);
    edQtdP = caixa(QStringLiteral("edQtdP"), this, 60);
    btQtdP = botao(QStringLiteral("btQtdP"), QStringLiteral("Ok"), this);

    auto *grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Item de Consumo"), this), 0, 0);
    grade->addWidget(EdCodItem, 0, 1);
    grade->addWidget(edDescricao, 0, 2);
    grade->addWidget(Button6, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Qtd"), this), 0, 4);
    grade->addWidget(edQtd, 0, 5);
    grade->addWidget(btQtd, 0, 6);
    grade->addWidget(new QLabel(QStringLiteral("Pratos"), this), 1, 0);
    grade->addWidget(EdCodPrato, 1, 1);
    grade->addWidget(edPrato, 1, 2);
    grade->addWidget(Button8, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Qtd"), this), 1, 4);
    grade->addWidget(edQtdP, 1, 5);
    grade->addWidget(btQtdP, 1, 6);
    grade->addWidget(new QLabel(QStringLiteral("Obs"), this), 2, 0);
    // Obs spans the six columns after its label.
    grade->addWidget(EdObsConsumo, 2, 1, 1, 6);
    // Only the description column stretches.
    grade->setColumnStretch(2, 1);

    // Every named child gets the same suffix, so two boxes on one form keep distinct object names.
    if (!regras.sufixo.isEmpty())
        for (QWidget *campo : std::initializer_list<QWidget *>{EdCodItem, edDescricao, Button6, edQtd, btQtd, EdObsConsumo, EdCodPrato,
                                                             edPrato, Button8, edQtdP, btQtdP})
            campo->setObjectName(campo->objectName() + regras.sufixo);

    // Leaving a code box runs its lookup; Enter in a quantity box confirms like its Ok button.
    connect(EdCodItem, &QLineEdit::editingFinished, this, &EntradaConsumo::procuraProduto);
    connect(EdCodPrato, &QLineEdit::editingFinished, this, &EntradaConsumo::procuraPrato);
    connect(Button6, &QPushButton::clicked, this, &EntradaConsumo::pesquisaProduto);
    connect(Button8, &QPushButton::clicked, this, &EntradaConsumo::pesquisaPrato);
    connect(btQtd, &QPushButton::clicked, this, &EntradaConsumo::btQtdClick);
    connect(btQtdP, &QPushButton::clicked, this, &EntradaConsumo::btQtdPClick);
    connect(edQtd, &QLineEdit::returnPressed, this, &EntradaConsumo::btQtdClick);
    connect(edQtdP, &QLineEdit::returnPressed, this, &EntradaConsumo::btQtdPClick);
}

void EntradaConsumo::limpa()
{
    for (QLineEdit *ed : {EdCodItem, edDescricao, edQtd, EdObsConsumo, EdCodPrato, edPrato, edQtdP})
        ed->clear();
    // With both ids 0, confirma refuses until a new lookup succeeds.
    m_idEstoque = m_idPrato = 0;
}

std::optional<qint64> EntradaConsumo::leQuantidade(const QString &texto)
{
    QString t = texto.trimmed();
    // A comma or a point is taken as the decimal separator.
    t.replace(u',', u'.');
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok || t.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    // Rounded to thousandths: "1,5" gives 1500, "0,0006" gives 1, "0,0004" gives 0 and is refused
    // below.
    const qint64 milesimos = qRound64(valor * 1000.0);
    // Zero and negative quantities are refused.
    if (milesimos <= 0)
        return std::nullopt;
    return milesimos;
}

void EntradaConsumo::procuraProduto()
{
    // An empty code returns before any read, leaving the fields and the stored id untouched.
    if (EdCodItem->text().isEmpty())
        return;
    SqlQuery q(dmzDados->database(), QStringLiteral("select descricao from estoque where idestoque = :pid"));
    q.bind(QStringLiteral("pid"), EdCodItem->text().toInt());
    // A read that failed is told, not taken for a code no product has.
    if (q.execOrReport() && q.next()) {
        // The id is stored only on a hit; a miss zeroes it and clears the description and
        // quantity, so confirma refuses.
        m_idEstoque = EdCodItem->text().toInt();
        edDescricao->setText(q.value(0).toString());
        edQtd->setText(QStringLiteral("1"));
        edQtd->setFocus();
        edQtd->selectAll();
    } else {
        m_idEstoque = 0;
        edDescricao->clear();
        edQtd->clear();
    }
}

void EntradaConsumo::procuraPrato()
{
    if (EdCodPrato->text().isEmpty())
        return;
    // Same path as procuraProduto, over the prato table.
    SqlQuery q(dmzDados->database(), QStringLiteral("select descricao from prato where idprato = :pid"));
    q.bind(QStringLiteral("pid"), EdCodPrato->text().toInt());
    if (q.execOrReport() && q.next()) {
        m_idPrato = EdCodPrato->text().toInt();
        edPrato->setText(q.value(0).toString());
        edQtdP->setText(QStringLiteral("1"));
        edQtdP->setFocus();
        edQtdP->selectAll();
    } else {
        m_idPrato = 0;
        edPrato->clear();
        edQtdP->clear();
    }
}

void EntradaConsumo::pesquisaProduto()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idestoque:idestoque:N,descricao:Descrição:S"), QStringLiteral("estoque"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(m_tituloPesquisa);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    // setText does not emit editingFinished, so the lookup is run explicitly to store the id and
    // fill the fields.
    EdCodItem->setText(pesquisa.qyPesquisa->field(QStringLiteral("idestoque")).asString());
    procuraProduto();
}

void EntradaConsumo::pesquisaPrato()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idprato:idprato:N,descricao:Descrição:S,tipo:Tipo:S"), QStringLiteral("prato"),
                           QStringLiteral("Descricao,Tipo"));
    pesquisa.lbDescricao->setText(m_tituloPesquisa);
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    EdCodPrato->setText(pesquisa.qyPesquisa->field(QStringLiteral("idprato")).asString());
    procuraPrato();
}

void EntradaConsumo::btQtdClick() { confirma(false); }
void EntradaConsumo::btQtdPClick() { confirma(true); }

void EntradaConsumo::confirma(bool prato)
{
    // The two rows share one check; prato picks which boxes and which stored id are read.
    QLineEdit *descricao = prato ? edPrato : edDescricao;
    QLineEdit *quantidade = prato ? edQtdP : edQtd;
    const int id = prato ? m_idPrato : m_idEstoque;
    // The description and the stored id must both be present.
    if (descricao->text().isEmpty() || id == 0) {
        Messages::warning(prato ? m_regras.faltaPrato : QStringLiteral("Informe o item para consumo!"));
        // Some panels move focus to the search button so the user can pick the item there.
        if (m_regras.focaPesquisaQuandoFaltaItem)
            (prato ? Button8 : Button6)->setFocus();
        return;
    }
    const std::optional<qint64> milesimos = leQuantidade(quantidade->text());
    if (!milesimos) {
        Messages::warning(prato ? m_regras.faltaQuantidadePrato : QStringLiteral("Informe a quantidade para consumo!"));
        quantidade->setFocus();
        return;
    }
    LancamentoRestaurante::Item item;
    (prato ? item.idPrato : item.idEstoque) = id;
    item.milesimos = *milesimos;
    item.obs = EdObsConsumo->text();
    // The box writes nothing; whatever handles lancar does the writing.
    emit lancar(item);
}
