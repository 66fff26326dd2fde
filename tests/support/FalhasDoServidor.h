#pragma once

#include <QString>

// What a person reads when the database server fails them, word for word: the tests compare the
// boxes with these, not with the texts the code under test makes, so a change of the words shows.
namespace FalhasDoServidor {

inline const QString conexaoCaiu = QStringLiteral(
    "A conexão com o servidor do banco de dados caiu durante a operação.\n"
    "Nada foi gravado: repita a operação quando o servidor responder.");

inline const QString conexaoCaiuSemResposta = QStringLiteral(
    "A conexão com o servidor do banco de dados caiu antes da resposta do servidor: "
    "a operação pode ter sido gravada ou não.\n"
    "Confira antes de repeti-la.");

inline const QString gravacaoSemRespostaFeita = QStringLiteral(
    "A gravação que ficou sem resposta do servidor foi feita: o registro já está gravado.");

inline const QString exclusaoSemRespostaFeita = QStringLiteral(
    "A exclusão que ficou sem resposta do servidor foi feita: o registro já está excluído.");

// The server stopped answering (a silent network) and the program ended the wait: inside a
// transaction, and after a write or a COMMIT had reached it.
inline const QString servidorSemResposta = QStringLiteral(
    "O servidor do banco de dados ficou mais de 5 segundos sem responder e a espera foi encerrada.\n"
    "Nada foi gravado: repita a operação quando o servidor responder.");

inline const QString servidorSemRespostaIncerta = QStringLiteral(
    "O servidor do banco de dados ficou mais de 5 segundos sem responder e a espera foi encerrada: "
    "a operação pode ter sido gravada ou não.\n"
    "Confira antes de repeti-la.");

inline const QString servidorInterrompeu = QStringLiteral(
    "O servidor do banco de dados interrompeu a operação antes de terminá-la.\n"
    "Repita a operação; se voltar a acontecer, avise o responsável pelo servidor.");

// A refusal with no words of its own (a trigger's, a code the program has no words for).
inline const QString servidorRecusou = QStringLiteral(
    "O servidor do banco de dados recusou a operação: nada foi gravado.\n"
    "Se voltar a acontecer, avise o responsável pelo servidor do banco de dados.");

// A statement over the server's time limit (max_statement_time).
inline const QString servidorPassouDoTempo = QStringLiteral(
    "O servidor do banco de dados interrompeu a operação, que passou do tempo permitido: nada foi gravado.\n"
    "Repita a operação; se voltar a acontecer, avise o responsável pelo servidor.");

inline const QString servidorInalcancavel = QStringLiteral(
    "Não foi possível conectar ao servidor do banco de dados.\n"
    "Verifique se ele está ligado e se a rede está funcionando: "
    "o programa volta a usá-lo sozinho assim que ele responder.");

// A table or column the program reads is missing (a database of another version).
inline const QString bancoDeOutraVersao = QStringLiteral(
    "O banco de dados não tem o que este programa procura (o banco e o programa são de versões diferentes): "
    "nada foi gravado.\nAvise o responsável pelo servidor do banco de dados.");

} // namespace FalhasDoServidor
