/*
 * Lists suppliers in four columns. 179 mm of columns plus three 2 mm gaps end at 187 mm from the
 * band's edge.
 */
#include "relatorios/TfmRelFornecq.h"

TfmRelFornecq::TfmRelFornecq()
    : LayoutLista(
      QStringLiteral("Fornecedores"),
      {
        {QStringLiteral("Razão social"), QStringLiteral("razao"), 55},
        {QStringLiteral("E-mail"), QStringLiteral("email"), 60},
        {QStringLiteral("Fone"), QStringLiteral("fone"), 32},
        {QStringLiteral("Fax"), QStringLiteral("fax"), 32},
      })
{
}
