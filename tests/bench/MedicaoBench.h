#pragma once

#include "Sql.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ModuloDados;
typedef struct st_mysql MYSQL;

// What the benchmark programs share: the bare client of the floor, the run that times each
// operation on two databases through the project's code and through that client, and the table
// they print (docs/desempenho.md explains its columns).
namespace MedicaoBench {

[[noreturn]] void falha(const QString &texto);

// A connection of the bare client library: statements run as text, every row fetched.
class ClienteNu {
public:
    explicit ClienteNu(const ConnectionParameters &p);
    ~ClienteNu();
    ClienteNu(const ClienteNu &) = delete;
    ClienteNu &operator=(const ClienteNu &) = delete;

    // Runs one statement and reads all its rows; returns the first column of each row.
    QList<QByteArray> executa(const QByteArray &sql);
    QList<QList<QByteArray>> linhas(const QByteArray &sql);

private:
    MYSQL *m_mysql;
};

// What the operations need to know of one database.
struct Ambiente {
    QString rotulo;            // "1 ano", "10 anos"
    int idHospedeFrequente = 0;
    int estadiasDoFrequente = 0;
};

// An operation: a name and a function that builds what it needs (not timed) and returns the
// step that is timed. The floor replays the statements the step sent, so a step must not write.
struct Operacao {
    const char *nome;
    std::function<std::function<void()>(const Ambiente &)> monta;
};

// Parses "--socket <mysql.sock> [--usuario root] [--repeticoes 15] <banco menor> <banco maior>",
// opens the program's connection for the data module given, times every operation on both
// databases in turns and prints the table. Returns the program's exit code.
int executa(const char *programa, QStringList argumentos, ModuloDados &dados, const std::vector<Operacao> &operacoes);

} // namespace MedicaoBench
