-- Purchase invoices and stock postings.
--
-- notafiscal.idfornecedor: the supplier who issued the invoice. Invoice numbers may repeat
--   (hotels hold invoices numbered alike from before suppliers were kept): the stock entry
--   shows the supplier beside the number to tell them apart.
-- notafiscal.iddespesa: the invoice's one payable (despesa), written with the invoice and kept
--   in step with it; the payable cannot be deleted while its invoice exists.
-- logestoque.quantidade: postings keep their fractions (2,5 units), like estoque.quantidade.

ALTER TABLE notafiscal
  ADD COLUMN IF NOT EXISTS idfornecedor INT NULL,
  ADD COLUMN IF NOT EXISTS iddespesa INT NULL;

CREATE INDEX IF NOT EXISTS ix_notafiscal_iddespesa ON notafiscal (iddespesa);
CREATE INDEX IF NOT EXISTS ix_notafiscal_idfornecedor ON notafiscal (idfornecedor);

ALTER TABLE notafiscal
  ADD CONSTRAINT fk_notafiscal_iddespesa FOREIGN KEY IF NOT EXISTS (iddespesa) REFERENCES despesa (iddespesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE notafiscal
  ADD CONSTRAINT fk_notafiscal_idfornecedor FOREIGN KEY IF NOT EXISTS (idfornecedor) REFERENCES fornecedor (idfornecedor)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE logestoque MODIFY COLUMN quantidade DECIMAL(15,3) NULL;
