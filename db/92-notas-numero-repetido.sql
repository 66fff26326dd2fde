-- Two invoices may carry one number. Databases that applied change 50 before it was mended
-- hold a unique index on (supplier, number) and the column it was built on; without them a
-- hotel's invoices numbered alike upgrade, and a supplier's repeated number is refused by the
-- invoice window instead (which tells the user why).
DROP INDEX IF EXISTS uq_notafiscal_fornecedor_numero ON notafiscal;
ALTER TABLE notafiscal DROP COLUMN IF EXISTS fornecedornota;
