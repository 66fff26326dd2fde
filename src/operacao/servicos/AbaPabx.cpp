#include "servicos/AbaPabx.h"

#include "servicos/ArquivoPabx.h"
#include "servicos/ImportacaoPabx.h"
#include "inicio/TdmzDados.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>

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

AbaPabx::~AbaPabx() = default;

void AbaPabx::ImportaLigacoesTxt(const QString &caminhoPabx)
{
    // A file whose blocks are still being posted: a tick that comes meanwhile starts nothing.
    if (m_importando)
        return;
    QString aviso;
    const QString caminho = ArquivoPabx::confirmado(dmzDados->ArqIni.get(), caminhoPabx, &aviso);
    if (caminho.isEmpty()) {
        if (!aviso.isEmpty())
            mostraErro(aviso);
        return;
    }
    if (!m_importacao || m_importacao->caminho() != caminho)
        m_importacao = std::make_unique<ImportacaoPabx>(dmzDados->database(), caminho, dmzDados->pastaDados(), dmzDados->DescricaoQuarto);
    m_importando = true;
    m_lancou = false;
    lancaBloco();
}

void AbaPabx::lancaBloco()
{
    const QString caminho = m_importacao->caminho();
    ImportacaoPabx::Saida saida;
    saida.comeca = [&] {
        m_status->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
        m_status->setText(QStringLiteral("Importando ligações do arquivo texto: ") + caminho);
    };
    saida.registra = [this](const QStringList &linhas) {
        m_lancou = true;
        registra(linhas);
    };
    saida.recusa = [this](const QString &texto) {
        registra({QString(), texto});
        mostraErro(texto);
    };
    const ImportacaoPabx::Resultado resultado = m_importacao->importa(saida);
    lbPABX->scrollToBottom();
    if (resultado == ImportacaoPabx::Resultado::EmAndamento) {
        QTimer::singleShot(0, this, &AbaPabx::lancaBloco);
        return;
    }
    if (resultado == ImportacaoPabx::Resultado::Interrompida)
        // The working file waits for the next tick; nothing of the stopped block was written.
        mostraErro(QStringLiteral("Importação interrompida: ") + m_importacao->erro());
    m_importando = false;
    if (m_lancou)
        emit ligacoesLancadas();
}

void AbaPabx::registra(const QStringList &linhas)
{
    lbPABX->addItems(linhas);
    const int excesso = lbPABX->count() - linhasNoMonitor;
    if (excesso > 0)
        lbPABX->model()->removeRows(0, excesso);
}

void AbaPabx::mostraErro(const QString &texto)
{
    m_status->setStyleSheet(QStringLiteral("color: red;"));
    m_status->setText(texto);
}
