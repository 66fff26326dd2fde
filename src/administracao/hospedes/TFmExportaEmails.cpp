/*
 * Dialog that writes the addresses in the data module's qyEmails into a text file. btCaminhoClick
 * lets the user pick a path with a save dialog. btExportarClick needs that path, then rereads the
 * addresses and writes them one per line with CRLF endings through a QSaveFile. It closes the
 * dialog with accept only when the file was written and committed.
 */
#include "hospedes/TFmExportaEmails.h"

#include "DataSet.h"
#include "Messages.h"
#include "dialogos/CabecalhoDialogo.h"
#include "inicio/TdmzDados.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

TFmExportaEmails::TFmExportaEmails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmExportaEmails"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Exportação De Emails"));
    lbDescricao = cabecalho.lbDescricao;

    auto *arquivo = new QGroupBox(QStringLiteral("Arquivo"), this);
    EdCaminho = new QLineEdit(arquivo);
    EdCaminho->setObjectName(QStringLiteral("EdCaminho"));
    // The path cannot be typed in, so it always comes from the "..." dialog.
    EdCaminho->setReadOnly(true);
    EdCaminho->setMinimumWidth(360);
    btCaminho = CabecalhoDialogo::botao(arquivo, QStringLiteral("btCaminho"), QStringLiteral("..."));
    // The button is as wide as its text plus 24 pixels of padding.
    btCaminho->setFixedWidth(btCaminho->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *linha = new QHBoxLayout(arquivo);
    linha->addWidget(EdCaminho, 1);
    linha->addWidget(btCaminho);
    connect(btCaminho, &QPushButton::clicked, this, &TFmExportaEmails::btCaminhoClick);

    btExportar = CabecalhoDialogo::botao(this, QStringLiteral("btExportar"), QStringLiteral("Exportar"));
    btCancelar = CabecalhoDialogo::botao(this, QStringLiteral("btCancelar"), QStringLiteral("Cancelar"));
    connect(btExportar, &QPushButton::clicked, this, &TFmExportaEmails::btExportarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *conteudo = new QVBoxLayout;
    conteudo->addWidget(arquivo);
    cabecalho.dispoe(this, conteudo, {btExportar, btCancelar});
}

void TFmExportaEmails::btCaminhoClick()
{
    // A save dialog: the file is usually a new one, and the name chosen is the name written.
    const QString caminho = QFileDialog::getSaveFileName(this, lbDescricao->text(), EdCaminho->text(),
                                                         QStringLiteral("Arquivo De Emails (*.txt)"));
    // A cancelled dialog returns an empty path, and the old path is then kept.
    if (!caminho.isEmpty())
        EdCaminho->setText(caminho);
}

void TFmExportaEmails::btExportarClick()
{
    if (EdCaminho->text().isEmpty()) {
        Messages::warning(QStringLiteral("Selecione O Caminho Do Arquivo !!"), QStringLiteral("AVISO"));
        return;
    }
    // Read again for each export: addresses typed meanwhile are in the file.
    DataSet &emails = *dmzDados->qyEmails;
    emails.close();
    // If the open fails, the export stops quietly with nothing written.
    if (!emails.open())
        return;
    if (emails.isEmpty()) {
        Messages::warning(QStringLiteral("Nenhum Email Cadastrado !!"), QStringLiteral("AVISO"));
        return;
    }
    QByteArray texto;
    for (emails.first(); !emails.eof(); emails.next())
        texto += emails.field(QStringLiteral("email")).asString().toUtf8() + "\r\n";
    // The guests' addresses are personal data: the file is its owner's alone (where the disk
    // keeps permissions), and it appears whole or not at all.
    QSaveFile arquivo(EdCaminho->text());
    // The permissions are set right after open, on the file being written, so they hold before any
    // address is in it.
    bool gravou = arquivo.open(QIODevice::WriteOnly);
    if (gravou)
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure. Once the write fails, commit is never called, so the
    // target is left as it was.
    gravou = gravou && arquivo.write(texto) == texto.size() && arquivo.commit();
    if (!gravou) {
        // errorString says why the open, the write or the commit failed.
        Messages::error(QStringLiteral("Não foi possível gravar o arquivo ") + EdCaminho->text() + QStringLiteral(": ")
                        + arquivo.errorString());
        return;
    }
    Messages::information(QStringLiteral("Arquivo gerado Com Sucesso !!"), QStringLiteral("AVISO"));
    accept();
}
