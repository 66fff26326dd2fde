-- Each workstation connection's latest operation that wrote: one row per connection of a program
-- run, rewritten inside every transaction that writes, just before its COMMIT. When the reply to
-- a COMMIT is lost on the network, the program reconnects and reads its row: the operation was
-- written exactly when the row holds its number, so it is neither shown as unsaved nor written
-- twice. Rows of connections unused for 30 days are removed when a program connects.
CREATE TABLE IF NOT EXISTS gravacaoconfirmada (
  estacao   CHAR(36)        NOT NULL,  -- the connection's own random identifier
  operacao  BIGINT UNSIGNED NOT NULL,  -- the number of its latest transaction that wrote
  datahora  DATETIME        NOT NULL,
  PRIMARY KEY (estacao),
  KEY ix_gravacaoconfirmada_datahora (datahora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
