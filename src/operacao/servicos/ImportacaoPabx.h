#pragma once

#include "servicos/ArquivoPabx.h"
#include "servicos/LinhaLigacao.h"
#include "servicos/TravaArquivo.h"
#include "Sql.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Takes over the telephone exchange's call file and posts its calls: each call becomes a
// ligacoes row and, when its extension is the room of an open stay, a "TELEFONIA"
// consumption line of that stay with the hotel's mark-up.
//
// The file is renamed to a new name the workstation creates beside it (exclusively: nothing put
// there first is ever taken), so what the exchange writes afterwards goes to a new file and two
// workstations never take the same one; its content then goes to the working file in the desk's
// own folder (ArquivoPabx: only a regular file with one name, never through a link). An exchange
// that keeps the file open writes on into the renamed file, so that file is read on, a new
// working file at a time, and deleted only once it has stopped growing (ArquivoTomado). A name in
// the exchange's folder that is not such a file is passed over, told once and left where it is; a
// call file the desk may not rename is told once, with the error and the file's owner.
//
// The working file is posted a block at a time (ArquivoPabx::bytesPorBloco), each block in one
// transaction; the desk's own folder keeps how far it got. A working file left by an interrupted
// import is finished first; a call already stored (same extension, date, time, number, duration
// and price, as many times as the file holds it: each occurrence is a row of its own, under the
// table's unique key) is not stored or charged again, so a block done again after a stop, or by
// another desk at the same moment, charges nothing twice. Desks of one system user share the
// data folder: a lock on the working file's name lets one of them take and post a file at a time,
// from its take-over to its last block. A line that cannot be read, or that the database refuses
// by its values, goes to the desk's rejects file and to the log, and the import goes on.
// When the server is gone or busy, the import stops and the working file waits for the next one.
class ImportacaoPabx {
public:
    // EmOutraEstacao: another desk sharing the data folder is taking or posting a file.
    enum class Resultado { SemArquivo, SemLayout, EmAndamento, Concluida, Interrompida, EmOutraEstacao };

    struct Saida {
        std::function<void()> comeca;                         // a file is about to be read
        std::function<void(const QStringList &)> registra;    // lines for the log
        std::function<void(const QString &)> recusa;          // a name passed over (once each)
    };

    ImportacaoPabx(QSqlDatabase db, QString caminhoPabx, QString pastaDados, QString palavraQuarto);

    // One step: takes over the call file when no working file waits, then posts one block of
    // the working file. EmAndamento: blocks are left for the next step.
    Resultado importa(const Saida &saida);
    // Steps until the working file is done (or nothing is left, or the import stops).
    Resultado importaTudo(const Saida &saida);
    // Why the last import stopped (Interrompida).
    QString erro() const { return m_erro; }
    const QString &caminho() const { return m_caminho; }

    // The beginning of the names the call file is renamed to beside itself; then the working
    // file, how far it was posted, the name being taken over and the rejected lines, in the
    // desk's own folder.
    QString prefixoTomado() const;
    QString arquivoTrabalho() const;
    QString arquivoProgresso() const;
    QString arquivoTomando() const;
    QString arquivoRejeitadas() const;
    // Where the last file taken over is kept until the next one replaces it.
    QString copiaUltimoArquivo() const;

    // The layout of the call line; nullopt when its row is missing or a value is not a number.
    static std::optional<LayoutLigacao> leLayout(QSqlDatabase db);

private:
    Resultado passo(const Saida &saida);
    ArquivoPabx::Tomada tomaArquivo(const Saida &saida);
    ArquivoPabx::Tomada continuaTomado(const Saida &saida, bool *acabou);
    Resultado lancaBloco(const LayoutLigacao &layout, const Saida &saida);
    bool contaAte(qint64 posicao, const LayoutLigacao &layout);
    qint64 progresso() const;
    DatabaseError lanca(const LinhaLigacao &ligacao, int ocorrencia, Percentual lucro, QStringList &log);
    void recusa(const QString &caminho, const QString &motivo, const Saida &saida);
    void recusaRenomeio(int erro, const Saida &saida);
    bool paraNaFalha(const DatabaseError &erro) const;
    QString linhaImportada(const LinhaLigacao &ligacao, Money total) const;

    QSqlDatabase m_db;
    QString m_caminho;
    QString m_pastaDados;
    QString m_palavraQuarto;
    QString m_erro;
    // The calls of the working file up to m_contadasAte, counted by a digest of each (the same
    // call twice in one file is two calls); m_contadasAte < 0: to be counted again.
    QHash<quint64, int> m_vistas;
    qint64 m_contadasAte = -1;
    QSet<QString> m_recusados;  // names told as passed over
    QString m_renomeioRecusado;  // the call file's refused rename last told
    TravaArquivo m_trava;       // on the working file's name, held while a file is under way
};
