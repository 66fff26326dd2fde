// Times the lookup dialog's searches on tables of 100,000 rows (guests, cities, suppliers).
// Run it by hand on the test server (the HOTEL_TEST_* variables of tools/test):
//   bench_pesquisa [repeticoes]
// It creates its own database, fills it, prints one line per search and drops the database.
#include "DataSet.h"
#include "inicio/ModuloDados.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "dialogos/TfmPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Kept alive in main's inner block while every dialog runs; its one override hands back the given
// text unchanged and ignores the integer argument.
class DadosBench : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// Rows in each generated table; it is also the upper bound of MariaDB's seq_1_to_N sequence table
// that the inserts read, so each table gets exactly this many rows.
constexpr int linhasPorTabela = 100000;

// Any failing statement prints itself and the server's message, then ends the process with exit
// code 1, so no timing runs on a half-filled database.
void executa(const QString &sql)
{
    SqlQuery q(TestDatabase::connection(), sql);
    if (!q.exec()) {
        fprintf(stderr, "falhou: %s\n%s\n", qPrintable(sql), qPrintable(q.error().message));
        std::exit(1);
    }
}

// Names built from lists of first names and surnames, so that common words repeat
// (SILVA in one row of eight) and a serial number makes every row different.
void preencheTabelas()
{
    // SQL literal lists spliced into elt() calls below, so their order fixes which name each
    // sequence number picks.
    const QString nomes = QStringLiteral("'ANA','JOAO','MARIA','JOSE','ANTONIO','FRANCISCA','CARLOS','PAULO','PEDRO','LUCAS',"
                                         "'LUIZ','MARCOS','LUIS','GABRIEL','RAFAEL','DANIEL','MARCELO','BRUNO','EDUARDO','FELIPE'");
    const QString sobrenomes = QStringLiteral("'SILVA','SANTOS','OLIVEIRA','SOUZA','RODRIGUES','FERREIRA','ALVES','PEREIRA'");
    executa(QStringLiteral("insert into pais (idpais, nome) values ('BRA', 'BRASIL')"));
    executa(QStringLiteral("insert into estado (idestado, nome, idpais) values ('SP','SAO PAULO','BRA'),('RJ','RIO DE JANEIRO','BRA'),"
                           "('MG','MINAS GERAIS','BRA'),('BA','BAHIA','BRA'),('RS','RIO GRANDE DO SUL','BRA')"));
    // Worked row, seq 25: elt(1 + 25 mod 20 = 6) gives FRANCISCA, elt(1 + (25 div 20) mod 8 = 2)
    // gives SANTOS, so the name is "FRANCISCA SANTOS 25", and documento is 25 * 7919 = 197975
    // padded to "000197975".
    executa(QStringLiteral("insert into hospede (nome, documento, cpf, vip) select "
                           "concat(elt(1 + seq mod 20, %1), ' ', elt(1 + (seq div 20) mod 8, %2), ' ', seq), "
                           "lpad((seq * 7919) mod 100000000, 9, '0'), lpad(seq, 11, '0'), 'N' from seq_1_to_%3")
                .arg(nomes, sobrenomes).arg(linhasPorTabela));
    // Worked row, seq 7: elt(1 + 7 mod 6 = 2) gives SANTA, elt(1 + (7 div 6) mod 20 = 2) gives
    // JOAO, and elt(1 + 7 mod 5 = 3) gives MG, so the city is "SANTA JOAO 7" in MG.
    executa(QStringLiteral("insert into cidade (nomecidade, idestado, idpais) select "
                           "concat(elt(1 + seq mod 6, 'SAO','SANTA','NOVA','PORTO','BOM','VILA'), ' ', elt(1 + (seq div 6) mod 20, %1), ' ', seq), "
                           "elt(1 + seq mod 5, 'SP','RJ','MG','BA','RS'), 'BRA' from seq_1_to_%2")
                .arg(nomes).arg(linhasPorTabela));
    // Worked row, seq 12 gives "BEBIDAS OLIVEIRA 12"; only the surnames SILVA, SANTOS and SOUZA
    // make razao start with "BEBIDAS S", the prefix searched below.
    executa(QStringLiteral("insert into fornecedor (razao, documento) select "
                           "concat(elt(1 + seq mod 5, 'MADEIRA','ALIMENTOS','BEBIDAS','LIMPEZA','TEXTIL'), ' ', elt(1 + (seq div 5) mod 8, %1), ' ', seq), "
                           "lpad(seq, 14, '0') from seq_1_to_%2")
                .arg(sobrenomes).arg(linhasPorTabela));
    // Refreshes index statistics after the bulk inserts, so the plans printed by planoDe reflect
    // the filled tables.
    executa(QStringLiteral("analyze table hospede, cidade, fornecedor"));
}

// One line of the output; the descriptions pair incremental set with "contem" and unset with
// "comeca com".
struct Busca {
    const char *descricao;
    QString colunas;
    QString tabela;
    QString campos;
    // Index set on the dialog's ComboBox1; it counts the text fields in campos, so 1 means the
    // second of them.
    int campo;          // position of the search field
    QString texto;
    bool incremental;
};

// How the server reads the searched table: the plan's last line (the key search when the
// statement has one).
QString planoDe(const TfmPesquisa &fm)
{
    // Explains the dialog's own statement and rebinds ppesquisa from the dialog's query, so the
    // plan is for the exact search that was timed.
    SqlQuery q(TestDatabase::connection(), QStringLiteral("explain ") + fm.qyPesquisa->sql());
    q.bind(QStringLiteral("ppesquisa"), fm.qyPesquisa->param(QStringLiteral("ppesquisa")));
    // "?" marks a failed explain; a result with no rows leaves an empty string.
    if (!q.exec())
        return QStringLiteral("?");
    QString plano;
    while (q.next())
        plano = QStringLiteral("%1/%2/%3").arg(q.value(QStringLiteral("type")).toString(), q.value(QStringLiteral("key")).toString(),
                                               q.value(QStringLiteral("Extra")).toString());
    return plano;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, so the dialogs are built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing argument gives 31 runs; a zero, negative or non-numeric argument (atoi yields 0)
    // is raised to 1.
    const int repeticoes = argc > 1 ? qMax(1, atoi(argv[1])) : 31;
    ScriptedMessages::install();
    TestDatabase::create();
    {
        // Declared inside the block so it and the dialogs are destroyed before TestDatabase::drop.
        DadosBench dados;
        QElapsedTimer relogio;
        relogio.start();
        preencheTabelas();
        printf("preenchimento: %d linhas em hospede, cidade e fornecedor em %.1f s\n", linhasPorTabela, relogio.elapsed() / 1000.0);

        const QString hospedes = QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S");
        const QString cidades = QStringLiteral("idcidade:idcidade:N,nomecidade:Cidade:S,idestado:Estado:S,idpais:País:S");
        const QString fornecedores = QStringLiteral("idfornecedor:idfornecedor:N,razao:Razão social:S,fone:Fone:S");
        const std::vector<Busca> buscas = {
            {"hospede, caixa vazia", hospedes, "hospede", "nome,documento", 0, "", true},
            {"hospede nome contem SILVA", hospedes, "hospede", "nome,documento", 0, "SILVA", true},
            {"hospede nome contem 'SOUZA 9999'", hospedes, "hospede", "nome,documento", 0, "SOUZA 9999", true},
            {"hospede nome contem texto ausente", hospedes, "hospede", "nome,documento", 0, "XYZW", true},
            {"hospede nome comeca com MARIA", hospedes, "hospede", "nome,documento", 0, "MARIA", false},
            {"hospede nome comeca com texto ausente", hospedes, "hospede", "nome,documento", 0, "XYZW", false},
            {"hospede documento contem 1234", hospedes, "hospede", "nome,documento", 1, "1234", true},
            {"hospede documento comeca com 1234", hospedes, "hospede", "nome,documento", 1, "1234", false},
            {"cidade nome contem SAO", cidades, "cidade", "nomecidade,idestado,idpais", 0, "SAO", true},
            {"cidade nome contem texto ausente", cidades, "cidade", "nomecidade,idestado,idpais", 0, "XYZW", true},
            {"cidade estado contem RJ", cidades, "cidade", "nomecidade,idestado,idpais", 1, "RJ", true},
            {"fornecedor razao contem MADEIRA", fornecedores, "fornecedor", "razao", 0, "MADEIRA", true},
            {"fornecedor razao contem texto ausente", fornecedores, "fornecedor", "razao", 0, "XYZW", true},
            {"fornecedor razao comeca com BEBIDAS S", fornecedores, "fornecedor", "razao", 0, "BEBIDAS S", false},
        };
        printf("%-42s %8s %8s %8s  %s\n", "busca", "linhas", "mediana", "maximo", "plano (tipo/indice/extra)");
        for (const Busca &b : buscas) {
            TfmPesquisa fm;
            fm.MontaPesquisa(b.colunas, b.tabela, b.campos);
            fm.ComboBox1->setCurrentIndex(b.campo);
            fm.CheckBox1->setChecked(b.incremental);
            fm.Edit1->setText(b.texto);
            // This untimed call keeps first-execution costs, such as statement preparation and
            // cold caches, out of the samples.
            fm.Timer1Timer();  // warm-up
            std::vector<qint64> tempos;
            for (int i = 0; i < repeticoes; ++i) {
                relogio.restart();
                // Calls the dialog's timer handler directly, so no event loop or timer delay
                // enters the time.
                fm.Timer1Timer();
                tempos.push_back(relogio.nsecsElapsed());
            }
            // After sorting, index size/2 is the median: with 31 runs it is the 16th sample. With
            // an even count it is the higher of the two middle samples.
            std::sort(tempos.begin(), tempos.end());
            // The row count is read from the dialog's query as left by the last timed run.
            printf("%-42s %8d %6.2fms %6.2fms  %s\n", b.descricao, fm.qyPesquisa->recordCount(), tempos[tempos.size() / 2] / 1e6,
                   tempos.back() / 1e6, qPrintable(planoDe(fm)));
        }
    }
    TestDatabase::drop();
    return 0;
}
