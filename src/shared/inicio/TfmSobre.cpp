/*
 * Builds the about box in code: a white dialog under a gradient header, the logo beside a grid of
 * product name, package version, a rule and the database server, and a default close button that
 * accepts. The server text is read from the running data module's settings file once, when the box
 * is built, so a later change of host shows only in a new box.
 */
#include "inicio/TfmSobre.h"

#include "banco/VersaoBanco.h"
#include "inicio/DesenhoVesquim.h"
#include "inicio/ModuloDados.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The database host of the running program; an empty or missing key is the local server.
QString servidorDoBanco()
{
    const ModuloDados *dados = ModuloDados::atual();
    QString host;
    // With no data module or no settings file the host stays empty and localhost is shown;
    // trimming makes a value of only blanks count as empty too.
    if (dados && dados->ArqIni)
        host = dados->ArqIni->readString(QStringLiteral("BANCO"), QStringLiteral("HostName")).trimmed();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

} // namespace

TfmSobre::TfmSobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSobre"));
    setWindowTitle(QStringLiteral("Vesquim"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Without auto-fill the palette's white Window colour would not be painted behind the widgets.
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);

    auto *cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    // The selector names Panel1 so the gradient, dark on the left to light on the right, paints
    // only the header and does not cascade to the label inside it.
    cabecalho->setStyleSheet(QStringLiteral("#Panel1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                                 .arg(DesenhoVesquim::corEscura().name(), DesenhoVesquim::corClara().name()));
    cabecalho->setFixedHeight(44);
    lbDescricao = new QLabel(QStringLiteral("Sobre"), cabecalho);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    lbDescricao->setStyleSheet(QStringLiteral("color: white; font-size: 15pt; font-weight: bold;"));
    auto *linhaCabecalho = new QHBoxLayout(cabecalho);
    linhaCabecalho->setContentsMargins(16, 0, 16, 0);
    linhaCabecalho->addWidget(lbDescricao);

    auto *icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("ProgramIcon"));
    icone->setPixmap(DesenhoVesquim::logo(72));
    icone->setAlignment(Qt::AlignTop);

    ProductName = new QLabel(QStringLiteral("Vesquim - Controle de Hotéis"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    Version = new QLabel(QStringLiteral("Versão ") + VersaoBanco::doPacote(), this);
    Version->setObjectName(QStringLiteral("Version"));
    Label7 = new QLabel(QStringLiteral("MySQL"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label6 = new QLabel(QStringLiteral("IP: ") + servidorDoBanco(), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // Selectable so the server address can be copied from the box.
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *separador = new QFrame(this);
    separador->setFrameShape(QFrame::HLine);
    separador->setFrameShadow(QFrame::Sunken);

    auto *textos = new QGridLayout;
    textos->setHorizontalSpacing(18);
    textos->setVerticalSpacing(6);
    // The icon spans all five text rows in column 0; column 1 takes the spare width.
    textos->addWidget(icone, 0, 0, 5, 1);
    textos->addWidget(ProductName, 0, 1);
    textos->addWidget(Version, 1, 1);
    textos->addWidget(separador, 2, 1);
    textos->addWidget(Label7, 3, 1);
    textos->addWidget(Label6, 4, 1);
    textos->setColumnStretch(1, 1);

    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 18, 20, 14);
    corpo->setSpacing(16);
    corpo->addLayout(textos);
    corpo->addLayout(botoes);

    auto *janela = new QVBoxLayout(this);
    // The outer layout has no margins so the header reaches the dialog's edges; the body adds its
    // own.
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho);
    janela->addLayout(corpo);
    setMinimumWidth(380);
    // The dialog is fixed to its layout's size hint and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
