#include "servicos/AbaPabx.h"

#include "servicos/ArquivoPabx.h"
#include "servicos/ImportacaoPabx.h"
#include "inicio/TdmzDados.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

AbaPabx::AbaPabx(QLabel *lbstatusPABX, QWidget *pagina) : QObject(pagina), m_status(lbstatusPABX)
{
    lbPABX = new QListWidget(pagina);
    lbPABX->setObjectName(QStringLiteral("lbPABX"));
    // Every line is one line of text: the view lays out its items without measuring each.
    lbPABX->setUniformItemSizes(true);
    // A path or an error may be longer than the tab is wide: the status is read whole.
    m_status->setWordWrap(true);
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
    QString aviso;
    const QString caminho = ArquivoPabx::confirmado(dmzDados->ArqIni.get(), caminhoPabx, &aviso);
    if (caminho.isEmpty()) {
        if (!aviso.isEmpty())
            mostraErro(aviso);
        return;
    }
    m_importando = true;
    m_semAtualizar = 0;
    ImportacaoPabx importacao(dmzDados->database(), caminho, dmzDados->pastaDados(), dmzDados->DescricaoQuarto);
    bool lancou = false;
    ImportacaoPabx::Saida saida;
    saida.comeca = [&] {
        m_status->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
        m_status->setText(QStringLiteral("Importando ligações do arquivo texto: ") + caminho);
    };
    saida.registra = [&](const QStringList &linhas) {
        lancou = true;
        registra(linhas);
    };
    if (importacao.importa(saida) == ImportacaoPabx::Resultado::Interrompida)
        // The working file waits for the next tick; nothing of the stopped line was written.
        mostraErro(QStringLiteral("Importação interrompida: ") + importacao.erro());
    lbPABX->scrollToBottom();
    m_importando = false;
    if (lancou)
        emit ligacoesLancadas();
}

void AbaPabx::registra(const QStringList &linhas)
{
    lbPABX->addItems(linhas);
    const int excesso = lbPABX->count() - linhasNoMonitor;
    if (excesso > 0)
        lbPABX->model()->removeRows(0, excesso);
    if (++m_semAtualizar < ligacoesPorAtualizacao)
        return;
    m_semAtualizar = 0;
    lbPABX->scrollToBottom();
    QCoreApplication::processEvents();
}

void AbaPabx::mostraErro(const QString &texto)
{
    m_status->setStyleSheet(QStringLiteral("color: red;"));
    m_status->setText(texto);
}
