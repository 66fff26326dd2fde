/*
 * The enrolment form. Each showing clears the previous guest's data and queues a reading.
 * LeDigital captures with a live-picture callback and keeps the template bytes. MostraImagem shows
 * the picture and enables Cadastrar only while a template exists. btCadastrarClick scales and
 * encodes the shown picture, asks TFSelecionaDedo for the finger and accepts. Template and
 * m_imagem carry each reading to Cadastrar. Dedo is filled only just before accept().
 */
#include "digital/TFDigitalGriaule.h"

#include "digital/LeitorDigital.h"
#include "digital/TFSelecionaDedo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFDigitalGriaule::TFDigitalGriaule(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDigitalGriaule"));
    setWindowTitle(QStringLiteral("Insira a digital"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto *instrucao = new QLabel(QStringLiteral("Insira sua digital e após aparecer a\nimagem, clique no botão cadastrar."), this);
    instrucao->setObjectName(QStringLiteral("Panel1"));
    instrucao->setAlignment(Qt::AlignCenter);
    instrucao->setStyleSheet(QStringLiteral("background: white; padding: 8px; font-weight: bold;"));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setFixedSize(220, 270);
    image = new QLabel(Bevel1);
    image->setObjectName(QStringLiteral("image"));
    image->setScaledContents(true);
    image->setAutoFillBackground(true);
    QPalette branco = image->palette();
    branco.setColor(QPalette::Window, Qt::white);
    image->setPalette(branco);
    auto *moldura = new QVBoxLayout(Bevel1);
    moldura->setContentsMargins(2, 2, 2, 2);
    moldura->addWidget(image);

    lbSituacao = new QLabel(this);
    lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
    lbSituacao->setAlignment(Qt::AlignCenter);

    btLerDigital = new QPushButton(QStringLiteral("&Ler digital"), this);
    btLerDigital->setObjectName(QStringLiteral("btLerDigital"));
    btLerDigital->setAutoDefault(false);
    btCadastrar = new QPushButton(QStringLiteral("&Cadastrar"), this);
    btCadastrar->setObjectName(QStringLiteral("btCadastrar"));
    btCadastrar->setDefault(true);
    connect(btLerDigital, &QPushButton::clicked, this, &TFDigitalGriaule::LeDigital);
    connect(btCadastrar, &QPushButton::clicked, this, &TFDigitalGriaule::btCadastrarClick);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btLerDigital);
    botoes->addWidget(btCadastrar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instrucao);
    layout->addWidget(Bevel1, 0, Qt::AlignHCenter);
    layout->addWidget(lbSituacao);
    layout->addLayout(botoes);
    setFixedSize(sizeHint());
    // Starts blank; with Template still empty this also leaves Cadastrar disabled.
    MostraImagem({});
}

void TFDigitalGriaule::showEvent(QShowEvent *event)
{
    // Each enrolment starts clean: nothing of the previous guest's finger can be stored.
    Dedo.clear();
    ImagemDigital.clear();
    Template = {};
    MostraImagem({});
    lbSituacao->clear();
    QDialog::showEvent(event);
    // Deferred with a zero timer so the form is painted before capture() runs; capture() returns
    // only when the reading ends. The isVisible check skips the reading if the form was closed
    // meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            LeDigital();
    });
}

void TFDigitalGriaule::MostraImagem(const QImage &imagem)
{
    m_imagem = imagem;
    // The button follows the template, not the picture: a picture that showed no finger still
    // appears but cannot be registered.
    btCadastrar->setEnabled(Template.Tamanho() > 0);
    if (imagem.isNull()) {
        image->setPixmap(QPixmap());
        return;
    }
    image->setPixmap(QPixmap::fromImage(imagem));
    // Repaints at once so each live frame appears while capture() is still running, instead of
    // waiting for the event loop.
    image->repaint();
}

void TFDigitalGriaule::LeDigital()
{
    FingerprintReader &leitor = LeitorDigital::leitor();
    // Cleared first so a failed reading cannot leave an older template enabling Cadastrar.
    Template = {};
    lbSituacao->setText(QStringLiteral("Insira a digital"));
    leitor.setLivePicture([this](const QImage &imagem) { MostraImagem(imagem); });
    const FingerprintCapture lida = leitor.capture();
    // The callback is removed once the reading ends, because the reader is shared and later
    // readings by other forms must not draw here.
    leitor.setLivePicture({});
    if (lida.captured())
        Template.Dados = lida.fingerprint.bytes();
    MostraImagem(lida.picture);
    // Any failed status other than NoFinger leaves the label empty.
    lbSituacao->setText(lida.captured()                                            ? QStringLiteral("Digital lida")
                        : lida.status == FingerprintCapture::Status::NoFinger      ? QStringLiteral("A imagem não mostra uma digital")
                                                                                   : QString());
}

void TFDigitalGriaule::btCadastrarClick()
{
    // Cadastrar is disabled without a template, but the method is public, so it checks again.
    if (Template.Tamanho() == 0 || m_imagem.isNull())
        return;
    // The picture as the frame shows it (the frame's inside, less the picture's margin).
    const QSize tamanho = Bevel1->contentsRect().adjusted(2, 2, -2, -2).size();
    // Ignoring the aspect ratio matches the label, which stretches the picture to the frame.
    ImagemDigital = LeitorDigital::jpeg(m_imagem.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    TFSelecionaDedo seletor(this);
    // Only fingers stored for reader kind "G" are marked; fingers from other reader kinds stay
    // unmarked.
    seletor.MarcaDedosCadastrados(LeitorDigital::dedosCadastrados(IdHospede, QStringLiteral("G")));
    // ImagemDigital is already replaced when the choice is cancelled, but Dedo stays empty and the
    // form does not close.
    if (seletor.exec() != QDialog::Accepted)
        return;  // no finger chosen: the enrolment stays open
    Dedo = QString::number(seletor.Dedo);
    accept();
}

void TFDigitalGriaule::FechaLeitor()
{
    close();
    // Deferred deletion frees the form after the current event is handled, so the registry may
    // call this from inside its own handlers.
    deleteLater();
}
