#include "telefonia/TfmChamadas.h"

#include "Clock.h"
#include "DataSet.h"
#include "Messages.h"
#include "dialogos/CabecalhoDialogo.h"
#include "inicio/TdmzDados.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "telefonia/TfmRelChamadasq.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The combo's first entry, meaning no extension filter; btVisualizaClick tests for it by text.
const QString todos = QStringLiteral("TODOS");
}

TfmChamadas::TfmChamadas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmChamadas"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Período para relatório"));
    lbDescricao = cabecalho.lbDescricao;

    auto *grupo = new QGroupBox(QStringLiteral("Período"), this);
    // Seven days back, and "between" includes both ends, so the first period covers eight days.
    DateIni = new QDateEdit(Clock::today().addDays(-7), grupo);
    DateIni->setObjectName(QStringLiteral("DateIni"));
    DateFim = new QDateEdit(Clock::today(), grupo);
    DateFim->setObjectName(QStringLiteral("DateFim"));
    for (QDateEdit *d : {DateIni, DateFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cbRamal = new QComboBox(grupo);
    cbRamal->setObjectName(QStringLiteral("cbRamal"));
    // Added before the query runs, so index 0 is this entry even when the query fails or finds no
    // extensions.
    cbRamal->addItem(todos);
    // The rooms' extensions, each once; a room without one adds nothing.
    if (dmzDados->qySQL->openSql(QStringLiteral("select distinct ramal from quarto where ramal is not null order by ramal"))) {
        // The query is walked with first/eof/next, adding one combo entry per distinct extension,
        // already sorted by the SQL.
        for (dmzDados->qySQL->first(); !dmzDados->qySQL->eof(); dmzDados->qySQL->next())
            cbRamal->addItem(dmzDados->qySQL->field(0).asString());
    }
    cbRamal->setCurrentIndex(0);
    auto *grade = new QGridLayout(grupo);
    // Each caption goes in row 0 above its field in row 1, one column per pair.
    const std::pair<const char *, QWidget *> campos[] = {{"Início", DateIni}, {"Final", DateFim}, {"Ramal", cbRamal}};
    int coluna = 0;
    for (const auto &[legenda, campo] : campos) {
        auto *rotulo = new QLabel(QString::fromUtf8(legenda), grupo);
        rotulo->setBuddy(campo);
        grade->addWidget(rotulo, 0, coluna);
        grade->addWidget(campo, 1, coluna++);
    }
    // After the loop coluna is 3, so the stretch falls on the empty fourth column and keeps the
    // three fields packed to the left.
    grade->setColumnStretch(coluna, 1);

    btVisualiza = CabecalhoDialogo::botao(this, QStringLiteral("btVisualiza"), QStringLiteral("&Visualiza"));
    btFechar = CabecalhoDialogo::botao(this, QStringLiteral("btFechar"), QStringLiteral("&Fechar"));
    connect(btVisualiza, &QPushButton::clicked, this, &TfmChamadas::btVisualizaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *conteudo = new QVBoxLayout;
    conteudo->addWidget(grupo);
    cabecalho.dispoe(this, conteudo, {btVisualiza, btFechar});
}

namespace {
// An extension as the report groups it: digits as their number, anything else trimmed.
QString ramalComoNumero(const QString &ramal)
{
    // Example: " 0201 " trims to "0201", which is all ASCII digits, so toULongLong gives 201 and
    // the result is "201"; "20A" comes back as "20A".
    const QString limpo = ramal.trimmed();
    // An empty extension is never taken as a number, so it comes back empty.
    bool numero = !limpo.isEmpty();
    for (const QChar c : limpo)
        numero = numero && c.isDigit() && c.unicode() < 128;
    return numero ? QString::number(limpo.toULongLong()) : limpo;
}
}

void TfmChamadas::btVisualizaClick()
{
    TfmRelChamadasq layout;
    // The period caption uses two-digit years, for example "01/03/24 a 08/03/24".
    layout.qrPeriodo->setText(DateIni->date().toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" a ")
                              + DateFim->date().toString(QStringLiteral("dd/MM/yy")));
    // The exchange may write an extension with leading zeros or blanks; the rooms keep it as a
    // number, and the front desk charges a call to the room whose number it reads: "0201" is 201,
    // under "TODOS" as when one extension is chosen.
    QStringList sql{QStringLiteral("select Codigo, Ramal, Data, Hora, Numero, Valor from ("),
                    QStringLiteral(" select Codigo, if(trim(Ramal) regexp '^[0-9]+$', cast(cast(trim(Ramal) as unsigned) as char),"
                                   " trim(Ramal)) as Ramal, Data, Hora, Numero, Valor"),
                    QStringLiteral(" from ligacoes where Data between :PDataIni and :PDataFim) l")};
    // The dates are passed as ISO text, and the SQL's between includes both days.
    QVariantMap parametros{{QStringLiteral("PDataIni"), DateIni->date().toString(QStringLiteral("yyyy-MM-dd"))},
                           {QStringLiteral("PDataFim"), DateFim->date().toString(QStringLiteral("yyyy-MM-dd"))}};
    if (cbRamal->currentText() != todos) {
        // This is appended after the derived table is closed, so it compares the normalised Ramal
        // and not the stored text.
        sql << QStringLiteral("where Ramal = :PRamal");
        // The choice is normalised as the SQL normalises each row, so a choice of "0201" matches
        // rows stored as "201" or " 0201".
        parametros.insert(QStringLiteral("PRamal"), ramalComoNumero(cbRamal->currentText()));
    }
    // Ramal must come first in the sort: the report groups on Ramal, and its footer sum walks back
    // only while the extension stays the same.
    sql << QStringLiteral("order by Ramal, Data, Hora, Codigo");
    // If the query cannot be opened, the method returns without a preview.
    if (!AbreConsulta(layout.ZQuery1, sql, parametros))
        return;
    // An empty result is reported but still reaches the preview, which the layout sets not to
    // print when empty.
    if (layout.ZQuery1.isEmpty())
        Messages::warning(QStringLiteral("Não há chamadas neste período!"));
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
