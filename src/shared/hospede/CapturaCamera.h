#pragma once

#include <QDialog>
#include <QImage>
#include <optional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

// The workstation's camera in a window: the live picture and "&Capturar". The frame taken
// stays in memory. With no camera attached, CapturaCamera::tira shows a box that says so.
class CapturaCamera : public QDialog {
    Q_OBJECT
public:
    explicit CapturaCamera(QWidget *parent = nullptr);
    ~CapturaCamera() override;

    // Whether the workstation has a camera at all.
    static bool haCamera();
    // The whole action: the box when there is no camera, else the window; the frame taken, or
    // nullopt when there is no camera or the user gave up.
    static std::optional<QImage> tira(QWidget *parent);

    static QString mensagemSemCamera();

    QImage quadro;  // the frame taken (valid after OK)

private:
    QCamera *m_camera;
    QMediaCaptureSession *m_sessao;
    QImageCapture *m_captura;
    QVideoWidget *m_video;
    QPushButton *m_capturar;
};
