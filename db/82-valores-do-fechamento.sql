-- What the check-out charged beyond the stay's own columns, so that a receipt printed again
-- later shows the amounts of the closing and not today's settings. NULL on stays closed
-- before these columns existed.
ALTER TABLE hospedagem
  ADD COLUMN IF NOT EXISTS percrestaurante DECIMAL(9,4)  NULL COMMENT 'restaurant surcharge % charged on the RESTAURANTE rows',
  ADD COLUMN IF NOT EXISTS comissaogarcon  DECIMAL(9,4)  NULL COMMENT 'waiter commission % charged on the RESTAURANTE rows',
  ADD COLUMN IF NOT EXISTS totalgeral      DECIMAL(15,2) NULL COMMENT 'amount due: credits minus discounts and advances';
