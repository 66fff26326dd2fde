#include "hospede/MensagemEmail.h"

#include <QRegularExpression>
#include <QStringList>

namespace MensagemEmail {
namespace {

const QByteArray crlf = QByteArrayLiteral("\r\n");
const QByteArray fronteiraExterna = QByteArrayLiteral("----=_nextpart_000_000d_01c1b46e.e73e3320");
const QByteArray fronteiraInterna = QByteArrayLiteral("----=_nextpart_001_000d_01c1b46e.e73e3320");

// A header value on one line: a line break or another control character typed into a setting or
// an address would end the header early or start a new one.
QString umaLinha(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto)
        limpo += (c.category() == QChar::Other_Control) ? u' ' : c;
    return limpo.simplified();
}

bool ascii(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// Text outside ASCII as encoded words of at most 75 characters each (RFC 2047), folded onto
// lines of their own. A word ends after a blank where it can (readers join adjacent words without
// the blank between them), and whole characters never straddle two words.
QByteArray palavrasCodificadas(const QString &texto)
{
    // 39 bytes are 52 characters of base64, 64 with "=?UTF-8?B?" and "?=": a header's first line
    // stays within 78 characters.
    constexpr int bytesPorPalavra = 39;
    QList<QByteArray> palavras;
    QByteArray atual;
    qsizetype aposBranco = -1;  // in atual, where the text after its last blank starts
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype fim = i + 1;
        if (texto.at(i).isHighSurrogate() && fim < texto.size() && texto.at(fim).isLowSurrogate())
            ++fim;
        const QByteArray caractere = texto.mid(i, fim - i).toUtf8();
        if (atual.size() + caractere.size() > bytesPorPalavra) {
            const qsizetype corte = aposBranco > 0 ? aposBranco : atual.size();
            palavras << atual.left(corte);
            atual = atual.mid(corte);
            aposBranco = -1;
        }
        atual += caractere;
        if (caractere == " ")
            aposBranco = atual.size();
        i = fim - 1;
    }
    if (!atual.isEmpty())
        palavras << atual;
    QList<QByteArray> codificadas;
    for (const QByteArray &p : palavras)
        codificadas << "=?UTF-8?B?" + p.toBase64() + "?=";
    return codificadas.join(crlf + ' ');
}

// Free text of a header (the subject).
QByteArray textoDeCabecalho(const QString &texto)
{
    const QString linha = umaLinha(texto);
    return ascii(linha) ? linha.toLatin1() : palavrasCodificadas(linha);
}

// A word of the sender's name: as it is when it is plain letters and signs, quoted when it
// holds the signs of an address.
QByteArray palavraAscii(const QString &palavra)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]*$"));
    if (simples.match(palavra).hasMatch())
        return palavra.toLatin1();
    QString citada = palavra;
    citada.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + citada.toLatin1() + '"';
}

// The sender's name before its address, word by word: the words outside ASCII are encoded
// (runs of them together, with their blanks), the others kept readable.
QByteArray nomeDeRemetente(const QString &nome)
{
    const QString linha = umaLinha(nome);
    if (ascii(linha)) {
        // Plain words stay as they are; a sign of an address anywhere quotes the whole name.
        const QByteArray palavras = palavraAscii(QString(linha).remove(u' '));
        return palavras.startsWith('"') ? palavraAscii(linha) : linha.toLatin1();
    }
    QList<QByteArray> partes;
    QStringList codificar;
    auto encerra = [&] {
        if (!codificar.isEmpty())
            partes << palavrasCodificadas(codificar.join(u' '));
        codificar.clear();
    };
    for (const QString &palavra : linha.split(u' ', Qt::SkipEmptyParts)) {
        if (ascii(palavra)) {
            encerra();
            partes << palavraAscii(palavra);
        } else {
            codificar << palavra;
        }
    }
    encerra();
    return partes.join(' ');
}

QByteArray remetente(const QString &nomeHotel, const QString &email)
{
    const QByteArray nome = nomeDeRemetente(nomeHotel);
    const QByteArray endereco = '<' + umaLinha(email).remove(u' ').toUtf8() + '>';
    if (nome.isEmpty())
        return endereco;
    // A long name leaves the address to a line of its own.
    const bool cabe = nome.lastIndexOf('\n') < 0 && QByteArrayLiteral("from: ").size() + nome.size() + 1 + endereco.size() <= 78;
    return nome + (cabe ? QByteArray(" ") : crlf + ' ') + endereco;
}

// The birthday list joins its addresses with "; ": a mail header lists them with ", ", folded
// between addresses so that no line passes 78 characters (a month's guests would otherwise make
// one line longer than mail allows).
QByteArray destinatarios(const QString &campo, const QString &lista)
{
    QByteArray cabecalho = campo.toLatin1() + ':';
    qsizetype inicioLinha = 0;
    bool primeiro = true;
    for (const QString &parte : umaLinha(lista).split(QRegularExpression(QStringLiteral("[;,]")))) {
        const QByteArray endereco = parte.trimmed().toUtf8();
        if (endereco.isEmpty())
            continue;
        if (!primeiro)
            cabecalho += ',';
        // Room on the line for the blank, the address and the comma that may follow it.
        if (!primeiro && cabecalho.size() - inicioLinha + 1 + endereco.size() + 1 > 77) {
            cabecalho += crlf;
            inicioLinha = cabecalho.size();
        }
        cabecalho += ' ' + endereco;
        primeiro = false;
    }
    return cabecalho;
}

QByteArray data(const QDateTime &agora)
{
    static const char *const dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int desvio = agora.offsetFromUtc() / 60;
    const int minutos = qAbs(desvio);
    const QString fuso = QString(QChar(desvio < 0 ? u'-' : u'+'))
        + QStringLiteral("%1%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
    return QByteArray(dias[agora.date().dayOfWeek() - 1]) + ", " + agora.toString(QStringLiteral("dd")).toLatin1() + ' '
        + meses[agora.date().month() - 1] + ' ' + agora.toString(QStringLiteral("yyyy hh:mm:ss")).toLatin1() + ' '
        + fuso.toLatin1();
}

// Body lines end in CR LF, whatever the memo used.
QByteArray corpo(const QString &texto)
{
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normalizado.toUtf8().replace('\n', crlf);
}

} // namespace

QByteArray monta(const Dados &dados, const QDateTime &agora)
{
    QByteArray m;
    auto linha = [&m](const QByteArray &texto) { m += texto + crlf; };
    linha("from: " + remetente(dados.nomeHotel, dados.email));
    if (dados.copiaOculta) {
        linha("to: undisclosed-recipients:;");
        linha(destinatarios(QStringLiteral("bcc"), dados.destinatarios));
    } else {
        linha(destinatarios(QStringLiteral("to"), dados.destinatarios));
    }
    linha("subject: " + textoDeCabecalho(dados.assunto));
    linha("date: " + data(agora));
    linha("mime-version: 1.0");
    // The parameters of a header continue it on lines that start with a blank.
    linha("content-type: multipart/related;");
    linha(" boundary=\"" + fronteiraExterna + "\";");
    linha(" type=\"multipart/alternative\"");
    linha("x-priority: 3");
    linha("x-msmail-priority: normal");
    linha("x-unsent: 1");
    linha("x-mimeole: produced by hotel - Dorvanel");
    linha({});  // the headers end here
    linha("--" + fronteiraExterna);
    linha("content-type: multipart/alternative;");
    linha(" boundary=\"" + fronteiraInterna + "\"");
    linha({});
    linha("--" + fronteiraInterna);
    linha("content-type: text/plain; charset=\"utf-8\"");
    linha("content-transfer-encoding: 8bit");
    linha({});
    linha(corpo(QStringLiteral("Sr(a)  ") + dados.nome));
    linha({});
    linha(corpo(dados.mensagem));
    linha("--" + fronteiraInterna + "--");
    linha("--" + fronteiraExterna + "--");
    return m;
}

QString nomeArquivo(const QDateTime &agora, int ordem)
{
    const QString base = agora.toString(QStringLiteral("ddhhmmss"));
    return (ordem <= 1 ? base : base + u'-' + QString::number(ordem)) + QStringLiteral(".eml");
}

} // namespace MensagemEmail
