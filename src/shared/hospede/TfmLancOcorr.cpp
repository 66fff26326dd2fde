/*
 * Builds the incident dialog: a header panel, bold guest label, date label, a text box held to
 * m_limite characters, and the Confirma and Fechar buttons. Enter and Esc are handled in
 * keyPressEvent rather than through a default button, so the buttons are set not to become
 * default. setLimite can change the length after construction; ocorrencia() hands back the typed
 * text.
 */
#include "hospede/TfmLancOcorr.h"

#include "dialogos/CabecalhoDialogo.h"
#include "TextCut.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmLancOcorr::TfmLancOcorr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLancOcorr"));
    setWindowTitle(QStringLiteral("Vesquim"));

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Lança ocorrências"));
    lbDescricao = cabecalho.lbDescricao;

    lbCliente = new QLabel(this);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    lbCliente->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbData = new QLabel(this);
    lbData->setObjectName(QStringLiteral("lbData"));
    edOcorrencia = new QPlainTextEdit(this);
    edOcorrencia->setObjectName(QStringLiteral("edOcorrencia"));
    // Tab leaves the box instead of inserting a tab character, so the keyboard can reach the
    // buttons.
    edOcorrencia->setTabChangesFocus(true);
    // Starts at tamanhoOcorrencia (240); setLimite applies the same helper again with its new
    // count.
    limitToCharacters(edOcorrencia, m_limite);
    auto *legenda = new QLabel(QStringLiteral("Descrição do problema"), this);
    legenda->setBuddy(edOcorrencia);

    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter is the dialog's own key handler's, not a default button's.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    // Fechar rejects and Confirma accepts; the caller tells them apart by exec()'s result.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addWidget(lbCliente);
    corpo->addWidget(lbData);
    corpo->addSpacing(6);
    corpo->addWidget(legenda);
    corpo->addWidget(edOcorrencia, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    corpo->addLayout(botoes);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    resize(420, 300);
}

// The text is returned as typed, with no trimming, so an empty or blank text reaches the caller
// unchanged.
QString TfmLancOcorr::ocorrencia() const { return edOcorrencia->toPlainText(); }

void TfmLancOcorr::setLimite(int caracteres)
{
    // Stored first so limite() reports the same count the box is held to.
    m_limite = caracteres;
    limitToCharacters(edOcorrencia, m_limite);
}

void TfmLancOcorr::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    // Both the main Return key and the keypad Enter accept; every other key keeps QDialog's
    // handling.
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}
