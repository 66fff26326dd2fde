#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The e-mail message to guests that GeraEmail leaves for the workstation's mail program: an
// unsent message (RFC 5322 with MIME) that any mail reader opens as a new message to send.
namespace MensagemEmail {

struct Dados {
    QString destinatarios;  // one or more addresses, separated by ";" or ","
    QString nome;           // the guest's name, after "Sr(a)  "
    QString assunto;
    QString nomeHotel;      // config.nomehotel, the sender's name
    QString email;          // config.email, the sender's address
    QString mensagem;       // config.mensagem, the body
    // The recipients in "bcc:" (none sees the others' addresses) and "to:" an empty group.
    bool copiaOculta = false;
};

// The whole message: its header lines, a blank line, then the body, every line ended by CR LF.
// The headers are ASCII (names and subject in UTF-8 encoded words), the recipients are joined
// by ", " (a list too long for one line goes on onto lines of its own), the date carries
// agora's own offset from UTC, and the text part declares UTF-8.
QByteArray monta(const Dados &dados, const QDateTime &agora);

// The file name for a message written at agora: day, hour, minutes and seconds ("ddhhmmss"),
// then "-2", "-3", ... for the second, third message of the same second, and ".eml".
QString nomeArquivo(const QDateTime &agora, int ordem);

} // namespace MensagemEmail
