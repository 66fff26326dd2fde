#pragma once

#include "servicos/LinhaLigacao.h"
#include "Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Takes over the telephone exchange's call file and posts its calls: each call becomes a
// ligacoes row and, when its extension is the room of an open stay, a "TELEFONIA"
// consumption line of that stay with the hotel's mark-up, the two in one transaction.
//
// The file is renamed to a working name of this workstation before it is read, so what the
// exchange writes afterwards goes to a new file and two workstations never take the same one.
// A working file left by an interrupted import is finished first; a call already stored (same
// extension, date, time, number, duration and price, as many times as the file holds it) is not
// stored or charged again. Lines that cannot be read go to the rejects file beside the call
// file and to the log. When the database fails, the import stops and the working file waits
// for the next one.
class ImportacaoPabx {
public:
    enum class Resultado { SemArquivo, SemLayout, Concluida, Interrompida };

    struct Saida {
        std::function<void()> comeca;                         // a file is about to be read
        std::function<void(const QStringList &)> registra;    // lines for the log
    };

    ImportacaoPabx(QSqlDatabase db, QString caminhoPabx, QString pastaDados, QString palavraQuarto);

    Resultado importa(const Saida &saida);
    // Why the last import stopped (Interrompida).
    QString erro() const { return m_erro; }

    QString arquivoTrabalho() const;
    QString arquivoRejeitadas() const { return m_caminho + QStringLiteral(".rejeitadas"); }
    // Where the last file taken over is kept until the next one replaces it.
    QString copiaUltimoArquivo() const;

    // The layout of the call line; nullopt when its row is missing or a value is not a number.
    static std::optional<LayoutLigacao> leLayout(QSqlDatabase db);

private:
    DatabaseError lanca(const LinhaLigacao &ligacao, int ocorrencia, Percentual lucro, QStringList &log);
    bool rejeita(const QString &linha);
    QString linhaImportada(const LinhaLigacao &ligacao, Money total) const;

    QSqlDatabase m_db;
    QString m_caminho;
    QString m_pastaDados;
    QString m_palavraQuarto;
    QString m_erro;
};
