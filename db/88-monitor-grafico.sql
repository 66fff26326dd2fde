-- The back office's chart monitor: five procedures that each fill a temporary table of the
-- calling connection (so two workstations never read each other's results), read by a plain
-- select right after the call. Every procedure reads its period through an index; a period
-- is whole days: from the first day's midnight to the midnight after the last day.

-- Stays by check-in: the stays per room, the weekday and the check-in hour charts.
CREATE INDEX IF NOT EXISTS ix_hospedagem_entrada ON hospedagem (entrada);
-- Reservations made in a period, cancelled or not: the lodging panel's counters.
CREATE INDEX IF NOT EXISTS ix_reserva_dtreserva_dtcancela ON reserva (dtreserva, dtcancela);
-- Orders by kind and time: the order openings chart and the restaurant's counters.
CREATE INDEX IF NOT EXISTS ix_refeicao_tipo_data ON refeicao (Tipo, Data);

DROP PROCEDURE IF EXISTS HospDiasDaSemana;
DROP PROCEDURE IF EXISTS EntradasSaidas;
DROP PROCEDURE IF EXISTS Fluxocaixa;
DROP PROCEDURE IF EXISTS AberturaMesas;
DROP PROCEDURE IF EXISTS AberturaPedidos;

DELIMITER //

-- Stays begun on each date of the period ("yyyy-mm-dd" to "yyyy-mm-dd"), of one price class
-- ("0": every class); a cancelled stay (closed without a check-out) does not count.
CREATE PROCEDURE HospDiasDaSemana(IN pdataini VARCHAR(19), IN pdatafim VARCHAR(19), IN pidprecosimples VARCHAR(11))
SQL SECURITY INVOKER
BEGIN
  DECLARE vini DATETIME DEFAULT CAST(LEFT(pdataini, 10) AS DATE);
  DECLARE vfim DATETIME DEFAULT CAST(LEFT(pdatafim, 10) AS DATE) + INTERVAL 1 DAY;
  DECLARE vclasse INT DEFAULT CAST(COALESCE(NULLIF(TRIM(pidprecosimples), ''), '0') AS SIGNED);
  CREATE TEMPORARY TABLE IF NOT EXISTS HospDiasDaSemana (
    dia          DATE NOT NULL,
    Hospedagens  INT  NOT NULL
  ) ENGINE=MEMORY;
  DELETE FROM HospDiasDaSemana;
  INSERT INTO HospDiasDaSemana (dia, Hospedagens)
    SELECT DATE(h.entrada), COUNT(*)
    FROM hospedagem h
    JOIN quarto q ON q.idquarto = h.idquarto
    WHERE h.entrada >= vini AND h.entrada < vfim
      AND (h.status = 'A' OR h.saida IS NOT NULL)
      AND (vclasse = 0 OR q.idprecosimples = vclasse)
    GROUP BY DATE(h.entrada);
END//

-- Check-ins (by the hour of `entrada`) and check-outs (by the hour of `saida`) of the period,
-- one row for each of the 24 hours.
CREATE PROCEDURE EntradasSaidas(IN pdataini VARCHAR(19), IN pdatafim VARCHAR(19), IN pidprecosimples VARCHAR(11))
SQL SECURITY INVOKER
BEGIN
  DECLARE vini DATETIME DEFAULT CAST(LEFT(pdataini, 10) AS DATE);
  DECLARE vfim DATETIME DEFAULT CAST(LEFT(pdatafim, 10) AS DATE) + INTERVAL 1 DAY;
  DECLARE vclasse INT DEFAULT CAST(COALESCE(NULLIF(TRIM(pidprecosimples), ''), '0') AS SIGNED);
  DECLARE vhora INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS entradasxsaidas (
    Hora     INT NOT NULL,
    Entrada  INT NOT NULL,
    Saida    INT NOT NULL,
    PRIMARY KEY (Hora)
  ) ENGINE=MEMORY;
  DELETE FROM entradasxsaidas;
  WHILE vhora < 24 DO
    INSERT INTO entradasxsaidas (Hora, Entrada, Saida) VALUES (vhora, 0, 0);
    SET vhora = vhora + 1;
  END WHILE;
  UPDATE entradasxsaidas t
  JOIN (SELECT HOUR(h.entrada) AS Hora, COUNT(*) AS n
        FROM hospedagem h
        JOIN quarto q ON q.idquarto = h.idquarto
        WHERE h.entrada >= vini AND h.entrada < vfim
          AND (h.status = 'A' OR h.saida IS NOT NULL)
          AND (vclasse = 0 OR q.idprecosimples = vclasse)
        GROUP BY HOUR(h.entrada)) e ON e.Hora = t.Hora
  SET t.Entrada = e.n;
  UPDATE entradasxsaidas t
  JOIN (SELECT HOUR(h.saida) AS Hora, COUNT(*) AS n
        FROM hospedagem h
        JOIN quarto q ON q.idquarto = h.idquarto
        WHERE h.status = 'I' AND h.saida >= vini AND h.saida < vfim
          AND (vclasse = 0 OR q.idprecosimples = vclasse)
        GROUP BY HOUR(h.saida)) s ON s.Hora = t.Hora
  SET t.Saida = s.n;
END//

-- The cash that came in and went out each day of the period, over the operators' open books
-- (`caixa`) and the closed ones (`caixageral`), of one login ('' for every login): `Mov` the
-- day's entries less its exits (openings count as entries; a closing row moves no money),
-- `Ant` what the period had gathered before that day, `Atua` after it. The balance starts at
-- zero on the first day: the chart shows the period's flow, not the safe's content.
CREATE PROCEDURE Fluxocaixa(IN pdataini VARCHAR(19), IN pdatafim VARCHAR(19), IN plogin VARCHAR(15))
SQL SECURITY INVOKER
BEGIN
  DECLARE vini DATETIME DEFAULT CAST(LEFT(pdataini, 10) AS DATE);
  DECLARE vfim DATETIME DEFAULT CAST(LEFT(pdatafim, 10) AS DATE) + INTERVAL 1 DAY;
  DECLARE vlogin VARCHAR(15) DEFAULT COALESCE(plogin, '');
  CREATE TEMPORARY TABLE IF NOT EXISTS fluxocaixa (
    Data  DATE           NOT NULL,
    Mov   DECIMAL(17,2)  NOT NULL,
    Ant   DECIMAL(17,2)  NOT NULL,
    Atua  DECIMAL(17,2)  NOT NULL,
    PRIMARY KEY (Data)
  ) ENGINE=MEMORY;
  DELETE FROM fluxocaixa;
  INSERT INTO fluxocaixa (Data, Mov, Ant, Atua)
    SELECT Data, Mov, Atua - Mov, Atua
    FROM (SELECT Data, Mov, SUM(Mov) OVER (ORDER BY Data) AS Atua
          FROM (SELECT DATE(m.datahora) AS Data,
                       SUM(CASE WHEN m.sinal = '-' THEN -COALESCE(m.valor, 0) ELSE COALESCE(m.valor, 0) END) AS Mov
                FROM (SELECT datahora, valor, sinal FROM caixa
                      WHERE datahora >= vini AND datahora < vfim AND COALESCE(tipolanc, '') <> 'F'
                        AND (vlogin = '' OR login = vlogin)
                      UNION ALL
                      SELECT datahora, valor, sinal FROM caixageral
                      WHERE datahora >= vini AND datahora < vfim AND tipolanc <> 'F'
                        AND (vlogin = '' OR login = vlogin)) m
                GROUP BY DATE(m.datahora)) dias) acumulado;
END//

-- Table occupations opened in the period ("yyyy-mm-dd hh:mm:ss" to "yyyy-mm-dd hh:mm:ss", both
-- included) by the hour they were opened, of one table ("0": every table); 24 rows.
CREATE PROCEDURE AberturaMesas(IN pdataini VARCHAR(19), IN pdatafim VARCHAR(19), IN pidmesa VARCHAR(11))
SQL SECURITY INVOKER
BEGIN
  DECLARE vini DATETIME DEFAULT CAST(pdataini AS DATETIME);
  DECLARE vfim DATETIME DEFAULT CAST(pdatafim AS DATETIME);
  DECLARE vmesa INT DEFAULT CAST(COALESCE(NULLIF(TRIM(pidmesa), ''), '0') AS SIGNED);
  DECLARE vhora INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS AberturaMesas (
    Hora        INT NOT NULL,
    Quantidade  INT NOT NULL,
    PRIMARY KEY (Hora)
  ) ENGINE=MEMORY;
  DELETE FROM AberturaMesas;
  WHILE vhora < 24 DO
    INSERT INTO AberturaMesas (Hora, Quantidade) VALUES (vhora, 0);
    SET vhora = vhora + 1;
  END WHILE;
  UPDATE AberturaMesas t
  JOIN (SELECT HOUR(DataHora) AS Hora, COUNT(*) AS n FROM regmesa
        WHERE DataHora BETWEEN vini AND vfim AND (vmesa = 0 OR IdMesa = vmesa)
        GROUP BY HOUR(DataHora)) r ON r.Hora = t.Hora
  SET t.Quantidade = r.n;
END//

-- Delivery and counter orders opened in the period, by the hour they were opened; 24 rows.
CREATE PROCEDURE AberturaPedidos(IN pdataini VARCHAR(19), IN pdatafim VARCHAR(19))
SQL SECURITY INVOKER
BEGIN
  DECLARE vini DATETIME DEFAULT CAST(pdataini AS DATETIME);
  DECLARE vfim DATETIME DEFAULT CAST(pdatafim AS DATETIME);
  DECLARE vhora INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS AberturaPedidos (
    Hora        INT NOT NULL,
    Quantidade  INT NOT NULL,
    PRIMARY KEY (Hora)
  ) ENGINE=MEMORY;
  DELETE FROM AberturaPedidos;
  WHILE vhora < 24 DO
    INSERT INTO AberturaPedidos (Hora, Quantidade) VALUES (vhora, 0);
    SET vhora = vhora + 1;
  END WHILE;
  UPDATE AberturaPedidos t
  JOIN (SELECT HOUR(Data) AS Hora, COUNT(*) AS n FROM refeicao
        WHERE Tipo = 'P' AND Data BETWEEN vini AND vfim
        GROUP BY HOUR(Data)) r ON r.Hora = t.Hora
  SET t.Quantidade = r.n;
END//

DELIMITER ;
