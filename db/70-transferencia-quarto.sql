-- Open stays in occupied rooms, as the restaurant's picker shows them when a table's account
-- goes to a guest's bill.
CREATE OR REPLACE VIEW vw_hospedagem_aberta AS
SELECT s.cnthospedagem, s.idquarto, s.idhospede, q.nome AS quarto, h.nome
FROM quarto q
JOIN hospedagem s ON s.idquarto = q.idquarto
JOIN hospede h ON h.idhospede = s.idhospede
WHERE q.situacao = 'O' AND s.status = 'A';
