#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QListWidget;

// The "Monitoramento do PABX" tab's running import: every third tick of the main window's
// tmPABX takes over the call file (ImportacaoPabx), writes each call's lines into the log
// lbPABX and the import's state into lbstatusPABX. The path comes from the database; the desk
// imports it only when its own HOTEL.INI names the same file (ArquivoPabx::confirmado).
class AbaPabx : public QObject {
    Q_OBJECT
public:
    // The log keeps the latest lines only, as a log view does: a line costs the same whatever
    // came before it.
    static constexpr int linhasNoMonitor = 1000;
    // Window messages run once every so many calls of a long import, so that the tab stays live.
    static constexpr int ligacoesPorAtualizacao = 25;

    AbaPabx(QLabel *lbstatusPABX, QWidget *pagina);

    // tmPABX's tick: an import on every third tick (the first included) while the polling is on.
    void tmPABXTimer(bool verificaPabx, const QString &caminhoPabx);
    // One import of the call file at the path.
    void ImportaLigacoesTxt(const QString &caminhoPabx);

    QListWidget *lbPABX;
    int ContadorPABX = 0;

signals:
    // Calls were charged: the consumption list of the current stay is read again.
    void ligacoesLancadas();

private:
    void registra(const QStringList &linhas);
    void mostraErro(const QString &texto);

    QLabel *m_status;
    bool m_importando = false;
    int m_semAtualizar = 0;
};
