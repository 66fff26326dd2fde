#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QListWidget;

// The "Monitoramento do PABX" tab's running import: every third tick of the main window's
// tmPABX takes over the call file (ImportacaoPabx), writes each call's lines into the log
// lbPABX and the import's state into lbstatusPABX.
class AbaPabx : public QObject {
    Q_OBJECT
public:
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
    QLabel *m_status;
    bool m_importando = false;
};
