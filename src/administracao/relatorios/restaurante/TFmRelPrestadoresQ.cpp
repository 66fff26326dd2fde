/*
 * Lists the restaurant's service providers in five columns: code, name, document and two phones.
 * It uses LayoutLista's default options and no extra bands.
 */
#include "relatorios/restaurante/TFmRelPrestadoresQ.h"

TFmRelPrestadoresQ::TFmRelPrestadoresQ()
    : LayoutLista(QStringLiteral("Prestadores de Serviço"),
                  {
                      {QStringLiteral("Código"), QStringLiteral("idprestador"), 16, Qt::AlignRight},
                      {QStringLiteral("Nome"), QStringLiteral("Nome"), 70},
                      {QStringLiteral("Documento"), QStringLiteral("Documento"), 40},
                      {QStringLiteral("Telefone1"), QStringLiteral("Telefone1"), 26},
                      {QStringLiteral("Telefone2"), QStringLiteral("Telefone2"), 26},
                  })
{
}
