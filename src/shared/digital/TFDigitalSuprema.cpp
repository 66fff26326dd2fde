/*
 * Enrolment by two readings of the same finger. Showing starts Timer1, whose single shot runs
 * CapturaDigitais. That loop captures a first reading into Panel1 and Digital, pauses with status
 * messages, then verifies a second reading against the first in Panel2. A match stores the Panel2
 * picture and accepts. A cancelled or failed reading, or a give-up, rejects. A mismatch starts
 * over. reject() and the loop share m_emCaptura and m_desistiu: while a reading runs, reject()
 * only raises the flag.
 */
#include "digital/TFDigitalSuprema.h"

#include "digital/LeitorDigital.h"

#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLabel *painelImagem(QWidget *dono, const QString &nome, QSize tamanho)
{
    auto *painel = new QLabel(dono);
    painel->setObjectName(nome);
    painel->setFixedSize(tamanho);
    painel->setScaledContents(true);
    painel->setAutoFillBackground(true);
    painel->setFrameShape(QFrame::Box);
    painel->setFrameShadow(QFrame::Sunken);
    QPalette branco = painel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel->setPalette(branco);
    return painel;
}

// The pause runs a local event loop, so the form keeps repainting and Esc or Desistir are still
// handled while it waits.
void esperaComTela(int milissegundos)
{
    QEventLoop laco;
    QTimer::singleShot(milissegundos, &laco, &QEventLoop::quit);
    laco.exec();
}
} // namespace

// espera starts as esperaComTela; situacao and the mismatch pause call it only when it is set, so
// an empty espera removes every pause.
TFDigitalSuprema::TFDigitalSuprema(QWidget *parent) : QDialog(parent), espera(esperaComTela)
{
    setObjectName(QStringLiteral("FDigitalSuprema"));
    setWindowTitle(QStringLiteral("Cadastro de digitais"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    Label1 = new QLabel(QStringLiteral("Iniciando..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont destaque = Label1->font();
    // The status text is 1.3 times the default size, e.g. 9 pt becomes 11.7 pt.
    destaque.setPointSizeF(destaque.pointSizeF() * 1.3);
    destaque.setBold(true);
    Label1->setFont(destaque);

    Panel1 = painelImagem(this, QStringLiteral("Panel1"), QSize(127, 162));
    Panel2 = painelImagem(this, QStringLiteral("Panel2"), QSize(226, 278));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    // A single shot 200 ms after showing lets the form be drawn before the loop takes over.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFDigitalSuprema::CapturaDigitais);

    btDesistir = new QPushButton(QStringLiteral("&Desistir"), this);
    btDesistir->setObjectName(QStringLiteral("btDesistir"));
    btDesistir->setAutoDefault(false);
    connect(btDesistir, &QPushButton::clicked, this, &TFDigitalSuprema::btDesistirClick);

    auto *paineis = new QHBoxLayout;
    paineis->addWidget(Panel1, 0, Qt::AlignTop);
    paineis->addWidget(Panel2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btDesistir);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(paineis);
    layout->addLayout(botoes);
    setFixedSize(sizeHint());
}

void TFDigitalSuprema::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void TFDigitalSuprema::situacao(const QString &texto, int pausa)
{
    Label1->setText(texto);
    // Repaints now because, between steps, the loop reaches the event loop only inside capture,
    // verify or a pause.
    Label1->repaint();
    if (pausa > 0 && espera)
        espera(pausa);
}

void TFDigitalSuprema::encerra(bool cadastrou)
{
    // Cleared before closing so a later reject() closes the form instead of only raising the flag.
    m_emCaptura = false;
    if (cadastrou)
        accept();
    else
        QDialog::reject();
}

void TFDigitalSuprema::reject()
{
    // Esc or "&Desistir" while reading: the loop stops at its next step and closes the form.
    if (m_emCaptura)
        m_desistiu = true;
    else
        QDialog::reject();
}

void TFDigitalSuprema::CapturaDigitais()
{
    Timer1->stop();
    // Re-entry guard: a timer shot that fires while the loop is inside a nested event loop returns
    // at once.
    if (m_emCaptura)
        return;
    m_emCaptura = true;
    // Reset so a give-up from an earlier showing cannot end this run.
    m_desistiu = false;
    FingerprintReader &leitor = LeitorDigital::leitor();
    // The live pictures go to one panel at a time; each call replaces the reader's callback.
    auto mostraEm = [&leitor](QLabel *painel) {
        leitor.setLivePicture([painel](const QImage &imagem) {
            painel->setPixmap(QPixmap::fromImage(imagem));
            painel->repaint();
        });
    };

    for (;;) {
        Panel1->setPixmap(QPixmap());
        Panel2->setPixmap(QPixmap());
        mostraEm(Panel1);
        situacao(QStringLiteral("Insira a digital"));
        Digital.clear();
        const FingerprintCapture primeira = leitor.capture();
        leitor.setLivePicture({});
        // A give-up raised during capture() is only seen here, after the reading returns.
        if (!primeira.captured() || m_desistiu) {
            situacao(QStringLiteral("Não cadastrado"), 1000);
            encerra(false);
            return;
        }
        Digital = primeira.fingerprint.text();

        // These three messages hold for 800 + 1500 + 800 = 3100 ms while the finger is lifted and
        // placed again.
        situacao(QStringLiteral("Digital capturada"), 800);
        situacao(QStringLiteral("Remova a digital"), 1500);
        situacao(QStringLiteral("Insira novamente"), 800);
        if (m_desistiu) {
            encerra(false);
            return;
        }

        mostraEm(Panel2);
        // The second reading is compared against the first; anything other than Cancelled or
        // Matched counts as a mismatch.
        const FingerprintReader::Outcome segunda = leitor.verify(primeira.fingerprint);
        leitor.setLivePicture({});
        if (segunda == FingerprintReader::Outcome::Cancelled || m_desistiu) {
            situacao(QStringLiteral("Não cadastrado"), 1000);
            encerra(false);
            return;
        }
        if (segunda == FingerprintReader::Outcome::Matched) {
            // The finger as the operator saw it at the match.
            ImagemDigital = LeitorDigital::jpeg(Panel2->grab().toImage());
            situacao(QStringLiteral("Digitais cadastradas"), 1500);
            encerra(true);
            return;
        }
        // After a mismatch the message holds 1500 ms, then 2000 ms more (3.5 s in all) before the
        // loop clears the panels and asks for the first reading again.
        situacao(QStringLiteral("Digitais não coincidem"), 1500);
        if (espera)
            espera(2000);
        if (m_desistiu) {
            encerra(false);
            return;
        }
    }
}

// Goes through the overridden reject(), the same path as Esc, so a click during a reading only
// raises the flag.
void TFDigitalSuprema::btDesistirClick() { reject(); }
