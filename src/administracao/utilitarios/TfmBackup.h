#pragma once

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Backup do sistema": dumps the whole database into a file the user chooses. The window stays
// responsive while the dump runs and says how far it got; it reports success only when the dump
// finished.
class TfmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfmBackup(QWidget *parent = nullptr);

    // The proposed file: "Backup" in the program's folder, named after the moment.
    static QString nomeProposto(const QString &pastaPrograma, const QDateTime &momento);

    void btEscolheClick();
    void btBackupClick();

    QLineEdit *edSalvar;
    QPushButton *btEscolhe;
    QPushButton *btBackup;
    QPushButton *btFechar;
    QProgressBar *pbProgresso;
    QLabel *lbProgresso;

private:
    bool m_rodando = false;
};
