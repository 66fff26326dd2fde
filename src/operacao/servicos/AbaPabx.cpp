#include "servicos/AbaPabx.h"

#include "servicos/ImportacaoPabx.h"
#include "inicio/TdmzDados.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

AbaPabx::AbaPabx(QLabel *lbstatusPABX, QWidget *pagina) : QObject(pagina), m_status(lbstatusPABX)
{
    lbPABX = new QListWidget(pagina);
    lbPABX->setObjectName(QStringLiteral("lbPABX"));
}

void AbaPabx::tmPABXTimer(bool verificaPabx, const QString &caminhoPabx)
{
    if (ContadorPABX % 3 == 0 && verificaPabx)
        ImportaLigacoesTxt(caminhoPabx);
    ++ContadorPABX;
}

void AbaPabx::ImportaLigacoesTxt(const QString &caminhoPabx)
{
    // The log lets window messages run: a tick that comes meanwhile starts no second import.
    if (m_importando)
        return;
    m_importando = true;
    ImportacaoPabx importacao(dmzDados->database(), caminhoPabx, dmzDados->pastaDados(), dmzDados->DescricaoQuarto);
    bool lancou = false;
    ImportacaoPabx::Saida saida;
    saida.comeca = [&] {
        m_status->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
        m_status->setText(QStringLiteral("Importando ligações do arquivo texto: ") + caminhoPabx);
    };
    saida.registra = [&](const QStringList &linhas) {
        lancou = true;
        lbPABX->addItems(linhas);
        lbPABX->scrollToBottom();
        QCoreApplication::processEvents();
    };
    if (importacao.importa(saida) == ImportacaoPabx::Resultado::Interrompida) {
        // The working file waits for the next tick; nothing of the stopped line was written.
        m_status->setStyleSheet(QStringLiteral("color: red;"));
        m_status->setText(QStringLiteral("Importação interrompida: ") + importacao.erro());
    }
    m_importando = false;
    if (lancou)
        emit ligacoesLancadas();
}
