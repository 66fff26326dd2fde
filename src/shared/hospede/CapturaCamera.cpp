/*
 * Shows the default camera's live picture in a modal window and takes one frame. A
 * QMediaCaptureSession joins the camera, the image capture and the video widget; "&Capturar"
 * starts a capture whose frame goes to quadro and accepts the window. tira wraps the camera check,
 * the window and the result.
 */
#include "hospede/CapturaCamera.h"

#include "Messages.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

CapturaCamera::CapturaCamera(QWidget *parent)
    : QDialog(parent), m_camera(new QCamera(QMediaDevices::defaultVideoInput(), this)), m_sessao(new QMediaCaptureSession(this)),
      m_captura(new QImageCapture(this)), m_video(new QVideoWidget(this))
{
    setWindowTitle(QStringLiteral("Fotografar"));
    m_sessao->setCamera(m_camera);
    m_sessao->setImageCapture(m_captura);
    m_sessao->setVideoOutput(m_video);
    m_video->setMinimumSize(480, 360);

    m_capturar = new QPushButton(QStringLiteral("&Capturar"), this);
    m_capturar->setObjectName(QStringLiteral("btCapturar"));
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // Not auto-default, so Enter does not press "&Fechar".
    fechar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_capturar);
    botoes->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_video, 1);
    layout->addLayout(botoes);

    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_capturar, &QPushButton::clicked, this, [this] {
        // Disabled while a capture is pending so a second click cannot start another; a capture
        // error enables it again.
        m_capturar->setEnabled(false);
        m_captura->capture();
    });
    connect(m_captura, &QImageCapture::imageCaptured, this, [this](int, const QImage &imagem) {
        quadro = imagem;
        accept();
    });
    connect(m_captura, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &texto) {
        Messages::warning(texto);
        m_capturar->setEnabled(true);
    });
    // A camera error closes the window as Rejected, so tira gives nullopt.
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texto) {
        Messages::warning(texto);
        reject();
    });
    m_camera->start();
}

CapturaCamera::~CapturaCamera() { m_camera->stop(); }

bool CapturaCamera::haCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

QString CapturaCamera::mensagemSemCamera()
{
    return QStringLiteral("Nenhuma câmera foi encontrada nesta estação.\nA foto pode ser carregada de um arquivo de imagem "
                          "(botão \"Carregar arquivo\").");
}

std::optional<QImage> CapturaCamera::tira(QWidget *parent)
{
    if (!haCamera()) {
        Messages::information(mensagemSemCamera());
        return std::nullopt;
    }
    CapturaCamera janela(parent);
    // A rejected window and an empty frame both give nullopt.
    if (janela.exec() != QDialog::Accepted || janela.quadro.isNull())
        return std::nullopt;
    return janela.quadro;
}
