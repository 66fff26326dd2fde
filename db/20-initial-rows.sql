-- Rows a new installation needs before any program starts. Plain INSERTs
-- for a freshly created database: loading this file twice into the same
-- database fails on the duplicate key, by design.
--
-- Not seeded, on purpose:
--   * users (permisso): the first user is created by the installation script;
--   * the PABX call-file layout (importatxt): an empty table means "not
--     configured"; the back office's layout window creates the row, and until
--     then the front desk warns instead of importing with a made-up layout;
--   * the serial-capture layout (importa): no program uses its values, and an
--     empty table reads the same as a row of empty values.

-- The one settings row. Every program opens "select * from config" at start
-- and expects exactly this row (idconfig 1); the settings dialog only edits
-- it, nothing inserts or deletes one. Besides the key:
--   * the columns the dialog requires get its first choice: room lists by
--     number, complete receipt, no restaurant percentage, simple price table,
--     no FNRH, no fiscal printer, no PABX;
--   * formatopadrao "Quarto": the house's word for a room, part of captions,
--     messages and audit texts, which would read wrong with it empty;
--   * fechamento "12:00" and tolerancia "00:30": check-out, change of rate and
--     room transfer convert both to times of day and fail on an empty text;
--     "00:30" is also the grace time an empty tolerance stands for;
--   * bloqueio 1: with no look-ahead the front desk never turns a due
--     reservation into a reserved room nor removes an expired one (the
--     settings dialog asks for a value on every confirmation);
--   * verificar "N": the PABX call-file import stays off until the layout and
--     the file path are configured (otherwise every front desk start warns
--     that the layout is missing);
--   * UsaTxEntrega "N": no fixed delivery fee; the order grid and the order
--     closing must agree on it.
-- Everything else stays NULL, which the programs read as empty or zero
-- (diasmapahospedagem -> 27 days, recibonumero -> the first stay gets 1,
-- valormaximocaixa -> no cash limit).
INSERT INTO config
  (idconfig, ordemexibicao, tiporel, porcentagem, tabelapreco, fnrh,
   cupomfiscal, pabx, formatopadrao, fechamento, tolerancia, bloqueio,
   verificar, UsaTxEntrega)
VALUES
  (1, '0', '0', 'N', '0', 'N',
   'N', 'N', 'Quarto', '12:00', '00:30', 1,
   'N', 'N');

-- The four payment forms of the system: cash, card, cheque and invoice. They
-- come with the database rather than from the first workstation that opens
-- the payment form registry, so two workstations can never write them twice.
-- apagar stays NULL: system rows can be renamed but never deleted.
INSERT INTO formapagamento (descricao) VALUES
  ('DINHEIRO'), ('CARTÃO'), ('CHEQUE'), ('FATURA');
