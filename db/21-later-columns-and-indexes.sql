-- What 10-tables.sql and 20-initial-rows.sql gained after the first databases were made, for
-- a database made before then (on a newer one every statement here finds it done).

-- Advances of a stay keep the card fee's expense and the cheque's receivable they wrote, so
-- that reversing the advance removes them.
ALTER TABLE adiantamento
  ADD COLUMN IF NOT EXISTS iddespesa INT NULL AFTER IdSelfService,
  ADD COLUMN IF NOT EXISTS idreceber INT NULL AFTER iddespesa;

-- The login's latest cash row (its running balance), reaching only that login's rows.
CREATE INDEX IF NOT EXISTS ix_caixa_login_idcaixa ON caixa (login, idcaixa);

-- Live reservations: the reserved list's poll, the reservation processing and the maps.
CREATE INDEX IF NOT EXISTS ix_reserva_idquarto_dtcancela_dtchegada ON reserva (idquarto, dtcancela, dtchegada);
CREATE INDEX IF NOT EXISTS ix_reserva_tipo_dtchegada ON reserva (tipo, dtchegada);
CREATE INDEX IF NOT EXISTS ix_reserva_dtcancela_dtsaida ON reserva (dtcancela, dtsaida);

-- The four payment forms of the system, for a database whose registry never wrote them (it
-- did so when first opened; they come with the database now). A database that has any
-- system row keeps its own: a system row may have been renamed.
SET @sem_formas_do_sistema = NOT EXISTS (SELECT 1 FROM formapagamento WHERE coalesce(apagar, '') <> 'S');
INSERT INTO formapagamento (descricao) SELECT 'DINHEIRO' FROM DUAL WHERE @sem_formas_do_sistema;
INSERT INTO formapagamento (descricao) SELECT 'CARTÃO' FROM DUAL WHERE @sem_formas_do_sistema;
INSERT INTO formapagamento (descricao) SELECT 'CHEQUE' FROM DUAL WHERE @sem_formas_do_sistema;
INSERT INTO formapagamento (descricao) SELECT 'FATURA' FROM DUAL WHERE @sem_formas_do_sistema;
