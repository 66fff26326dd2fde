#include "RodadaComandos.h"

#include "JulgamentoMedicao.h"
#include "LinhasLidas.h"
#include "ScriptedMessages.h"
#include "Sql.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QFile>
#include <QSet>
#include <cstdio>

namespace MedicaoBench {

bool cresce(double menor, double maior, double folga) { return maior > 2 * menor && maior > menor + folga; }

QString semValores(const QString &sql)
{
    static const QRegularExpression texto(QStringLiteral(R"('(?:[^'\\]|\\.|'')*')"));
    static const QRegularExpression numero(QStringLiteral(R"((?<![\w.])-?\d+(?:\.\d+)?(?![\w.]))"));
    static const QRegularExpression lista(QStringLiteral(R"(\(\s*\?(?:\s*,\s*\?)+\s*\))"));
    static const QRegularExpression espacos(QStringLiteral(R"(\s+)"));
    QString n = sql;
    n.replace(texto, QStringLiteral("?"));
    n.replace(numero, QStringLiteral("?"));
    n.replace(lista, QStringLiteral("(?, ...)"));
    n.replace(espacos, QStringLiteral(" "));
    return n.trimmed();
}

namespace {

// Procedure: a CALL (its statements are judged by what they examined where they ran).
enum class Tipo { Leitura, Escrita, Procedimento, Outro };

Tipo tipoDe(const QString &sql)
{
    static const QRegularExpression primeira(QStringLiteral(R"(^\s*(\(|\w+))"));
    const QString palavra = primeira.match(sql).captured(1).toLower();
    if (palavra == QLatin1String("select") || palavra == QLatin1String("with") || palavra == QLatin1String("("))
        return Tipo::Leitura;
    if (palavra == QLatin1String("update") || palavra == QLatin1String("delete"))
        return Tipo::Escrita;
    if ((palavra == QLatin1String("insert") || palavra == QLatin1String("replace")) && sql.contains(QLatin1String("select"), Qt::CaseInsensitive))
        return Tipo::Escrita;
    if (palavra == QLatin1String("call"))
        return Tipo::Procedimento;
    return Tipo::Outro;  // plain inserts, set, use, transactions: they read no table
}

// Statements that read a table whole because their screen asks for all of it (a registry's
// size, every guest's address, a search for digits anywhere in a number): they grow with the
// table, run once when the user asks (never polled), and are listed apart with why. What excuses
// them is the rows their screen asks for: those they give, or those a count or a search's page
// covers (the registry counted, every receipt searched, the guest's stays weighed), given as a
// count taking the statement's first values; they may read as many more rows as those, no more.
struct LerTudo {
    QString motivo;
    QString contagem;  // the rows asked for, when they are not the rows the statement gives
};

const QHash<QString, LerTudo> &lidosPorInteiro()
{
    static const QHash<QString, LerTudo> motivos{
        {QStringLiteral("select count(*) from hospede"),
         {QStringLiteral("o painel \"Qtd. Hospedes\" do monitor gráfico e a confirmação das fichas de todos os hóspedes "
                        "contam o cadastro de hóspedes"), QStringLiteral("select count(*) from hospede")}},
        {QStringLiteral("select nome, nascimento from hospede where month(nascimento) = ? order by nome"),
         {QStringLiteral("os aniversariantes do mês são os hóspedes de todo o cadastro nascidos nesse mês, de qualquer ano")}},
        {QStringLiteral("select email from hospede where month(nascimento) = ? and email like ? order by nome"),
         {QStringLiteral("o e-mail aos aniversariantes do mês vai a todos os hóspedes do cadastro nascidos nesse mês")}},
        {QStringLiteral("Select distinct email from hospede where email is not null and email <> ?"),
         {QStringLiteral("a exportação de e-mails grava o endereço de todos os hóspedes do cadastro")}},
        {QStringLiteral("select h.cnthospedagem, h.recibonumero, s.nome, h.saida from hospedagem h inner join hospede s on "
                        "s.idhospede = h.idhospede where h.status = ? and h.recibonumero is not null and cast(h.recibonumero "
                        "as char) like ? order by h.recibonumero, h.cnthospedagem desc limit ?"),
         {QStringLiteral("a reemissão de recibos procura os dígitos digitados em qualquer posição do número: lê os números "
                        "de todos os recibos (28 ms a dez anos)"), QStringLiteral("select count(*) from hospedagem where status = ? and recibonumero is not null")}},
        {QStringLiteral("select IdRefeicao, Data, VTotal, PDesconto, VFinal from refeicao where idcliente = ? order by IdRefeicao desc"),
         {QStringLiteral("a aba \"Historico\" do cadastro de clientes do restaurante lista todos os pedidos do cliente: lê só os "
                        "dele, pelo índice de idcliente, quando a aba é aberta")}},
        {QStringLiteral("select h.cnthospedagem, h.entrada, h.saida, h.desconto, h.obsdesconto, h.vldesconto, h.recibonumero, "
                        "q.nome as quarto, f.descricao, h.acompanhantes, h.datapagamento, h.diarias, h.vldiaria, h.total, "
                        "h.observacao, (select sum(a.valoradiantamento) from adiantamento a where a.cnthospedagem = "
                        "h.cnthospedagem) as Adiantamento, h.vlpago, quit.saldo from hospedagem h join vw_quitacao_hospedagem "
                        "quit on quit.cnthospedagem = h.cnthospedagem left join quarto q on q.idquarto = h.idquarto left join "
                        "hospede p on p.idhospede = h.idhospede left join formapagamento f on f.idformapag = h.idformapag where "
                        "h.idhospede = ? order by h.entrada, h.cnthospedagem"),
         {QStringLiteral("a aba \"Histórico\" do hóspede lista todas as hospedagens dele com o saldo de cada uma: lê só as "
                        "dele, pelo índice (idhospede, entrada), e cresce com elas (um hóspede que vem desde o primeiro ano)")}},
        {QStringLiteral("select distinct idhospede, entrada from hospedagem where idhospede = ? order by entrada"),
         {QStringLiteral("a tela de visitas lista todas as visitas do hóspede escolhido: lê só as dele, pelo índice (idhospede, "
                        "entrada), e cresce com elas")}},
        {QStringLiteral("select count(*) as totaldebito from hospedagem h join vw_quitacao_hospedagem quit on quit.cnthospedagem "
                        "= h.cnthospedagem where h.idhospede = ? and quit.quitada = ?"),
         {QStringLiteral("o aviso \"Consta débito anterior\" do hóspede olha o saldo de todas as hospedagens dele: lê só as dele, "
                        "pelo índice (idhospede, entrada), e cresce com elas"), QStringLiteral("select count(*) from hospedagem where idhospede = ?")}},
        {QStringLiteral("select a.nome, a.documento, q.nome as quarto from acompanha a straight_join quarto q on q.idquarto = "
                        "a.idquarto and a.nome like ? order by a.nome limit ?,?"),
         {QStringLiteral("\"Localizar Acompanhantes\" procura o texto digitado em qualquer posição do nome de todos os "
                        "acompanhantes já registrados e mostra os vinte primeiros pelo nome: um texto que poucos têm lê o "
                        "cadastro inteiro (0,3 s a dez anos)"), QStringLiteral("select count(*) from acompanha")}},
    };
    return motivos;
}

} // namespace

QString motivoDeLerTudo(const QString &comando) { return lidosPorInteiro().value(comando).motivo; }

QStringList listadosSemPasso(const QStringList &enviados)
{
    const QSet<QString> enviou(enviados.cbegin(), enviados.cend());
    QStringList faltam;
    for (auto it = lidosPorInteiro().cbegin(); it != lidosPorInteiro().cend(); ++it)
        if (!enviou.contains(it.key()))
            faltam << it.key();
    faltam.sort();
    return faltam;
}

double linhasPedidasPor(ClienteNu &cliente, const QByteArray &comando)
{
    const QString texto = QString::fromUtf8(comando);
    QString contagem = lidosPorInteiro().value(semValores(texto)).contagem;
    if (contagem.isEmpty())
        return double(cliente.linhas(comando).size());
    // The count takes the statement's values in their order (its first ones).
    static const QRegularExpression valor(QStringLiteral(R"('(?:[^'\\]|\\.|'')*'|(?<![\w.])-?\d+(?:\.\d+)?(?![\w.]))"));
    auto valores = valor.globalMatch(texto);
    for (qsizetype i = contagem.indexOf(u'?'); i >= 0 && valores.hasNext(); i = contagem.indexOf(u'?', i)) {
        const QString v = valores.next().captured(0);
        contagem.replace(i, 1, v);
        i += v.size();
    }
    return cliente.executa(contagem.toUtf8()).value(0).toDouble();
}

bool leDemaisPorLinhaPedida(const LidasDoPedido &maior) { return maior.lidas > lidasPorLinhaPedida * qMax(1.0, maior.pedidas); }

namespace {

struct Distinto {
    QString texto;
    QString passo;  // the first step that sent it
    Tipo tipo = Tipo::Outro;
    std::vector<QStringList> exemplos;  // per database: a few of the texts as sent
    std::vector<QMap<QString, double>> linhas;
    QString erro;
    bool doProcedimento = false;       // sent by a procedure the step called (not by the program)
    std::vector<double> examinadas;    // per database: the most rows it examined where it ran (slow log)
    std::vector<double> pedidas;       // per database, of one whose screen asks for all: the most rows it asked for
};

// What each statement of the project's connection examined where it ran, its scratch tables,
// earlier rows and procedure calls in place, from the server's slow log (every statement of that
// connection is logged, those run inside procedures too): the measure of the statements that
// ANALYZE cannot explain alone.
struct Executado {
    QString sql;
    double examinadas;
};

QList<Executado> executadosDe(ClienteNu &admin, const QByteArray &conexao)
{
    admin.executa("set global slow_query_log = 0");
    QList<Executado> lista;
    for (const QList<QByteArray> &linha : admin.linhas("select sql_text, rows_examined from mysql.slow_log where thread_id = " + conexao))
        lista << Executado{QString::fromUtf8(linha.value(0)), linha.value(1).toDouble()};
    admin.executa("truncate table mysql.slow_log");
    return lista;
}

// What a step sent, with its values, appended to the file (one statement a line, after the step's name).
void anota(const QString &caminho, const char *passo, const QList<QByteArray> &enviados)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::Append | QIODevice::Text))
        falha(QStringLiteral("não grava ") + caminho);
    for (const QByteArray &comando : enviados)
        arquivo.write(QByteArray(passo) + '\t' + QByteArray(comando).replace('\n', ' ') + '\n');
}

double total(const QMap<QString, double> &linhas)
{
    double soma = 0;
    for (double v : linhas)
        soma += v;
    return soma;
}

} // namespace

int rodaComandos(const Rodada &r, const std::vector<Operacao> &passos)
{
    const size_t tamanhos = r.clientes.size();
    if (tamanhos < 2)
        falha(QStringLiteral("a rodada de comandos compara dois históricos, e o menor com a metade dos quartos"));
    QList<QString> ordem;
    QHash<QString, Distinto> distintos;
    auto distinto = [&](const QString &chave, const char *passo, Tipo tipo) -> Distinto & {
        auto it = distintos.find(chave);
        if (it == distintos.end()) {
            it = distintos.insert(chave, Distinto{chave, QString::fromUtf8(passo), tipo, std::vector<QStringList>(tamanhos), {}, {},
                                                  false, std::vector<double>(tamanhos, -1), std::vector<double>(tamanhos, 0)});
            ordem << chave;
        }
        return *it;
    };
    // Every statement of the project's connection goes to the slow log, those its procedures run too.
    SqlQuery registra(r.banco, QStringLiteral("set session slow_query_log = 1, long_query_time = 0, log_slow_disabled_statements = ''"));
    if (!registra.exec())
        falha(registra.error().message);
    r.admin->executa("set global slow_query_log = 0");
    r.admin->executa("truncate table mysql.slow_log");
    QSet<QString> todosEnviados;
    // Statements each step sent on each history: one per row of a growing set shows here, though
    // the distinct statements below count its text once.
    std::vector<std::vector<int>> comandosDoPasso(passos.size(), std::vector<int>(tamanhos));
    for (size_t b = 0; b < tamanhos; ++b) {
        r.usa(b);
        for (size_t p = 0; p < passos.size(); ++p) {
            const Operacao &passo = passos[p];
            emPasso(passo.nome);
            ScriptedMessages::current().clear();
            r.admin->executa("set global slow_query_log = 1");
            const QList<QByteArray> enviados = comandosDe(
                [&] {
                    Transaction desfeita(r.banco);
                    passo.monta(r.ambientes[b])();
                },
                *r.admin, r.banco, r.idConexao);
            // A step whose window told an error did not do what it stands for, whatever it sent.
            for (const Messages::Box &caixa : ScriptedMessages::current().boxes())
                if (caixa.icon == Messages::Icon::Error)
                    falha(QStringLiteral("a tela mostrou um erro: ") + caixa.text);
            emPasso(nullptr);
            comandosDoPasso[p][b] = int(enviados.size());
            if (!r.arquivoComValores.isEmpty())
                anota(r.arquivoComValores, passo.nome, enviados);
            QSet<QString> doPrograma;
            for (const QByteArray &bruto : enviados) {
                const QString sql = QString::fromUtf8(bruto);
                todosEnviados.insert(semValores(sql));
                const Tipo tipo = tipoDe(sql);
                if (tipo == Tipo::Outro)
                    continue;
                const QString chave = semValores(sql);
                doPrograma.insert(chave);
                Distinto &d = distinto(chave, passo.nome, tipo);
                if (d.exemplos[b].size() < 3 && !d.exemplos[b].contains(sql))
                    d.exemplos[b] << sql;
            }
            for (const Executado &e : executadosDe(*r.admin, r.idConexao)) {
                const Tipo tipo = tipoDe(e.sql);
                if (tipo == Tipo::Outro)
                    continue;
                const QString chave = semValores(e.sql);
                Distinto &d = distinto(chave, passo.nome, tipo);
                d.doProcedimento = d.doProcedimento || !doPrograma.contains(chave);
                d.examinadas[b] = qMax(d.examinadas[b], e.examinadas);
            }
        }
    }

    if (!r.arquivoEnviados.isEmpty()) {
        QFile arquivo(r.arquivoEnviados);
        if (!arquivo.open(QIODevice::Append | QIODevice::Text))
            falha(QStringLiteral("não grava ") + r.arquivoEnviados);
        for (const QString &chave : std::as_const(todosEnviados))
            arquivo.write(chave.toUtf8() + '\n');
    }
    int crescem = 0;
    int inteiros = 0;
    int julgados = 0;
    for (const QString &chave : ordem) {
        Distinto &d = distintos[chave];
        d.linhas.resize(tamanhos);
        if (d.tipo == Tipo::Procedimento || d.doProcedimento)
            continue;  // judged by what it examined where it ran
        for (size_t b = 0; b < tamanhos; ++b) {
            for (const QString &exemplo : d.exemplos[b]) {
                if (d.tipo == Tipo::Escrita)
                    r.clientes[b]->executa("start transaction");
                QString erro;
                const auto plano = r.clientes[b]->tenta("analyze format=json " + exemplo.toUtf8(), &erro);
                if (d.tipo == Tipo::Escrita)
                    r.clientes[b]->executa("rollback");
                if (!plano) {
                    d.erro = erro;
                    continue;
                }
                const QMap<QString, double> linhas =
                    linhasLidas(QJsonDocument::fromJson(plano->value(0).value(0)).object(), exemplo, r.clientes[b]->visoes());
                if (!motivoDeLerTudo(chave).isEmpty())
                    d.pedidas[b] = qMax(d.pedidas[b], linhasPedidasPor(*r.clientes[b], exemplo.toUtf8()));
                for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
                    d.linhas[b][it.key()] = qMax(d.linhas[b].value(it.key()), it.value());
            }
        }
    }

    printf("\nrodada de comandos: %lld comandos distintos que leem tabelas\n", qlonglong(ordem.size()));
    printf("%-6s %12s %12s  %-44s %s\n", "", qPrintable(r.ambientes[0].rotulo), qPrintable(r.ambientes[1].rotulo), "passo",
           "comando");
    for (const QString &chave : ordem) {
        const Distinto &d = distintos[chave];
        bool cresceu = false;
        QStringList detalhes;
        for (auto it = d.linhas[1].cbegin(); it != d.linhas[1].cend(); ++it) {
            const double menor = d.linhas[0].value(it.key());
            if (julgadaPeloCrescimento(it.key()) && cresce(menor, it.value())) {
                cresceu = true;
                detalhes << QStringLiteral("%1 %2 → %3").arg(it.key()).arg(menor, 0, 'f', 0).arg(it.value(), 0, 'f', 0);
            }
        }
        // One whose screen asks for all reads as many more rows as it asks for, no more.
        const QString motivo = motivoDeLerTudo(chave);
        const LidasDoPedido pedidoMenor{lidasJulgadas(d.linhas[0]), d.pedidas[0]}, pedidoMaior{lidasJulgadas(d.linhas[1]), d.pedidas[1]};
        const bool demaisPorLinha = cresceu && !motivo.isEmpty() && leDemaisPorLinhaPedida(pedidoMaior);
        const bool alemDoPedido = cresceu && !motivo.isEmpty() && (leAlemDoPedido(pedidoMenor, pedidoMaior) || demaisPorLinha);
        if (cresceu && !motivo.isEmpty())
            detalhes << QStringLiteral("todas %1 → %2 para %3 → %4 linhas pedidas (%5 por linha pedida%6)%7")
                            .arg(pedidoMenor.lidas, 0, 'f', 0)
                            .arg(pedidoMaior.lidas, 0, 'f', 0)
                            .arg(pedidoMenor.pedidas, 0, 'f', 0)
                            .arg(pedidoMaior.pedidas, 0, 'f', 0)
                            .arg(pedidoMaior.lidas / qMax(1.0, pedidoMaior.pedidas), 0, 'f', 1)
                            .arg(demaisPorLinha ? QStringLiteral(", mais que %1").arg(lidasPorLinhaPedida) : QString())
                            .arg(alemDoPedido ? QStringLiteral(", além das pedidas") : QString());
        // A call, a statement of a procedure, or one whose ANALYZE needs its step's scratch tables
        // or rows: judged by the rows it examined where it ran.
        const bool noLugar = d.tipo == Tipo::Procedimento || d.doProcedimento || (!d.erro.isEmpty() && total(d.linhas[1]) == 0);
        const double examinadasMenor = qMax(0.0, d.examinadas[0]), examinadasMaior = qMax(0.0, d.examinadas[1]);
        if (noLugar && cresce(examinadasMenor, examinadasMaior)) {
            cresceu = true;
            detalhes << QStringLiteral("examinadas onde rodou %1 → %2").arg(examinadasMenor, 0, 'f', 0).arg(examinadasMaior, 0, 'f', 0);
        }
        julgados += noLugar ? (d.examinadas[0] >= 0 && d.examinadas[1] >= 0 ? 1 : 0) : (d.erro.isEmpty() ? 1 : 0);
        const bool inteiro = cresceu && !motivo.isEmpty() && !alemDoPedido;
        crescem += cresceu && !inteiro ? 1 : 0;
        inteiros += inteiro ? 1 : 0;
        const QString passo = d.passo.left(44);
        printf("%-6s %12.0f %12.0f  %s %s%s\n", inteiro ? "TUDO" : cresceu ? "CRESCE" : "",
               noLugar ? examinadasMenor : total(d.linhas[0]), noLugar ? examinadasMaior : total(d.linhas[1]),
               qPrintable(passo + QString(44 - passo.size(), u' ')), d.doProcedimento ? "[no procedimento] " : noLugar ? "[no lugar] " : "",
               qPrintable(chave.left(160)));
        if (cresceu)
            printf("      lidas: %s\n", qPrintable(detalhes.join(QStringLiteral(", "))));
        if (inteiro)
            printf("      lê tudo a pedido da tela: %s\n", qPrintable(motivo));
        if (!d.erro.isEmpty())
            printf("      sem ANALYZE (julgado onde rodou): %s\n", qPrintable(d.erro.left(160)));
    }
    printf("\n%d de %lld comandos julgados (pelo ANALYZE ou pelas linhas examinadas onde rodaram)\n", julgados,
           qlonglong(ordem.size()));
    int passosCrescem = 0;
    for (size_t p = 0; p < passos.size(); ++p) {
        if (comandosCrescem(comandosDoPasso[p][0], comandosDoPasso[p][1]))
            printf("%sCRESCE %s: %d → %d comandos\n", passosCrescem++ == 0 ? "\n" : "", passos[p].nome, comandosDoPasso[p][0],
                   comandosDoPasso[p][1]);
        // One statement sent per row of a month's set doubles with the rooms (a step whose work
        // follows today's rooms excepted: the reservations due, the room lists).
        if (tamanhos > 2 && !passos[p].segueOsQuartosDeHoje && comandosCrescemComOsQuartos(comandosDoPasso[p][2], comandosDoPasso[p][0]))
            printf("%sCRESCE %s: com o dobro dos quartos: %d → %d comandos\n", passosCrescem++ == 0 ? "\n" : "", passos[p].nome,
                   comandosDoPasso[p][2], comandosDoPasso[p][0]);
    }
    printf("%d comandos crescem com o histórico", crescem);
    if (inteiros > 0)
        printf("; %d leem tudo a pedido da tela (TUDO, acima com o motivo)", inteiros);
    printf("; %d passos enviam mais comandos com o histórico\n", passosCrescem);
    return crescem == 0 && passosCrescem == 0 ? 0 : 1;
}

} // namespace MedicaoBench
