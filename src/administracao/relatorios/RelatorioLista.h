#pragma once

#include "relatorios/LayoutLista.h"
#include "Messages.h"

#include <QStringList>
#include <QVariantMap>
#include <optional>

class QWidget;

// A list report that a menu item runs directly: its statement, its empty-result box and the
// text it writes into the layout's QRLabel1.
struct ItemRelatorioLista {
    QStringList sql;  // the statement's lines
    QVariantMap parametros;
    // The box shown instead of the preview when there is no row; none: previews even empty.
    std::optional<QString> textoVazio = QStringLiteral("Não há registros cadastrados!");
    Messages::Icon iconeVazio = Messages::Icon::Warning;
    QString rotulo1;  // empty: QRLabel1 as the layout has it
    QString tituloVazio = QStringLiteral("Aviso");  // the box's caption
};

// Runs a list report: closes the data module's qySQL, gives it the item's statement and opens
// it; without rows shows the item's box (caption "Aviso") and stops; otherwise sets
// ContadorLinhas to 0 and previews the layout. True when the preview was shown.
bool ExecutaRelatorioLista(LayoutLista &layout, const ItemRelatorioLista &item, QWidget *pai = nullptr);

// The list reports of the main window's report menu, one function per menu item.
namespace RelatoriosLista {
void Precos(QWidget *pai = nullptr);                 // Classificao1, by the data module's price mode
void Fornecedores(QWidget *pai = nullptr);           // Fornecedores1
void Estoque(QWidget *pai = nullptr);                // Estoque1
void Grupos(QWidget *pai = nullptr);                 // SubGrupos1 "&Grupos"
void Subgrupos(QWidget *pai = nullptr);              // Grupos2 "&SubGrupos"
void Feriados(QWidget *pai = nullptr);               // Feriados1
void Veiculos(QWidget *pai = nullptr);               // Placas1
void Ocupados(QWidget *pai = nullptr);               // Ocupados1
void EstoqueAbaixoDoMinimo(QWidget *pai = nullptr);  // Estoqueabaixodomnimo1
void Pratos(QWidget *pai = nullptr);                 // Pratos1, each dish with its ingredients
void Prestadores(QWidget *pai = nullptr);            // PrestadoresdeServio1
void Garcons(QWidget *pai = nullptr);                // Garons2
} // namespace RelatoriosLista
