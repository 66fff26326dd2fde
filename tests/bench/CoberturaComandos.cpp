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

QRegularExpression padraoDe(const QString &texto)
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
    // A line that begins with a blank continues a statement written as a list of lines (a
    // subquery's line of a QStringList): it is found inside the statement sent, not at its start.
    const bool continua = !texto.isEmpty() && texto.front().isSpace();
    return QRegularExpression((continua ? QString() : QStringLiteral("^")) + padrao,
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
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
        auto blocos = literais.globalMatch(fonte);
        while (blocos.hasNext()) {
            const auto bloco = blocos.next();
            QString texto;
            auto partes = literal.globalMatch(bloco.captured(0));
            while (partes.hasNext())
                texto += semEscapes(partes.next().captured(1));
            if (!comando.match(texto).hasMatch())
                continue;
            ComandoFonte c;
            c.arquivo = caminho.mid(pasta.size() + 1);
            c.linha = int(fonte.left(bloco.capturedStart(0)).count(u'\n')) + 1;
            c.texto = texto.simplified();
            c.padrao = padraoDe(texto);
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
