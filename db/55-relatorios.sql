-- What the back office's reports share.

-- Settled and unsettled closed stays, one definition for every report that asks: a stay is
-- settled ("quitada" = 'S') when what was received for it (vlpago as the closing or a later
-- payment stored it, plus the stay's advances) covers what the closing billed for the lodging
-- (total less the discount vldesconto). Missing amounts count as zero. The check-out's debt
-- test (OperacoesHospede::emDebito) is the same comparison.
CREATE OR REPLACE VIEW vw_quitacao_hospedagem AS
SELECT h.cnthospedagem,
       COALESCE(h.total, 0) - COALESCE(h.vldesconto, 0) AS valordevido,
       COALESCE(h.vlpago, 0)
         + COALESCE((SELECT SUM(a.valoradiantamento) FROM adiantamento a
                     WHERE a.cnthospedagem = h.cnthospedagem), 0) AS valorrecebido,
       CASE WHEN COALESCE(h.vlpago, 0)
                 + COALESCE((SELECT SUM(a.valoradiantamento) FROM adiantamento a
                             WHERE a.cnthospedagem = h.cnthospedagem), 0)
                 >= COALESCE(h.total, 0) - COALESCE(h.vldesconto, 0)
            THEN 'S' ELSE 'N' END AS quitada
FROM hospedagem h;

-- Receivables by date, whatever their state (the report over a period with "TODOS").
CREATE INDEX IF NOT EXISTS ix_receber_data ON receber (data);
