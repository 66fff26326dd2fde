#include "relatorios/periodo/TfmRelPeriodo1.h"

#include "Clock.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/RelatoriosPeriodo1.h"
#include "Sql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TfmRelPeriodo1::TfmRelPeriodo1(QWidget *parent) : DialogoPeriodo(parent)
{
    setObjectName(QStringLiteral("fmRelPeriodo1"));
    Label3 = new QLabel(QStringLiteral("Operador"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(180);
    Label3->setBuddy(ComboBox1);
    grade->addWidget(Label3, 2, 0, 1, 2);
    grade->addWidget(ComboBox1, 3, 0, 1, 3);
    ComboBox1->addItem(QStringLiteral("TODOS"));
    SqlQuery logins(dmzDados->database(), QStringLiteral("select login from permisso order by login"));
    if (logins.execOrReport())
        while (logins.next())
            ComboBox1->addItem(logins.value(0).toString());
    ComboBox1->setCurrentIndex(0);
    mostraOperador(false);
    // With today 10/05 the range is 03/05 to 10/05.
    const QDate hoje = Clock::today();
    edIni->setText(hoje.addDays(-7).toString(QStringLiteral("dd/MM/yyyy")));
    edFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    resize(380, 200);
}

QString TfmRelPeriodo1::operador() const
{
    return ComboBox1->currentText() == QLatin1String("TODOS") ? QString() : ComboBox1->currentText();
}

void TfmRelPeriodo1::mostraOperador(bool mostra)
{
    Label3->setVisible(mostra);
    ComboBox1->setVisible(mostra);
}

void TfmRelPeriodo1::executa(const PeriodoRelatorio &periodo)
{
    using namespace RelatoriosPeriodo1;
    switch (TipoRelatorio) {
    case 1: ResumoAnalitico(*this, periodo); break;
    case 2: LancamentosEstoque(*this, periodo); break;
    case 3:
    case 4:
    // Kinds 3 to 5 share one report function, which gets the kind to tell the three reservation
    // lists apart.
    case 5: Reservas(*this, periodo, TipoRelatorio); break;
    case 6: CofreGeral(*this, periodo); break;
    case 7: ProdutosAVencer(*this, periodo); break;
    case 8: Sangrias(*this, periodo); break;
    default: break;
    }
}

void AbreRelPeriodo1(int tipo, QWidget *pai)
{
    TfmRelPeriodo1 dialogo(pai);
    dialogo.TipoRelatorio = tipo;
    dialogo.mostraOperador(tipo == 1 || tipo == 8);
    dialogo.adjustSize();
    dialogo.exec();
}
