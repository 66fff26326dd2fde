/*
 * Sets up the printers registry on the data module's qyPrinters, with the standard handlers and
 * the delete confirmation turned off. The rights check is left at Opcoes's default. A lookup is
 * defined before the query is opened.
 */
#include "cadastros/TFmPrinters2.h"

#include "FieldBinding.h"
#include "inicio/TdmzDados.h"

#include <QLineEdit>

TFmPrinters2::TFmPrinters2(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Impressoras"), parent)
{
    setObjectName(QStringLiteral("FmPrinters2"));
    defineConsulta(dmzDados->qyPrinters, QStringLiteral("select DISTINCT * from printers"),
                   Opcoes{.instalaTratadores = false, .confirmaExclusao = false});
    // The lookup lists the id and path, searches by path, takes idprinter as the key and places
    // the list on the chosen row.
    defineLocalizar({.colunas = QStringLiteral("idprinter:idprinter:N,Caminho:Caminho:S"),
                     .tabela = QStringLiteral("printers"),
                     .camposPesquisa = QStringLiteral("caminho"),
                     .campoChave = QStringLiteral("idprinter"),
                     .posicionaNaLista = true});
    abre();

    DBEdit1 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit1"), dmzDados->qyPrinters, QStringLiteral("caminho"));
    adicionaCampo(QStringLiteral("Caminho"), DBEdit1);
}

// A new row starts at the path.
void TFmPrinters2::aposIncluir(DataSet &) { DBEdit1->setFocus(); }
