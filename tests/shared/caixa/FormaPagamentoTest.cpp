/*
 * Only a description that starts with "cartão" or "cartao", in any letter case, counts as card;
 * "Cart", an empty text or the word appearing later do not.
 */
#include "caixa/FormaPagamento.h"

#include <gtest/gtest.h>

TEST(FormaPagamentoTest, CartaoPeloInicioDaDescricaoEmQualquerCaixa)
{
    const struct { const char *descricao; bool cartao; } casos[] = {
        {"CARTÃO", true}, {"cartão", true}, {"Cartão Crédito", true}, {"CARTAO DEBITO", true},
        {"cartao", true}, {"CARTãO", true}, {"Cart", false}, {"CHEQUE", false},
        {"Dinheiro", false}, {"", false}, {"Pago com cartão", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EhFormaCartao(QString::fromUtf8(c.descricao)), c.cartao) << c.descricao;
}
