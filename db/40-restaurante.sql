-- The restaurant's table state. A table has no stored state of its own: it is occupied
-- ("O") exactly when its latest occupation (highest IdRegMesa) is open ("A"), free ("D")
-- otherwise, also when it was never occupied. UltimoMovimento is that latest occupation.
-- The latest occupation of each table is one step down ix_regmesa_idmesa_idregmesa, so the
-- table map's polls read as many rows as there are tables, whatever the history.
CREATE OR REPLACE VIEW vw_pesquisa_mesa AS
SELECT m.idmesa,
       m.nome,
       m.idgarcon,
       m.recibonumero,
       m.codbarras AS CodBarras,
       CASE WHEN r.Status = 'A' THEN 'O' ELSE 'D' END AS situacao,
       r.IdRegMesa AS UltimoMovimento
  FROM mesa m
  LEFT JOIN regmesa r
    ON r.IdRegMesa = (SELECT u.IdRegMesa FROM regmesa u
                       WHERE u.IdMesa = m.idmesa
                       ORDER BY u.IdRegMesa DESC LIMIT 1);
