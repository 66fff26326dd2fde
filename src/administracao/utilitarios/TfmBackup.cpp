/*
 * Builds the backup window and runs a dump of the whole database into the chosen file. The file
 * path can only be set through the picker, which first creates the proposed folder. The backup
 * step checks the right, the path and the configured dump tool, then starts a CopiaBanco copy.
 * While the copy runs, a local event loop waits for its terminou signal and a half-second timer
 * shows the bytes written. m_rodando keeps out a second backup and the Close button until that
 * loop returns and the controls are restored.
 */
#include "utilitarios/TfmBackup.h"

#include "Messages.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "utilitarios/CopiaBanco.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfmBackup::TfmBackup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBackup"));
    setWindowTitle(QStringLiteral("Backup do sistema"));
    auto *grupo = new QGroupBox(QStringLiteral("Salvar Backup em"), this);
    edSalvar = new QLineEdit(grupo);
    edSalvar->setObjectName(QStringLiteral("edSalvar"));
    edSalvar->setReadOnly(true);
    // Read-only and disabled, so btEscolheClick is the only way to fill it; btBackupClick
    // therefore only checks that the text is not empty.
    edSalvar->setEnabled(false);
    edSalvar->setMinimumWidth(420);
    btEscolhe = new QPushButton(QStringLiteral("..."), grupo);
    btEscolhe->setObjectName(QStringLiteral("btEscolhe"));
    auto *linha = new QHBoxLayout(grupo);
    linha->addWidget(edSalvar);
    linha->addWidget(btEscolhe);

    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    // A 0..1 range at value 0 shows an empty, determinate bar; btBackupClick switches it to busy
    // and back to this range with 1 on success.
    pbProgresso->setRange(0, 1);
    pbProgresso->setValue(0);
    pbProgresso->setTextVisible(false);
    lbProgresso = new QLabel(this);
    lbProgresso->setObjectName(QStringLiteral("lbProgresso"));

    btBackup = new QPushButton(QStringLiteral("&Backup"), this);
    btBackup->setObjectName(QStringLiteral("btBackup"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btBackup);
    botoes->addWidget(btFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(pbProgresso);
    layout->addWidget(lbProgresso);
    layout->addLayout(botoes);

    connect(btEscolhe, &QPushButton::clicked, this, &TfmBackup::btEscolheClick);
    connect(btBackup, &QPushButton::clicked, this, &TfmBackup::btBackupClick);
    // While a dump runs, this click can arrive through btBackupClick's nested event loop; ignoring
    // it keeps the dialog open until that call has restored its controls.
    connect(btFechar, &QPushButton::clicked, this, [this] {
        if (!m_rodando)
            accept();
    });
}

QString TfmBackup::nomeProposto(const QString &pastaPrograma, const QDateTime &momento)
{
    // The stamp has ten digits of year, month, day, hour and minute and no seconds, so two backups
    // in the same minute propose the same file name.
    return QDir(pastaPrograma).filePath(QStringLiteral("Backup/BACKUPDORVANELHOTEL_") +
                                        momento.toString(QStringLiteral("yyMMddHHmm")) + QStringLiteral(".txt"));
}

void TfmBackup::btEscolheClick()
{
    // The proposal is built on dmzDados->pastaDados(); the Backup folder is created before the
    // picker opens so that it can start there, and if it can't be created the picker does not
    // open.
    const QString proposto = nomeProposto(dmzDados->pastaDados(), QDateTime::currentDateTime());
    if (!QDir().mkpath(QFileInfo(proposto).absolutePath())) {
        Messages::error(QStringLiteral("Não foi possível criar a Pasta para backup. Favor verificar!"));
        return;
    }
    const QString escolhido = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar Backup em"), proposto,
                                                           QStringLiteral("txt (*.txt)"));
    // A cancelled picker returns an empty name and leaves the previous choice in place.
    if (!escolhido.isEmpty())
        edSalvar->setText(escolhido);
}

void TfmBackup::btBackupClick()
{
    // A second guard besides the disabled button, for a click delivered while the nested loop
    // below is running.
    if (m_rodando)
        return;
    // The whole database leaves the program in the file: only who may purge it may copy it.
    if (!Rotinas::TemDireito(QStringLiteral("uexclusaomov"))) {
        Messages::error(QStringLiteral("Você não tem permissão para fazer backup. \rContate o gerente!"));
        return;
    }
    if (edSalvar->text().isEmpty()) {
        Messages::warning(QStringLiteral("Favor escolher um local para salvar o backup"));
        return;
    }
    SqlQuery config(dmzDados->database(), QStringLiteral("select MysqlDump from config"));
    // If the config query fails or returns no row, an empty value goes on to CopiaBanco::programa,
    // which decides what to use.
    const QString configurado = config.exec() && config.next() ? config.value(0).toString() : QString();
    const QString programa = CopiaBanco::programa(configurado);
    // A configured tool passed over is named, never replaced in silence.
    const QString aviso = CopiaBanco::avisoConfigurado(configurado, programa);
    const QString nota = aviso.isEmpty() ? QString() : QStringLiteral("\n\n") + aviso;
    if (programa.isEmpty()) {
        Messages::warning(QStringLiteral("Favor Configurar O Arquivo Do MySqlDump !!") + nota);
        return;
    }

    m_rodando = true;
    btBackup->setEnabled(false);
    btEscolhe->setEnabled(false);
    pbProgresso->setRange(0, 0);  // busy: the dump's size is not known beforehand
    lbProgresso->setText(QStringLiteral("Gerando backup..."));
    CopiaBanco copia;
    QEventLoop espera;
    bool ok = false;
    // copia and espera are locals of this call, and the lambdas capture them by reference; both
    // outlive the wait, because espera.exec() returns only after terminou quits the loop.
    connect(&copia, &CopiaBanco::terminou, &espera, [&](bool resultado) {
        ok = resultado;
        espera.quit();
    });
    QTimer tamanho;
    connect(&tamanho, &QTimer::timeout, this, [this, &copia] {
        lbProgresso->setText(QStringLiteral("Gerando backup... %1 gravados").arg(QLocale().formattedDataSize(copia.gravados())));
    });
    // If the copy does not start, no loop runs, ok stays false, and the error path reports
    // copia.erro().
    const bool iniciou = copia.inicia(programa, CopiaBanco::daConexao(dmzDados->database()), edSalvar->text());
    if (iniciou) {
        tamanho.start(500);
        espera.exec();
        tamanho.stop();
    }
    // The controls are restored in both outcomes before any message box, so the window is usable
    // again while the message is shown.
    pbProgresso->setRange(0, 1);
    pbProgresso->setValue(ok ? 1 : 0);
    lbProgresso->setText(ok ? QStringLiteral("Backup concluído.") : QString());
    btBackup->setEnabled(true);
    btEscolhe->setEnabled(true);
    m_rodando = false;
    // The note about a configured tool that was passed over is added to both the success message
    // and the error message.
    if (ok)
        Messages::information(QStringLiteral("Backup realizado com sucesso") + nota);
    else
        Messages::error(QStringLiteral("O backup não foi concluído.\n") + copia.erro() + nota);
}
