/*
 * Runs list reports over the data module's shared qySQL. ExecutaRelatorioLista replaces the
 * query's statement and parameters and opens it. An empty result either stops at a message box or,
 * when the item has no box, still previews. Otherwise it resets the row counter, may rewrite the
 * layout's QRLabel1 and previews. Each RelatoriosLista function creates its layout as a local,
 * builds an ItemRelatorioLista (defaults: warning icon, "Aviso" caption) and hands both over; the
 * layout is destroyed when the function returns.
 */
#include "relatorios/RelatorioLista.h"

#include "inicio/TdmzDados.h"
#include "relatorios/TfmRelClassif1q.h"
#include "relatorios/TfmRelClassifq.h"
#include "relatorios/TfmRelEstoqueq.h"
#include "relatorios/TfmRelFeriadosq.h"
#include "relatorios/TfmRelFornecq.h"
#include "relatorios/TfmRelGrupoq.h"
#include "relatorios/TfmRelMinimoq.h"
#include "relatorios/TfmRelOcupacoesq.h"
#include "relatorios/TfmRelPlacasq.h"
#include "relatorios/TfmSubgrupoq.h"
#include "relatorios/restaurante/TFmRelGarconQ.h"
#include "relatorios/restaurante/TFmRelPratos.h"
#include "relatorios/restaurante/TFmRelPrestadoresQ.h"

bool ExecutaRelatorioLista(LayoutLista &layout, const ItemRelatorioLista &item, QWidget *pai)
{
    DataSet &consulta = *dmzDados->qySQL;
    // The one qySQL serves every list, so it is closed before its statement is replaced.
    consulta.close();
    // The newline separator keeps words apart where lines carry no leading space, as in Pratos's
    // "Select" followed by "pra.idprato,".
    consulta.setSql(item.sql.join(u'\n'));
    // Each map entry is bound as a named parameter, e.g. psituacao = "O" for :psituacao.
    for (auto it = item.parametros.cbegin(); it != item.parametros.cend(); ++it)
        consulta.setParam(it.key(), it.value());
    if (!consulta.open())
        return false;  // the data set has shown the server's error
    // An item whose textoVazio is nullopt (Ocupados) skips this and previews with no rows.
    if (consulta.isEmpty() && item.textoVazio) {
        Messages::show({*item.textoVazio, item.tituloVazio, item.iconeVazio, Messages::Buttons::Ok});
        return false;
    }
    // The layout counts its rows through ContadorLinhas, so the counter starts at 0 for each run
    // rather than continuing from the last report.
    dmzDados->ContadorLinhas = 0;
    if (!item.rotulo1.isEmpty()) {
        layout.QRLabel1->setText(item.rotulo1);
        // When QRLabel1 is the title label, the report's own title is changed too, so the printed
        // title and the report title agree.
        if (layout.QRLabel1 == layout.lbTitulo)
            layout.QuickRep1.setTitle(item.rotulo1);
    }
    layout.QuickRep1.preview(pai);
    return true;
}

namespace RelatoriosLista {
namespace {
// Both price layouts get this same text as rotulo1.
const QString tituloPrecos = QStringLiteral("Relatório de classificação de preços");
}

void Precos(QWidget *pai)
{
    // PrecoDiversificado selects prices per weekday: precoclassif joined to its precosimples
    // description. Otherwise it lists precosimples alone, sorted by description.
    if (dmzDados->PrecoDiversificado) {
        TfmRelClassif1q layout;
        ExecutaRelatorioLista(layout,
                              {{QStringLiteral("select precoclassif.idprecoclassif, precoclassif.valor, "
                                               "precoclassif.ds, precosimples.descricao"),
                                QStringLiteral(" from precoclassif, precosimples"),
                                QStringLiteral(" where precosimples.idprecosimples = precoclassif.idprecosimples"),
                                QStringLiteral(" order by precoclassif.idprecoclassif")},
                               {}, QStringLiteral("Não há registros cadastrados!"), Messages::Icon::Warning,
                               tituloPrecos},
                              pai);
    } else {
        TfmRelClassifq layout;
        ExecutaRelatorioLista(layout,
                              {{QStringLiteral("select * from precosimples order by descricao")},
                               {}, QStringLiteral("Não há registros cadastrados!"), Messages::Icon::Warning,
                               tituloPrecos},
                              pai);
    }
}

void Fornecedores(QWidget *pai)
{
    TfmRelFornecq layout;
    // Only the statement is given, so an empty result shows the default warning "Não há registros
    // cadastrados!" captioned "Aviso".
    ExecutaRelatorioLista(layout, {{QStringLiteral("select razao, email, fone, fax from fornecedor order by razao")}},
                          pai);
}

void Estoque(QWidget *pai)
{
    TfmRelEstoqueq layout;
    // There is no order by, so rows come in whatever order the server returns.
    ExecutaRelatorioLista(
        layout, {{QStringLiteral("select idestoque, descricao, quantidade, custo, perc_lucro, venda from estoque")}},
        pai);
}

void Grupos(QWidget *pai)
{
    TfmRelGrupoq layout;
    ExecutaRelatorioLista(layout, {{QStringLiteral("Select * from grupo")}}, pai);
}

void Subgrupos(QWidget *pai)
{
    TfmSubgrupoq layout;
    // Both selected columns are named descricao, so only their position tells them apart.
    ExecutaRelatorioLista(layout,
                          {{QStringLiteral("select subgrupo.descricao, grupo.descricao from "),
                            QStringLiteral(" subgrupo, grupo where subgrupo.idgrupo = grupo.idgrupo")}},
                          pai);
}

void Feriados(QWidget *pai)
{
    TfmRelFeriadosq layout;
    // Sorted by date, so holidays and seasons print in calendar order.
    ExecutaRelatorioLista(layout, {{QStringLiteral("select * from feriado order by dia")}}, pai);
}

void Veiculos(QWidget *pai)
{
    TfmRelPlacasq layout;
    // Lists rooms in state "O" whose stay has status "A" and whose guest has a non-empty plate,
    // ordered by room name. An empty result asks with a question icon. rotulo1 writes the house's
    // word for a room, in upper case, into QRLabel1.
    ExecutaRelatorioLista(layout,
                          {{QStringLiteral("select q.nome as quarto, s.nome, s.carro, s.placa from quarto q"),
                            QStringLiteral(" inner join hospedagem h on h.idquarto = q.idquarto"),
                            QStringLiteral(" inner join hospede s on s.idhospede = h.idhospede"),
                            QStringLiteral(" where q.situacao = :psituacao and h.status = :pstatus and"),
                            QStringLiteral(" s.placa <> '' order by q.nome")},
                           {{QStringLiteral("psituacao"), QStringLiteral("O")},
                            {QStringLiteral("pstatus"), QStringLiteral("A")}},
                           QStringLiteral("Hospedagens sem veículos cadastrados!"),
                           Messages::Icon::Question,
                           dmzDados->DescricaoQuarto.toUpper()},
                          pai);
}

void Ocupados(QWidget *pai)
{
    TfmRelOcupacoesq layout;
    // textoVazio is nullopt here, so with no active stays the report still previews, empty.
    ExecutaRelatorioLista(
        layout,
        {{QStringLiteral("select h.entrada, h.recibonumero, h.prevsaida, q.nome as quarto, s.nome, h.acompanhantes "),
          QStringLiteral(" from hospedagem h inner join quarto q on q.idquarto = h.idquarto"),
          QStringLiteral(" inner join hospede s on s.idhospede = h.idhospede"),
          QStringLiteral(" where h.status = :pstatus order by q.nome")},
         {{QStringLiteral("pstatus"), QStringLiteral("A")}},
         std::nullopt},
        pai);
}

void EstoqueAbaixoDoMinimo(QWidget *pai)
{
    TfmRelMinimoq layout;
    // The comparison uses >=, so an item exactly at its minimum is listed: minimo 5 with
    // quantidade 5 appears.
    ExecutaRelatorioLista(layout,
                          {{QStringLiteral("select * from estoque where minimo >= quantidade")},
                           {}, QStringLiteral("Não há registros abaixo do mínimo!")},
                          pai);
}

namespace {
// The restaurant's lists say so in their own words.
ItemRelatorioLista itemRestaurante(QStringList sql, const char *vazio)
{
    // Information icon and caption "AVISO" instead of the defaults. The text is read as UTF-8
    // because the literals carry accents, as in "Garçons".
    ItemRelatorioLista item{std::move(sql), {}, QString::fromUtf8(vazio), Messages::Icon::Information};
    item.tituloVazio = QStringLiteral("AVISO");
    return item;
}
}

void Pratos(QWidget *pai)
{
    TFmRelPratos layout;
    // The left joins keep a dish with no ingredients as one row with an empty item. A dish with
    // three ingredients gives three rows, grouped by type and then dish.
    ExecutaRelatorioLista(layout,
                          itemRestaurante({QStringLiteral("Select"), QStringLiteral("pra.idprato,"),
                                           QStringLiteral("pra.Descricao,"), QStringLiteral("pra.valor,"),
                                           QStringLiteral("pra.tipo,"), QStringLiteral("ite.quantidade,"),
                                           QStringLiteral("est.descricao as item"), QStringLiteral("from prato pra"),
                                           QStringLiteral("left join itemprato ite on pra.idprato = ite.idprato"),
                                           QStringLiteral("left join estoque est on ite.idestoque = est.idestoque"),
                                           QStringLiteral("order by pra.tipo,pra.idprato,ite.quantidade,est.descricao")},
                                          "Não Ha Pratos Para Exibir !!"),
                          pai);
}

void Prestadores(QWidget *pai)
{
    TFmRelPrestadoresQ layout;
    ExecutaRelatorioLista(layout,
                          itemRestaurante({QStringLiteral("select * from prestadores order by Nome, idprestador")},
                                          "Não Ha Prestadores Para Exibir !!"),
                          pai);
}

void Garcons(QWidget *pai)
{
    TFmRelGarconQ layout;
    // The left join keeps a waiter without a city in the list.
    ExecutaRelatorioLista(layout,
                          itemRestaurante({QStringLiteral("select "), QStringLiteral("gar.*,"), QStringLiteral("cid.*"),
                                           QStringLiteral("From garcon gar"),
                                           QStringLiteral("left join cidade cid on gar.idcidade = cid.idcidade"),
                                           QStringLiteral("order by gar.nome, gar.idgarcon")},
                                          "Não Ha Garçons Para Exibir !!"),
                          pai);
}

} // namespace RelatoriosLista
