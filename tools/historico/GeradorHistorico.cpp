/*
 * Fills an empty hotel database with years of generated history, all on one connection. gera
 * checks the size and that no rooms, guests or stays exist, fixes the moment taken as now, then
 * runs passos() in order, binding the same named values to every statement. Early steps write the
 * registers. The gh_* scratch tables then plan the room slots, stays and postings, and later steps
 * derive bills, payments, the restaurant, cash books, reservations and today's state from them, so
 * each step depends on the tables earlier ones filled. After the last step gera moves caixa's
 * auto-increment past every cash number and drops the scratch tables.
 */
#include "GeradorHistorico.h"

#include "LetrasAZ.h"
#include "Sql.h"

#include <QElapsedTimer>
#include <QVector>

// The history is drawn, not simulated: every choice (nights, gaps, guest, kind of posting,
// payment form, ...) is a digit of a CRC32 of the row's coordinates, so the statements are
// plain INSERT ... SELECT over the server's sequence tables and the same sizes give the same
// rows. Scratch tables are per-connection temporary tables named gh_*.
//
// The plan: each room has back-to-back slots of 1-7 nights followed by 0-3 free days (about
// 73 % occupancy), from the first day of the history to 120 days ahead. A slot that began
// before now is a stay (closed when its check-out passed, open otherwise); later slots feed
// the live reservations, so nothing overlaps by construction.
//
// Shifts: 06-14 RECEPCAO1, 14-22 RECEPCAO2, 22-06 RECEPCAO3. Each shift with money has its
// cash book: opened with 100,00 at the start, closed at the end and moved to the general cash,
// except the books begun today (and the one running now), which stay open in caixa.
namespace GeradorHistorico {
namespace {

// A step pairs a label, used in progress lines and prefixed to an error, with one SQL statement
// that may use any of gera's named values.
struct Passo {
    const char *descricao;
    // Placeholders are :name forms; gera binds every entry of its value map to each statement,
    // whether it uses them or not.
    QString sql;
};

// The login of the shift a moment falls in; `x` is an SQL expression.
QString turno(const QString &x)
{
    // Adding 18 and taking mod 24 moves 06:00 to 0, so div 8 gives 0 for 06-13, 1 for 14-21 and 2
    // for 22-05. For example, hour 3 gives 21 mod 24 = 21, and 21 div 8 = 2, so RECEPCAO3; hour 14
    // gives 32 mod 24 = 8, and 8 div 8 = 1, so RECEPCAO2. `x` is pasted in as text, so it may be a
    // column or a bound name such as :agora.
    return QStringLiteral("elt(1 + ((hour(%1) + 18) mod 24) div 8, 'RECEPCAO1', 'RECEPCAO2', 'RECEPCAO3')").arg(x);
}

// Thirty first names written as SQL literals for elt(). The guest step sets sex M when its pick p
// is 1-15 and F otherwise, which matches the first fifteen names here, so reordering or inserting
// names changes that split. Every pick from this list takes mod 30, so a thirty-first name would
// never be drawn.
const QString nomes = QStringLiteral(
    "'JOSE','JOAO','ANTONIO','FRANCISCO','CARLOS','PAULO','PEDRO','LUCAS','LUIZ','MARCOS','GABRIEL','RAFAEL','DANIEL',"
    "'MARCELO','BRUNO','MARIA','ANA','FRANCISCA','ANTONIA','ADRIANA','JULIANA','MARCIA','FERNANDA','PATRICIA','ALINE',"
    "'SANDRA','CAMILA','AMANDA','BRUNA','JESSICA'");
// Twenty-five surnames; every pick from this list takes mod 25, so a longer list would leave the
// extra names unused. A guest takes two picks, s1 and s2, from CRC32s of 's' and 'u' with its id,
// and s2 also names its street.
const QString sobrenomes = QStringLiteral(
    "'SILVA','SANTOS','OLIVEIRA','SOUZA','RODRIGUES','FERREIRA','ALVES','PEREIRA','LIMA','GOMES','COSTA','RIBEIRO',"
    "'MARTINS','CARVALHO','ALMEIDA','LOPES','SOARES','FERNANDES','VIEIRA','BARBOSA','ROCHA','DIAS','NASCIMENTO',"
    "'ANDRADE','MOREIRA'");

// The rights of a user (permisso's S/N columns).
const QStringList direitos = QStringLiteral(
    "cclassificacao cquarto chospede cfornecedor caliquota cformapag ccartao cferiados crestaurante cproduto cdespesa "
    "cdescontofid rpreco rhospede rcaixa restoque rfornecedor rplanoconta rtarifa ranormalidade rdespesa rquarto "
    "rselecaocontas fcontareceber fcontapagar ftransferencia fcaixa fabrircaixa ffecharcaixa freforcocaixa uexclusaomov "
    "ufuncionario hprereserva hreserva hcheckin hmapa hcancelar halterar cogerais coformimporta cotarifas coformcaptura "
    "incluir excluir desconto CortesiaP DescontoP AlteraPreco AltPrecoConsumo").split(u' ');

// The order of the list matters: cities use the states' ids, gh_vaga reads gh_plano, gh_estadia
// reads gh_vaga, and every consumo insert must come before the bill totals sum consumo per stay.
// notafiscal finds its despesa by the 'Pagamento da nota fiscal' text, and logestoque finds its
// notafiscal by number. gh_pagrest reads pagrefeicao, the cash steps read the stays, the
// restaurant and sangrias, and auditoria reads gh_livro and reserva. Moving a step above one it
// reads makes it fail or find nothing.
QVector<Passo> passos()
{
    // Stock, minibar and general postings carry the login of the shift that l.data falls in;
    // restaurant and telephone postings are written without a login.
    const QString loginConsumo = turno(QStringLiteral("l.data"));
    // Slot k of a room starts at :inicio plus the room's offset of 0-6 days plus the nights and
    // free days of slots 1 to k-1. The running sum includes slot k itself, so its own noites and
    // folga are taken off again. For example, with offset 4, slot 1 of 3 nights and 1 free day,
    // and slot 2 of 2 nights, the slots start on days 4 and 8. Check-in falls between 12:00 and
    // 19:59 of the first day, check-out between 07:00 and 11:59 of the day after the last night,
    // and the planned check-out is noon.
    return {
        {"cadastros", QStringLiteral(
             "insert into pais (idpais, nome) values ('BRA', 'BRASIL')")},
        {"estados", QStringLiteral(
             "insert into estado (idestado, nome, idpais) values ('SP','SAO PAULO','BRA'),('RJ','RIO DE JANEIRO','BRA'),"
             "('MG','MINAS GERAIS','BRA'),('BA','BAHIA','BRA'),('RS','RIO GRANDE DO SUL','BRA'),('PR','PARANA','BRA'),"
             "('SC','SANTA CATARINA','BRA'),('PE','PERNAMBUCO','BRA'),('GO','GOIAS','BRA'),('DF','DISTRITO FEDERAL','BRA')")},
        {"cidades", QStringLiteral(
             "insert into cidade (idcidade, nomecidade, idestado, idpais) select seq, "
             "concat(elt(1 + seq mod 10, 'SAO','SANTA','NOVA','PORTO','BOM','VILA','CAMPO','RIO','MONTE','SERRA'), ' ', "
             "elt(1 + (seq div 10) mod 20, 'ALEGRE','BONITO','VERDE','CLARO','AZUL','GRANDE','FORMOSO','BELO','NOVO',"
             "'DOURADO','REDONDO','ALTO','LINDO','VELHO','FUNDO','BRANCO','SECO','LARGO','FELIZ','SERENO')), "
             "elt(1 + seq mod 10, 'SP','RJ','MG','BA','RS','PR','SC','PE','GO','DF'), 'BRA' from seq_1_to_200")},
        {"classes de preço", QStringLiteral(
             "insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values "
             "(1,'STANDARD',180.00,230.00),(2,'LUXO',260.00,330.00),(3,'SUITE',380.00,480.00),(4,'MASTER',520.00,650.00)")},
        // Every class priced for each weekday and for holidays, for a hotel that prices by weekday:
        // weekend nights a tenth above the normal price, holidays at the season price.
        {"preços por dia da semana", QStringLiteral(
             "insert into precoclassif (idprecosimples, diasemana, ds, valor) select p.idprecosimples, d.seq, "
             "elt(d.seq, 'Domingo', 'Segunda', 'Terça', 'Quarta', 'Quinta', 'Sexta', 'Sábado', 'Feriado'), "
             "case when d.seq = 8 then p.precotemporada when d.seq in (1, 7) then round(p.preconormal * 1.1, 2) "
             "else p.preconormal end from precosimples p join seq_1_to_8 d")},
        {"quartos", QStringLiteral(
             "insert into quarto (idquarto, nome, descricao, idprecosimples, ramal, acessorios, situacao) "
             "select seq, concat(1 + (seq - 1) div 30, lpad(1 + (seq - 1) mod 30, 2, '0')), "
             "concat(elt(classe, 'STANDARD', 'LUXO', 'SUITE', 'MASTER'), ' - ANDAR ', 1 + (seq - 1) div 30), classe, "
             "(1 + (seq - 1) div 30) * 100 + 1 + (seq - 1) mod 30, 'TV, FRIGOBAR, AR CONDICIONADO', 'D' "
             "from (select seq, case seq mod 10 when 9 then 4 when 8 then 3 when 7 then 2 when 6 then 2 when 5 then 2 else 1 end "
             "as classe from seq_1_to_100000 where seq <= :quartos) q")},
        // The database brings the four payment forms; an emptied one (the tests') gets them again.
        {"formas de pagamento", QStringLiteral(
             "insert into formapagamento (idformapag, descricao) values (1, :formaDinheiro),(2, :formaCartao),(3,'CHEQUE'),(4,'FATURA') "
             "on duplicate key update idformapag = idformapag")},
        {"cartões", QStringLiteral(
             "insert into cartao (idcartao, bandeira, percentual) values (1,'VISA',3.0),(2,'MASTERCARD',3.2),(3,'ELO',2.8),(4,'AMEX',4.5)")},
        {"grupos de estoque", QStringLiteral(
             "insert into grupoestoque (idgrupoestoque, descricao) values (1,'BEBIDAS'),(2,'ALIMENTOS'),(3,'HIGIENE')")},
        {"produtos", QStringLiteral(
             "insert into estoque (idestoque, descricao, unidade, quantidade, custo, perc_lucro, venda, minimo, frac_maxima, "
             "imprimir, exibir, idgrupoestoque) values "
             "(1,'AGUA MINERAL 500ML','UN',1000,2.00,150,5.00,50,0,'N','S',1),"
             "(2,'REFRIGERANTE LATA','UN',1000,3.00,133.33,7.00,50,0,'N','S',1),"
             "(3,'CERVEJA LATA','UN',1000,4.00,150,10.00,50,0,'N','S',1),"
             "(4,'SUCO NATURAL','UN',1000,5.00,140,12.00,20,0,'N','S',1),"
             "(5,'CHOCOLATE','UN',1000,4.00,125,9.00,20,0,'N','S',2),"
             "(6,'AMENDOIM','UN',1000,3.00,166.67,8.00,20,0,'N','S',2),"
             "(7,'ESCOVA DENTAL','UN',1000,3.00,166.67,8.00,10,0,'N','S',3),"
             "(8,'CREME DENTAL','UN',1000,4.00,125,9.00,10,0,'N','S',3)")},
        {"frigobar", QStringLiteral(
             "insert into frigobar (idfrigobar, idestoque, descricao, valor, quantidade) "
             "select idestoque, idestoque, descricao, round(venda * 1.2, 2), 2 from estoque where idestoque <= 6")},
        {"pratos", QStringLiteral(
             "insert into prato (idprato, descricao, valor, tipo, imprimir) values "
             "(1,'FILE A PARMEGIANA',58.00,'COZINHA','N'),(2,'RISOTO DE CAMARAO',72.00,'COZINHA','N'),"
             "(3,'SALADA CAESAR',38.00,'COZINHA','N'),(4,'SOPA DO DIA',25.00,'COZINHA','N'),"
             "(5,'PEIXE GRELHADO',64.00,'COZINHA','N'),(6,'LASANHA',45.00,'COZINHA','N'),"
             "(7,'OMELETE',22.00,'COZINHA','N'),(8,'SANDUICHE NATURAL',24.00,'COZINHA','N')")},
        {"plano de contas", QStringLiteral(
             "insert into grupo (idgrupo, descricao) values (1,'DESPESAS FIXAS'),(2,'PESSOAL'),(3,'MANUTENCAO'),(4,'IMPOSTOS')")},
        {"subgrupos", QStringLiteral(
             "insert into subgrupo (idsubgrupo, descricao, idgrupo) values (1,'ENERGIA ELETRICA',1),(2,'AGUA E ESGOTO',1),"
             "(3,'TELEFONE E INTERNET',1),(4,'FOLHA DE PAGAMENTO',2),(5,'MANUTENCAO PREDIAL',3),(6,'ISS',4)")},

        {"hóspedes", QStringLiteral(
             "insert into hospede (idhospede, nome, documento, tipodocumento, orgaoexpedidordoc, cpf, nascimento, sexo, "
             "nacionalidade, endereco, cep, idcidade, telefone, celular, email, profissao, acompanhantes, motivoviagem, "
             "meiotransporte, vip) "
             "select seq, concat(elt(p, %1), ' ', elt(s1, %2), ' ', elt(s2, %2)), lpad(crc32(concat('d', seq)) mod 1000000000, 9, '0'), "
             "'RG', elt(1 + seq mod 4, 'SSP/SP', 'SSP/RJ', 'SSP/MG', 'DETRAN'), lpad(seq * 7919 mod 100000000000, 11, '0'), "
             "date('1945-01-01') + interval crc32(concat('b', seq)) mod 20000 day, if(p <= 15, 'M', 'F'), 'BRASILEIRA', "
             "concat('RUA ', elt(s2, %2), ', ', 1 + crc32(concat('r', seq)) mod 2000), "
             "concat(lpad(crc32(concat('c', seq)) mod 100000, 5, '0'), '-', lpad(seq mod 1000, 3, '0')), 1 + seq mod 200, "
             "concat('(11) 3', lpad(seq mod 1000, 3, '0'), '-', lpad(crc32(concat('t', seq)) mod 10000, 4, '0')), "
             "concat('(11) 9', lpad(seq mod 10000, 4, '0'), '-', lpad(crc32(concat('m', seq)) mod 10000, 4, '0')), "
             "lower(concat(elt(p, %1), '.', seq, '@exemplo.com.br')), "
             "elt(1 + seq mod 6, 'ENGENHEIRO', 'PROFESSOR', 'MEDICO', 'ADVOGADO', 'COMERCIANTE', 'ESTUDANTE'), '0', "
             "elt(1 + seq mod 4, 'T', 'N', 'C', 'O'), elt(1 + seq mod 4, 'A', 'N', 'C', 'O'), 'N' "
             "from (select seq, 1 + crc32(concat('p', seq)) mod 30 as p, 1 + crc32(concat('s', seq)) mod 25 as s1, "
             "1 + crc32(concat('u', seq)) mod 25 as s2 from seq_1_to_10000000 where seq <= :hospedes) g").arg(nomes, sobrenomes)},

        {"plano das vagas", QStringLiteral(
             "create temporary table gh_plano (idquarto int not null, k int not null, noites int not null, folga int not null, "
             "primary key (idquarto, k)) "
             "select q.idquarto, s.seq as k, 1 + crc32(concat('n', q.idquarto, '-', s.seq)) mod 7 as noites, "
             "crc32(concat('f', q.idquarto, '-', s.seq)) mod 4 as folga "
             "from quarto q join seq_1_to_1000000 s on s.seq <= :vagas")},
        {"vagas no calendário", QStringLiteral(
             "create temporary table gh_vaga (primary key (idquarto, k)) "
             "select idquarto, k, noites, h, entrada, "
             "timestamp(dia + interval noites day, '07:00') + interval crc32(concat('s', idquarto, '-', k)) mod 300 minute as saida, "
             "timestamp(dia + interval noites day, '12:00') as prevsaida, dia from ("
             " select idquarto, k, noites, crc32(concat('h', idquarto, '-', k)) as h, dia, "
             " timestamp(dia, '12:00') + interval crc32(concat('e', idquarto, '-', k)) mod 480 minute as entrada from ("
             "  select idquarto, k, noites, :inicio + interval (crc32(concat('i', idquarto)) mod 7 + "
             "  sum(noites + folga) over (partition by idquarto order by k rows unbounded preceding) - noites - folga) day as dia "
             "  from gh_plano) d) e "
             "where dia < :hoje + interval 120 day")},

        // Stays in check-in order: the key and the receipt number follow it. One stay in ten is a
        // regular's (their number follows the years: each has about as many stays at any size); guest 1
        // is a regular since the first year and also takes one stay in 200 (by a hash of its own, so that
        // his stays have as many postings and incidents as any), so his stays, postings, receipts and
        // companions grow with the years (300 at one year, 1,150 at ten).
        {"hospedagens", QStringLiteral(
             "create temporary table gh_estadia (primary key (cnt), key (idquarto)) "
             "select row_number() over (order by v.entrada, v.idquarto) as cnt, v.idquarto, v.k, v.noites, v.h, v.entrada, "
             "v.prevsaida, if(v.saida <= :agora, v.saida, null) as saida, q.nome as quarto, "
             "if(v.h mod 10 = 0, 1 + (v.h div 10) mod :frequentes, if(crc32(concat('g', v.idquarto, '-', v.k)) mod 200 = 0, 1, 1 + (v.h div 7) mod :hospedes)) as idhospede, "
             "if(month(v.dia) in (1, 2, 7, 12), p.precotemporada, p.preconormal) as vldiaria, "
             "if(v.noites >= 2 and (v.h div 3) mod 25 = 1, 1 + (v.h div 77) mod (v.noites - 1), null) as diastransferencia, "
             "cast(null as decimal(15,2)) as vltransferencia, cast(null as signed) as diarias, "
             "cast(null as decimal(15,2)) as total, cast(0 as decimal(15,2)) as vldesconto, cast(null as char(60)) as obsdesconto, "
             "if(v.noites >= 2 and (v.h div 5) mod 5 = 2 and v.entrada + interval 15 minute <= :agora, "
             "   if(month(v.dia) in (1, 2, 7, 12), p.precotemporada, p.preconormal), 0) as adiantamento, "
             "cast(0 as decimal(15,2)) as consumo, if((v.h div 1000) mod 10 < 5, 1, 2) as forma, "
             "if((v.h div 1000) mod 10 < 5, null, 1 + (v.h div 10000) mod 4) as idcartao, "
             "cast(0 as decimal(15,2)) as devido, cast(0 as decimal(15,2)) as entregue, cast(0 as decimal(15,2)) as tarifa "
             "from gh_vaga v join quarto q on q.idquarto = v.idquarto join precosimples p on p.idprecosimples = q.idprecosimples "
             "where v.entrada <= :agora")},
        {"transferências e descontos", QStringLiteral(
             "update gh_estadia e join precosimples p on p.idprecosimples = 1 "
             "set e.vltransferencia = if(e.diastransferencia is null, null, p.preconormal), "
             "e.diarias = e.noites - coalesce(e.diastransferencia, 0), "
             "e.total = e.vldiaria * (e.noites - coalesce(e.diastransferencia, 0)), "
             "e.vldesconto = if(e.saida is not null and e.idhospede <= :frequentes, round(e.vldiaria * (e.noites - coalesce(e.diastransferencia, 0)) * 0.10, 2), 0), "
             "e.obsdesconto = if(e.saida is not null and e.idhospede <= :frequentes, 'DESCONTO CLIENTE FREQUENTE', null)")},

        // Postings: 0 to nights+1 lines a stay, between check-in and check-out (or now).
        {"lançamentos", QStringLiteral(
             "create temporary table gh_linha (key (tipo)) "
             "select cnt, idquarto, idhospede, h, data, "
             "elt(1 + h mod 10, 'ESTOQUE','ESTOQUE','ESTOQUE','ESTOQUE','FRIGOBAR','FRIGOBAR','RESTAURANTE','RESTAURANTE',"
             "'TELEFONIA','GERAL') as tipo, "
             "concat('0', elt(1 + (h div 10) mod 5, '11', '21', '31', '41', '51'), lpad((h div 50) mod 100000000, 8, '0')) as numero, "
             "20 + (h div 7) mod 900 as segundos from ("
             " select e.cnt, e.idquarto, e.idhospede, crc32(concat('l', e.cnt, '-', n.seq)) as h, "
             " e.entrada + interval crc32(concat('m', e.cnt, '-', n.seq)) mod "
             " greatest(timestampdiff(minute, e.entrada, coalesce(e.saida, :agora)), 1) minute as data "
             " from gh_estadia e join seq_1_to_20 n on n.seq <= e.h mod (e.noites + 2)) l")},
        {"consumo de produtos", QStringLiteral(
             "insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data, login, "
             "idPontoDeVenda, idestoque) "
             "select l.cnt, l.idquarto, l.idhospede, 'ESTOQUE', p.descricao, 1 + (l.h div 100) mod 3, p.venda, "
             "p.venda * (1 + (l.h div 100) mod 3), l.data, %1, 0, p.idestoque "
             "from gh_linha l join estoque p on p.idestoque = 1 + (l.h div 10) mod 8 where l.tipo = 'ESTOQUE'").arg(loginConsumo)},
        {"consumo do frigobar", QStringLiteral(
             "insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data, login, "
             "idPontoDeVenda, idfrigobar) "
             "select l.cnt, l.idquarto, l.idhospede, 'FRIGOBAR', f.descricao, 1, f.valor, f.valor, l.data, %1, 0, f.idfrigobar "
             "from gh_linha l join frigobar f on f.idfrigobar = 1 + (l.h div 10) mod 6 where l.tipo = 'FRIGOBAR'").arg(loginConsumo)},
        {"contas do restaurante", QStringLiteral(
             "insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data, "
             "idPontoDeVenda, idprato, cntconsmesa) "
             "select l.cnt, l.idquarto, l.idhospede, 'RESTAURANTE', left(p.descricao, 50), 1 + (l.h div 100) mod 2, p.valor, "
             "p.valor * (1 + (l.h div 100) mod 2), l.data, 0, p.idprato, 0 "
             "from gh_linha l join prato p on p.idprato = 1 + (l.h div 10) mod 8 where l.tipo = 'RESTAURANTE'")},
        {"ligações", QStringLiteral(
             "insert into ligacoes (Ramal, Data, Hora, Numero, Duracao, Valor) "
             "select q.ramal, date(l.data), time(l.data), l.numero, sec_to_time(l.segundos), round(0.35 * ceiling(l.segundos / 60), 2) "
             "from gh_linha l join quarto q on q.idquarto = l.idquarto where l.tipo = 'TELEFONIA' order by l.data")},
        {"consumo de ligações", QStringLiteral(
             "insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data, "
             "idPontoDeVenda, custoligacao, duracaoligacao) "
             "select l.cnt, l.idquarto, l.idhospede, 'TELEFONIA', concat('Lig. ', l.numero), 1, round(0.35 * ceiling(l.segundos / 60), 2), "
             "round(0.35 * ceiling(l.segundos / 60), 2), l.data, 0, round(0.35 * ceiling(l.segundos / 60), 2), sec_to_time(l.segundos) "
             "from gh_linha l where l.tipo = 'TELEFONIA'")},
        {"lançamentos gerais", QStringLiteral(
             "insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data, login, "
             "idPontoDeVenda) "
             "select l.cnt, l.idquarto, l.idhospede, 'GERAL', elt(1 + (l.h div 10) mod 3, 'LAVANDERIA', 'ESTACIONAMENTO', 'PASSEIO DE BARCO'), "
             "1, elt(1 + (l.h div 10) mod 3, 35.00, 30.00, 120.00), elt(1 + (l.h div 10) mod 3, 35.00, 30.00, 120.00), l.data, %1, 0 "
             "from gh_linha l where l.tipo = 'GERAL'").arg(loginConsumo)},
        {"adiantamentos", QStringLiteral(
             "insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, idquarto, idhospede, cnthospedagem, "
             "tipopagamento, Login) "
             "select e.entrada + interval 15 minute, e.adiantamento, concat('Pagamento antecipado do quarto ', e.quarto), "
             "e.idquarto, e.idhospede, e.cnt, 1, %1 from gh_estadia e where e.adiantamento > 0 order by e.entrada")
             .arg(turno(QStringLiteral("e.entrada + interval 15 minute")))},

        // Closing: what is due, what was handed over (cash is sometimes rounded up and
        // gets change), the card fee.
        {"totais das contas", QStringLiteral(
             "update gh_estadia e join (select cnthospedagem, sum(total) as soma from consumo group by cnthospedagem) c "
             "on c.cnthospedagem = e.cnt set e.consumo = c.soma")},
        {"pagamentos", QStringLiteral(
             "update gh_estadia e left join cartao c on c.idcartao = e.idcartao "
             "set e.devido = e.total + coalesce(e.vltransferencia * e.diastransferencia, 0) + e.consumo - e.adiantamento - e.vldesconto, "
             "e.entregue = if(e.forma = 1 and (e.h div 100000) mod 3 = 0, "
             "  ceiling((e.total + coalesce(e.vltransferencia * e.diastransferencia, 0) + e.consumo - e.adiantamento - e.vldesconto) / 10) * 10, "
             "  e.total + coalesce(e.vltransferencia * e.diastransferencia, 0) + e.consumo - e.adiantamento - e.vldesconto), "
             "e.tarifa = if(e.forma = 2, round((e.total + coalesce(e.vltransferencia * e.diastransferencia, 0) + e.consumo "
             "  - e.adiantamento - e.vldesconto) * c.percentual / 100, 2), 0) "
             "where e.saida is not null")},
        {"estadias", QStringLiteral(
             "insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, prevsaida, saida, status, recibonumero, desconto, "
             "acompanhantes, vldiaria, observacao, vltransferencia, diastransferencia, datahora, idformapag, idcartao, datapagamento, "
             "diarias, total, vldesconto, obsdesconto, vlpago, taxahospedagem, taxageral, login) "
             "select cnt, idquarto, idhospede, entrada, prevsaida, saida, if(saida is null, 'A', 'I'), cnt, 0, h mod 3, vldiaria, '', "
             "vltransferencia, diastransferencia, coalesce(saida, entrada), if(saida is null, null, forma), "
             "if(saida is null, null, idcartao), saida, if(saida is null, null, diarias), if(saida is null, null, total), "
             "if(saida is null, null, vldesconto), obsdesconto, if(saida is null, null, entregue), if(saida is null, null, 0), "
             "if(saida is null, null, 0), if(saida is null, null, %1) from gh_estadia order by cnt").arg(turno(QStringLiteral("saida")))},
        {"recebimentos", QStringLiteral(
             "insert into receber (idhospede, recibonumero, data, pago, login, valor, formapagamento) "
             "select e.idhospede, e.cnt, date(e.saida), 'S', %1, e.entregue, f.descricao "
             "from gh_estadia e join formapagamento f on f.idformapag = e.forma where e.saida is not null order by e.saida")
             .arg(turno(QStringLiteral("e.saida")))},
        {"tarifas de cartão", QStringLiteral(
             "insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
             "select e.saida, date(e.saida), concat('Tarifa cartão de crédito ', c.bandeira, ' quarto ', e.quarto), e.tarifa, "
             "'S', %1 "
             "from gh_estadia e join cartao c on c.idcartao = e.idcartao where e.saida is not null and e.forma = 2 order by e.saida")
             .arg(turno(QStringLiteral("e.saida")))},
        {"despesas do mês", QStringLiteral(
             "insert into despesa (datagravacao, data, descricao, obs, valor, pagamentorealizado, login, idsubgrupo) "
             "select least(timestamp(m.mes, '09:00'), :agora), m.mes + interval 9 day, s.descricao, '', "
             "round(elt(s.idsubgrupo, 60.00, 15.00, 4.00, 150.00, 20.00, 30.00) * :quartos * (90 + crc32(concat(m.mes, s.idsubgrupo)) mod 20) / 100, 2), "
             "if(m.mes + interval 9 day < :hoje, 'S', 'N'), 'GERENTE', s.idsubgrupo "
             "from (select :inicio - interval (dayofmonth(:inicio) - 1) day + interval (seq - 1) month as mes "
             "      from seq_1_to_10000 where seq <= :anos * 12 + 2) m join subgrupo s "
             "where m.mes <= :hoje order by m.mes, s.idsubgrupo")},

        // What else grows in a hotel: holidays, suppliers and their weekly invoices (with their
        // payable and stock entries), the stock's weekly exits, companies and their guests,
        // companions, incidents noted on guests, the days the calls were imported, withdrawals.
        {"feriados", QStringLiteral(
             "insert into feriado (dia, descricao) select date(concat(a.seq, '-', f.md)), f.nome from seq_1900_to_2200 a join ("
             " select '01-01' as md, 'CONFRATERNIZACAO' as nome union all select '04-21', 'TIRADENTES' union all "
             " select '05-01', 'DIA DO TRABALHO' union all select '09-07', 'INDEPENDENCIA' union all select '10-12', 'N. S. APARECIDA' "
             " union all select '11-02', 'FINADOS' union all select '11-15', 'REPUBLICA' union all select '12-25', 'NATAL') f "
             "where a.seq between year(:inicio) and year(:hoje) + 1")},
        {"fornecedores", QStringLiteral(
             "insert into fornecedor (razao, documento, endereco, bairro, cep, fone, email, datacadastro, idcidade) "
             "select concat(elt(1 + seq mod 5, 'DISTRIBUIDORA', 'COMERCIAL', 'ATACADO', 'BEBIDAS', 'LIMPEZA'), ' ', elt(1 + seq mod 25, %1), ' ', seq), "
             "lpad(seq * 7717 mod 100000000000000, 14, '0'), concat('AV. ', elt(1 + seq mod 25, %1), ', ', seq * 3), 'CENTRO', "
             "concat('0', lpad(seq mod 10000, 4, '0'), '-000'), concat('(11) 4', lpad(seq mod 1000, 3, '0'), '-', lpad(seq * 13 mod 10000, 4, '0')), "
             "concat('vendas', seq, '@fornecedor.com.br'), :inicio + interval (seq - 1) * 73 day, 1 + seq mod 200 "
             "from seq_1_to_10000 where seq <= :anos * 5").arg(sobrenomes)},
        {"notas fiscais: semanas", QStringLiteral(
             "create temporary table gh_nota (n int not null primary key) select seq as n, :inicio + interval seq * 7 day as dia, "
             "1 + (seq * 7) mod (:anos * 5) as idfornecedor, 1 + seq mod 8 as idestoque, 20 + crc32(concat('nq', seq)) mod 80 as quantidade "
             "from seq_1_to_100000 where :inicio + interval seq * 7 day < :hoje")},
        {"notas fiscais: contas a pagar", QStringLiteral(
             "insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
             "select timestamp(n.dia, '10:00'), n.dia + interval 30 day, concat('Pagamento da nota fiscal ', 100000 + n.n), "
             "n.quantidade * e.custo, if(n.dia + interval 30 day < :hoje, 'S', 'N'), 'GERENTE' "
             "from gh_nota n join estoque e on e.idestoque = n.idestoque order by n.n")},
        {"notas fiscais", QStringLiteral(
             "insert into notafiscal (numeronota, valor, data, login, dtcadastra, idfornecedor, iddespesa) "
             "select 100000 + n.n, d.valor, timestamp(n.dia + interval 30 day), 'GERENTE', timestamp(n.dia, '10:00'), n.idfornecedor, d.iddespesa "
             "from gh_nota n join despesa d on d.descricao = concat('Pagamento da nota fiscal ', 100000 + n.n) order by n.n")},
        {"entradas de estoque", QStringLiteral(
             "insert into logestoque (idestoque, idnotafiscal, tipoentradasaida, data, observacao, quantidade, login, datavencimento) "
             "select n.idestoque, f.idnotafiscal, 'E', n.dia, concat('NOTA ', f.numeronota), n.quantidade, 'GERENTE', n.dia + interval 180 day "
             "from gh_nota n join notafiscal f on f.numeronota = 100000 + n.n order by n.n")},
        {"saídas de estoque", QStringLiteral(
             "insert into logestoque (idestoque, tipoentradasaida, data, observacao, quantidade, login) "
             "select n.idestoque, 'S', n.dia + interval 3 day, 'USO INTERNO', 2 + n.n mod 5, 'GERENTE' "
             "from gh_nota n where n.dia + interval 3 day < :hoje order by n.n")},
        {"empresas conveniadas", QStringLiteral(
             "insert into conveniada (NOME, CNPJ, ATUACAO, ENDERECO, BAIRRO, IDCIDADE, CEP, EMAIL, TELEFONE1) "
             "select concat(elt(1 + seq mod 25, %1), ' ', elt(1 + seq mod 4, 'LTDA', 'S.A.', 'EIRELI', 'ME'), ' ', seq), "
             "lpad(seq * 9127 mod 100000000000000, 14, '0'), elt(1 + seq mod 3, 'INDUSTRIA', 'COMERCIO', 'SERVICOS'), "
             "concat('RUA ', elt(1 + seq mod 25, %1), ', ', seq), 'CENTRO', 1 + seq mod 200, '01000-000', concat('rh', seq, '@empresa.com.br'), "
             "concat('(11) 5', lpad(seq mod 1000, 3, '0'), '-0000') from seq_1_to_10000 where seq <= :anos * 10").arg(sobrenomes)},
        {"hóspedes conveniados", QStringLiteral(
             "insert into conveniados (idconveniada, idhospede) select 1 + (seq div 100) mod (:anos * 10), seq "
             "from seq_1_to_10000000 where seq <= :hospedes and seq mod 100 = 7")},
        {"acompanhantes", QStringLiteral(
             "insert into acompanha (nome, nascimento, documento, cnthospedagem, idquarto, idhospede) "
             "select concat(elt(1 + crc32(concat('a', e.cnt, '-', n.seq)) mod 30, %1), ' ', elt(1 + e.h mod 25, %2)), "
             "date('1950-01-01') + interval crc32(concat('an', e.cnt, '-', n.seq)) mod 25000 day, "
             "lpad(crc32(concat('ad', e.cnt, '-', n.seq)) mod 1000000000, 9, '0'), e.cnt, e.idquarto, e.idhospede "
             "from gh_estadia e join seq_1_to_2 n on n.seq <= e.h mod 3 order by e.cnt, n.seq").arg(nomes, sobrenomes)},
        {"ocorrências", QStringLiteral(
             "insert into ocorrencia (idhospede, data, observacao) "
             "select idhospede, date(entrada), elt(1 + (h div 50) mod 3, 'RECLAMOU DO BARULHO', 'PEDIU TROCA DE TOALHAS', 'CHEGOU TARDE') "
             "from gh_estadia where h mod 50 = 3 order by entrada")},
        {"importações de chamadas", QStringLiteral(
             "insert into chamada (data) select :inicio + interval seq day from seq_0_to_40000 "
             "where :inicio + interval seq day < :hoje order by seq")},
        {"motivos de sangria", QStringLiteral(
             "insert into motivosangria (idmotivo, motivo) values (1, 'DEPOSITO BANCARIO'), (2, 'PAGAMENTO FORNECEDOR'), (3, 'TROCO')")},
        {"sangrias", QStringLiteral(
             "insert into sangrias (valor, motivo, idmotivo, data, operador) "
             "select 10.00 * (1 + seq mod 5), elt(1 + seq mod 3, 'DEPOSITO BANCARIO', 'PAGAMENTO FORNECEDOR', 'TROCO'), 1 + seq mod 3, "
             "timestamp(:inicio + interval seq * 3 day, '13:00'), 'RECEPCAO1' "
             "from seq_1_to_100000 where timestamp(:inicio + interval seq * 3 day, '13:00') < :agora order by seq")},

        // The restaurant: 30 tables, 5 waiters, delivery clients and providers. Each table takes
        // 0-2 occupations a day (lunch, dinner), each order or self-service its lines; the past is
        // finished (1 in 50 cancelled) and paid; today a third of the tables, a few orders and a few
        // self-services are open. Keys follow the time, as new rows do.
        {"mesas", QStringLiteral(
             "insert into mesa (idmesa, nome, situacao, codbarras) select seq, seq, 'D', concat('7890', lpad(seq, 4, '0')) "
             "from seq_1_to_30")},
        {"garçons", QStringLiteral(
             "insert into garcon (idgarcon, nome) values (1,'ROBERTO'),(2,'MARCIA'),(3,'EDSON'),(4,'LUANA'),(5,'VALTER')")},
        {"clientes de pedidos", QStringLiteral(
             "insert into clientepedidos (IdClienteRapido, Nome, Endereco, Telefone1) "
             "select seq, concat(elt(1 + seq mod 30, %1), ' ', elt(1 + (seq div 30) mod 25, %2)), "
             "concat('RUA ', elt(1 + seq mod 25, %2), ', ', 10 + seq), concat('3', lpad(seq * 37 mod 10000000, 7, '0')) "
             "from seq_1_to_200").arg(nomes, sobrenomes)},
        {"prestadores", QStringLiteral(
             "insert into prestadores (idprestador, Nome) values (1,'MOTOBOY RAPIDO'),(2,'ENTREGAS JA'),(3,'DELIVERY CENTRO')")},
        {"ocupações das mesas", QStringLiteral(
             "insert into regmesa (IdMesa, IdGarcon, Status, DataHora) "
             "select mesa, 1 + (h div 10) mod 5, if(h mod 50 = 7, 'C', 'F'), quando from ("
             " select m.seq as mesa, crc32(concat('rm', m.seq, '-', d.seq, '-', t.seq)) as h, "
             " timestamp(:inicio + interval d.seq day, elt(t.seq, '11:30', '19:00')) + interval "
             " crc32(concat('rq', m.seq, '-', d.seq, '-', t.seq)) mod 120 minute as quando "
             " from seq_1_to_30 m join seq_0_to_4000 d on d.seq < datediff(:hoje, :inicio) join seq_1_to_2 t) x "
             "where h mod 10 < 6 order by quando, mesa")},
        {"mesas ocupadas agora", QStringLiteral(
             "insert into regmesa (IdMesa, IdGarcon, Status, DataHora) "
             "select seq, 1 + seq mod 5, 'A', :agora - interval (seq * 7) mod 100 minute from seq_1_to_30 where seq mod 3 = 0 "
             "order by seq")},
        {"pedidos", QStringLiteral(
             "insert into refeicao (Tipo, Status, Data, idcliente, idprestador) "
             "select 'P', if(h mod 20 = 3, 'C', 'F'), quando, 1 + (h div 7) mod 200, 1 + (h div 11) mod 3 from ("
             " select crc32(concat('pd', d.seq, '-', n.seq)) as h, timestamp(:inicio + interval d.seq day, '11:00') + interval "
             " crc32(concat('pq', d.seq, '-', n.seq)) mod 660 minute as quando "
             " from seq_0_to_4000 d join seq_1_to_8 n where d.seq < datediff(:hoje, :inicio)) x order by quando")},
        {"pedidos abertos", QStringLiteral(
             "insert into refeicao (Tipo, Status, Data, idcliente, idprestador) "
             "select 'P', elt(1 + seq mod 3, 'A', 'P', 'E'), :agora - interval (6 - seq) * 9 minute, seq * 17, if(seq mod 3 = 2, 1 + seq mod 3, null) "
             "from seq_1_to_5 order by seq")},
        {"self-services", QStringLiteral(
             "insert into selfservice (Idgarcon, Status, DataHora) "
             "select 1 + (h div 10) mod 5, if(h mod 40 = 9, 'C', 'F'), quando from ("
             " select crc32(concat('ss', d.seq, '-', n.seq)) as h, timestamp(:inicio + interval d.seq day, '11:00') + interval "
             " crc32(concat('sq', d.seq, '-', n.seq)) mod 240 minute as quando "
             " from seq_0_to_4000 d join seq_1_to_15 n where d.seq < datediff(:hoje, :inicio)) x order by quando")},
        {"self-services abertos", QStringLiteral(
             "insert into selfservice (Idgarcon, Status, DataHora) "
             "select 1 + seq mod 5, 'A', :agora - interval (5 - seq) * 6 minute from seq_1_to_4 order by seq")},
        // Lines: a product (kg-sold in the self-service) or a dish, printed for the kitchen.
        {"itens das mesas", QStringLiteral(
             "insert into consumorefeicao (IdRegMesa, IdEstoque, IdPrato, Descricao, Quantidade, VUnitario, VTotal, Impresso, DataHora) "
             "select i.IdRegMesa, e.idestoque, p.idprato, coalesce(p.descricao, e.descricao), i.q, coalesce(p.valor, e.venda), "
             "i.q * coalesce(p.valor, e.venda), 'S', i.DataHora + interval i.k * 4 minute from ("
             " select r.IdRegMesa, r.DataHora, n.seq as k, crc32(concat('im', r.IdRegMesa, '-', n.seq)) as h, "
             " 1 + crc32(concat('iq', r.IdRegMesa, '-', n.seq)) mod 3 as q "
             " from regmesa r join seq_1_to_4 n on n.seq <= 1 + r.IdRegMesa mod 4) i "
             "left join prato p on p.idprato = 1 + (i.h div 2) mod 8 and i.h mod 2 = 1 "
             "left join estoque e on e.idestoque = 1 + (i.h div 2) mod 8 and i.h mod 2 = 0")},
        {"itens dos pedidos", QStringLiteral(
             "insert into consumorefeicao (IdRefeicao, IdPrato, Descricao, Quantidade, VUnitario, VTotal, Impresso, DataHora) "
             "select f.IdRefeicao, p.idprato, p.descricao, 1 + f.IdRefeicao mod 2, p.valor, p.valor * (1 + f.IdRefeicao mod 2), 'S', f.Data "
             "from refeicao f join seq_1_to_3 n on n.seq <= 1 + f.IdRefeicao mod 3 "
             "join prato p on p.idprato = 1 + crc32(concat('ip', f.IdRefeicao, '-', n.seq)) mod 8")},
        {"itens dos self-services", QStringLiteral(
             "insert into consumorefeicao (IdSelfService, IdEstoque, Descricao, Quantidade, VUnitario, VTotal, Impresso, DataHora) "
             "select s.IdSelfService, e.idestoque, e.descricao, if(n.seq = 1, 0.250 + (s.IdSelfService mod 500) / 1000, 1), e.venda, "
             "round(if(n.seq = 1, 0.250 + (s.IdSelfService mod 500) / 1000, 1) * e.venda, 2), 'S', s.DataHora + interval 5 minute "
             "from selfservice s join seq_1_to_2 n on n.seq <= 1 + s.IdSelfService mod 2 "
             "join estoque e on e.idestoque = if(n.seq = 1, 5, 1 + s.IdSelfService mod 4)")},
        {"fechamento das mesas", QStringLiteral(
             "update regmesa r join (select IdRegMesa, sum(VTotal) as consumo from consumorefeicao where IdRegMesa is not null "
             "group by IdRegMesa) c on c.IdRegMesa = r.IdRegMesa "
             "set r.TxGarcon = round(c.consumo * 0.10, 2), r.VTotal = c.consumo + round(c.consumo * 0.10, 2), r.VDesconto = 0, "
             "r.VFinal = c.consumo + round(c.consumo * 0.10, 2) where r.Status = 'F'")},
        {"fechamento dos pedidos", QStringLiteral(
             "update refeicao f join (select IdRefeicao, sum(VTotal) as consumo from consumorefeicao where IdRefeicao is not null "
             "group by IdRefeicao) c on c.IdRefeicao = f.IdRefeicao "
             "set f.TxEntrega = 5.00, f.VTotal = c.consumo, f.PDesconto = 0, f.VFinal = c.consumo + 5.00 where f.Status = 'F'")},
        {"fechamento dos self-services", QStringLiteral(
             "update selfservice s join (select IdSelfService, sum(VTotal) as consumo from consumorefeicao "
             "where IdSelfService is not null group by IdSelfService) c on c.IdSelfService = s.IdSelfService "
             "set s.TxGarcon = 0, s.VConsumo = c.consumo, s.VDesconto = 0, s.VFinal = c.consumo where s.Status = 'F'")},
        {"pagamentos do restaurante", QStringLiteral(
             "insert into pagrefeicao (IdRegMesa, IdRefeicao, IdSelfService, IdFormaPagamento, IdCartao, Valor, DataHora) "
             "select IdRegMesa, IdRefeicao, IdSelfService, forma, if(forma = 2, 1 + conta mod 4, null), valor, quando from ("
             " select IdRegMesa, null as IdRefeicao, null as IdSelfService, IdRegMesa as conta, 1 + IdRegMesa mod 2 as forma, VFinal as valor, "
             " DataHora + interval 80 minute as quando from regmesa where Status = 'F' and VFinal is not null"
             " union all select null, IdRefeicao, null, IdRefeicao, 1 + IdRefeicao mod 2, VFinal, Data + interval 40 minute "
             " from refeicao where Status = 'F' and VFinal is not null"
             " union all select null, null, IdSelfService, IdSelfService, 1 + IdSelfService mod 2, VFinal, DataHora + interval 30 minute "
             " from selfservice where Status = 'F' and VFinal is not null) p order by quando")},

        // Cash books: every movement goes to the book of its shift.
        // The restaurant's payments and their card fees (a paid expense), as its closing writes them.
        {"pagamentos do restaurante com suas contas", QStringLiteral(
             "create temporary table gh_pagrest select p.DataHora as datahora, p.Valor as valor, c.bandeira, "
             "if(c.idcartao is null, 0, round(p.Valor * c.percentual / 100, 2)) as tarifa, "
             "case when p.IdRegMesa is not null then m.nome when p.IdRefeicao is not null then concat('Pedido nº ', p.IdRefeicao) "
             "else concat('Self-Service nº ', p.IdSelfService) end as rotulo "
             "from pagrefeicao p left join regmesa r on r.IdRegMesa = p.IdRegMesa left join mesa m on m.idmesa = r.IdMesa "
             "left join cartao c on c.idcartao = p.IdCartao and p.IdFormaPagamento = 2")},
        {"tarifas de cartão do restaurante", QStringLiteral(
             "insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
             "select datahora, date(datahora), concat('Tarifa cartão de crédito ', rotulo), tarifa, 'S', %1 "
             "from gh_pagrest where bandeira is not null order by datahora").arg(turno(QStringLiteral("datahora")))},

        {"movimentos de caixa", QStringLiteral(
             "create temporary table gh_caixa (n int not null auto_increment primary key, datahora datetime not null, ordem int not null, "
             "tipolanc char(1) not null, sinal char(1) not null, valor decimal(15,2) not null, memorando varchar(50) not null, "
             "login varchar(15), inicio datetime, fim datetime, aberto tinyint)")},
        {"caixa: tarifas", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select e.saida, 1, 'S', '-', e.tarifa, concat('Tarifa do cartão ', lower(c.bandeira), ' quarto ', e.quarto) "
             "from gh_estadia e join cartao c on c.idcartao = e.idcartao where e.saida is not null and e.forma = 2")},
        {"caixa: recebimentos", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select e.saida, 2, 'E', '+', e.entregue, concat('Valor recebido do quarto ', e.quarto, ' em ', if(e.forma = 1, :emDinheiro, :emCartao)) "
             "from gh_estadia e where e.saida is not null")},
        {"caixa: trocos", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select e.saida, 3, 'S', '-', e.entregue - e.devido, concat('Troco Do quarto ', e.quarto) "
             "from gh_estadia e where e.saida is not null and e.entregue > e.devido")},
        {"caixa: adiantamentos", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select e.entrada + interval 15 minute, 2, 'E', '+', e.adiantamento, concat('Pagamento antecipado do quarto ', e.quarto, ' Em DINHEIRO') "
             "from gh_estadia e where e.adiantamento > 0")},
        {"caixa: restaurante", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select datahora, 1, 'S', '-', tarifa, left(concat('Restaurante - Tarifa De Cartão De Credito ', rotulo), 50) "
             "from gh_pagrest where bandeira is not null "
             "union all select datahora, 2, 'E', '+', valor, left(concat('Restaurante - Pagamento ', rotulo), 50) from gh_pagrest")},
        {"caixa: sangrias", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando) "
             "select data, 2, 'S', '-', valor, left(concat('Sangria Nº', idsangria, '  ( ', motivo, ' )'), 50) from sangrias")},
        {"caixa: turnos", QStringLiteral(
             "update gh_caixa set login = %1, "
             "inicio = timestamp(date(datahora - interval 6 hour), '06:00') + interval 8 * (((hour(datahora) + 18) mod 24) div 8) hour")
             .arg(turno(QStringLiteral("datahora")))},
        {"caixa: livros abertos", QStringLiteral(
             "update gh_caixa set fim = inicio + interval 8 hour, aberto = (inicio >= :hoje or inicio + interval 8 hour > :agora)")},
        {"caixa: aberturas", QStringLiteral(
             "create temporary table gh_livro select login, inicio, fim, aberto, 100.00 + sum(if(sinal = '-', -valor, valor)) as saldo "
             "from gh_caixa group by login, inicio, fim, aberto")},
        // The shift running now has its book open, moved money or not (a night shift may not have).
        {"caixa: livro do turno de agora", QStringLiteral(
             "insert into gh_livro (login, inicio, fim, aberto, saldo) "
             "select %1, t.inicio, t.inicio + interval 8 hour, 1, 100.00 from ("
             " select timestamp(date(:agora - interval 6 hour), '06:00') + interval 8 * (((hour(:agora) + 18) mod 24) div 8) hour as inicio) t "
             "where not exists (select 1 from gh_livro l where l.aberto and l.inicio = t.inicio)").arg(turno(QStringLiteral(":agora")))},
        {"caixa: abertura dos livros", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando, login, inicio, fim, aberto) "
             "select inicio, 0, 'A', '+', 100.00, 'Abertura do caixa', login, inicio, fim, aberto from gh_livro")},
        {"caixa: fechamentos", QStringLiteral(
             "insert into gh_caixa (datahora, ordem, tipolanc, sinal, valor, memorando, login, inicio, fim, aberto) "
             "select fim, 9, 'F', if(saldo > 0, '+', '-'), saldo, 'Fechamento do caixa', login, inicio, fim, aberto from gh_livro where not aberto")},
        // Each row's balance is its book's running sum (the closing row carries the balance);
        // the key is the order the rows were written in.
        {"caixa: saldos", QStringLiteral(
             "create temporary table gh_saldo (primary key (n)) "
             "select n, datahora, ordem, tipolanc, sinal, valor, memorando, login, inicio, fim, aberto, "
             "if(tipolanc = 'F', valor, sum(if(sinal = '-', -valor, valor)) over (partition by login, inicio order by datahora, ordem, n "
             "rows unbounded preceding)) as saldofinal, row_number() over (order by datahora, ordem, n) as idcaixa from gh_caixa")},
        // An open book's rows also keep how high and how low its balance went since its opening,
        // as the programs write them.
        {"caixa de hoje", QStringLiteral(
             "insert into caixa (idcaixa, datahora, valor, memorando, tipolanc, saldofinal, saldomaximo, saldominimo, sinal, login) "
             "select idcaixa, datahora, valor, memorando, tipolanc, saldofinal, "
             "max(saldofinal) over (partition by login, inicio order by idcaixa rows unbounded preceding), "
             "min(saldofinal) over (partition by login, inicio order by idcaixa rows unbounded preceding), "
             "sinal, login from gh_saldo where aberto order by idcaixa")},
        // Closed books reach the general cash when they close, in their own order; the general
        // balance moves with every row but the closing one.
        {"caixa geral", QStringLiteral(
             "insert into caixageral (idcaixageral, idcaixa, datahora, valor, saldofinal, login, tipolanc, memorando, sinal) "
             "select row_number() over (order by fim, login, datahora, ordem, n), idcaixa, datahora, valor, "
             "sum(if(tipolanc = 'F', 0, if(sinal = '-', -valor, valor))) over (order by fim, login, datahora, ordem, n rows unbounded preceding), "
             "login, tipolanc, memorando, sinal from gh_saldo where not aberto order by fim, login, datahora, ordem, n")},

        // Reservations: cancelled ones in the past, live ones on the coming free slots (due
        // today among them). Those that became stays were deleted at check-in.
        {"reservas canceladas", QStringLiteral(
             "insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, dtcancela, idhospede, vlcombinado, tipo, logincadastra, "
             "logincancela, vldiaria) "
             "select v.idquarto, timestamp(v.dia - interval 5 + (v.h div 19) mod 30 day, '11:00'), v.dia, v.dia + interval v.noites day, "
             "v.dia - interval (v.h div 23) mod 4 day, 1 + (v.h div 29) mod :hospedes, p.preconormal * v.noites, '', 'RECEPCAO2', "
             "'RECEPCAO2', p.preconormal "
             "from gh_vaga v join quarto q on q.idquarto = v.idquarto join precosimples p on p.idprecosimples = q.idprecosimples "
             "where v.entrada <= :agora and (v.h div 17) mod 20 = 0 order by v.dia, v.idquarto")},
        {"reservas futuras", QStringLiteral(
             "insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, vlcombinado, tipo, logincadastra, vldiaria) "
             "select v.idquarto, least(timestamp(v.dia - interval 1 + (v.h div 11) mod 40 day, '10:00') + interval (v.h div 3) mod 600 minute, "
             ":agora - interval 10 minute), v.dia, v.dia + interval v.noites day, "
             "if(v.h mod 10 = 0, 1 + (v.h div 10) mod :frequentes, 1 + (v.h div 7) mod :hospedes), "
             "if(month(v.dia) in (1, 2, 7, 12), p.precotemporada, p.preconormal) * v.noites, if((v.h div 13) mod 5 = 0, 'P', 'R'), "
             "'RECEPCAO2', if(month(v.dia) in (1, 2, 7, 12), p.precotemporada, p.preconormal) "
             "from gh_vaga v join quarto q on q.idquarto = v.idquarto join precosimples p on p.idprecosimples = q.idprecosimples "
             "where v.entrada > :agora and v.dia <= :hoje + interval 90 day and (v.h div 7) mod 10 < 6 order by v.dia, v.idquarto")},

        {"auditoria", QStringLiteral(
             "insert into anormal (datahora, codigo, descricao, login) select datahora, codigo, descricao, login from ("
             " select inicio as datahora, 1 as codigo, 'Abertura do programa' as descricao, login from gh_livro"
             " union all select fim, 2, 'Fechamento do programa', login from gh_livro where not aberto"
             " union all select entrada, 9, concat('Ocupação do quarto ', quarto), %1 from gh_estadia"
             " union all select least(timestamp(r.dtcancela, '15:00'), :agora), 16, concat('Cancelamento de reserva quarto ', q.nome), "
             "   r.logincancela from reserva r join quarto q on q.idquarto = r.idquarto where r.dtcancela is not null"
             ") a order by datahora").arg(turno(QStringLiteral("entrada")))},

        // The staff: the manager (who books the monthly bills) and the front desk's three shifts, with every right.
        {"usuários", QStringLiteral(
             "insert into permisso (login, %1) select login, %2 from (select 'GERENTE' as login union all select 'RECEPCAO1' "
             "union all select 'RECEPCAO2' union all select 'RECEPCAO3') u "
             // The users kept from a replaced database stay as they were.
             "where not exists (select 1 from permisso p where p.login = u.login)").arg(direitos.join(QStringLiteral(", ")), QStringList(direitos.size(), QStringLiteral("'S'")).join(QStringLiteral(", ")))},

        // Today's state.
        {"quartos ocupados", QStringLiteral(
             "update quarto q join hospedagem h on h.idquarto = q.idquarto and h.status = 'A' "
             "set q.situacao = 'O', q.dataini = h.entrada, q.datafim = h.prevsaida")},
        {"despertadores", QStringLiteral(
             "update hospedagem set despertador = timestamp(date(:agora) + interval 1 day, '07:00') "
             "where status = 'A' and cnthospedagem mod 3 <> 1")},
        {"quartos reservados", QStringLiteral(
             "update quarto q join (select idquarto, min(dtchegada) as chegada from reserva where tipo in ('P', 'R') "
             "and dtcancela is null and dtchegada <= :hoje + interval 1 day group by idquarto) r on r.idquarto = q.idquarto "
             "set q.situacao = 'R', q.dataini = r.chegada, q.datafim = r.chegada + interval 1 day where q.situacao = 'D'")},
        {"última visita", QStringLiteral(
             "update hospede s join (select idhospede, max(saida) as ultima from hospedagem where status = 'I' group by idhospede) h "
             "on h.idhospede = s.idhospede set s.ultimavisita = date(h.ultima)")},
        {"número do recibo", QStringLiteral(
             "update config set recibonumero = (select coalesce(max(recibonumero), 0) from hospedagem) where idconfig = 1")},
        {"estatísticas", QStringLiteral(
             "analyze table hospede, hospedagem, consumo, adiantamento, caixa, caixageral, receber, despesa, reserva, anormal, "
             "ligacoes, quarto, regmesa, consumorefeicao, refeicao, selfservice, pagrefeicao")},
    };
}

} // namespace

// The three front-desk logins, in the order turno() gives the shifts 06-14, 14-22 and 22-06; the
// users step creates these three along with GERENTE.
QStringList loginsDosTurnos()
{
    return {QStringLiteral("RECEPCAO1"), QStringLiteral("RECEPCAO2"), QStringLiteral("RECEPCAO3")};
}

// Returns an empty string on success, or else the text of the first refusal or failure. That can
// be an invalid size, a database that already has rooms, guests or stays, the failing step's label
// followed by the server's message, or the cash renumbering. gera opens no transaction of its own,
// so steps that already ran are not undone here. progresso, when set, is called once after each
// successful step.
QString gera(QSqlDatabase db, const Tamanho &tamanho, const std::function<void(const QString &)> &progresso)
{
    // Rooms sit on floors of 30: room 1 is named 101, room 31 is named 201, and the extension
    // matches the name. Within every ten rooms, five are class 1, three class 2 and one each of
    // classes 3 and 4, chosen by seq mod 10. The rooms step selects from seq_1_to_100000, hence
    // the upper bound.
    if (tamanho.anos < 1 || tamanho.quartos < 1 || tamanho.quartos > 100000)
        return QStringLiteral("tamanho inválido: anos >= 1, quartos entre 1 e 100000");
    // A single query adds three counts. Any row in hospedagem, hospede or quarto refuses the run,
    // because the steps write rooms, guests and stays with ids counted from 1.
    SqlQuery vazio(db, QStringLiteral("select (select count(*) from hospedagem) + (select count(*) from hospede) + "
                                      "(select count(*) from quarto)"));
    if (!vazio.exec() || !vazio.next())
        return vazio.error().message;
    if (vazio.value(0).toLongLong() > 0)
        return QStringLiteral("o banco já tem quartos, hóspedes ou hospedagens: gere o histórico num banco novo");

    // agora splits the plan. A slot whose check-in is at or before it becomes a stay, which is
    // closed only when its drawn check-out is also at or before it. Later slots starting within 90
    // days of today can become reservations, six in ten by (h div 7) mod 10 < 6. Cash books that
    // began today, or that end after agora, stay open. A valid tamanho.agora fixes the moment, so
    // equal sizes and moment give equal rows.
    QDateTime agora = tamanho.agora;
    // Otherwise the server's clock is read, so the rows depend on when the run starts.
    if (!agora.isValid())
        agora = Sql::serverNow(db);
    // Drops the seconds: 14:37:52 becomes 14:37:00.
    agora = agora.addSecs(-agora.time().second());  // minutes, as the front desk writes them
    // Guests default to 20 per room per year: 50 rooms over 2 years give 2000 guests, numbered 1
    // to 2000 by the guest step.
    const int hospedes = tamanho.hospedes > 0 ? tamanho.hospedes : 20 * tamanho.quartos * tamanho.anos;
    // The two forms the stays are paid with, and how the closing's memo writes them.
    const QString dinheiro = QStringLiteral("DINHEIRO"), cartao = QStringLiteral("CARTÃO");
    // inicio is today less anos years, so 2024-03-15 with 2 years gives 2022-03-15; room slots,
    // invoices, holidays and monthly bills start there. frequentes defaults to hospedes / 600 but
    // at least 3, so 2000 guests give 3 and 60000 give 100. The discount step tests idhospede <=
    // :frequentes, so every closed stay of those guests is discounted, however the guest was
    // drawn. vagas counts slots per room: 1 year gives (366 + 130) / 3 + 10 = 175.
    const QVariantMap valores{
        {QStringLiteral("formaDinheiro"), dinheiro},
        {QStringLiteral("formaCartao"), cartao},
        {QStringLiteral("emDinheiro"), LetrasAZ::MinusculasAZ(dinheiro)},
        {QStringLiteral("emCartao"), LetrasAZ::MinusculasAZ(cartao)},
        {QStringLiteral("agora"), agora},
        {QStringLiteral("hoje"), agora.date()},
        {QStringLiteral("inicio"), agora.date().addYears(-tamanho.anos)},
        {QStringLiteral("anos"), tamanho.anos},
        {QStringLiteral("quartos"), tamanho.quartos},
        {QStringLiteral("hospedes"), hospedes},
        {QStringLiteral("frequentes"), tamanho.frequentes > 0 ? tamanho.frequentes : qMax(3, hospedes / 600)},
        // enough slots of at least one day to pass 120 days ahead (a slot averages 5.5 days)
        {QStringLiteral("vagas"), (tamanho.anos * 366 + 130) / 3 + 10},
    };
    // One timer, restarted for each step, so each progress line shows that step's time only.
    QElapsedTimer relogio;
    for (const Passo &passo : passos()) {
        relogio.start();
        // The gh_* temporary tables belong to this session, so every step must run on the same db,
        // in order.
        SqlQuery q(db, passo.sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        // Stops at the first failing step. Later steps and the cleanup below are skipped, and the
        // gh_* tables remain until the session ends.
        if (!q.exec())
            return QStringLiteral("%1: %2").arg(QString::fromUtf8(passo.descricao), q.error().message);
        while (q.next()) {}  // analyze answers with rows
        if (progresso)
            progresso(QStringLiteral("%1 (%2 s)").arg(QString::fromUtf8(passo.descricao)).arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
    }
    // New cash rows take numbers after every one the books ever had, the general cash's included.
    SqlQuery ultimo(db, QStringLiteral("select greatest(coalesce((select max(idcaixa) from caixa), 0), "
                                       "coalesce((select max(idcaixa) from caixageral), 0))"));
    // Takes the larger of the highest idcaixa in caixa and in caixageral; with both tables empty
    // it is 0, and the counter restarts at 1.
    if (!ultimo.exec() || !ultimo.next())
        return ultimo.error().message;
    // gh_saldo numbers every cash row in time order. Open books' rows go to caixa and closed
    // books' rows only to caixageral, each with its idcaixa written out. caixa's own maximum can
    // therefore be lower: with 5100 there and 5230 in caixageral, the counter is set to 5231.
    if (!SqlQuery(db, QStringLiteral("alter table caixa auto_increment = %1").arg(ultimo.value(0).toLongLong() + 1)).exec())
        return QStringLiteral("numeração do caixa");
    // The nine scratch tables the steps create; the drops' results aren't checked.
    for (const char *tabela : {"gh_plano", "gh_vaga", "gh_estadia", "gh_linha", "gh_caixa", "gh_livro", "gh_saldo", "gh_pagrest", "gh_nota"})
        SqlQuery(db, QStringLiteral("drop temporary table if exists ") + QString::fromLatin1(tabela)).exec();
    // An empty string tells the caller every step ran.
    return {};
}

} // namespace GeradorHistorico
