/*
 * Lays out the account plan groups as a one-column list of descricao.
 */
#include "relatorios/TfmRelGrupoq.h"

TfmRelGrupoq::TfmRelGrupoq()
    : LayoutLista(
      QStringLiteral("Grupos - planos de contas"),
      {
        {QStringLiteral("Descrição"), QStringLiteral("descricao"), 180},
      })
{
}
