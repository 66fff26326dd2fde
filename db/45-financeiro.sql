-- The back office's general cash viewer reads one operator's rows of a period in time order:
-- the operator and the time lead the index, the key (part of every index) breaks ties.
CREATE INDEX IF NOT EXISTS ix_caixageral_login_datahora ON caixageral (login, datahora);
