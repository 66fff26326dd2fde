#include "CoberturaComandos.h"

#include "RodadaComandos.h"

#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <optional>

namespace MedicaoBench {

namespace {

// The literal's text with its escapes read (\n, \", \\, \t).
QString semEscapes(const QString &bruto)
{
    QString texto;
    for (int i = 0; i < bruto.size(); ++i) {
        if (bruto[i] == u'\\' && i + 1 < bruto.size()) {
            const QChar c = bruto[++i];
            texto += c == u'n' || c == u't' || c == u'r' ? QChar(u' ') : c;
        } else {
            texto += bruto[i];
        }
    }
    return texto;
}

// The source with its comments blanked (line breaks kept, so lines still count): a quoted
// statement in a comment is no statement of the program.
QString semComentarios(const QString &fonte)
{
    QString texto = fonte;
    auto apaga = [&texto](qsizetype de, qsizetype ate) {
        for (qsizetype i = de; i < ate && i < texto.size(); ++i)
            if (texto[i] != u'\n')
                texto[i] = u' ';
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const QChar proximo = i + 1 < texto.size() ? texto[i + 1] : QChar();
        if (c == u'/' && proximo == u'/') {
            const qsizetype fim = texto.indexOf(u'\n', i);
            apaga(i, fim < 0 ? texto.size() : fim);
            i = fim < 0 ? texto.size() : fim;
        } else if (c == u'/' && proximo == u'*') {
            const qsizetype fim = texto.indexOf(QStringLiteral("*/"), i + 2);
            apaga(i, fim < 0 ? texto.size() : fim + 2);
            i = fim < 0 ? texto.size() : fim + 1;
        } else if (c == u'R' && proximo == u'"') {
            // A raw string: R"delim( ... )delim"
            const qsizetype abre = texto.indexOf(u'(', i + 2);
            if (abre < 0)
                break;
            const QString fecha = u')' + texto.mid(i + 2, abre - i - 2) + u'"';
            const qsizetype fim = texto.indexOf(fecha, abre);
            i = fim < 0 ? texto.size() : fim + fecha.size() - 1;
        } else if (c == u'"' || c == u'\'') {
            for (++i; i < texto.size() && texto[i] != c && texto[i] != u'\n'; ++i)
                if (texto[i] == u'\\')
                    ++i;
        }
    }
    return texto;
}

// The source with the text of its literals blanked (quotes and length kept): brackets and
// operators are then read as code.
QString semTextos(const QString &fonte)
{
    QString codigo = fonte;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c != u'"' && c != u'\'')
            continue;
        for (++i; i < codigo.size() && codigo[i] != c && codigo[i] != u'\n'; ++i) {
            if (codigo[i] == u'\\' && i + 1 < codigo.size())
                codigo[i++] = u' ';
            codigo[i] = u' ';
        }
    }
    return codigo;
}

// How a run of literals takes part in what the program sends.
enum class Parte {
    Inteiro,  // the whole statement
    Comeco,   // the first piece of a statement built in pieces: the rest is appended to it
    Meio,     // a later piece (begins with a blank, or follows a "+"): found inside the statement
    Nenhuma,  // a text the code compares with (startsWith("select ")): no statement
};

// The literal's own wrapper, just before its opening quote: QStringLiteral( or u.
const QString envoltorio = QStringLiteral(R"((?:\b(?:QStringLiteral|QLatin1String(?:View)?|QByteArrayLiteral|QStringView)\s*\(\s*|\bu)?)");

// The bracket that holds the run (its own wrapper's skipped), or -1.
qsizetype abridor(const QString &codigo, qsizetype inicio)
{
    static const QRegularExpression doLiteral(QStringLiteral(R"(\b(?:QStringLiteral|QLatin1String(?:View)?|QByteArrayLiteral|QStringView)\s*$)"));
    int fechados = 0;
    for (qsizetype i = inicio - 1; i >= 0; --i) {
        const QChar c = codigo[i];
        if (c == u')' || c == u'}' || c == u']') {
            ++fechados;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            if (fechados > 0)
                --fechados;
            else if (c != u'(' || !doLiteral.match(codigo.mid(qMax<qsizetype>(0, i - 40), i - qMax<qsizetype>(0, i - 40))).hasMatch())
                return i;
        }
    }
    return -1;
}

// Where the block opened at aberto closes (codigo.size() when it does not).
qsizetype fechamento(const QString &codigo, qsizetype aberto)
{
    int abertos = 0;
    for (qsizetype i = aberto; i < codigo.size(); ++i) {
        if (codigo[i] == u'{')
            ++abertos;
        else if (codigo[i] == u'}' && --abertos == 0)
            return i;
    }
    return codigo.size();
}

// What stands for the code's own part of a statement built in pieces (a value, a name, a
// condition's text, a line added under a condition): anything.
constexpr QChar livre(u'\x01');

// Where the expression that holds an operand ends: the first "+", "<<", ",", ";", "?", ":" or
// closing bracket outside brackets from i on (codigo: semTextos).
qsizetype fimDoOperando(const QString &codigo, qsizetype i)
{
    int abertos = 0;
    for (; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        const QChar proximo = i + 1 < codigo.size() ? codigo[i + 1] : QChar();
        if (c == u'(' || c == u'[' || c == u'{') {
            ++abertos;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (abertos-- == 0)
                return i;
        } else if (abertos == 0) {
            if (c == u';' || c == u',' || c == u'?' || (c == u'<' && proximo == u'<') || (c == u'+' && proximo != u'+' && proximo != u'='))
                return i;
            if (c == u':') {
                if (proximo != u':')
                    return i;
                ++i;  // a scope's "::"
            }
        }
    }
    return i;
}

// The literal run that begins the operand at i (its wrapper, adjacent literals, the wrapper's
// closing bracket and calls on it such as .arg(...)): its text, and where the operand ends; -1
// when the operand is no literal.
qsizetype literalEm(const QString &fonte, const QString &codigo, qsizetype i, QString *texto)
{
    static const QRegularExpression abertura(QStringLiteral(R"(\s*)") + envoltorio + u'"');
    static const QRegularExpression literais(QStringLiteral(R"RX((?:"(?:[^"\\\n]|\\.)*"\s*)+)RX"));
    static const QRegularExpression literal(QStringLiteral(R"RX("((?:[^"\\\n]|\\.)*)")RX"));
    static const QRegularExpression chamada(QStringLiteral(R"(^\s*\.\s*\w+\s*(\((?:[^()]|(?1))*\)))"));
    const QRegularExpressionMatch inicio = abertura.match(codigo, i, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
    if (!inicio.hasMatch())
        return -1;
    const QRegularExpressionMatch bloco = literais.match(fonte, inicio.capturedEnd(0) - 1, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
    texto->clear();
    auto partes = literal.globalMatch(bloco.captured(0));
    while (partes.hasNext())
        *texto += semEscapes(partes.next().captured(1));
    qsizetype fim = bloco.capturedEnd(0);
    if (inicio.captured(0).contains(u'(')) {
        while (fim < codigo.size() && codigo[fim].isSpace())
            ++fim;
        if (fim < codigo.size() && codigo[fim] == u')')
            ++fim;
    }
    for (QRegularExpressionMatch m; (m = chamada.match(QStringView(codigo).mid(fim))).hasMatch();)
        fim += m.capturedEnd(0);
    return fim;
}

// One operand from i on: a literal run's text, or `livre` for anything else; returns where it ends.
qsizetype operando(const QString &fonte, const QString &codigo, qsizetype i, QString *pedacos)
{
    QString texto;
    if (const qsizetype fim = literalEm(fonte, codigo, i, &texto); fim >= 0) {
        *pedacos += texto;
        return fim;
    }
    if (!pedacos->endsWith(livre))
        *pedacos += livre;
    return fimDoOperando(codigo, i);
}

// Reads the operands that "+" and "<<" add from i on, up to where the expression ends (returned).
qsizetype acrescentados(const QString &fonte, const QString &codigo, qsizetype i, QString *pedacos)
{
    for (; i < codigo.size(); ++i) {
        if (codigo[i].isSpace())
            continue;
        const bool mais = codigo[i] == u'+' && codigo.mid(i + 1, 1) != u"+" && codigo.mid(i + 1, 1) != u"=";
        const bool desloca = codigo.mid(i, 2) == u"<<" && codigo.mid(i + 2, 1) != u"=";
        if (!mais && !desloca)
            return i;
        i = operando(fonte, codigo, i + (mais ? 1 : 2), pedacos) - 1;
    }
    return i;
}

// An expression from i on: its first operand and what "+" and "<<" add to it; returns where it ends.
qsizetype expressao(const QString &fonte, const QString &codigo, qsizetype i, QString *pedacos)
{
    return acrescentados(fonte, codigo, operando(fonte, codigo, i, pedacos), pedacos);
}

// One element of a braced list from i on: its pieces, and where it ends (at its "," or "}").
qsizetype elemento(const QString &fonte, const QString &codigo, qsizetype i, QString *pedacos)
{
    qsizetype fim = expressao(fonte, codigo, i, pedacos);
    // A condition inside the element ("a ? b : c"): the rest of it is anything.
    if (fim < codigo.size() && codigo[fim] != u',' && codigo[fim] != u'}') {
        *pedacos += livre;
        while (fim < codigo.size() && codigo[fim] != u',' && codigo[fim] != u'}')
            fim = fimDoOperando(codigo, fim + 1);
    }
    return fim;
}

// The later lines of a list whose first line begins a statement, from the "," at *termino on (left
// at the list's end); nothing when the list holds something else: statements of their own (a
// line that begins one), or names and labels (a line that is one word).
std::optional<QString> linhasSeguintes(const QString &fonte, const QString &codigo, qsizetype *termino)
{
    // A subquery's line begins with a blank or a bracket: it belongs to the statement.
    static const QRegularExpression outroComando(QStringLiteral(R"(^(select|insert|update|delete|replace|call|with)\s)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression palavra(QStringLiteral(R"(^\s*\w+\s*$)"));
    QString linhas;
    qsizetype fim = *termino;
    while (fim < codigo.size() && codigo[fim] == u',') {
        QString linha;
        fim = elemento(fonte, codigo, fim + 1, &linha);
        if (outroComando.match(linha).hasMatch() || palavra.match(linha).hasMatch())
            return std::nullopt;
        linhas += u' ' + linha;
    }
    *termino = fim;
    return linhas;
}

// Where the statement holding position i begins: after the ";", "{" or "}" before it, outside brackets.
qsizetype inicioDaInstrucao(const QString &codigo, qsizetype i)
{
    int fechados = 0;
    for (--i; i >= 0; --i) {
        const QChar c = codigo[i];
        if (c == u')' || c == u']')
            ++fechados;
        else if (c == u'(' || c == u'[')
            --fechados;
        else if (fechados == 0 && (c == u';' || c == u'{' || c == u'}'))
            return i + 1;
    }
    return 0;
}

// What the code appends to variable v (declared in the block opened at bloco) from de on, in
// order: what every run appends (a statement of the block itself that begins with v) with its
// pieces, what a condition or a loop appends as `livre`. Stops where v is given another value.
QString acrescimosDaVariavel(const QString &fonte, const QString &codigo, const QString &v, qsizetype bloco, qsizetype de)
{
    const QRegularExpression uso(QStringLiteral(R"(\b%1\s*(\+=|<<(?!=)|\.append\s*\(|=(?!=)))").arg(QRegularExpression::escape(v)));
    const qsizetype ate = fechamento(codigo, bloco);
    QString pedacos;
    for (auto usos = uso.globalMatch(QStringView(codigo).mid(de, ate - de)); usos.hasNext();) {
        const QRegularExpressionMatch m = usos.next();
        const qsizetype onde = de + m.capturedStart(0);
        if (onde > 0 && (codigo[onde - 1] == u'.' || codigo[onde - 1] == u'>'))
            continue;  // another object's member of the same name
        if (m.captured(1) == u"=")
            break;
        QString acrescimo;
        expressao(fonte, codigo, de + m.capturedEnd(0), &acrescimo);
        const bool sempre = abridor(codigo, onde) == bloco
                            && QStringView(codigo).mid(inicioDaInstrucao(codigo, onde)).trimmed().startsWith(v);
        if (!sempre)
            acrescimo = livre;
        // A line appended to a list is joined with a break or a blank.
        pedacos += u' ';
        if (!(acrescimo == livre && pedacos.trimmed().endsWith(livre)))
            pedacos += acrescimo;
    }
    return pedacos;
}

// A subquery written apart ("(select ... limit 1)", a function's piece of other statements): the
// bracket that opens the text closes at its end.
bool entreParenteses(const QString &texto)
{
    const QString t = texto.trimmed();
    if (!t.startsWith(u'('))
        return false;
    int abertos = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'(')
            ++abertos;
        else if (t[i] == u')' && --abertos == 0)
            return i == t.size() - 1;
    }
    return false;
}

struct Classificacao {
    Parte parte;
    QString continuacao;  // a statement built in pieces: what the code adds after the run, `livre` for its own parts
};

// What the code does with the run that starts at inicio and ends at fim (codigo: semTextos), and
// for a statement built in pieces, the pieces that follow it.
Classificacao parteDe(const QString &fonte, const QString &codigo, qsizetype inicio, qsizetype fim, const QString &texto)
{
    static const QRegularExpression comparado(QStringLiteral(R"((?:\b(?:startsWith|endsWith|contains|indexOf|lastIndexOf|count|compare)\s*\(\s*|[=!]=\s*))")
                                              + envoltorio + u'$');
    static const QRegularExpression somado(QStringLiteral(R"((?:\+|<<)\s*)") + envoltorio + u'$');
    static const QRegularExpression outroLiteral(QStringLiteral("^\\s*") + envoltorio + u'"');
    static const QRegularExpression lista(QStringLiteral(R"(\bQStringList\s*(\w+\s*=?\s*)?$)"));
    static const QRegularExpression variavel(QStringLiteral(R"((?:\b(\w+)\s*=\s*|\bQString\s+(\w+)\s*[({]\s*))") + envoltorio + u'$');
    static const QRegularExpression espacoDeNomes(QStringLiteral(R"(\bnamespace\s*\w*\s*$)"));
    auto antesDe = [&codigo](qsizetype pos, qsizetype tamanho) { return codigo.mid(qMax<qsizetype>(0, pos - tamanho), pos - qMax<qsizetype>(0, pos - tamanho)); };
    const QString antes = antesDe(inicio, 80);
    if (comparado.match(antes).hasMatch())
        return {Parte::Nenhuma, {}};
    if (texto.front().isSpace() || somado.match(antes).hasMatch() || entreParenteses(texto))
        return {Parte::Meio, {}};

    // The operands that follow the run in its expression (the run read again from its wrapper on).
    QString continuacao;
    QString mesmoTexto;
    const qsizetype envoltorioDoRun = inicio - antes.size() + QRegularExpression(envoltorio + u'$').match(antes).capturedStart(0);
    const qsizetype depois = literalEm(fonte, codigo, envoltorioDoRun, &mesmoTexto);
    qsizetype termino = acrescentados(fonte, codigo, depois < 0 ? fim : depois, &continuacao);
    bool emPedacos = !continuacao.isEmpty();

    const qsizetype aberto = abridor(codigo, inicio);
    // The first line of a statement written as a list of lines: a QStringList, or a braced list
    // of literals handed to a function or returned. Its later lines follow it.
    const bool primeiraDaLista = aberto >= 0 && codigo[aberto] == u'{' && termino < codigo.size()
                                 && codigo.mid(aberto + 1, envoltorioDoRun - aberto - 1).trimmed().isEmpty()
                                 && (lista.match(antesDe(aberto, 40)).hasMatch()
                                     || (codigo[termino] == u',' && outroLiteral.match(QStringView(codigo).mid(termino + 1)).hasMatch()));
    const std::optional<QString> linhas = primeiraDaLista ? linhasSeguintes(fonte, codigo, &termino) : std::nullopt;
    QString nomeVariavel;
    qsizetype declaracao = -1;
    if (linhas) {
        emPedacos = true;
        continuacao += *linhas;
        if (const QRegularExpressionMatch nome = lista.match(antesDe(aberto, 40)); !nome.captured(1).isEmpty()) {
            nomeVariavel = nome.captured(1).remove(u'=').trimmed();
            declaracao = aberto;
        }
    } else if (const QRegularExpressionMatch nome = variavel.match(antes); nome.hasMatch()) {
        // "v = ...;", or "QString v(...);": the declaration ends after its own bracket.
        qsizetype fimDeclaracao = termino;
        if (!nome.captured(2).isEmpty() && fimDeclaracao < codigo.size() && (codigo[fimDeclaracao] == u')' || codigo[fimDeclaracao] == u'}'))
            while (++fimDeclaracao < codigo.size() && codigo[fimDeclaracao].isSpace()) {}
        if (fimDeclaracao < codigo.size() && codigo[fimDeclaracao] == u';') {
            nomeVariavel = nome.captured(1).isEmpty() ? nome.captured(2) : nome.captured(1);
            declaracao = nome.captured(2).isEmpty() ? inicio : aberto;
        }
    }
    // A variable that gets more appended before its block ends (a file's: before the file ends).
    if (!nomeVariavel.isEmpty()) {
        // The block the variable lives in: outside its own bracket when it has one.
        const qsizetype bloco = declaracao == aberto ? abridor(codigo, aberto) : abridor(codigo, inicio);
        const bool doArquivo = bloco < 0 || (codigo[bloco] == u'{' && espacoDeNomes.match(antesDe(bloco, 40)).hasMatch());
        const qsizetype ate = doArquivo ? codigo.size() : fechamento(codigo, bloco);
        const QString nomeV = QRegularExpression::escape(nomeVariavel);
        const QRegularExpression acrescimo(QStringLiteral(R"(\b%1\s*(?:\+=|<<|\.append\s*\(|\+(?![+=]))|\{\s*%1\s*,)").arg(nomeV));
        if (acrescimo.match(QStringView(codigo).mid(fim, ate - fim)).hasMatch()) {
            emPedacos = true;
            // A file's variable is appended to by several functions, each its own statement.
            if (!doArquivo)
                continuacao += acrescimosDaVariavel(fonte, codigo, nomeVariavel, bloco, termino);
            else if (!continuacao.endsWith(livre))
                continuacao += livre;
        }
    }
    if (!emPedacos)
        return {Parte::Inteiro, {}};
    if (!continuacao.endsWith(livre))
        continuacao += livre;  // what the caller may add after the last piece
    return {Parte::Comeco, continuacao};
}

QRegularExpression padraoDe(const QString &texto, Parte parte)
{
    // Named parameters and %1 arguments first, then the values the sent text also loses.
    static const QRegularExpression parametro(QStringLiteral(R"((?<![:\w]):[A-Za-z_]\w*)"));
    static const QRegularExpression argumento(QStringLiteral(R"(%\d)"));
    // The code's parts with only punctuation between them are one part: each part is a ".*", and a
    // run of them would take the matcher more tries than it allows.
    static const QRegularExpression partesSeguidas(QStringLiteral("\x01[^\\w\x01]*\x01"));
    QString n = texto;
    n.replace(parametro, QStringLiteral("?"));
    n.replace(argumento, QStringLiteral("\x01"));
    while (n.contains(partesSeguidas))
        n.replace(partesSeguidas, QStringLiteral("\x01"));
    n = semValores(n);
    // A list of parameters folds into "(?, ...)"; the sent list does not fold when one of its
    // values kept its type (a date goes as TIMESTAMP?), so the list matches either form.
    n.replace(QStringLiteral("(?, ...)"), QStringLiteral("\x02"));
    QString padrao = QRegularExpression::escape(n);
    padrao.replace(QStringLiteral("\\?"), QStringLiteral("(?:[A-Za-z]*\\?|NULL|\\(\\?, \\.\\.\\.\\))"));
    const QString lista = QStringLiteral(R"((?:\(\?, \.\.\.\)|\(\s*(?:[A-Za-z]*\?|NULL)(?:\s*,\s*(?:[A-Za-z]*\?|NULL))+\s*\)))");
    padrao.replace(QStringLiteral("\\\x02"), lista);
    padrao.replace(QStringLiteral("\x02"), lista);
    padrao.replace(QStringLiteral("\\ "), QStringLiteral("\\s*"));
    padrao.replace(QStringLiteral("\\\x01"), QStringLiteral("\x01"));
    // A part of the code takes the blanks beside it.
    padrao.replace(QRegularExpression(QStringLiteral(R"((?:\\s\*)*\x01(?:\\s\*)*)")), QStringLiteral(".*?"));
    // A whole statement is the whole text sent; the first piece of one built in pieces starts it;
    // a later piece (a subquery's line of a list of lines) is found inside it.
    if (parte != Parte::Meio)
        padrao.prepend(u'^');
    if (parte == Parte::Inteiro)
        padrao.append(u'$');
    return QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

QList<ComandoFonte> comandosDasFontes(const QString &pasta)
{
    // A run of string literals: "..." separated by blanks only (raw strings are not SQL here).
    static const QRegularExpression literais(QStringLiteral(R"RX((?:"(?:[^"\\\n]|\\.)*"\s*)+)RX"));
    static const QRegularExpression literal(QStringLiteral(R"RX("((?:[^"\\\n]|\\.)*)")RX"));
    static const QRegularExpression comando(QStringLiteral(R"(^\s*\(?\s*(select|insert|update|delete|replace|call|with)\s)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A first line may be the statement's word alone ("Select", its columns on the next lines).
    static const QRegularExpression comeca(QStringLiteral(R"(^\s*\(?\s*(select|insert|update|delete|replace|call|with)(\s|$))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<ComandoFonte> lista;
    QDirIterator arquivos(pasta, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList caminhos;
    while (arquivos.hasNext())
        caminhos << arquivos.next();
    caminhos.sort();
    for (const QString &caminho : caminhos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString fonte = semComentarios(QString::fromUtf8(f.readAll()));
        const QString codigo = semTextos(fonte);
        auto blocos = literais.globalMatch(fonte);
        while (blocos.hasNext()) {
            const auto bloco = blocos.next();
            QString texto;
            auto partes = literal.globalMatch(bloco.captured(0));
            while (partes.hasNext())
                texto += semEscapes(partes.next().captured(1));
            if (!comeca.match(texto).hasMatch())
                continue;
            const Classificacao parte = parteDe(fonte, codigo, bloco.capturedStart(0), bloco.capturedEnd(0), texto);
            const QString inteiro = texto + parte.continuacao;
            if (parte.parte == Parte::Nenhuma || !comando.match(inteiro).hasMatch())
                continue;
            ComandoFonte c;
            c.arquivo = caminho.mid(pasta.size() + 1);
            c.linha = int(fonte.left(bloco.capturedStart(0)).count(u'\n')) + 1;
            c.texto = QString(inteiro).replace(livre, QStringLiteral("…")).simplified();
            c.padrao = padraoDe(inteiro, parte.parte);
            lista << c;
        }
    }
    return lista;
}

bool cobre(const ComandoFonte &fonte, const QString &enviado) { return fonte.padrao.match(enviado).hasMatch(); }

void imprimeCobertura(const QList<ComandoFonte> &fontes, const QStringList &enviados, const QString &pasta)
{
    int cobertos = 0;
    QStringList faltam;
    for (const ComandoFonte &f : fontes) {
        const bool coberto = std::any_of(enviados.cbegin(), enviados.cend(), [&f](const QString &e) { return cobre(f, e); });
        cobertos += coberto ? 1 : 0;
        if (!coberto)
            faltam << QStringLiteral("  %1:%2  %3").arg(f.arquivo).arg(f.linha).arg(f.texto.left(110));
    }
    printf("\ncomandos fora da rodada (%lld):\n%s\n", qlonglong(faltam.size()), qPrintable(faltam.join(u'\n')));
    printf("\ncobertura da rodada de comandos: %d de %lld comandos das fontes (%s) enviados e explicados: %.0f %%\n", cobertos,
           qlonglong(fontes.size()), qPrintable(pasta), fontes.isEmpty() ? 0.0 : 100.0 * cobertos / fontes.size());
}

} // namespace MedicaoBench
