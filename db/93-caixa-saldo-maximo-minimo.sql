-- How far an open cash book has gone, above and below zero, since its opening. Closing a book
-- moves every one of its rows into the general cash with the general cash's running balance, so
-- what the general cash must be able to store for a book is the highest (and the lowest) running
-- balance the book reaches, not its latest one: every cash entry counts the other open books at
-- these (read on each login's latest row). Each row written keeps them for its book, in the order
-- the closing moves the rows (by time, then as written).
ALTER TABLE caixa
  ADD COLUMN IF NOT EXISTS saldomaximo DECIMAL(15,2) NULL AFTER saldofinal,
  ADD COLUMN IF NOT EXISTS saldominimo DECIMAL(15,2) NULL AFTER saldomaximo;

-- The books open when the database is upgraded get theirs from 94-caixa-livro-aberto-saldos.sql.
