#pragma once

#include <QObject>
#include <QString>
#include <memory>

class ImportacaoPabx;

class QLabel;
class QListWidget;

// The "Monitoramento do PABX" tab's running import: every third tick of the main window's
// tmPABX takes over the call file (ImportacaoPabx), writes each call's lines into the log
// lbPABX and the import's state into lbstatusPABX. The path comes from the database; the desk
// imports it only when its own HOTEL.INI names the same file (ArquivoPabx::confirmado).
// A file is posted a block per turn of the event loop, so the desk answers while a long one is
// imported.
class AbaPabx : public QObject {
    Q_OBJECT
public:
    // The log keeps the latest lines only, as a log view does: a line costs the same whatever
    // came before it.
    static constexpr int linhasNoMonitor = 1000;

    AbaPabx(QLabel *lbstatusPABX, QWidget *pagina);
    ~AbaPabx() override;

    // tmPABX's tick: an import on every third tick (the first included) while the polling is on.
    void tmPABXTimer(bool verificaPabx, const QString &caminhoPabx);
    // One import of the call file at the path: its first block now, the others at the next turns
    // of the event loop.
    void ImportaLigacoesTxt(const QString &caminhoPabx);
    // Whether an import has blocks left.
    bool importando() const { return m_importando; }

    QListWidget *lbPABX;
    int ContadorPABX = 0;

signals:
    // Calls were charged: the consumption list of the current stay is read again.
    void ligacoesLancadas();

private:
    void lancaBloco();
    void registra(const QStringList &linhas);
    void mostraErro(const QString &texto);

    QLabel *m_status;
    std::unique_ptr<ImportacaoPabx> m_importacao;  // kept: it tells a refused name once
    bool m_importando = false;
    bool m_lancou = false;
};
