/*
 * Base of the period dialogs. It builds the header, the "Período" group with two masked date
 * fields, and the two buttons, and leaves the report itself to the subclass's executa.
 * Button2Click reads the dates through LePeriodo and calls executa only when they give a period.
 * done drops the scratch tables however the dialog closes, and then closes it.
 */
#include "relatorios/periodo/DialogoPeriodo.h"

#include "dialogos/CabecalhoDialogo.h"
#include "inicio/TdmzDados.h"
#include "Sql.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
QLineEdit *editData(QWidget *pai, const char *nome)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    // The mask accepts only digits in the dd/mm/yyyy slots and shows "_" in empty ones.
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    // Made wide enough for one character more than the masked text, plus 12 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return edit;
}
}

DialogoPeriodo::DialogoPeriodo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Período para relatório"));
    lbDescricao = cabecalho.lbDescricao;

    GroupBox1 = new QGroupBox(QStringLiteral("Período"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Início"), GroupBox1);
    Label2 = new QLabel(QStringLiteral("Final"), GroupBox1);
    edIni = editData(GroupBox1, "edIni");
    edFim = editData(GroupBox1, "edFim");
    Label1->setBuddy(edIni);
    Label2->setBuddy(edFim);
    grade = new QGridLayout(GroupBox1);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(edIni, 1, 0);
    grade->addWidget(Label2, 0, 1);
    grade->addWidget(edFim, 1, 1);
    // Column 2 takes the spare width, so the two date columns keep their fixed size at the left.
    grade->setColumnStretch(2, 1);

    Button2 = CabecalhoDialogo::botao(this, QStringLiteral("Button2"), QStringLiteral("&Visualiza"));
    Button1 = CabecalhoDialogo::botao(this, QStringLiteral("Button1"), QStringLiteral("&Fechar"));
    connect(Button2, &QPushButton::clicked, this, &DialogoPeriodo::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto *conteudo = new QVBoxLayout;
    conteudo->addWidget(GroupBox1);
    cabecalho.dispoe(this, conteudo, {Button2, Button1});
}

void DialogoPeriodo::Button2Click()
{
    // Disabled first so that a second click cannot start the report again while it runs. The guard
    // enables it again on every return, including the early return on bad dates.
    Button2->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { Button2->setEnabled(true); });
    const std::optional<PeriodoRelatorio> periodo = LePeriodo(edIni, edFim);
    // An empty optional means the dates did not form a period, so no report runs.
    if (!periodo)
        return;
    executa(*periodo);
}

void DialogoPeriodo::done(int resultado)
{
    // The reports' scratch tables belong to this connection only; they go with the dialog.
    SqlQuery(dmzDados->database(),
             QStringLiteral("drop temporary table if exists temprel, temprel1, temprel2")).exec();
    // The tables are dropped before the base class closes the dialog, whether it was accepted or
    // rejected.
    QDialog::done(resultado);
}
