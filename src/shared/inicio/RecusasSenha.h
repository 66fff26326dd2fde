#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

// The passwords refused by one program run, per login, across every login dialog it shows (the
// start-up login and each supervisor check): a few refusals in a row are free; after them each
// check of that login waits a time that doubles with every refusal. A login is counted by a key
// every spelling the server takes for it shares (the dialog gives the stored login, or for a
// login no user has, the collation's weights), so another spelling does not start afresh. The
// wait is read on the workstation's clock (Clock), so the desk never sleeps and tests move the
// clock. Each refusal is recorded in the audit log. A check that passes frees its key.
class RecusasSenha {
public:
    static constexpr int livres = 3;          // refusals in a row before the first wait
    static constexpr int esperaInicial = 30;  // seconds, after the free ones
    static constexpr int esperaMaxima = 15 * 60;

    // Seconds still to wait before the key's password may be checked again; 0: it may.
    int espera(const QString &chave);
    // A refused password of the key, recorded under login (audit code 30). The same password
    // checked again at once (the box left, then "&OK") is one refusal.
    void recusada(const QString &chave, const QString &login, const QString &senha);
    // A password of the key that passed.
    void aceita(const QString &chave);
    // What the dialog says instead of checking while the wait runs.
    static QString aviso(int segundos);

private:
    struct Recusas {
        int seguidas = 0;
        QDateTime ultima;
        QByteArray ultimaSenha;  // a digest: the typed text is not kept
    };
    QHash<QString, Recusas> m_porChave;
};
