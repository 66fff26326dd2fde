/*
 * Reads a database's schema version and turns a mismatch with the program's version into the
 * message shown before ending. doBanco first asks information_schema which of versaobanco and
 * config exist, so it can tell an empty database (0) from one made before versions were recorded
 * (inicial) without querying a missing table. Only when versaobanco exists does it read the
 * highest recorded version. textoIncompativel compares that number with the program's and words
 * its advice by which side is older.
 */
#include "banco/VersaoBanco.h"

namespace VersaoBanco {

int doBanco(QSqlDatabase db, DatabaseError *erro)
{
    // Which of the two tables exist tells an empty database from one made before the version
    // was kept; information_schema answers without an error for a missing table.
    SqlQuery tabelas(db, QStringLiteral("select lower(table_name) from information_schema.tables "
                                        "where table_schema = database() and lower(table_name) in ('versaobanco', 'config')"));
    if (!tabelas.exec()) {
        if (erro)
            *erro = tabelas.error();
        return -1;
    }
    bool temVersao = false;
    bool temConfig = false;
    while (tabelas.next()) {
        temVersao |= tabelas.value(0).toString() == QLatin1String("versaobanco");
        temConfig |= tabelas.value(0).toString() == QLatin1String("config");
    }
    // No versaobanco: config alone marks a database with the initial tables (20), and neither
    // table marks an empty one (0).
    if (!temVersao)
        return temConfig ? inicial : 0;
    SqlQuery versao(db, QStringLiteral("select coalesce(max(versao), 0) from versaobanco"));
    if (!versao.exec() || !versao.next()) {
        if (erro)
            *erro = versao.error();
        return -1;
    }
    const int registrada = versao.value(0).toInt();
    // A versaobanco with no rows gives coalesce's 0, which falls back as a missing table does, so
    // config present still reads as 20.
    return registrada > 0 ? registrada : (temConfig ? inicial : 0);
}

QString textoIncompativel(int versaoBanco, int versaoPrograma, const QString &nomeBanco)
{
    if (versaoBanco == versaoPrograma)
        return {};
    if (versaoBanco < versaoPrograma)
        return QStringLiteral("O banco de dados \"%1\" está na versão %2 e este programa precisa da versão %3.\r\r"
                              "Atualize o banco no servidor (vesquim-servidor) e abra o programa de novo.\r\r"
                              "Este programa é da versão %4 dos pacotes.")
            .arg(nomeBanco)
            .arg(versaoBanco)
            .arg(versaoPrograma)
            .arg(doPacote());
    return QStringLiteral("O banco de dados \"%1\" está na versão %2, mais nova que a deste programa (%3).\r\r"
                          "Instale nesta estação a versão dos programas que acompanha o banco.\r\r"
                          "Este programa é da versão %4 dos pacotes.")
        .arg(nomeBanco)
        .arg(versaoBanco)
        .arg(versaoPrograma)
        .arg(doPacote());
}

} // namespace VersaoBanco
