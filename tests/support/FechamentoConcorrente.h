#pragma once

#include "EstacaoConcorrente.h"

#include <memory>

// Another login's cash closing, held halfway on a general cash with no row yet: it holds what
// every closing locks first and has found the general cash empty. Once the program's closing
// waits for that lock, it adds its row (login OUTRO, balance 500) and commits.
inline std::unique_ptr<EstacaoConcorrente> fechamentoConcorrenteNoCaixaGeralVazio()
{
    return std::make_unique<EstacaoConcorrente>(
        QStringList{QStringLiteral("select recibonumero from config limit 1 for update"),
                    QStringLiteral("select saldofinal from caixageral order by idcaixageral desc limit 1 for update")},
        QStringLiteral("%from config%for update%"),
        QStringList{QStringLiteral("insert into caixageral (datahora, idcaixa, valor, saldofinal, login, tipolanc, sinal, memorando)\n"
                                   "values ('2024-07-03 09:00:00', 999, 500, 500, 'OUTRO', 'A', '+', 'Abertura do caixa')")});
}
