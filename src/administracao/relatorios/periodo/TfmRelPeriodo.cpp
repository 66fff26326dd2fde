/*
 * Builds the period dialog shared by nine reports and runs the report picked by the data module's
 * TipoRelatorio. PreparaRelPeriodo sets that kind first. It then reveals only the controls the
 * kind uses (filter combo, order radios, guest picker) and fills their lists from the database.
 * When the dialog first appears, showEvent writes default dates for the kind. executa then
 * dispatches to the RelatoriosPeriodo function of the same number. Both read the global kind, so
 * it must be set before the dialog is shown. Kind 9 writes its own dates in PreparaRelPeriodo, and
 * showEvent leaves them untouched.
 */
#include "relatorios/periodo/TfmRelPeriodo.h"

#include "Clock.h"
#include "DataSet.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/RelatoriosPeriodo.h"
#include "Sql.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The extra controls take rows 2 to 6 of the base dialog's grid and all start hidden;
// PreparaRelPeriodo reveals the ones the kind needs.
TfmRelPeriodo::TfmRelPeriodo(QWidget *parent) : DialogoPeriodo(parent)
{
    setObjectName(QStringLiteral("fmRelPeriodo"));
    Label3 = new QLabel(QStringLiteral("Filtro"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    cbFiltro = new QComboBox(GroupBox1);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->setMinimumWidth(180);
    Label3->setBuddy(cbFiltro);
    RadioGroup1 = new QGroupBox(QStringLiteral("Ordem"), GroupBox1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The grid layout belongs to RadioGroup1, and setOrdens gets it back through layout() to place
    // the radio buttons.
    new QGridLayout(RadioGroup1);
    // QButtonGroup is not a widget, so it is parented to the dialog; it gives each radio an id
    // equal to its position in the list.
    ordens = new QButtonGroup(this);
    lbHospede = new QLabel(QStringLiteral("Hóspede"), GroupBox1);
    edHospede = new QLineEdit(GroupBox1);
    edHospede->setObjectName(QStringLiteral("edHospede"));
    edHospede->setReadOnly(true);
    edHospede->setToolTip(QStringLiteral("Duplo clique para limpar o campo"));
    // The filter routes edHospede's events through eventFilter, which clears the chosen guest on a
    // double click.
    edHospede->installEventFilter(this);
    edidHospede = new QLineEdit(GroupBox1);
    edidHospede->setObjectName(QStringLiteral("edidHospede"));
    // Never shown; it holds the chosen guest's key, written by Button3Click and cleared together
    // with the name.
    edidHospede->setVisible(false);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button3->setFixedWidth(30);
    connect(Button3, &QPushButton::clicked, this, &TfmRelPeriodo::Button3Click);

    grade->addWidget(Label3, 2, 0, 1, 2);
    grade->addWidget(cbFiltro, 3, 0, 1, 3);
    grade->addWidget(lbHospede, 4, 0, 1, 2);
    auto *hospede = new QHBoxLayout;
    hospede->addWidget(edHospede, 1);
    hospede->addWidget(Button3);
    grade->addLayout(hospede, 5, 0, 1, 3);
    grade->addWidget(RadioGroup1, 6, 0, 1, 3);
    Label3->setVisible(false);
    cbFiltro->setVisible(false);
    RadioGroup1->setVisible(false);
    mostraHospede(false);
    resize(380, 223);
}

// Button ids equal list positions, so ordem() returns the index of the chosen text; every button
// goes in row 0, one column each.
void TfmRelPeriodo::setOrdens(const QStringList &itens)
{
    auto *linhas = static_cast<QGridLayout *>(RadioGroup1->layout());
    for (int i = 0; i < itens.size(); ++i) {
        auto *opcao = new QRadioButton(itens[i], RadioGroup1);
        ordens->addButton(opcao, i);
        linhas->addWidget(opcao, 0, i);  // three columns
    }
    // Checking the first option means checkedId is never -1 once options exist.
    if (!itens.isEmpty())
        ordens->button(0)->setChecked(true);
}

// checkedId is -1 when no button is checked, for example when no orders were set; max turns that
// into 0, the first order.
int TfmRelPeriodo::ordem() const { return std::max(0, ordens->checkedId()); }

QString TfmRelPeriodo::filtro() const
{
    return cbFiltro->currentIndex() < 0 || cbFiltro->currentText().isEmpty() ? QStringLiteral("TODOS")
                                                                             : cbFiltro->currentText();
}

void TfmRelPeriodo::mostraHospede(bool mostra)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lbHospede, edHospede, Button3})
        w->setVisible(mostra);
}

void TfmRelPeriodo::Button3Click()
{
    // The search runs over the hospede table and shows key, name and document; a cancel returns
    // early and leaves both guest fields as they were.
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"),
                           QStringLiteral("hospede"), QStringLiteral("nome,documento"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() != QDialog::Accepted)
        return;
    edidHospede->setText(pesquisa.qyPesquisa->value(QStringLiteral("idhospede")).toString());
    edHospede->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
}

bool TfmRelPeriodo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes the double click, so the read-only edit does not also select a word;
    // every other event goes to the base filter.
    if (objeto == edHospede && evento->type() == QEvent::MouseButtonDblClick) {
        edHospede->clear();
        edidHospede->clear();
        return true;
    }
    return DialogoPeriodo::eventFilter(objeto, evento);
}

void TfmRelPeriodo::showEvent(QShowEvent *evento)
{
    DialogoPeriodo::showEvent(evento);
    // The defaults apply only on the first show, so dates the user typed survive if the dialog is
    // hidden and shown again.
    if (m_datasPostas)
        return;
    m_datasPostas = true;
    // Example with today 10/05: kinds 1 and 5 get 10/05 to 08/06, thirty days counting both ends;
    // kinds 2 to 4 get 10/04 to 10/05; kinds 6 to 8 get 03/05 to 10/05.
    const QDate hoje = Clock::now().date();
    const auto poe = [this](const QDate &ini, const QDate &fim) {
        edIni->setText(ini.toString(QStringLiteral("dd/MM/yyyy")));
        edFim->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
    };
    switch (dmzDados->TipoRelatorio) {
    case 1:
        // The expenses always cover the next 30 days: the dates are shown, not typed.
        poe(hoje, hoje.addDays(29));
        edIni->setEnabled(false);
        edFim->setEnabled(false);
        break;
    case 5:
        poe(hoje, hoje.addDays(29));
        break;
    case 2:
    case 3:
    case 4:
        poe(hoje.addDays(-30), hoje);
        break;
    case 6:
    case 7:
    case 8:
        poe(hoje.addDays(-7), hoje);
        break;
    default:  // kind 9 keeps the dates its opener set
        break;
    }
}

void TfmRelPeriodo::executa(const PeriodoRelatorio &periodo)
{
    using namespace RelatoriosPeriodo;
    // The dispatch uses the same numbering as showEvent and PreparaRelPeriodo; a kind outside 1 to
    // 9 runs nothing.
    switch (dmzDados->TipoRelatorio) {
    case 1: Despesas(*this, periodo); break;
    case 2: Anormalidades(*this, periodo); break;
    case 3: ContasAReceber(*this, periodo); break;
    case 4: ContasAPagar(*this, periodo); break;
    case 5: MapaHospedagem(*this, periodo); break;
    case 6: HospedagensQuitadas(*this, periodo); break;
    case 7: RecibosQuitados(*this, periodo); break;
    case 8: ResumoDescritivo(*this, periodo); break;
    case 9: FormaDePagamento(*this, periodo); break;
    default: break;
    }
}

namespace {
// Returns the first column of each row in upper case. When execOrReport fails, the list is empty,
// and the combo can then have no items.
QStringList maiusculas(const QString &sql)
{
    QStringList itens;
    SqlQuery q(dmzDados->database(), sql);
    if (q.execOrReport())
        while (q.next())
            itens << q.value(0).toString().toUpper();
    return itens;
}
}

void AbreRelPeriodo(int tipo, QWidget *pai)
{
    // The dialog lives on the stack and is destroyed when exec returns; adjustSize comes after
    // PreparaRelPeriodo so the size fits the controls it just made visible.
    TfmRelPeriodo dialogo(pai);
    PreparaRelPeriodo(dialogo, tipo);
    dialogo.adjustSize();
    dialogo.exec();
}

void PreparaRelPeriodo(TfmRelPeriodo &dialogo, int tipo)
{
    // Set before anything else, because showEvent and executa read this shared kind rather than a
    // member of the dialog.
    dmzDados->TipoRelatorio = tipo;
    const QStringList porEstada{QStringLiteral("Quarto"), QStringLiteral("Recibo"), QStringLiteral("Hóspede")};
    const auto mostraFiltro = [&](const QString &rotulo, const QStringList &itens) {
        dialogo.Label3->setText(rotulo);
        dialogo.Label3->setVisible(true);
        dialogo.cbFiltro->setVisible(true);
        dialogo.cbFiltro->addItems(itens);
        dialogo.cbFiltro->setCurrentIndex(itens.isEmpty() ? -1 : 0);
    };
    const QString todos = QStringLiteral("TODOS");
    switch (tipo) {
    case 2:
        mostraFiltro(QStringLiteral("Usuário"),
                     QStringList{todos} + maiusculas(QStringLiteral("select distinct login from permisso order by login")));
        dialogo.RadioGroup1->setVisible(true);
        dialogo.setOrdens({QStringLiteral("Sequencial"), QStringLiteral("Usuário"), QStringLiteral("Descrição")});
        break;
    case 3:
        mostraFiltro(QStringLiteral("Filtro"), {todos, QStringLiteral("RECEBIDO"), QStringLiteral("EM ABERTO")});
        break;
    case 5:
        mostraFiltro(QStringLiteral("Filtro"),
                     maiusculas(QStringLiteral("select distinct descricao from precosimples order by descricao")));
        dialogo.Label2->setVisible(false);
        dialogo.edFim->setVisible(false);
        break;
    case 6:
    case 7:
    case 8:
        dialogo.RadioGroup1->setVisible(true);
        dialogo.setOrdens(porEstada);
        break;
    case 9: {
        // These dates are written before the dialog is shown, and showEvent's default branch keeps
        // them: with today 10/05 the range is 10/05 to 10/06.
        mostraFiltro(QStringLiteral("Filtro"),
                     QStringList{todos} + maiusculas(QStringLiteral("select descricao from formapagamento order by descricao")));
        dialogo.mostraHospede(true);
        const QDate hoje = Clock::now().date();
        dialogo.edIni->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        dialogo.edFim->setText(hoje.addDays(31).toString(QStringLiteral("dd/MM/yyyy")));
        break;
    }
    default:
        break;
    }
}
