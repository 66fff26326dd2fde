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
// The file is renamed to a name of this workstation before it is read, so what the exchange
// writes afterwards goes to a new file and two workstations never take the same one; its
// content then moves to the working file in the desk's own folder (ArquivoPabx: only a regular
// file, never through a link). A working file left by an interrupted import is finished first; a
// call already stored (same extension, date, time, number, duration and price, as many times as
// the file holds it) is not stored or charged again. A line that cannot be read, or that the
// database refuses by its values, goes to the desk's rejects file and to the log, and the import
// goes on. When the server is gone or busy, the import stops and the working file waits for the
// next one.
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

    // The name the call file is renamed to beside itself, then the working file and the
    // rejected lines in the desk's own folder.
    QString arquivoTomado() const;
    QString arquivoTrabalho() const;
    QString arquivoRejeitadas() const;
    // Where the last file taken over is kept until the next one replaces it.
    QString copiaUltimoArquivo() const;

    // The layout of the call line; nullopt when its row is missing or a value is not a number.
    static std::optional<LayoutLigacao> leLayout(QSqlDatabase db);

private:
    DatabaseError lanca(const LinhaLigacao &ligacao, int ocorrencia, Percentual lucro, QStringList &log);
    // Keeps a line that is not posted in the rejects file and says so in the log.
    bool deixaDeLado(const QString &linha, const Saida &saida);
    bool paraNaFalha(const DatabaseError &erro) const;
    QString linhaImportada(const LinhaLigacao &ligacao, Money total) const;

    QSqlDatabase m_db;
    QString m_caminho;
    QString m_pastaDados;
    QString m_palavraQuarto;
    QString m_erro;
};
