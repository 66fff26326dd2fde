-- Companies with agreements.

-- A guest is linked to a company once: the stays of a guest linked twice were listed and
-- invoiced twice. Duplicates already stored are folded into the oldest link first.
DELETE c FROM conveniados c
  JOIN conveniados o ON o.idconveniada <=> c.idconveniada AND o.idhospede <=> c.idhospede
                    AND o.idconveniado < c.idconveniado;
CREATE UNIQUE INDEX IF NOT EXISTS ux_conveniados_conveniada_hospede ON conveniados (idconveniada, idhospede);

-- What a stay paid by agreement owes and what it received, the one account the companies'
-- history, their invoices and the payment of a stay all read: the lodging, plus the postings,
-- less the discount, plus the days lodged at the rate of the room transferred from; received
-- is the amount paid plus the stay's advances. Missing amounts count as zero.
CREATE OR REPLACE VIEW vw_conta_conveniada AS
SELECT h.cnthospedagem,
       COALESCE((SELECT SUM(c.total) FROM consumo c WHERE c.cnthospedagem = h.cnthospedagem), 0) AS totalconsumo,
       COALESCE(h.total, 0)
         + COALESCE((SELECT SUM(c.total) FROM consumo c WHERE c.cnthospedagem = h.cnthospedagem), 0)
         - COALESCE(h.vldesconto, 0)
         + COALESCE(h.vltransferencia, 0) * COALESCE(h.diastransferencia, 0) AS valortotal,
       COALESCE(h.vlpago, 0)
         + COALESCE((SELECT SUM(a.valoradiantamento) FROM adiantamento a
                     WHERE a.cnthospedagem = h.cnthospedagem), 0) AS valorpago
FROM hospedagem h;
