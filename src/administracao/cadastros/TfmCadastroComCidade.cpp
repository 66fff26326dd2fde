/*
 * A registry base that shows the current record's city and state and lets the user choose another.
 * The constructor builds the read-only boxes and the "..." button. A subclass calls adicionaCidade
 * once its query is set, which lays out the row and follows record and field changes. Each refresh
 * runs LeCidade, a join of city, state and country by idcidade. Button3Click opens the city
 * lookup, writes the chosen id into the record by editing or appending, then calls cidadeEscolhida
 * and moves the focus.
 */
#include "cadastros/TfmCadastroComCidade.h"

#include "DataSet.h"
#include "inicio/ModuloDados.h"
#include "hospede/PesquisaCidade.h"
#include "Sql.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfmCadastroComCidade::TfmCadastroComCidade(const QString &titulo, QWidget *parent) : TfmCadastroPadrao(titulo, parent)
{
    edCidade = new QLineEdit(this);
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edUF = new QLineEdit(this);
    edUF->setObjectName(QStringLiteral("edUF"));
    // Both boxes are read-only and take no focus, so Tab skips them and the city changes only
    // through the button.
    for (QLineEdit *caixa : {edCidade, edUF}) {
        caixa->setReadOnly(true);
        caixa->setFocusPolicy(Qt::NoFocus);
    }
    fitWidthTo(edUF, QStringLiteral("WWWW"), 12);
    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Escolher a cidade"));
    Button3->setAutoDefault(false);
    fitWidthTo(Button3, QStringLiteral("..."), 24);
    connect(Button3, &QPushButton::clicked, this, &TfmCadastroComCidade::Button3Click);
}

void TfmCadastroComCidade::adicionaCidade(QWidget *aposEscolher)
{
    m_aposEscolher = aposEscolher;
    auto *linha = new QWidget(this);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edCidade, 1);
    layout->addWidget(new QLabel(QStringLiteral("UF"), linha));
    layout->addWidget(edUF);
    layout->addWidget(Button3);
    adicionaCampo(QStringLiteral("Cidade"), linha);

    DataSet *ds = consulta();
    connect(ds, &DataSet::currentChanged, this, &TfmCadastroComCidade::mostraCidade);
    // Only a change of idcidade refreshes the display; other fields leave it as it is.
    connect(ds, &DataSet::fieldChanged, this, [this, ds](int indice) {
        if (indice == ds->fieldIndex(QStringLiteral("idcidade")))
            mostraCidade();
    });
    // Fills the display for the record that is already current.
    mostraCidade();
}

TfmCadastroComCidade::Cidade TfmCadastroComCidade::LeCidade(const QVariant &idCidade)
{
    // A null id gives an empty city without querying.
    if (idCidade.isNull())
        return {};
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("SELECT (cidade.nomecidade) as cidade, (estado.idestado) as uf, (pais.nome) as pais from\n"
                              "cidade, estado, pais\n"
                              "WHERE pais.idpais = cidade.idpais and estado.idestado = cidade.idestado\n"
                              "and cidade.idcidade = :pidcidade"));
    q.bind(QStringLiteral("pidcidade"), idCidade);
    // A failed query is reported by execOrReport. No row, as when the city lacks its state or
    // country in the inner join, also gives an empty city.
    if (!q.execOrReport() || !q.next())
        return {};
    return {q.value(QStringLiteral("cidade")).toString(), q.value(QStringLiteral("uf")).toString()};
}

void TfmCadastroComCidade::mostraCidade()
{
    DataSet *ds = consulta();
    // A closed query shows empty boxes.
    const Cidade cidade = ds->isOpen() ? LeCidade(ds->value(QStringLiteral("idcidade"))) : Cidade{};
    edCidade->setText(cidade.nome);
    edUF->setText(cidade.uf);
}

void TfmCadastroComCidade::Button3Click()
{
    DataSet *ds = consulta();
    int idCidade = 0;
    // The lookup returns false when cancelled and writes the chosen id into idCidade; its title is
    // the header label's text.
    if (!ds || !ds->isOpen() || !PesquisaCidade(this, lbDescricao->text(), idCidade))
        return;
    // An empty list has no record to put the city in: a new one is started, as editing would.
    const bool temRegistro = ds->isEditing() || !ds->isEmpty();
    // If edit or append fails, nothing is written.
    if (!(temRegistro ? ds->edit() : ds->append()))
        return;
    ds->field(QStringLiteral("idcidade")).setValue(idCidade);
    // The subclass's hook runs after the id is set and before the focus moves.
    cidadeEscolhida(*ds);
    if (m_aposEscolher)
        m_aposEscolher->setFocus();
}
