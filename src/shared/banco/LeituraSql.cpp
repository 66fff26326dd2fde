/*
 * Rewrites the stored text of a view, trigger, routine or event so that each table, sequence or
 * routine it names points to where that object is now, or else gives the reasons this cannot be
 * done with certainty. palavras() splits the text into words the way the server's lexer would
 * under the text's sql_mode. A Leitor walks those words statement by statement, with a stack of
 * frames for parentheses. For each statement it collects the table mentions, aliases and declared
 * names, and at the statement's end turns them into replacements or doubts. comNomesDeAgora()
 * skips all of this when no relevant name appears in the text; nomeia() and parametros() use the
 * splitter alone.
 */
#include "banco/LeituraSql.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace LeituraSql {
namespace {

// Doubles each backquote inside the name: a`b is written `a``b`.
QString nomeSql(const QString &nome) { return u'`' + QString(nome).replace(u'`', QStringLiteral("``")) + u'`'; }

// ---------------------------------------------------------------------------------------------
// The words of a text, as the server's lexer splits them.

enum class Tipo { Nome, NomeCitado, Texto, Numero, Variavel, Simbolo };

// One word of the text. inicio and fim are its offsets in the text, fim one past its last
// character, so the span between them is what a replacement overwrites.
struct Palavra {
    Tipo tipo;
    QString valor;  // a name as the server reads it; a symbol's character
    qsizetype inicio;
    qsizetype fim;
    bool deOutraVersao = false;  // inside an executable comment of a later server
};

// Whether the text is whole matters because an unclosed quote or comment would throw off every
// word read after it.
struct Lido {
    QList<Palavra> palavras;
    bool inteiro = true;  // every string, quoted name and comment ends
};

// Any character from 0x80 up counts, so names in other scripts stay one word.
bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; }

// The server takes "--" for a comment when a space or a control character follows it.
bool fimDeTraco(QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; }

Lido palavras(const QString &s, bool semBarra, bool aspasSaoNomes)
{
    Lido lido;
    const qsizetype n = s.size();
    bool emExecutavel = false;
    bool executavelDeOutraVersao = false;
    qsizetype i = 0;
    // Reads a quoted string or name up to its closing quote and leaves i past it. A doubled
    // closing quote stands for one ('it''s' gives it's); when barraEscapa is set, a backslash
    // keeps the next character as it is. Returns false, with what was read, when the text ends
    // before the closing quote.
    const auto ate = [&](QChar fecho, bool barraEscapa) {
        // from just after the opening quote; true when it closes
        QString valor;
        while (i < n) {
            const QChar c = s[i];
            if (barraEscapa && c == u'\\' && i + 1 < n) {
                valor += s[i + 1];
                i += 2;
                continue;
            }
            if (c == fecho) {
                if (i + 1 < n && s[i + 1] == fecho) {
                    valor += c;
                    i += 2;
                    continue;
                }
                ++i;
                return std::make_pair(true, valor);
            }
            valor += c;
            ++i;
        }
        return std::make_pair(false, valor);
    };
    while (i < n) {
        const QChar c = s[i];
        const qsizetype inicio = i;
        if (c.unicode() <= 0x20 || c.isSpace()) {
            ++i;
        } else if (c == u'#' || (c == u'-' && i + 1 < n && s[i + 1] == u'-' && (i + 2 >= n || fimDeTraco(s[i + 2])))) {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            i += 2;
            const bool mariadb = i + 1 < n && s[i] == u'M' && s[i + 1] == u'!';
            if (!emExecutavel && (mariadb || (i < n && s[i] == u'!'))) {
                i += mariadb ? 2 : 1;
                qsizetype digitos = i;
                while (digitos < n && s[digitos].isDigit())
                    ++digitos;
                executavelDeOutraVersao = digitos > i && s.mid(i, digitos - i).toLongLong() > 101199;
                i = digitos;
                emExecutavel = true;
                continue;
            }
            // An ordinary comment is skipped whole; if it never closes, the text is not whole.
            const qsizetype fecho = s.indexOf(QStringLiteral("*/"), i);
            if (fecho < 0) {
                lido.inteiro = false;
                i = n;
            } else
                i = fecho + 2;
        } else if (emExecutavel && c == u'*' && i + 1 < n && s[i + 1] == u'/') {
            emExecutavel = false;
            i += 2;
        } else if (c == u'\'' || (c == u'"' && !aspasSaoNomes)) {
            ++i;
            const auto [fechou, valor] = ate(c, !semBarra);
            lido.inteiro = lido.inteiro && fechou;
            lido.palavras.append({Tipo::Texto, valor, inicio, i});
        } else if (c == u'`' || c == u'"') {
            ++i;
            const auto [fechou, valor] = ate(c, false);
            lido.inteiro = lido.inteiro && fechou;
            lido.palavras.append({Tipo::NomeCitado, valor, inicio, i});
        } else if (c == u'@') {
            ++i;
            if (i < n && s[i] == u'@')
                ++i;
            if (i < n && (s[i] == u'\'' || s[i] == u'"' || s[i] == u'`')) {
                const QChar aspa = s[i++];
                lido.inteiro = lido.inteiro && ate(aspa, aspa != u'`' && !semBarra).first;
            } else
                while (i < n && (letraDeNome(s[i]) || s[i] == u'.'))
                    ++i;
            lido.palavras.append({Tipo::Variavel, s.mid(inicio, i - inicio), inicio, i});
        } else if (letraDeNome(c)) {
            while (i < n && letraDeNome(s[i]))
                ++i;
            QString valor = s.mid(inicio, i - inicio);
            bool numero = std::all_of(valor.cbegin(), valor.cend(), [](QChar d) { return d.isDigit(); });
            if (numero && i + 1 < n && s[i] == u'.' && s[i + 1].isDigit()) {
                for (++i; i < n && letraDeNome(s[i]);)
                    ++i;
            }
            static const QRegularExpression formaDeNumero(QStringLiteral("^(?:0x[0-9a-f]+|0b[01]+|[0-9]+e[0-9]*)$"),
                                                          QRegularExpression::CaseInsensitiveOption);
            numero = numero || formaDeNumero.match(valor).hasMatch();
            lido.palavras.append({numero ? Tipo::Numero : Tipo::Nome, s.mid(inicio, i - inicio), inicio, i});
        } else {
            ++i;
            lido.palavras.append({Tipo::Simbolo, QString(c), inicio, i});
        }
        // Only a word begun in this pass gets the mark; spaces and comments add no word.
        if (!lido.palavras.isEmpty() && lido.palavras.last().inicio == inicio)
            lido.palavras.last().deOutraVersao = emExecutavel && executavelDeOutraVersao;
    }
    // An executable comment still open at the end also makes the text not whole.
    lido.inteiro = lido.inteiro && !emExecutavel;
    return lido;
}

// ---------------------------------------------------------------------------------------------
// Where the text names a table.

bool contem(std::initializer_list<const char *> palavras, const QString &palavra)
{
    // The comparison is exact, so callers pass upper-case words such as those from palavra().
    return std::any_of(palavras.begin(), palavras.end(), [&palavra](const char *p) { return palavra == QLatin1String(p); });
}

// Statements that name tables in ways this reading does not follow (DDL, dynamic SQL...).
bool instrucaoDesconhecida(const QString &p)
{
    // When a statement starts with any of these, each moved name it spells becomes a doubt at its
    // end, in fechaInstrucao().
    return contem({"CREATE", "DROP", "ALTER", "RENAME", "LOCK", "UNLOCK", "HANDLER", "LOAD", "SHOW", "DESCRIBE", "DESC", "EXPLAIN",
                   "ANALYZE", "OPTIMIZE", "CHECK", "REPAIR", "GRANT", "REVOKE", "CHECKSUM", "CACHE", "FLUSH", "BACKUP", "PREPARE",
                   "EXECUTE", "TABLE", "XA"},
                  p);
}

// Words that end a list of tables (none is a bare alias).
bool terminaTabelas(const QString &p)
{
    // Met in a list of tables, any of these puts the frame back in expression mode.
    return contem({"WHERE", "SET", "GROUP", "ORDER", "HAVING", "LIMIT", "WINDOW", "UNION", "EXCEPT", "INTERSECT", "FOR", "LOCK", "INTO",
                   "RETURNING", "PROCEDURE", "VALUES", "VALUE", "SELECT", "OFFSET", "FETCH", "WITH", "THEN", "ELSE", "END", "DO",
                   "LOOP", "AND", "OR", "WHEN"},
                  p);
}

// Passed over without changing what the list of tables expects next.
bool modificadorDeJuncao(const QString &p) { return contem({"INNER", "CROSS", "LEFT", "RIGHT", "OUTER", "NATURAL", "FULL"}, p); }

// Reads the words of one text, once, through le(). passo() dispatches each word, chave() acts on
// keywords and nomeEm() on names. fechaInstrucao() turns each statement into Troca replacements or
// doubts, at every top-level ';' and at the end. It keeps references to the text, its words and
// lugar, so all three must outlive it.
class Leitor {
public:
    // The declared names, here the parameters, are kept lowercased like every later declaration,
    // so lookups ignore case.
    Leitor(const QString &texto, const Lido &lido, const QStringList &declarados, const Lugar &lugar)
        : m_texto(texto), m_p(lido.palavras), m_lugar(lugar), m_objetos(objetos(lugar))
    {
        for (const QString &d : declarados)
            m_declarados << d.toLower();
    }

    // A table or view the text may name: its name there, where it is now and by what name.
    struct Objeto {
        QString nome;
        QString banco;
        QString agora;
    };
    // The moved ones; those that stay where the text was written, when it is made again elsewhere.
    static QList<Objeto> objetos(const Lugar &lugar)
    {
        QList<Objeto> lista;
        for (const auto &[nome, agora] : lugar.movidas)
            lista.append({nome, lugar.destino, agora});
        // When the text is made again in a database other than the one it was written for, the
        // tables that stayed behind must also be written with their database, under their own
        // name.
        if (lugar.ondeRoda.compare(lugar.banco, Qt::CaseInsensitive) != 0)
            for (const QString &nome : lugar.ficam)
                lista.append({nome, lugar.banco, nome});
        return lista;
    }

    // Returns the text with every replacement applied or, when there is any doubt, the unchanged
    // text with all the doubts.
    Reescrita le()
    {
        m_quadros = {Quadro{}};
        for (qsizetype i = 0; i < m_p.size();)
            i = passo(i);
        // The last statement may end without a ';'.
        fechaInstrucao();
        if (m_dinamico)
            m_duvidas << QStringLiteral("o texto monta instruções (PREPARE, EXECUTE), que podem nomear a tabela");
        if (!m_duvidas.isEmpty())
            return {m_texto, m_duvidas};
        QString texto = m_texto;
        // Applied from the end backwards, so each replacement leaves the offsets of the ones
        // before it valid.
        std::sort(m_trocas.begin(), m_trocas.end(), [](const Troca &a, const Troca &b) { return a.inicio > b.inicio; });
        // ultima is the start of the last replacement applied. Two mentions of one word at 5..10
        // give equal spans: after the first, ultima is 5, and the second, which ends at 10, is
        // skipped.
        qsizetype ultima = texto.size() + 1;
        for (const Troca &t : std::as_const(m_trocas)) {
            if (t.fim > ultima)
                continue;  // the same words named twice
            texto.replace(t.inicio, t.fim - t.inicio, t.por);
            ultima = t.inicio;
        }
        return {texto, {}};
    }

    // Records why the word at palavra cannot be rewritten with certainty, with its 1-based line in
    // the text. The same message is kept only once.
    void duvida(qsizetype palavra, const QString &motivo)
    {
        const qsizetype linha = m_texto.left(m_p[palavra].inicio).count(u'\n') + 1;
        const QString dito = QStringLiteral("%1 na linha %2: %3").arg(nomeSql(m_p[palavra].valor)).arg(linha).arg(motivo);
        if (!m_duvidas.contains(dito))
            m_duvidas << dito;
    }

private:
    // What names mean in the current frame: parts of expressions, a FROM/JOIN/UPDATE list of
    // tables, or the targets of DELETE a, b FROM.
    enum class Modo { Expressao, Tabelas, Alvos };
    // Within a list of tables: a table comes next, or its alias or hints, or something after an
    // alias, or an ON/USING condition.
    enum class Espera { Fator, DepoisDoFator, DepoisDoApelido, Condicao };
    // One level of parentheses. m_quadros holds the levels from the statement's own level inward.
    struct Quadro {
        Modo modo = Modo::Expressao;
        Espera espera = Espera::Fator;
        bool consulta = false;     // a SELECT or DELETE of this level: its FROM lists tables
        bool apagar = false;       // a DELETE of this level
        bool listaDoApagar = false;// DELETE FROM a, b USING ...: a and b name what is deleted
        bool fechaEmFator = false; // a derived table or table function: what follows may be its alias
        // The index in m_instrucao.tabelas of the listed table an alias would name, or -1 when
        // there is none.
        qsizetype ultimoFator = -1;
    };
    // A table named, or a name that may be a table's or an alias's.
    struct Mencao {
        qsizetype palavra;      // the table's name
        qsizetype banco = -1;   // its database's name, when written
        bool apelidado = false; // given an alias
        bool alvo = false;      // a DELETE's target: a table or an alias
        bool prefixo = false;   // qualifies a column: a table, an alias or a row variable
        bool lista = false;     // in a FROM/JOIN/UPDATE/DELETE list (its name qualifies columns)
        bool listaDoApagar = false;
    };
    // Replaces the text from inicio up to fim with por.
    struct Troca {
        qsizetype inicio, fim;
        QString por;
    };

    bool simbolo(qsizetype i, QChar c) const { return i < m_p.size() && m_p[i].tipo == Tipo::Simbolo && m_p[i].valor == c; }
    bool nome(qsizetype i) const { return i < m_p.size() && (m_p[i].tipo == Tipo::Nome || m_p[i].tipo == Tipo::NomeCitado); }
    // Only bare names can be keywords. A quoted `select`, or an index out of range such as -1,
    // gives an empty string.
    QString palavra(qsizetype i) const
    {
        return i >= 0 && i < m_p.size() && m_p[i].tipo == Tipo::Nome ? m_p[i].valor.toUpper() : QString();
    }
    // The first moved or staying object named at i, compared ignoring case, or -1.
    int movida(qsizetype i) const
    {
        if (!nome(i))
            return -1;
        for (int m = 0; m < m_objetos.size(); ++m)
            if (m_objetos[m].nome.compare(m_p[i].valor, Qt::CaseInsensitive) == 0)
                return m;
        return -1;
    }
    // The routine of that kind ("PROCEDURE", "FUNCTION") named at i; any kind when tipo is empty.
    const Rotina *rotina(qsizetype i, const QString &tipo = {}) const
    {
        if (!nome(i))
            return nullptr;
        for (const Rotina &r : m_lugar.rotinas)
            if ((tipo.isEmpty() || r.tipo == tipo) && r.nome.compare(m_p[i].valor, Qt::CaseInsensitive) == 0)
                return &r;
        return nullptr;
    }
    // A name whose object is somewhere else when the text is made again.
    bool nomeiaOutroLugar(qsizetype i) const { return movida(i) >= 0 || rotina(i); }
    // A call at i of a routine of that kind, bare or with the text's database: where it is now.
    void chamada(qsizetype i, const QString &tipo)
    {
        // Only routine or db.routine is rewritten, and db only when it is the text's own database;
        // a call naming another database is left as it is.
        const QList<qsizetype> partes = cadeia(i);
        if (partes.size() > 2 || (partes.size() == 2 && !doBanco(partes[0])))
            return;
        const Rotina *r = rotina(partes.last(), tipo);
        // A bare call to a routine now in the database where the text runs already reaches it.
        // Otherwise the whole written name is replaced: CALL sp_x, with sp_x now in db2, becomes
        // CALL `db2`.`sp_x`.
        if (!r || (partes.size() == 1 && r->banco.compare(m_lugar.ondeRoda, Qt::CaseInsensitive) == 0))
            return;
        m_trocas.append({m_p[partes.first()].inicio, m_p[partes.last()].fim, nomeSql(r->banco) + u'.' + nomeSql(r->nome)});
    }
    // The name at i is the database the text was written for (lugar.banco), ignoring case.
    bool doBanco(qsizetype i) const { return nome(i) && m_p[i].valor.compare(m_lugar.banco, Qt::CaseInsensitive) == 0; }
    qsizetype pula(qsizetype i, std::initializer_list<const char *> palavras) const
    {
        while (contem(palavras, palavra(i)))
            ++i;
        return i;
    }
    // The ')' that closes the '(' at abre, counting nesting; the last word's index when it never
    // closes.
    qsizetype fechoDe(qsizetype abre) const
    {
        int nivel = 0;
        for (qsizetype i = abre; i < m_p.size(); ++i) {
            if (simbolo(i, u'('))
                ++nivel;
            else if (simbolo(i, u')') && --nivel == 0)
                return i;
        }
        return m_p.size() - 1;
    }

    // The names joined by dots from i: their positions (a "*" ends them).
    QList<qsizetype> cadeia(qsizetype i) const
    {
        // t.* gives two parts, db.t.col three; the chain ends at the first part not followed by a
        // dot.
        QList<qsizetype> partes{i};
        while (simbolo(partes.last() + 1, u'.') && (nome(partes.last() + 2) || simbolo(partes.last() + 2, u'*')))
            partes << partes.last() + 2;
        return partes;
    }

    // Handles the word at i and returns where the next word to read is.
    qsizetype passo(qsizetype i)
    {
        // At a statement's first word: a label (lbl:) keeps the start for the word after it, and
        // the first word decides whether this reading follows the statement and whether the text
        // builds statements.
        if (m_inicio) {
            m_inicio = false;
            if (nome(i) && simbolo(i + 1, u':')) {
                m_inicio = true;  // a label
                return i + 2;
            }
            const QString p = palavra(i);
            m_instrucao.desconhecida = m_instrucao.desconhecida || instrucaoDesconhecida(p);
            m_dinamico = m_dinamico || p == QLatin1String("PREPARE") || p == QLatin1String("EXECUTE");
            if (p == QLatin1String("FOR") && nome(i + 1))
                m_declarados << m_p[i + 1].valor.toLower();  // FOR row IN ...: a row variable
        }
        // A moved name inside an executable comment of another version may or may not run, so it
        // is a doubt.
        if (m_p[i].deOutraVersao && nomeiaOutroLugar(i))
            duvida(i, QStringLiteral("num comentário executável de outra versão do servidor"));
        if (simbolo(i, u';')) {
            // A ';' inside parentheses does not end the statement. At top level, the statement's
            // mentions are settled and a fresh frame starts.
            if (m_quadros.size() == 1) {
                fechaInstrucao();
                m_quadros = {Quadro{}};
            }
            m_inicio = true;
            return i + 1;
        }
        if (simbolo(i, u'('))
            return abre(i);
        // An unmatched ')' at top level is ignored. Closing a derived table or a table function
        // leaves its parent expecting an alias.
        if (simbolo(i, u')')) {
            if (m_quadros.size() > 1) {
                const Quadro fechado = m_quadros.takeLast();
                if (fechado.fechaEmFator)
                    m_quadros.last().espera = Espera::DepoisDoFator;
            }
            return i + 1;
        }
        Quadro &q = m_quadros.last();
        if (simbolo(i, u',')) {
            if (q.modo == Modo::Tabelas)
                q.espera = Espera::Fator;
            return i + 1;
        }
        // chave() returns i for a word it does not act on; the word is then read as a name.
        if (m_p[i].tipo == Tipo::Nome) {
            const qsizetype depois = chave(i);
            if (depois > i)
                return depois;
        }
        if (nome(i))
            return nomeEm(i);
        return i + 1;
    }

    // Opens a frame for a '('. In a list of tables where a table is expected, (SELECT ...) is a
    // derived table read as expressions, and anything else, such as (t1 JOIN t2), is a nested
    // list; both may take an alias after ')'. A '(' right after a table function's name also
    // closes into a table.
    qsizetype abre(qsizetype i)
    {
        Quadro &q = m_quadros.last();
        Quadro novo;
        if (q.modo == Modo::Tabelas && q.espera == Espera::Fator) {
            if (contem({"SELECT", "WITH", "VALUES"}, palavra(i + 1)))
                novo.fechaEmFator = true;
            else {
                novo.modo = Modo::Tabelas;
                novo.fechaEmFator = true;
            }
        } else if (m_funcaoDeTabela) {
            novo.fechaEmFator = true;
        }
        // The table-function mark holds only for the '(' right after the function's name.
        m_funcaoDeTabela = false;
        m_quadros << novo;
        return i + 1;
    }

    // A keyword at i: where what follows it stands. Returns i when it is not one that matters here.
    qsizetype chave(qsizetype i)
    {
        Quadro &q = m_quadros.last();
        const QString p = palavra(i);
        const QString antes = palavra(i - 1);
        // These begin a statement inside a compound body, so the next word is read as a
        // statement's first. The mentions still collect until the next top-level ';'.
        if (contem({"BEGIN", "THEN", "ELSE", "DO", "LOOP", "REPEAT"}, p)) {
            m_inicio = true;
            if (q.modo == Modo::Tabelas)
                q.modo = Modo::Expressao;
            return i + 1;
        }
        // The procedure's name is noted for doubts and rewritten; reading goes on after the name,
        // so its arguments are read as expressions.
        if (p == QLatin1String("CALL") && nome(i + 1)) {
            if (nomeiaOutroLugar(cadeia(i + 1).last()))
                m_instrucao.mencoes << cadeia(i + 1).last();
            chamada(i + 1, QStringLiteral("PROCEDURE"));
            return cadeia(i + 1).last() + 1;
        }
        // The sequence is recorded as a table. i+1 is returned so that the '(' still opens a
        // frame.
        if (contem({"NEXTVAL", "LASTVAL", "SETVAL"}, p) && simbolo(i + 1, u'(') && nome(i + 2)) {
            tabela(i + 2, false);  // a sequence, which is a table
            return i + 1;
        }
        if (p == QLatin1String("SELECT")) {
            q.consulta = true;
            q.modo = Modo::Expressao;
            return i + 1;
        }
        if (p == QLatin1String("FROM")) {
            if (!q.consulta)
                return i + 1;  // EXTRACT(YEAR FROM d), FETCH NEXT FROM c, PREPARE s FROM ...
            // In DELETE FROM a, b USING c, the names right after this FROM are the targets, and
            // they may be aliases defined after USING.
            q.listaDoApagar = q.apagar && contem({"DELETE", "LOW_PRIORITY", "QUICK", "IGNORE"}, antes);
            q.modo = Modo::Tabelas;
            q.espera = Espera::Fator;
            return i + 1;
        }
        // Only the first named query is checked here; later ones are caught at name AS ( below. A
        // query named like a moved table hides that table, so no rewrite is sure.
        if (p == QLatin1String("WITH")) {
            const qsizetype nomeDaConsulta = pula(i + 1, {"RECURSIVE"});
            if (movida(nomeDaConsulta) >= 0)
                duvida(nomeDaConsulta, QStringLiteral("uma consulta nomeada (WITH) tem o nome da tabela"));
            if (q.modo == Modo::Tabelas)
                q.modo = Modo::Expressao;
            return i + 1;
        }
        if (p == QLatin1String("AS") && simbolo(i + 1, u'(') && movida(i - 1) >= 0) {
            duvida(i - 1, QStringLiteral("uma consulta nomeada (WITH) tem o nome da tabela"));
            return i + 1;
        }
        // Handler declarations are skipped. Otherwise each comma-separated name is a variable or
        // cursor, remembered so that a prefix with that name is not taken for a table: DECLARE a,
        // b INT adds a and b, and reading goes on at INT.
        if (p == QLatin1String("DECLARE")) {
            if (contem({"CONTINUE", "EXIT", "UNDO"}, palavra(i + 1)))
                return i + 1;
            qsizetype j = i + 1;
            while (nome(j)) {
                m_declarados << m_p[j].valor.toLower();
                if (!simbolo(j + 1, u','))
                    break;
                j += 2;
            }
            return j + 1;
        }
        // Neither the REPLACE( function nor CREATE OR REPLACE. The word after the modifiers and
        // INTO is the target table.
        if ((p == QLatin1String("INSERT") || p == QLatin1String("REPLACE")) && !simbolo(i + 1, u'(') && antes != QLatin1String("OR")) {
            const qsizetype j = pula(pula(i + 1, {"LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY", "IGNORE"}), {"INTO"});
            q.modo = Modo::Expressao;
            if (!nome(j))
                return j;
            return tabela(j, false);
        }
        // Not ON UPDATE, FOR UPDATE or ON DUPLICATE KEY UPDATE.
        if (p == QLatin1String("UPDATE") && !contem({"KEY", "FOR", "ON"}, antes)) {
            q.modo = Modo::Tabelas;
            q.espera = Espera::Fator;
            return pula(i + 1, {"LOW_PRIORITY", "IGNORE"});
        }
        // DELETE FROM t reads its list at FROM; DELETE a, b FROM ... first reads a and b as
        // targets.
        if (p == QLatin1String("DELETE") && antes != QLatin1String("ON")) {
            const qsizetype j = pula(i + 1, {"LOW_PRIORITY", "QUICK", "IGNORE"});
            q.consulta = true;
            q.apagar = true;
            q.modo = palavra(j) == QLatin1String("FROM") ? Modo::Expressao : Modo::Alvos;
            return j;
        }
        if (p == QLatin1String("TRUNCATE")) {
            const qsizetype j = pula(i + 1, {"TABLE"});
            return nome(j) ? tabela(j, false) : j;
        }
        if (p == QLatin1String("VALUE") && (antes == QLatin1String("NEXT") || antes == QLatin1String("PREVIOUS"))) {
            if (palavra(i + 1) == QLatin1String("FOR") && nome(i + 2))
                return tabela(i + 2, false);
            return i + 1;
        }
        if (p == QLatin1String("OF") && antes == QLatin1String("TYPE")) {
            // ROW TYPE OF t (a table, or a cursor of the text); TYPE OF t.col is a column's prefix
            if (nome(i + 1) && !simbolo(i + 2, u'.') && !m_declarados.contains(m_p[i + 1].valor.toLower()))
                return tabela(i + 1, false);
            return i + 1;
        }
        // In target mode USING is passed over.
        if (q.modo == Modo::Alvos && p == QLatin1String("USING"))
            return i + 1;
        // The keywords below matter only within a list of tables.
        if (q.modo != Modo::Tabelas)
            return i;
        // Within a list of tables.
        if (p == QLatin1String("JOIN") || p == QLatin1String("STRAIGHT_JOIN")) {
            q.espera = Espera::Fator;
            return i + 1;
        }
        if (modificadorDeJuncao(p))
            return i + 1;
        if (p == QLatin1String("ON")) {
            q.espera = Espera::Condicao;
            return i + 1;
        }
        // USING (col) is a join condition. A bare USING in DELETE FROM a USING b starts the tables
        // rows are read from, which are not targets.
        if (p == QLatin1String("USING")) {
            if (simbolo(i + 1, u'(')) {
                q.espera = Espera::Condicao;
            } else if (q.apagar) {
                m_instrucao.usando = true;
                q.listaDoApagar = false;
                q.espera = Espera::Fator;
            }
            return i + 1;
        }
        // After a table may come an explicit alias, a partition list, or an index hint such as USE
        // INDEX (i), which is skipped up to its ')'.
        if (q.espera == Espera::DepoisDoFator || q.espera == Espera::DepoisDoApelido) {
            if (p == QLatin1String("AS") && nome(i + 1)) {
                apelido(i + 1);
                return i + 2;
            }
            if (p == QLatin1String("PARTITION") && simbolo(i + 1, u'('))
                return fechoDe(i + 1) + 1;
            if (contem({"USE", "FORCE", "IGNORE"}, p)) {
                qsizetype j = i + 1;
                while (j < m_p.size() && !simbolo(j, u'('))
                    ++j;
                return fechoDe(j) + 1;
            }
        }
        // Temporal table clauses are not followed, so the statement becomes unknown.
        if (p == QLatin1String("FOR") && palavra(i + 1) == QLatin1String("SYSTEM_TIME"))
            m_instrucao.desconhecida = true;
        if (terminaTabelas(p)) {
            q.modo = Modo::Expressao;
            return i + 1;
        }
        return i;
    }

    // A table named at i (with its database before it): it names a moved one where it is now.
    qsizetype tabela(qsizetype i, bool lista)
    {
        const QList<qsizetype> partes = cadeia(i);
        Mencao m{partes.last()};
        // Only t or db.t is recorded, since a longer chain or one ending in '*' is no table name.
        // A listed table becomes the one a following alias would name.
        if (partes.size() == 2)
            m.banco = partes.first();
        m.lista = lista;
        if (partes.size() <= 2 && nome(partes.last())) {
            m_instrucao.tabelas << m;
            if (lista)
                m_quadros.last().ultimoFator = m_instrucao.tabelas.size() - 1;
        }
        return partes.last() + 1;
    }

    // Records the alias, lowercased, for the whole statement, and marks the table it names as
    // aliased.
    void apelido(qsizetype i)
    {
        Quadro &q = m_quadros.last();
        m_instrucao.apelidos << m_p[i].valor.toLower();
        if (q.ultimoFator >= 0)
            m_instrucao.tabelas[q.ultimoFator].apelidado = true;
        q.ultimoFator = -1;
        q.espera = Espera::DepoisDoApelido;
    }

    // Reads a chain of names at i according to the frame: a listed table, an implicit alias, a
    // DELETE target, a function call or a column's prefix. Returns the index after the chain.
    qsizetype nomeEm(qsizetype i)
    {
        Quadro &q = m_quadros.last();
        const QList<qsizetype> partes = cadeia(i);
        const qsizetype depois = partes.last() + 1;
        const bool chamada = simbolo(depois, u'(');
        // Each part that spells a moved object or a routine is kept, so an unknown statement can
        // report it.
        for (const qsizetype parte : partes)
            if (nomeiaOutroLugar(parte))
                m_instrucao.mencoes << parte;
        if (q.modo == Modo::Tabelas && q.espera == Espera::Fator) {
            if (chamada) {
                m_funcaoDeTabela = true;  // JSON_TABLE(...) and the like
                return depois;
            }
            q.ultimoFator = -1;
            const qsizetype fim = tabela(i, true);
            Mencao &m = m_instrucao.tabelas.last();
            m.listaDoApagar = q.listaDoApagar;
            q.espera = Espera::DepoisDoFator;
            return fim;
        }
        // A bare name right after a table is its alias without AS (from quarto q).
        if (q.modo == Modo::Tabelas && q.espera == Espera::DepoisDoFator && partes.size() == 1) {
            apelido(i);
            return depois;
        }
        if (q.modo == Modo::Tabelas && q.espera == Espera::DepoisDoApelido) {
            m_instrucao.desconhecida = true;  // words this reading does not know after a table
            return depois;
        }
        if (q.modo == Modo::Alvos) {
            // db.t gives t with its database; t.* also gives t.
            Mencao m{partes.size() >= 2 && nome(partes[1]) ? partes[1] : partes[0]};
            if (partes.size() >= 2 && nome(partes[1]))
                m.banco = partes[0];
            m.alvo = true;
            m_instrucao.tabelas << m;
            return depois;
        }
        if (chamada) {
            this->chamada(i, QStringLiteral("FUNCTION"));  // a function, or a database's function
            return depois;
        }
        // t.col makes t a prefix mention, and so does x.y.* when x is not the text's database.
        // db.t.col, with db the text's database, names t with its database.
        if (partes.size() == 2 || (partes.size() == 3 && simbolo(partes[2], u'*') && !doBanco(partes[0]))) {
            Mencao m{partes[0]};
            m.prefixo = true;
            m_instrucao.tabelas << m;
        } else if (partes.size() >= 3 && doBanco(partes[0])) {
            Mencao m{partes[1]};
            m.banco = partes[0];
            m_instrucao.tabelas << m;
        }
        return depois;
    }

    // Where the table m is now, as the text names it.
    QString agora(int m, bool comBanco) const
    {
        const Objeto &o = m_objetos[m];
        // Bare when the text wrote no database and the object is in the database where the text
        // runs; otherwise written as `db`.`name`.
        if (!comBanco && m_lugar.ondeRoda == o.banco)
            return nomeSql(o.agora);
        return nomeSql(o.banco) + u'.' + nomeSql(o.agora);
    }

    void fechaInstrucao()
    {
        // Settles one statement, giving each mention of a moved object a replacement or a doubt.
        // Example: run in hotel, with quarto moved to hotel_extras as quarto_1, select quarto.id
        // from quarto has a list mention and a prefix mention and no alias, so both become
        // `hotel_extras`.`quarto_1`.
        const Instrucao &s = m_instrucao;
        // Moved tables listed bare and without alias: a prefix of that name could then be that
        // table as well as an alias of another.
        QSet<int> semApelido;
        for (const Mencao &m : s.tabelas)
            if (m.lista && !m.apelidado && m.banco < 0 && movida(m.palavra) >= 0)
                semApelido << movida(m.palavra);
        if (s.desconhecida)
            for (qsizetype i : s.mencoes)
                duvida(i, QStringLiteral("numa instrução que esta leitura não segue"));
        for (const Mencao &m : s.tabelas) {
            const int indice = movida(m.palavra);
            // Not moved, or written with a database other than the text's: left as it is.
            if (indice < 0 || (m.banco >= 0 && !doBanco(m.banco)))
                continue;
            const QString nomeLido = m_p[m.palavra].valor.toLower();
            // A bare name that may be an alias: a column's prefix, a DELETE target, or a target
            // listed before USING.
            if (m.banco < 0 && (m.prefixo || m.alvo || (m.lista && m.listaDoApagar && s.usando))) {
                if (s.apelidos.contains(nomeLido)) {
                    if (m.prefixo && semApelido.contains(indice))
                        duvida(m.palavra, QStringLiteral("como prefixo de uma coluna, onde é também um apelido"));
                    continue;  // the alias
                }
                if (m.prefixo && m_declarados.contains(nomeLido)) {
                    duvida(m.palavra, QStringLiteral("como prefixo de uma coluna, onde é também uma variável"));
                    continue;
                }
            }
            if (m.banco < 0 && m_lugar.ondeRoda == m_objetos[indice].banco
                && m_objetos[indice].agora.compare(m_objetos[indice].nome, Qt::CaseInsensitive) == 0)
                continue;  // where it is made, the same name names it
            // With a database written, the replacement spans db.t from the database's first
            // character.
            const qsizetype inicio = m_p[m.banco >= 0 ? m.banco : m.palavra].inicio;
            m_trocas.append({inicio, m_p[m.palavra].fim, agora(indice, m.banco >= 0)});
        }
        // Each statement's mentions, aliases and flags start empty.
        m_instrucao = Instrucao{};
    }

    // What one statement collects until it ends.
    struct Instrucao {
        QList<Mencao> tabelas;
        QSet<QString> apelidos;
        QList<qsizetype> mencoes;  // every word that spells a moved table
        bool desconhecida = false;
        bool usando = false;  // DELETE FROM ... USING
    };

    const QString &m_texto;
    const QList<Palavra> &m_p;
    const Lugar &m_lugar;
    const QList<Objeto> m_objetos;
    // Declared variables, cursors, parameters and row variables, lowercased. They hold for the
    // whole text, not for one statement.
    QSet<QString> m_declarados;
    QList<Quadro> m_quadros;
    Instrucao m_instrucao;
    QList<Troca> m_trocas;
    QStringList m_duvidas;
    // The next word is the first of a statement.
    bool m_inicio = true;
    // The text runs PREPARE or EXECUTE somewhere; this is reported once, at the end of le().
    bool m_dinamico = false;
    // The name just read in a list of tables was followed by '(', so that '(' belongs to a table
    // function.
    bool m_funcaoDeTabela = false;
};

// sql_mode is a comma-separated list; a mode counts only as a whole item, in any case.
bool temModo(const QString &sqlMode, const char *modo)
{
    return sqlMode.split(u',').contains(QLatin1String(modo), Qt::CaseInsensitive);
}

} // namespace

// Rewrites texto for lugar, reading it under its sql_mode, with parametros counted as declared
// names.
Reescrita comNomesDeAgora(const QString &texto, const QString &sqlMode, const QStringList &parametros, const Lugar &lugar)
{
    QStringList nomes;
    for (const auto &m : lugar.movidas)
        nomes << m.first;
    if (lugar.ondeRoda.compare(lugar.banco, Qt::CaseInsensitive) != 0)
        nomes << lugar.ficam;
    for (const Rotina &r : lugar.rotinas)
        nomes << r.nome;
    // A quick substring test comes first. When no moved, staying or routine name occurs anywhere,
    // the text is returned unchanged with no doubts and is never split into words. A match inside
    // another word only costs the full reading.
    const bool citada = std::any_of(nomes.cbegin(), nomes.cend(), [&texto](const QString &n) { return texto.contains(n, Qt::CaseInsensitive); });
    if (!citada)
        return {texto, {}};
    const Lido lido = palavras(texto, temModo(sqlMode, "NO_BACKSLASH_ESCAPES"),
                               temModo(sqlMode, "ANSI_QUOTES") || temModo(sqlMode, "ORACLE") || temModo(sqlMode, "ANSI"));
    // An unclosed quote or comment would make every word after it wrong, so nothing is rewritten.
    if (!lido.inteiro)
        return {texto, {QStringLiteral("o texto tem um texto entre aspas, nome citado ou comentário que não termina")}};
    // Under ORACLE or MSSQL the text gives a doubt instead of a rewrite.
    if (temModo(sqlMode, "ORACLE") || temModo(sqlMode, "MSSQL"))
        return {texto, {QStringLiteral("o texto foi escrito sob o sql_mode %1, que esta leitura não segue").arg(sqlMode)}};
    return Leitor(texto, lido, parametros, lugar).le();
}

// True when any name, bare or quoted, equals one of nomes ignoring case. Words inside strings and
// ordinary comments do not count; those inside executable comments do.
bool nomeia(const QString &texto, const QString &sqlMode, const QStringList &nomes)
{
    // Here double quotes enclose names only under ANSI_QUOTES.
    const Lido lido = palavras(texto, temModo(sqlMode, "NO_BACKSLASH_ESCAPES"), temModo(sqlMode, "ANSI_QUOTES"));
    return std::any_of(lido.palavras.cbegin(), lido.palavras.cend(), [&nomes](const Palavra &p) {
        return (p.tipo == Tipo::Nome || p.tipo == Tipo::NomeCitado) && nomes.contains(p.valor, Qt::CaseInsensitive);
    });
}

// The names in a routine's parameter list given without its enclosing parentheses: each
// parameter's first name after IN, OUT or INOUT. A comma starts a parameter only at nesting level
// 0, so IN a INT, b DECIMAL(10,2) gives a and b. With the outer parentheses included, every comma
// would be at level 1 and only the first name would be taken.
QStringList parametros(const QString &lista, const QString &sqlMode)
{
    const Lido lido = palavras(lista, temModo(sqlMode, "NO_BACKSLASH_ESCAPES"), temModo(sqlMode, "ANSI_QUOTES"));
    QStringList nomes;
    int nivel = 0;
    bool inicio = true;
    for (const Palavra &p : lido.palavras) {
        if (p.tipo == Tipo::Simbolo) {
            nivel += p.valor == u'(' ? 1 : p.valor == u')' ? -1 : 0;
            inicio = inicio || (nivel == 0 && p.valor == u',');
            continue;
        }
        if (!inicio)
            continue;
        if (p.tipo == Tipo::Nome && contem({"IN", "OUT", "INOUT"}, p.valor.toUpper()))
            continue;
        if (p.tipo == Tipo::Nome || p.tipo == Tipo::NomeCitado)
            nomes << p.valor;
        // A parameter's first word that is not a name, such as a number, also ends the search for
        // that parameter.
        inicio = false;
    }
    return nomes;
}

} // namespace LeituraSql
