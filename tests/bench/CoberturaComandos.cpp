#include "CoberturaComandos.h"

#include "RodadaComandos.h"

#include <QDirIterator>
#include <QFile>
#include <cstdio>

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

// What the code does with the run that starts at inicio and ends at fim (codigo: semTextos).
Parte parteDe(const QString &codigo, qsizetype inicio, qsizetype fim, const QString &texto)
{
    static const QRegularExpression comparado(QStringLiteral(R"((?:\b(?:startsWith|endsWith|contains|indexOf|lastIndexOf|count|compare)\s*\(\s*|[=!]=\s*))")
                                              + envoltorio + u'$');
    static const QRegularExpression somado(QStringLiteral(R"((?:\+|<<)\s*)") + envoltorio + u'$');
    // After the run: its wrapper's and callers' closing brackets and .arg(...) calls, then what follows.
    static const QRegularExpression seguinte(QStringLiteral(R"(^(?:\s*\)|\s*\.arg\s*(\((?:[^()]|(?1))*\)))*\s*(\+|<<|;|,)?)"));
    static const QRegularExpression outroLiteral(QStringLiteral("^\\s*") + envoltorio + u'"');
    static const QRegularExpression lista(QStringLiteral(R"(\bQStringList\s*(?:\w+\s*=?\s*)?$)"));
    static const QRegularExpression variavel(QStringLiteral(R"((?:\b(\w+)\s*=\s*|\bQString\s+(\w+)\s*[({]\s*))") + envoltorio + u'$');
    static const QRegularExpression espacoDeNomes(QStringLiteral(R"(\bnamespace\s*\w*\s*$)"));
    auto antesDe = [&codigo](qsizetype pos, qsizetype tamanho) { return codigo.mid(qMax<qsizetype>(0, pos - tamanho), pos - qMax<qsizetype>(0, pos - tamanho)); };
    const QString antes = antesDe(inicio, 80);
    if (comparado.match(antes).hasMatch())
        return Parte::Nenhuma;
    if (texto.front().isSpace() || somado.match(antes).hasMatch())
        return Parte::Meio;
    const QRegularExpressionMatch depois = seguinte.match(QStringView(codigo).mid(fim));
    const QString proximo = depois.captured(2);
    if (proximo == u"+" || proximo == u"<<")
        return Parte::Comeco;
    const qsizetype aberto = abridor(codigo, inicio);
    // A line of a statement written as a list of lines: a QStringList, or a braced list of
    // literals handed to a function or returned.
    if (aberto >= 0 && codigo[aberto] == u'{'
        && (lista.match(antesDe(aberto, 40)).hasMatch()
            || (proximo == u"," && outroLiteral.match(QStringView(codigo).mid(fim + depois.capturedEnd(0))).hasMatch())))
        return Parte::Comeco;
    // A variable that gets more appended before its block ends (a file's: before the file ends).
    if (proximo == u";") {
        const QRegularExpressionMatch nome = variavel.match(antes);
        const QString v = nome.captured(1).isEmpty() ? nome.captured(2) : nome.captured(1);
        if (!v.isEmpty()) {
            const bool doArquivo = aberto < 0 || (codigo[aberto] == u'{' && espacoDeNomes.match(antesDe(aberto, 40)).hasMatch());
            const qsizetype ate = doArquivo ? codigo.size() : fechamento(codigo, aberto);
            // Appended to, or the first line of a list of lines.
            const QString nomeV = QRegularExpression::escape(v);
            const QRegularExpression acrescimo(QStringLiteral(R"(\b%1\s*(?:\+=|<<|\.append\s*\(|\+(?![+=]))|\{\s*%1\s*,)").arg(nomeV));
            if (acrescimo.match(QStringView(codigo).mid(fim, ate - fim)).hasMatch())
                return Parte::Comeco;
        }
    }
    return Parte::Inteiro;
}

QRegularExpression padraoDe(const QString &texto, Parte parte)
{
    // Named parameters and %1 arguments first, then the values the sent text also loses.
    static const QRegularExpression parametro(QStringLiteral(R"((?<![:\w]):[A-Za-z_]\w*)"));
    static const QRegularExpression argumento(QStringLiteral(R"(%\d)"));
    QString n = texto;
    n.replace(parametro, QStringLiteral("?"));
    n.replace(argumento, QStringLiteral("\x01"));
    n = semValores(n);
    // A list of parameters folds into "(?, ...)"; the sent list does not fold when one of its
    // values kept its type (a date goes as TIMESTAMP?), so the list matches either form.
    n.replace(QStringLiteral("(?, ...)"), QStringLiteral("\x02"));
    QString padrao = QRegularExpression::escape(n);
    padrao.replace(QStringLiteral("\\?"), QStringLiteral("(?:[A-Za-z]*\\?|NULL|\\(\\?, \\.\\.\\.\\))"));
    const QString lista = QStringLiteral(R"((?:\(\?, \.\.\.\)|\(\s*(?:[A-Za-z]*\?|NULL)(?:\s*,\s*(?:[A-Za-z]*\?|NULL))+\s*\)))");
    padrao.replace(QStringLiteral("\\\x02"), lista);
    padrao.replace(QStringLiteral("\x02"), lista);
    padrao.replace(QStringLiteral("\\\x01"), QStringLiteral(".*"));
    padrao.replace(QStringLiteral("\x01"), QStringLiteral(".*"));
    padrao.replace(QStringLiteral("\\ "), QStringLiteral("\\s*"));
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
            if (!comando.match(texto).hasMatch())
                continue;
            const Parte parte = parteDe(codigo, bloco.capturedStart(0), bloco.capturedEnd(0), texto);
            if (parte == Parte::Nenhuma)
                continue;
            ComandoFonte c;
            c.arquivo = caminho.mid(pasta.size() + 1);
            c.linha = int(fonte.left(bloco.capturedStart(0)).count(u'\n')) + 1;
            c.texto = texto.simplified();
            c.padrao = padraoDe(texto, parte);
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
