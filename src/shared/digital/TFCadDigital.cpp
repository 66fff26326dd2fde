/*
 * A one-button form whose btCapturaClick reads one finger through the shared reader. It leaves the
 * outcome in Digital, ImagemDigital and the dialog's result code, without being shown or closed.
 */
#include "digital/TFCadDigital.h"

#include "digital/LeitorDigital.h"
#include "Messages.h"

#include <QPushButton>
#include <QVBoxLayout>

TFCadDigital::TFCadDigital(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCadDigital"));
    setWindowTitle(QStringLiteral("Digitais"));
    btCaptura = new QPushButton(QStringLiteral("Captura"), this);
    btCaptura->setObjectName(QStringLiteral("btCaptura"));
    connect(btCaptura, &QPushButton::clicked, this, &TFCadDigital::btCapturaClick);
    (new QVBoxLayout(this))->addWidget(btCaptura);
}

void TFCadDigital::btCapturaClick()
{
    const FingerprintCapture lida = LeitorDigital::leitor().capture();
    if (!lida.captured())
        return;
    Digital = lida.fingerprint.text();
    ImagemDigital = LeitorDigital::jpeg(lida.picture);
    // Digital is already filled at this point, so the Rejected result is what tells the caller not
    // to store it.
    if (ImagemDigital.isEmpty()) {
        Messages::warning(QStringLiteral("Falha para salvar imagem (JPEG)"));
        setResult(QDialog::Rejected);
        return;
    }
    setResult(QDialog::Accepted);
}
