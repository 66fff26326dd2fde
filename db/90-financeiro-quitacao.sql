-- What a closed stay owes, one definition for every screen that asks: the unsettled and
-- settled reports, the guest's previous-debt warning and its payment, and the companies'
-- history, invoices and payment.

-- The parts of a stay's bill kept in its own rows: its postings, its advances, its lodging
-- (current rate's days plus the periods closed by changes of rate) and, after a transfer, the
-- previous room's days at that room's rate.
CREATE OR REPLACE VIEW vw_partes_hospedagem AS
SELECT h.cnthospedagem, h.status, h.totalgeral, h.vlpago, h.vldesconto, h.taxahospedagem, h.taxageral,
       COALESCE((SELECT SUM(c.total) FROM consumo c WHERE c.cnthospedagem = h.cnthospedagem), 0) AS totalconsumo,
       COALESCE((SELECT SUM(a.valoradiantamento) FROM adiantamento a
                 WHERE a.cnthospedagem = h.cnthospedagem), 0) AS adiantamentos,
       COALESCE(h.vldiaria, 0) * COALESCE(h.diarias, 0) + COALESCE(h.vlaltera, 0) AS hospedagem,
       CASE WHEN h.vltransferencia IS NULL THEN 0
            ELSE h.vltransferencia * COALESCE(h.diastransferencia, 0) END AS hospedagemanterior
FROM hospedagem h;

-- The credits of a stay closed before the closing kept its amount due, rebuilt from its rows as
-- the receipt's reprint does: each lodging with its surcharge, the postings (no restaurant
-- surcharge or commission: their rates were not kept), the general surcharge on all of it;
-- every percentage rounded to the centavo, halves away from zero.
CREATE OR REPLACE VIEW vw_creditos_hospedagem AS
SELECT p.*,
       p.hospedagem + ROUND(p.hospedagem * COALESCE(p.taxahospedagem, 0) / 100, 2)
         + p.hospedagemanterior + ROUND(p.hospedagemanterior * COALESCE(p.taxahospedagem, 0) / 100, 2)
         + p.totalconsumo AS basecreditos
FROM vw_partes_hospedagem p;

-- A closed stay owes what its closing charged before the advances were taken off: the stored
-- amount due (totalgeral, credits less discounts and advances) plus the advances, or, for a
-- stay closed before it was stored, the rebuilt credits less the stored discount. It received
-- what was paid at and after the closing (vlpago) plus the advances. A stay not closed owes
-- nothing yet.
CREATE OR REPLACE VIEW vw_devido_hospedagem AS
SELECT c.cnthospedagem, c.totalconsumo, c.adiantamentos,
       CASE WHEN c.status <> 'I' THEN 0
            WHEN c.totalgeral IS NOT NULL THEN c.totalgeral + c.adiantamentos
            ELSE c.basecreditos + ROUND(c.basecreditos * COALESCE(c.taxageral, 0) / 100, 2) - COALESCE(c.vldesconto, 0)
       END AS valordevido,
       COALESCE(c.vlpago, 0) + c.adiantamentos AS valorrecebido
FROM vw_creditos_hospedagem c;

-- Settled ("quitada" = 'S') when what the stay received covers what it owes; saldo is what is
-- still due.
CREATE OR REPLACE VIEW vw_quitacao_hospedagem AS
SELECT d.cnthospedagem, d.totalconsumo, d.valordevido, d.valorrecebido,
       GREATEST(d.valordevido - d.valorrecebido, 0) AS saldo,
       CASE WHEN d.valorrecebido >= d.valordevido THEN 'S' ELSE 'N' END AS quitada
FROM vw_devido_hospedagem d;

-- A stay paid by agreement is the company's account by the same rule.
CREATE OR REPLACE VIEW vw_conta_conveniada AS
SELECT q.cnthospedagem, q.totalconsumo, q.valordevido AS valortotal, q.valorrecebido AS valorpago
FROM vw_quitacao_hospedagem q;
