#pragma once

#include "Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Brings a database to the version of a folder of schema files (db/): every file is named
// "NN-what.sql"; the files of one prefix are one change, and the changes the database lacks
// are applied in the order of their prefixes, each file fed to the mariadb client (which
// understands everything a schema file holds, DELIMITER included). Each change applied is
// recorded in `versaobanco`; the database's version is the highest one recorded. A change that
// fails stops the upgrade with the database at the last change applied whole: every change
// file runs on a fresh database and again on one that has it, so it is simply applied again.
// A change cut short by a server crash may still lose what the server's recovery drops (a
// foreign key of a table being rebuilt), and applying it again does not bring that back: so a
// run on an existing database ends by comparing it with a new one made from the same
// files on the same server (FormaBanco). A missing index or foreign key is added again; an
// index someone added for his own queries (not unique) is kept and told, and so is a trigger of
// the technician's made again on a hotel's table from what an earlier refusal saved
// (GatilhosDoTecnico), which is off its table while changes run; any other difference stops the
// upgrade, naming what differs and how to undo it.
class AtualizacaoBanco {
public:
    struct Mudanca {
        int versao = 0;
        QStringList arquivos;  // full paths, in name order
    };

    // The conexao names the database, which must exist; the password travels to the client in
    // its environment, never on its command line.
    AtualizacaoBanco(const ConnectionParameters &conexao, const QString &pastaEsquema);

    // The folder's changes in order; false (with the error) when a file's name has no
    // two-digit prefix.
    bool leMudancas(QList<Mudanca> *mudancas);

    // Applies the changes above the database's version up to `ate` (every one when 0).
    bool aplica(int ate = 0);

    int versaoAnterior() const { return m_versaoAnterior; }
    int versaoFinal() const { return m_versaoFinal; }
    QString erro() const { return m_erro; }
    // After an upgrade that went through: what the database holds that someone must still
    // mend by hand (logins the login window cannot type), in words; empty when nothing.
    QString avisoFinal() const { return m_avisoFinal; }
    // Told each change as it starts ("Aplicando 30: 30-views.sql").
    std::function<void(const QString &)> informa;

private:
    bool aplicaArquivo(const QString &arquivo, const QString &banco);
    bool confere(QSqlDatabase db, const QList<Mudanca> &mudancas);
    bool comparaComReferencia(QSqlDatabase db, const QString &referencia);
    bool registra(QSqlDatabase db, const Mudanca &mudanca);
    bool falha(const QString &texto);
    void conta(const QString &linha) const;  // to informa, each control character shown

    ConnectionParameters m_conexao;
    QString m_pasta;
    int m_versaoAnterior = -1;
    int m_versaoFinal = -1;
    QString m_erro;
    QString m_avisoFinal;
};
