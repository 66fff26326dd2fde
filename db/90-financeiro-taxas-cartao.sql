-- A card fee's cash exit is booked by the operation that takes the card (check-out, advance,
-- reservation, restaurant closing), so its expense is paid when it is written. Fees written
-- open before were taken out of the cash again when paid from "Contas a pagar": the ones still
-- open are marked paid, so that it cannot happen any more.
UPDATE despesa SET pagamentorealizado = 'S'
WHERE pagamentorealizado = 'N' AND descricao LIKE 'Tarifa cartão de crédito %';
