#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

// The passwords refused to a login, as every program and every run sees them: each refusal is an
// audit row (code 30, "Senha recusada para o login <login>"), and a password that passes after
// refusals writes one more (code 31), which, as the login's entry into a program does (code 1),
// starts its count again. So closing the program, going to another one or to a supervisor check
// gives no new free guesses. A few refusals in a row are free; after them each check of that
// login waits a time that doubles with every refusal, from the latest one. A refusal older than a
// day no longer counts: the count is read through the audit log's date index over that day, the
// same few rows however many years the log holds. A login is recorded by its stored spelling, or
// as typed when no user has it; the audit text's collation is the login column's, so every
// spelling the server takes for it reads the same refusals. The wait is read on the
// workstation's clock (Clock), so the desk never sleeps and tests move the clock.
class RecusasSenha {
public:
    static constexpr int livres = 3;          // refusals in a row before the first wait
    static constexpr int esperaInicial = 30;  // seconds, after the free ones
    static constexpr int esperaMaxima = 15 * 60;
    static constexpr int validade = 24 * 60 * 60;  // seconds a refusal counts

    // The refusals of a login since its password last passed.
    struct Contagem {
        int seguidas = 0;
        QDateTime ultima;  // the latest one's time, on the clock of the workstation that wrote it
        // Seconds still to wait before the login's password may be checked again; 0: it may.
        int espera() const;
    };
    // The login's count from the audit log; nullopt when it could not be read (the error was shown).
    static std::optional<Contagem> le(const QString &login);

    // A refused password of the key, recorded under login. The same password checked again at
    // once (the box left, then "&OK") is one refusal.
    void recusada(const QString &chave, const QString &login, const QString &senha, const Contagem &antes);
    // A password of the key that passed: refusals before it are recorded as ended.
    void aceita(const QString &chave, const QString &login, const Contagem &antes);
    // What the dialog says instead of checking while the wait runs.
    static QString aviso(int segundos);

private:
    QHash<QString, QByteArray> m_ultimaSenha;  // the run's latest refused password per key, as a digest
};
