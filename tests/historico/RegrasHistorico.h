/*
 * Holds the invariants as plain data: each entry pairs a Portuguese sentence with a SQL query that
 * yields one number, zero when the rule holds. The generator's tests run every query after
 * building a history, again after a closing made by the programs themselves, and again after a
 * purge, where some queries are swapped for variants counted from the limit date and those on the
 * restaurant's tables are skipped. Queries read named parameters: the callers bind :pagora, and
 * only the purge's variants also use :plimite. Being an inline array in a header, the table is a
 * single object in every file that includes it.
 */
#pragma once

// What a hotel's history always satisfies, whatever its size: the generated history and what
// remains of it after a purge of old movements are checked against these.
namespace RegrasHistorico {

// Every rule is a query counting the rows that break it.
struct Regra {
    // Names the rule in the failure message and also serves as its key: the tests compare it by
    // exact text to leave out the current shift's rule after a closing and to swap in the purge's
    // variant. If an entry here is reworded without the same wording there, the skip or the swap
    // no longer happens and the original query runs instead. Each description appears only once in
    // the table.
    const char *descricao;
    // One scalar per query, read as an integer. Most queries count the offending rows; the others
    // compare two totals with <> and give 1 on a mismatch. A sum over no rows is NULL, so several
    // totals are wrapped in coalesce to keep the comparison numeric. The closed-book rule numbers
    // each login's books by how many closings come before the row, so a closing belongs to the
    // book it ends: rows A, E, F, A fall into books 0, 0, 0, 1. Each book must start with its A,
    // and each F's value must equal the signed sum of its book's other rows.
    const char *sql;
};

// The current-shift rule picks its login with elt(1 + ((hour + 18) mod 24) div 8, ...). At 02:10,
// (2 + 18) mod 24 = 20 and 20 div 8 = 2, giving RECEPCAO3; at 10:00, 28 mod 24 = 4 and 4 div 8 =
// 0, giving RECEPCAO1; hours 14 to 21 give RECEPCAO2. The general-cash rule adds every signed
// value except closings, so a closing row carries its book's balance without moving the running
// saldofinal. In the overlap rule, an open stay is bounded by its prevsaida. The change rule needs
// vlpago minus the amount due to be at least zero and under 10.
inline const Regra regras[] = {
    {"um quarto tem no máximo uma hospedagem aberta",
     "select count(*) from (select idquarto from hospedagem where status = 'A' group by idquarto having count(*) > 1) x"},
    {"os quartos ocupados são os das hospedagens abertas",
     "select count(*) from quarto q where (q.situacao = 'O') <> exists(select 1 from hospedagem h where h.idquarto = q.idquarto "
     "and h.status = 'A')"},
    {"as hospedagens de um quarto não se sobrepõem",
     "select count(*) from (select entrada, lag(coalesce(saida, prevsaida)) over (partition by idquarto order by entrada) as anterior "
     "from hospedagem) x where entrada < anterior"},
    {"a hospedagem fechada tem saída, diárias, total e pagamento",
     "select count(*) from hospedagem where status = 'I' and (saida is null or saida < entrada or diarias is null or diarias < 1 "
     "or total <> vldiaria * diarias or idformapag is null or datapagamento is null or login is null or vlpago is null "
     "or (vltransferencia is null) <> (diastransferencia is null) or datahora <> saida)"},
    {"a hospedagem aberta não tem fechamento",
     "select count(*) from hospedagem where status = 'A' and (saida is not null or vlpago is not null or total is not null "
     "or prevsaida <= entrada or entrada > :pagora)"},
    {"o valor pago cobre a conta e o troco é menor que dez reais",
     "select count(*) from (select h.vlpago, h.total + coalesce(h.vltransferencia * h.diastransferencia, 0) - h.vldesconto "
     "+ coalesce((select sum(c.total) from consumo c where c.cnthospedagem = h.cnthospedagem), 0) "
     "- coalesce((select sum(a.valoradiantamento) from adiantamento a where a.cnthospedagem = h.cnthospedagem), 0) as devido "
     "from hospedagem h where h.status = 'I') x where vlpago < devido or vlpago - devido >= 10 or devido <= 0"},
    {"os recebimentos de uma conta somam o valor pago",
     "select count(*) from hospedagem h where h.status = 'I' and not (h.vlpago <=> (select sum(r.valor) from receber r "
     "where r.recibonumero = h.recibonumero and r.idhospede = h.idhospede and r.pago = 'S' and r.data = date(h.saida)))"},
    {"os lançamentos caem na hospedagem, no quarto e no hóspede dela",
     "select count(*) from consumo c left join hospedagem h on h.cnthospedagem = c.cnthospedagem where h.cnthospedagem is null "
     "or c.data < h.entrada or c.data > coalesce(h.saida, :pagora) or c.idquarto <> h.idquarto or c.idhospede <> h.idhospede "
     "or c.total <> round(c.quantidade * c.unitario, 2) or c.total <= 0"},
    {"cada ligação lançada veio do arquivo de ligações",
     "select count(*) from consumo c join quarto q on q.idquarto = c.idquarto where c.tipo = 'TELEFONIA' and not exists("
     "select 1 from ligacoes l where l.Ramal = q.ramal and l.Data = date(c.data) and l.Hora = time(c.data) "
     "and l.Valor = c.custoligacao and l.Duracao = c.duracaoligacao and c.descricao = concat('Lig. ', l.Numero))"},
    {"o adiantamento é da hospedagem, do hóspede e do quarto dela",
     "select count(*) from adiantamento a left join hospedagem h on h.cnthospedagem = a.cnthospedagem where h.cnthospedagem is null "
     "or a.idhospede <> h.idhospede or a.idquarto <> h.idquarto or a.dataadiantamento < h.entrada "
     "or a.dataadiantamento > coalesce(h.saida, :pagora) or a.valoradiantamento <= 0"},
    {"o livro aberto de cada login começa pela abertura e soma os seus movimentos",
     "select count(*) from (select tipolanc, saldofinal, row_number() over (partition by login order by idcaixa) as n, "
     "sum(if(sinal = '-', -valor, valor)) over (partition by login order by idcaixa rows unbounded preceding) as soma "
     "from caixa) x where saldofinal <> soma or (n = 1) <> (tipolanc = 'A') or tipolanc = 'F'"},
    {"cada linha do livro aberto guarda até onde o saldo do livro foi",
     "select count(*) from (select saldomaximo, saldominimo, "
     "max(saldofinal) over (partition by login order by idcaixa rows unbounded preceding) as maximo, "
     "min(saldofinal) over (partition by login order by idcaixa rows unbounded preceding) as minimo "
     "from caixa) x where not (saldomaximo <=> maximo) or not (saldominimo <=> minimo)"},
    {"cada livro fechado soma os seus movimentos e o fechamento traz o saldo",
     "select count(*) from (select tipolanc, valor, saldo, "
     "sum(if(tipolanc = 'F', 0, if(sinal = '-', -valor, valor))) over (partition by login, livro order by idcaixageral "
     "rows unbounded preceding) as soma, row_number() over (partition by login, livro order by idcaixageral) as n from ("
     " select c.*, c.saldofinal as saldo, coalesce(sum(tipolanc = 'F') over (partition by login order by idcaixageral "
     " rows between unbounded preceding and 1 preceding), 0) as livro from caixageral c) y) z "
     "where (tipolanc = 'F' and valor <> soma) or (n = 1) <> (tipolanc = 'A')"},
    {"o saldo do caixa geral acompanha cada movimento, menos os fechamentos",
     "select count(*) from (select saldofinal, sum(if(tipolanc = 'F', 0, if(sinal = '-', -valor, valor))) over "
     "(order by idcaixageral rows unbounded preceding) as g from caixageral) x where saldofinal <> g"},
    {"o caixa recebeu o que as contas receberam",
     "select (select sum(valor) from receber) <> (select sum(valor) from (select valor, memorando from caixa union all "
     "select valor, memorando from caixageral) m where memorando like 'Valor recebido%')"},
    // An advance given back (its reversal, a reservation's deposit lowered) leaves the cash book
    // as an exit and no longer counts.
    {"o caixa recebeu os adiantamentos",
     "select coalesce((select sum(valoradiantamento) from adiantamento), 0) <> coalesce((select sum(if(memorando like "
     "'Pagamento antecipado%', valor, -valor)) from (select valor, memorando from caixa union all select valor, memorando "
     "from caixageral) m where memorando like 'Pagamento antecipado%' or memorando = 'Extorno De Adiantamento' "
     "or memorando like 'Devolução de adiantamento%'), 0)"},
    // A reversed advance takes its fee's expense away and books the fee back.
    {"cada tarifa de cartão é uma despesa paga e uma saída do caixa",
     "select (select count(*) from despesa where descricao like 'Tarifa cartão%') <> (select count(*) from (select memorando "
     "from caixa union all select memorando from caixageral) m where memorando like 'Tarifa do cartão%' "
     "or memorando like 'Restaurante - Tarifa De Cartão%') - (select count(*) from (select memorando from caixa union all "
     "select memorando from caixageral) m where memorando like 'Extorno da tarifa do cartão%') "
     "or exists(select 1 from despesa where descricao like 'Tarifa cartão%' and pagamentorealizado <> 'S')"},
    {"o caixa recebeu os pagamentos do restaurante",
     "select coalesce((select sum(Valor) from pagrefeicao), 0) <> coalesce((select sum(valor) from (select valor, memorando "
     "from caixa union all select valor, memorando from caixageral) m where memorando like 'Restaurante - Pagamento%'), 0)"},
    {"um movimento novo do caixa não repete um número do caixa geral",
     "select (select auto_increment from information_schema.tables where table_schema = database() and table_name = 'caixa') "
     "<= coalesce((select max(idcaixa) from caixageral), 0) "
     "or exists(select 1 from caixa c join caixageral g on g.idcaixa = c.idcaixa)"},
    {"o turno de agora tem o seu caixa aberto",
     "select not exists(select 1 from caixa where login = elt(1 + ((hour(:pagora) + 18) mod 24) div 8, 'RECEPCAO1', 'RECEPCAO2', "
     "'RECEPCAO3') and tipolanc = 'A')"},
    {"quem movimenta é usuário",
     "select count(*) from (select login from caixa union select login from caixageral union select login from hospedagem "
     "union select login from consumo union select Login from adiantamento union select login from receber "
     "union select login from despesa union select logincadastra from reserva union select login from anormal) u "
     "where u.login is not null and not exists(select 1 from permisso p where p.login = u.login)"},
    {"as reservas vivas chegam de hoje em diante sem cruzar hospedagens nem outras reservas",
     "select count(*) from reserva r where r.tipo in ('P', 'R') and r.dtcancela is null and (r.dtchegada < date(:pagora) "
     "or r.dtsaida <= r.dtchegada "
     "or exists(select 1 from hospedagem h where h.idquarto = r.idquarto and h.status = 'A' and date(h.prevsaida) > r.dtchegada) "
     "or exists(select 1 from reserva o where o.idquarto = r.idquarto and o.idreserva <> r.idreserva and o.tipo in ('P', 'R') "
     "and o.dtcancela is null and o.dtchegada < r.dtsaida and r.dtchegada < o.dtsaida))"},
    {"a reserva cancelada tem tipo vazio e data de cancelamento",
     "select count(*) from reserva where (tipo = '') <> (dtcancela is not null) or dtreserva > :pagora "
     "or not exists(select 1 from hospede s where s.idhospede = reserva.idhospede)"},
    {"a última visita é a última saída do hóspede",
     "select count(*) from hospede s where not (s.ultimavisita <=> (select date(max(h.saida)) from hospedagem h "
     "where h.idhospede = s.idhospede and h.status = 'I'))"},
    {"uma mesa tem no máximo uma ocupação aberta, e é a última",
     "select count(*) from regmesa r where r.Status = 'A' and exists(select 1 from regmesa o where o.IdMesa = r.IdMesa "
     "and o.IdRegMesa > r.IdRegMesa)"},
    {"cada item é de uma só conta do restaurante e vale quantidade vezes preço",
     "select count(*) from consumorefeicao where (IdRegMesa is not null) + (IdRefeicao is not null) + (IdSelfService is not null) <> 1 "
     "or VTotal <> round(Quantidade * VUnitario, 2) or VTotal <= 0 or DataHora > :pagora"},
    {"as contas encerradas do restaurante foram pagas pelo total, as abertas não",
     "select count(*) from (select 'M' as k, IdRegMesa as id, Status, VFinal from regmesa union all "
     "select 'P', IdRefeicao, Status, VFinal from refeicao union all select 'S', IdSelfService, Status, VFinal from selfservice) c "
     "where not ((select sum(p.Valor) from pagrefeicao p where (c.k = 'M' and p.IdRegMesa = c.id) or (c.k = 'P' and p.IdRefeicao = c.id) "
     "or (c.k = 'S' and p.IdSelfService = c.id)) <=> if(c.Status = 'F', c.VFinal, null))"},
    {"cada nota fiscal tem a sua conta a pagar, do seu valor, e as suas entradas de estoque",
     "select count(*) from notafiscal n left join despesa d on d.iddespesa = n.iddespesa where d.iddespesa is null "
     "or d.valor <> n.valor or not exists(select 1 from logestoque l where l.idnotafiscal = n.idnotafiscal and l.tipoentradasaida = 'E')"},
    {"os acompanhantes de uma hospedagem são os que ela conta",
     "select count(*) from hospedagem h where h.acompanhantes <> (select count(*) from acompanha a where a.cnthospedagem = h.cnthospedagem)"},
    {"cada sangria é uma saída do caixa",
     "select (select count(*) from sangrias) <> (select count(*) from (select memorando from caixa union all "
     "select memorando from caixageral) m where memorando like 'Sangria N%')"},
    {"o número do recibo segue depois do último",
     "select (select recibonumero from config) < (select max(recibonumero) from hospedagem)"},
};

} // namespace RegrasHistorico
