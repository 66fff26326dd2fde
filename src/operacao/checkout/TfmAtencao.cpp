/*
 * Builds the modal question asked before a stay's account is closed: a blinking red heading, the
 * question with the room kind in lower case, and the room in green, over "Cancelar" (reject) and
 * "OK" (accept). The timer is started in the constructor and nothing here stops it, so the heading
 * keeps toggling every 200 ms while the dialog is open. The caller reads the answer from exec().
 */
#include "checkout/TfmAtencao.h"

#include "checkout/CalculoCheckout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfmAtencao::TfmAtencao(const QString &descricaoQuarto, const QString &quarto, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAtencao"));
    setWindowTitle(QStringLiteral("Atenção"));
    // The title bar has no close or other system buttons, so the window is left through the two
    // buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    Label1 = new QLabel(QStringLiteral("ATENÇÃO"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; text-decoration: underline; font-size: 24pt;"));
    Label2 = new QLabel(QStringLiteral("Confirma o encerramento da conta do ") + CalculoCheckout::MinusculasAZ(descricaoQuarto), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = new QLabel(quarto + QLatin1Char('?'), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("color: green; font-weight: bold; font-size: 14pt;"));

    BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Cancelar must not become the default button when it takes focus, so Enter stays with OK.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    // Keeps the label's place while it blinks.
    Label1->setMinimumSize(Label1->sizeHint());
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    // Each tick flips the heading: empty text gets "ATENÇÃO" back, any text is cleared.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Label1->setText(Label1->text().isEmpty() ? QStringLiteral("ATENÇÃO") : QString());
    });
    Timer1->start();

    auto *painel = new QFrame(this);
    painel->setFrameShape(QFrame::StyledPanel);
    auto *conteudo = new QVBoxLayout(painel);
    conteudo->addWidget(Label1);
    conteudo->addWidget(Label2);
    conteudo->addWidget(Label3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    conteudo->addLayout(botoes);
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(painel);
    // Focus starts on OK, so a plain Enter confirms.
    BitBtn2->setFocus();
}
