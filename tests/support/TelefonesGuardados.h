#pragma once

// Guests' phones kept in forms the registry's masks would rewrite ("(00) 9999-9999" shows
// "011 3456 7890" as "(01) 1345-6789"), for every box that shows them: each is shown as kept, the
// last digit corrected stores the number seen with that digit, and the box emptied takes a number
// typed anew through its mask.
namespace TelefonesGuardados {

struct Caso {
    const char *coluna;      // telefone or celular
    const char *guardado;
    const char *corrigido;   // the last digit typed over with 1
    const char *novo;        // typed into the emptied box
    const char *novoGuardado;
};

inline constexpr Caso casos[] = {
    {"telefone", "011 3456 7890", "011 3456 7891", "4733335555", "(47) 3333-5555"},
    {"celular", "+55 11 90791-2087", "+55 11 90791-2081", "11987654321", "(11) 98765-4321"},
    {"telefone", "3456-7890", "3456-7891", "4733334444", "(47) 3333-4444"},
    {"celular", "(47) 9999-8888", "(47) 9999-8881", "47999998888", "(47) 99999-8888"},
};

} // namespace TelefonesGuardados
