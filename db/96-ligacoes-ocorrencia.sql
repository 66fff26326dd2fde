-- A call is stored once. The exchange may write the same call (extension, date, time, number,
-- duration, price) more than once in a file, each a call of its own: `Ocorrencia` numbers them,
-- and the unique key holds each occurrence once, whichever desk posts it and however often. The
-- front desk finds a stored call by that key, reading one row whatever the table holds.
ALTER TABLE ligacoes ADD COLUMN IF NOT EXISTS Ocorrencia INT NOT NULL DEFAULT 1 AFTER Valor;

-- Calls stored before keep their rows; the repeats among them are numbered in the order they were
-- stored, as the import numbers the repeats of a file.
UPDATE ligacoes l
  JOIN (SELECT Codigo, ROW_NUMBER() OVER (PARTITION BY Ramal, Data, Hora, Numero, Duracao, Valor ORDER BY Codigo) AS n
          FROM ligacoes) o ON o.Codigo = l.Codigo
   SET l.Ocorrencia = o.n
 WHERE l.Ocorrencia <> o.n;

CREATE UNIQUE INDEX IF NOT EXISTS ux_ligacoes_chamada ON ligacoes (Ramal, Data, Hora, Numero, Duracao, Valor, Ocorrencia);
