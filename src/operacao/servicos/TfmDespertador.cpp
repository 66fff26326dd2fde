/*
 * Builds and runs the wake-up call dialog of a stay. It offers three exclusive choices: a typed
 * date and time, a number of hours after entry picked from fifteen buttons, or no call, and
 * habilita keeps only the matching input enabled. setHospedagem must run before exec, because
 * Button2Click computes the hours choice from the stored entry. Button2Click checks the choice and
 * keeps it in m_chamada, and grava writes it on the stay afterwards. Despertador1Click chains the
 * three for the current row of qyOcupado.
 */
#include "servicos/TfmDespertador.h"

#include "dialogos/CabecalhoDialogo.h"
#include "Clock.h"
#include "Messages.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Both the parse in Button2Click and the text it writes for the hours choice use this format, so
// the two always agree; the mask of edDataHora has the same shape.
const QString formatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm");
}

TfmDespertador::TfmDespertador(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDespertador"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Despertador"));

    auto nomeado = [this](auto *w, const char *nome) {
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    lbQuarto = nomeado(new QLabel(this), "lbQuarto");
    lbUH = nomeado(new QLabel(this), "lbUH");
    for (QLabel *l : {lbQuarto, lbUH})
        l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    RadioButton1 = nomeado(new QRadioButton(QStringLiteral("Despertar às"), this), "RadioButton1");
    RadioButton2 = nomeado(new QRadioButton(QStringLiteral("Após X horas:"), this), "RadioButton2");
    RadioButton3 = nomeado(new QRadioButton(QStringLiteral("Não Despertar"), this), "RadioButton3");
    edDataHora = nomeado(new QLineEdit(this), "edDataHora");
    edDataHora->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    edDataHora->setMaximumWidth(150);

    RadioGroup1 = nomeado(new QGroupBox(QStringLiteral("Selecione a quantidade de horas após a abertura da conta"), this), "RadioGroup1");
    horas = new QButtonGroup(this);
    auto *grade = new QGridLayout(RadioGroup1);
    // Ids 0..14 stand for 1..15 hours; the label is i + 1 padded to two digits, so id 4 reads
    // "05:00".
    for (int i = 0; i < 15; ++i) {
        auto *b = new QRadioButton(QStringLiteral("%1:00").arg(i + 1, 2, 10, QLatin1Char('0')), RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        horas->addButton(b, i);
        // For example, i = 7 lands in row 2 of column 1, so each column holds five consecutive
        // hours.
        grade->addWidget(b, i % 5, i / 5);  // three columns, filled column by column
    }
    horas->button(1)->setChecked(true);

    Button2 = nomeado(new QPushButton(QStringLiteral("&Confirma"), this), "Button2");
    Button1 = nomeado(new QPushButton(QStringLiteral("&Fechar"), this), "Button1");
    connect(Button2, &QPushButton::clicked, this, &TfmDespertador::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        connect(r, &QRadioButton::toggled, this, &TfmDespertador::habilita);
    // This is checked after the toggled connections, so habilita runs and disables the inputs of
    // the other two choices.
    RadioButton2->setChecked(true);

    auto *quarto = new QHBoxLayout;
    quarto->addWidget(lbQuarto);
    quarto->addWidget(lbUH);
    quarto->addStretch();
    auto *hora = new QHBoxLayout;
    hora->addWidget(RadioButton1);
    hora->addWidget(edDataHora);
    hora->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addLayout(quarto);
    corpo->addLayout(hora);
    corpo->addWidget(RadioButton2);
    corpo->addWidget(RadioGroup1);
    corpo->addWidget(RadioButton3);
    corpo->addLayout(botoes);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
}

void TfmDespertador::habilita()
{
    RadioGroup1->setEnabled(RadioButton2->isChecked());
    edDataHora->setEnabled(RadioButton1->isChecked());
}

void TfmDespertador::setHospedagem(int cntHospedagem, const QString &quarto, const QDateTime &entrada)
{
    m_cntHospedagem = cntHospedagem;
    m_entrada = entrada;
    // Only the entry's date is filled in, and the operator types the time for the "Despertar às"
    // choice.
    lbQuarto->setText(dmzDados->DescricaoQuarto.toUpper() + QStringLiteral(": "));
    lbUH->setText(quarto);
    edDataHora->setText(entrada.toString(QStringLiteral("dd/MM/yyyy")));
}

// An entry at 22:30 with 3 hours gives 01:30 of the next day; the qint64 keeps the product of
// seconds from narrowing.
QDateTime TfmDespertador::aposHoras(const QDateTime &entrada, int horas) { return entrada.addSecs(qint64(horas) * 3600); }

void TfmDespertador::Button2Click()
{
    // No call empties m_chamada and still closes with OK, so grava writes a null despertador on
    // the stay.
    if (RadioButton3->isChecked()) {
        m_chamada.reset();
        accept();
        return;
    }
    // The hours choice is written into edDataHora and then parsed like a typed one, so both paths
    // pass the same checks; id 1 means 2 hours.
    if (RadioButton2->isChecked())
        edDataHora->setText(aposHoras(m_entrada, horas->checkedId() + 1).toString(formatoDataHora));
    const QDateTime chamada = QDateTime::fromString(edDataHora->text(), formatoDataHora);
    if (!chamada.isValid()) {
        Messages::error(QStringLiteral("'%1' não é uma data e hora válida").arg(edDataHora->text()));
        return;
    }
    // A call at or before the workstation's clock is refused and the dialog stays open, so every
    // stored call is set in a later minute than when it was set.
    if (chamada <= Clock::now()) {
        Messages::warning(QStringLiteral("Data/hora para despertar já passou. Não irá despertar!"));
        return;
    }
    m_chamada = chamada;
    accept();
}

bool TfmDespertador::grava()
{
    // Only an open stay is called: one closed meanwhile at another desk keeps no call.
    SqlQuery q(dmzDados->database(),
               QStringLiteral("update hospedagem set despertador = :pdespertador where cnthospedagem = :pcnthospedagem and status = 'A'"));
    q.bind(QStringLiteral("pdespertador"), m_chamada ? QVariant(*m_chamada) : QVariant(QMetaType(QMetaType::QDateTime)));
    q.bind(QStringLiteral("pcnthospedagem"), m_cntHospedagem);
    if (!q.execOrReport())
        return false;
    // Zero rows means the stay is no longer 'A' or no longer exists, so the user is told and false
    // is returned.
    if (q.numRowsAffected() == 0) {
        Messages::warning(QStringLiteral("Esta hospedagem já foi encerrada."));
        return false;
    }
    return true;
}

void TfmDespertador::Despertador1Click(QWidget *pai)
{
    DataSet &ocupado = *dmzDados->qyOcupado;
    if (!ocupado.isOpen() || ocupado.isEmpty())
        return;
    TfmDespertador dialogo(pai);
    dialogo.setHospedagem(ocupado.field(QStringLiteral("codigo")).asInteger(), ocupado.field(QStringLiteral("nome")).asString(),
                          ocupado.field(QStringLiteral("entrada")).value().toDateTime());
    // grava's result is not used here because grava itself shows why it failed.
    if (dialogo.exec() == QDialog::Accepted)
        dialogo.grava();
}
