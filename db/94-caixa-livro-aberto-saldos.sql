-- The books open when the database is upgraded: each login's latest row gets the highest and the
-- lowest running balance of its open book. The book is the login's rows from its latest opening
-- on (the latest written 'A'; a login's rows without any opening are one book), summed in the
-- order its closing moves them into the general cash (by time, then as written), the opening
-- adding its amount and the closing row nothing. Rows of a book closed earlier never count.
-- Databases upgraded to 93 before this change got extremes summed across every book the login
-- ever had, the openings added in: this recomputes them.
UPDATE caixa c
JOIN (SELECT linhas.login, MAX(linhas.idcaixa) AS ultima, MAX(linhas.corrente) AS maximo, MIN(linhas.corrente) AS minimo
      FROM (SELECT l.login, l.idcaixa,
                   SUM(CASE WHEN l.tipolanc = 'F' THEN 0 WHEN l.sinal = '-' THEN -COALESCE(l.valor, 0) ELSE COALESCE(l.valor, 0) END)
                     OVER (PARTITION BY l.login ORDER BY l.datahora, l.idcaixa ROWS UNBOUNDED PRECEDING) AS corrente
            FROM caixa l
            JOIN (SELECT login, COALESCE(MAX(CASE WHEN tipolanc = 'A' THEN idcaixa END), 0) AS abertura
                  FROM caixa GROUP BY login) aberto ON aberto.login = l.login AND l.idcaixa >= aberto.abertura) linhas
      GROUP BY linhas.login) livro ON c.idcaixa = livro.ultima
SET c.saldomaximo = GREATEST(livro.maximo, COALESCE(c.saldofinal, livro.maximo)),
    c.saldominimo = LEAST(livro.minimo, COALESCE(c.saldofinal, livro.minimo));
