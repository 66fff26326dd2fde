-- The restaurant's finished business, as the back office's restaurant reports read it.
--
-- Three kinds of account: a meal at a table (regmesa), a delivery or counter order (refeicao)
-- and a self-service (selfservice). Only finished accounts ("F") count; their values are the
-- ones the closing stored: the account's total column holds the consumption plus the waiter
-- fee (tables, self-services), an order's only the consumption (its delivery fee apart).
-- "consumo" is the consumption without fees, "PDesconto" the discount in reais, "Vfinal" what
-- the account came to. A table meal's key is its occupation's key, under the name IdRefeicao
-- the reports group by.
--
-- Each detailed view is its summary view with the account's lines. Every view is a plain join
-- (no grouping), so the server merges it into the report's statement and the period reaches
-- the date index of the account's table.

CREATE OR REPLACE VIEW vw_refeicoes_resumidas AS
SELECT r.IdRegMesa AS IdRefeicao,
       r.DataHora AS data,
       COALESCE(r.VTotal, 0) - COALESCE(r.TxGarcon, 0) AS consumo,
       COALESCE(r.VDesconto, 0) AS PDesconto,
       COALESCE(r.VFinal, 0) AS Vfinal,
       r.IdGarcon AS idgarcon,
       g.nome AS Garcon,
       COALESCE(r.TxGarcon, 0) AS TxGarcon,
       r.IdMesa AS idmesa
  FROM regmesa r
  LEFT JOIN garcon g ON g.idgarcon = r.IdGarcon
 WHERE r.Status = 'F';

-- One row per line of a meal (a meal without lines keeps one row, its line columns NULL).
CREATE OR REPLACE VIEW vw_refeicoes_detalhadas AS
SELECT m.IdRefeicao, m.data AS dataHora, m.consumo, m.PDesconto, m.Vfinal,
       c.IdConsumoRefeicao AS IdItem, c.VUnitario, c.Quantidade AS quantidade, c.VTotal, c.Descricao AS produto,
       m.idgarcon, m.Garcon, m.TxGarcon
  FROM vw_refeicoes_resumidas m
  LEFT JOIN consumorefeicao c ON c.IdRegMesa = m.IdRefeicao;

CREATE OR REPLACE VIEW vw_selfservice_resumidos AS
SELECT s.IdSelfService AS IdRefeicao,
       s.DataHora AS data,
       COALESCE(s.VConsumo, 0) - COALESCE(s.TxGarcon, 0) AS consumo,
       COALESCE(s.VDesconto, 0) AS PDesconto,
       COALESCE(s.VFinal, 0) AS Vfinal,
       s.Idgarcon AS idgarcon,
       g.nome AS Garcon,
       COALESCE(s.TxGarcon, 0) AS TxGarcon
  FROM selfservice s
  LEFT JOIN garcon g ON g.idgarcon = s.Idgarcon
 WHERE s.Status = 'F';

CREATE OR REPLACE VIEW vw_selfservice_detalhados AS
SELECT m.IdRefeicao, m.data AS dataHora, m.consumo, m.PDesconto, m.Vfinal,
       c.IdConsumoRefeicao AS IdItem, c.VUnitario, c.Quantidade AS quantidade, c.VTotal, c.Descricao AS produto,
       m.idgarcon, m.Garcon, m.TxGarcon
  FROM vw_selfservice_resumidos m
  LEFT JOIN consumorefeicao c ON c.IdSelfService = m.IdRefeicao;

-- Orders: "Consumos" the consumption, "Descontos" the discount, "ValorTotal" what the order came
-- to (delivery fee included), "Pagamento" the form of its first payment.
CREATE OR REPLACE VIEW vw_Pedidos_Resumido AS
SELECT f.IdRefeicao,
       f.Data,
       COALESCE(f.VTotal, 0) AS Consumos,
       COALESCE(f.PDesconto, 0) AS Descontos,
       COALESCE(f.VFinal, 0) AS ValorTotal,
       COALESCE(f.TxEntrega, 0) AS TxEntrega,
       f.idcliente AS IdCliente,
       cl.Nome AS Cliente,
       f.idprestador AS IdPrestador,
       pr.Nome AS Prestador,
       fp.descricao AS Pagamento
  FROM refeicao f
  LEFT JOIN clientepedidos cl ON cl.IdClienteRapido = f.idcliente
  LEFT JOIN prestadores pr ON pr.idprestador = f.idprestador
  LEFT JOIN pagrefeicao pg ON pg.IdPagRefeicao = (SELECT MIN(p1.IdPagRefeicao) FROM pagrefeicao p1
                                                   WHERE p1.IdRefeicao = f.IdRefeicao)
  LEFT JOIN formapagamento fp ON fp.idformapag = pg.IdFormaPagamento
 WHERE f.Status = 'F';

CREATE OR REPLACE VIEW vw_Pedidos_Detalhados AS
SELECT p.IdRefeicao, p.Data, p.Consumos, p.Descontos, p.ValorTotal,
       c.IdConsumoRefeicao AS IdItem, c.VUnitario, c.Quantidade, c.VTotal AS ValorProduto, c.Descricao,
       p.Cliente, p.Prestador, p.Pagamento, p.IdCliente, p.IdPrestador, p.TxEntrega
  FROM vw_Pedidos_Resumido p
  LEFT JOIN consumorefeicao c ON c.IdRefeicao = p.IdRefeicao;

-- The stays' history lists every stay that ended in a period, whatever its state.
CREATE INDEX IF NOT EXISTS ix_hospedagem_saida ON hospedagem (saida);
