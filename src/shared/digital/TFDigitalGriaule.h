#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;
class QPushButton;

// The template taken from the last picture of the finger (raw bytes, as digital.digital keeps
// them for the reader kind "G"); empty when no picture came or it showed no finger.
struct TTemplate {
    QByteArray Dados;
    int Tamanho() const { return int(Dados.size()); }
};

// Enrolment of a guest's finger with the live picture (reader kind "G"). The registry creates
// it once, sets IdHospede and shows it for each enrolment; each showing starts a reading, the
// picture appears as the finger is read, and "&Cadastrar" asks which finger it is
// (TFSelecionaDedo, the guest's stored fingers in green). On Accepted the registry stores
// Template, Dedo and ImagemDigital; FechaLeitor() ends the form when the registry closes.
class TFDigitalGriaule : public QDialog {
    Q_OBJECT
public:
    explicit TFDigitalGriaule(QWidget *parent = nullptr);

    int IdHospede = 0;          // the guest being enrolled (set by the registry)
    QString Dedo;               // the chosen finger's number, after Accepted
    QByteArray ImagemDigital;   // the picture shown at "&Cadastrar" (JPEG)
    TTemplate Template;         // the template of the picture shown, read during this showing

    // Reads the finger on the sensor: the picture shows as it arrives and its template is kept
    // ("&Cadastrar" is enabled only when there is one).
    void LeDigital();
    // "&Cadastrar": keeps the picture, asks for the finger and closes with OK once one is chosen.
    void btCadastrarClick();
    // Ends the reader and the form (the registry calls it when it closes).
    void FechaLeitor();

    QFrame *Bevel1;
    QLabel *image;              // the picture, stretched to the frame
    QLabel *lbSituacao;         // what the last reading gave
    QPushButton *btLerDigital;  // "&Ler digital": another reading
    QPushButton *btCadastrar;   // "&Cadastrar"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MostraImagem(const QImage &imagem);
    QImage m_imagem;
};
