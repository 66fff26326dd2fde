-- "Localizar Acompanhantes" lists the first twenty companions by name, or the first twenty
-- whose name or document holds the typed text, in that order. Read through an index of that
-- order, the list stops at its twentieth row instead of sorting every companion ever recorded
-- (19,530 rows read on a one-year history, 199,612 on a ten-year one, before; the first list
-- reads 20 now, a search by document 2,588 and 2,846). A text that few names hold is still
-- looked for in every name.
CREATE INDEX IF NOT EXISTS ix_acompanha_nome ON acompanha (nome);
CREATE INDEX IF NOT EXISTS ix_acompanha_documento ON acompanha (documento);

-- A room's live reservations ("P" or "R") by arrival: the reservations' processing and the
-- reserved list's cancellation count those of one room that have arrived, and read through
-- this index only them, not the room's cancelled past as well (5 rows read on a one-year
-- history, 47 on a ten-year one, before; none after).
CREATE INDEX IF NOT EXISTS ix_reserva_idquarto_tipo_dtchegada ON reserva (idquarto, tipo, dtchegada);
