-- Foreign keys of the hotel database. All are ON DELETE RESTRICT ON UPDATE
-- RESTRICT: deleting a referenced row, or changing a referenced key (a typed
-- state or country code), fails with 1451, which the programs show as
-- "Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"
-- (or, on a post, "Código de Chave Estrangeira Inválido !!!", also used for
-- 1452, a row pointing to a missing parent).
--
-- Kept in their own file, after the tables, so that table creation order does
-- not matter. A column that points elsewhere but has no constraint here does
-- so on purpose; the reason is noted at the column in 10-tables.sql:
--   * rows that must outlive their parent: consumption, advances and
--     companions of purged stays (cnthospedagem), links of a deleted company
--     (conveniados.idconveniada), stock entries of a deleted invoice
--     (logestoque.idnotafiscal), weekday prices of a class deleted in simple
--     price mode (precoclassif.idprecosimples), reservations and advances of a
--     deletable guest (reserva/adiantamento.idhospede), the reservation an
--     advance came from (adiantamento.idreserva), fingerprints (digital,
--     deleted by the program together with the guest);
--   * copies of the stay's room and guest (consumo, acompanha, adiantamento);
--   * sentinel values a parent cannot have: consumo.idPontoDeVenda and
--     receber.idbanco are 0 when there is none;
--   * the circular reserva.idadiantamento, and columns nothing fills
--     (consumo.idmesa, cntconsmesa, idchamada).
-- Values related by content only (logins, receipt numbers, payment form
-- descriptions, extensions) are never constrained.

-- advances: a payment form or card in use cannot be deleted; restaurant accounts are never deleted
ALTER TABLE adiantamento
  ADD CONSTRAINT fk_adiantamento_tipopagamento FOREIGN KEY (tipopagamento) REFERENCES formapagamento (idformapag)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE adiantamento
  ADD CONSTRAINT fk_adiantamento_idcartao FOREIGN KEY (idcartao) REFERENCES cartao (idcartao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE adiantamento
  ADD CONSTRAINT fk_adiantamento_idregmesa FOREIGN KEY (idregmesa) REFERENCES regmesa (IdRegMesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE adiantamento
  ADD CONSTRAINT fk_adiantamento_idrefeicao FOREIGN KEY (IdRefeicao) REFERENCES refeicao (IdRefeicao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE adiantamento
  ADD CONSTRAINT fk_adiantamento_idselfservice FOREIGN KEY (IdSelfService) REFERENCES selfservice (IdSelfService)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE cidade
  ADD CONSTRAINT fk_cidade_idestado FOREIGN KEY (idestado) REFERENCES estado (idestado)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE cidade
  ADD CONSTRAINT fk_cidade_idpais FOREIGN KEY (idpais) REFERENCES pais (idpais)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE config
  ADD CONSTRAINT fk_config_idcidade FOREIGN KEY (idcidade) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- postings keep the product, minibar item or dish they sold
ALTER TABLE consumo
  ADD CONSTRAINT fk_consumo_idestoque FOREIGN KEY (idestoque) REFERENCES estoque (idestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumo
  ADD CONSTRAINT fk_consumo_idfrigobar FOREIGN KEY (idfrigobar) REFERENCES frigobar (idfrigobar)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumo
  ADD CONSTRAINT fk_consumo_idprato FOREIGN KEY (idprato) REFERENCES prato (idprato)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- restaurant account lines
ALTER TABLE consumorefeicao
  ADD CONSTRAINT fk_consumorefeicao_idregmesa FOREIGN KEY (IdRegMesa) REFERENCES regmesa (IdRegMesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumorefeicao
  ADD CONSTRAINT fk_consumorefeicao_idrefeicao FOREIGN KEY (IdRefeicao) REFERENCES refeicao (IdRefeicao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumorefeicao
  ADD CONSTRAINT fk_consumorefeicao_idselfservice FOREIGN KEY (IdSelfService) REFERENCES selfservice (IdSelfService)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumorefeicao
  ADD CONSTRAINT fk_consumorefeicao_idestoque FOREIGN KEY (IdEstoque) REFERENCES estoque (idestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE consumorefeicao
  ADD CONSTRAINT fk_consumorefeicao_idprato FOREIGN KEY (IdPrato) REFERENCES prato (idprato)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE conveniada
  ADD CONSTRAINT fk_conveniada_idcidade FOREIGN KEY (IDCIDADE) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a guest with receivables or company links cannot be deleted
ALTER TABLE conveniados
  ADD CONSTRAINT fk_conveniados_idhospede FOREIGN KEY (idhospede) REFERENCES hospede (idhospede)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE despesa
  ADD CONSTRAINT fk_despesa_idsubgrupo FOREIGN KEY (idsubgrupo) REFERENCES subgrupo (idsubgrupo)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE estado
  ADD CONSTRAINT fk_estado_idpais FOREIGN KEY (idpais) REFERENCES pais (idpais)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a stock group, tax rate, supplier or production printer in use cannot be deleted
ALTER TABLE estoque
  ADD CONSTRAINT fk_estoque_idgrupoestoque FOREIGN KEY (idgrupoestoque) REFERENCES grupoestoque (idgrupoestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE estoque
  ADD CONSTRAINT fk_estoque_idaliquota FOREIGN KEY (idaliquota) REFERENCES aliquota (idaliquota)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE estoque
  ADD CONSTRAINT fk_estoque_idfornecedor FOREIGN KEY (idfornecedor) REFERENCES fornecedor (idfornecedor)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE estoque
  ADD CONSTRAINT fk_estoque_idprinter FOREIGN KEY (idprinter) REFERENCES printers (idprinter)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE fornecedor
  ADD CONSTRAINT fk_fornecedor_idcidade FOREIGN KEY (idcidade) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- deleted with the guest, before the guest, in one transaction
ALTER TABLE foto
  ADD CONSTRAINT fk_foto_idhospede FOREIGN KEY (idhospede) REFERENCES hospede (idhospede)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE frigobar
  ADD CONSTRAINT fk_frigobar_idestoque FOREIGN KEY (idestoque) REFERENCES estoque (idestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE garcon
  ADD CONSTRAINT fk_garcon_idcidade FOREIGN KEY (idcidade) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- stays: a room, guest, payment form or card with stays cannot be deleted
ALTER TABLE hospedagem
  ADD CONSTRAINT fk_hospedagem_idquarto FOREIGN KEY (idquarto) REFERENCES quarto (idquarto)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospedagem
  ADD CONSTRAINT fk_hospedagem_idhospede FOREIGN KEY (idhospede) REFERENCES hospede (idhospede)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospedagem
  ADD CONSTRAINT fk_hospedagem_idformapag FOREIGN KEY (idformapag) REFERENCES formapagamento (idformapag)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospedagem
  ADD CONSTRAINT fk_hospedagem_idcartao FOREIGN KEY (idcartao) REFERENCES cartao (idcartao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- guests' cities
ALTER TABLE hospede
  ADD CONSTRAINT fk_hospede_idcidade FOREIGN KEY (idcidade) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospede
  ADD CONSTRAINT fk_hospede_idcidadeempresa FOREIGN KEY (idcidadeempresa) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospede
  ADD CONSTRAINT fk_hospede_idcidadeprocedencia FOREIGN KEY (idcidadeprocedencia) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE hospede
  ADD CONSTRAINT fk_hospede_idcidadedestino FOREIGN KEY (idcidadedestino) REFERENCES cidade (idcidade)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a dish's ingredients are deleted before the dish, in one transaction
ALTER TABLE itemprato
  ADD CONSTRAINT fk_itemprato_idprato FOREIGN KEY (idprato) REFERENCES prato (idprato)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE itemprato
  ADD CONSTRAINT fk_itemprato_idestoque FOREIGN KEY (idestoque) REFERENCES estoque (idestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE logestoque
  ADD CONSTRAINT fk_logestoque_idestoque FOREIGN KEY (idestoque) REFERENCES estoque (idestoque)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE mesa
  ADD CONSTRAINT fk_mesa_idgarcon FOREIGN KEY (idgarcon) REFERENCES garcon (idgarcon)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- deleted with the guest, before the guest, in one transaction
ALTER TABLE ocorrencia
  ADD CONSTRAINT fk_ocorrencia_idhospede FOREIGN KEY (idhospede) REFERENCES hospede (idhospede)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- restaurant payments: a payment form or card in use cannot be deleted
ALTER TABLE pagrefeicao
  ADD CONSTRAINT fk_pagrefeicao_idregmesa FOREIGN KEY (IdRegMesa) REFERENCES regmesa (IdRegMesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE pagrefeicao
  ADD CONSTRAINT fk_pagrefeicao_idrefeicao FOREIGN KEY (IdRefeicao) REFERENCES refeicao (IdRefeicao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE pagrefeicao
  ADD CONSTRAINT fk_pagrefeicao_idselfservice FOREIGN KEY (IdSelfService) REFERENCES selfservice (IdSelfService)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE pagrefeicao
  ADD CONSTRAINT fk_pagrefeicao_idformapagamento FOREIGN KEY (IdFormaPagamento) REFERENCES formapagamento (idformapag)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE pagrefeicao
  ADD CONSTRAINT fk_pagrefeicao_idcartao FOREIGN KEY (IdCartao) REFERENCES cartao (idcartao)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE prato
  ADD CONSTRAINT fk_prato_idprinter FOREIGN KEY (idprinter) REFERENCES printers (idprinter)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a price class used by rooms cannot be deleted
ALTER TABLE quarto
  ADD CONSTRAINT fk_quarto_idprecosimples FOREIGN KEY (idprecosimples) REFERENCES precosimples (idprecosimples)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a guest with receivables or company links cannot be deleted
ALTER TABLE receber
  ADD CONSTRAINT fk_receber_idhospede FOREIGN KEY (idhospede) REFERENCES hospede (idhospede)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- delivery orders
ALTER TABLE refeicao
  ADD CONSTRAINT fk_refeicao_idcliente FOREIGN KEY (idcliente) REFERENCES clientepedidos (IdClienteRapido)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE refeicao
  ADD CONSTRAINT fk_refeicao_idprestador FOREIGN KEY (idprestador) REFERENCES prestadores (idprestador)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE refeicao
  ADD CONSTRAINT fk_refeicao_idmesa FOREIGN KEY (idMesa) REFERENCES mesa (idmesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE refeicao
  ADD CONSTRAINT fk_refeicao_idgarcon FOREIGN KEY (idgarcon) REFERENCES garcon (idgarcon)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE refeicao
  ADD CONSTRAINT fk_refeicao_idformapagamento FOREIGN KEY (IdFormaPagamento) REFERENCES formapagamento (idformapag)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE regmesa
  ADD CONSTRAINT fk_regmesa_idmesa FOREIGN KEY (IdMesa) REFERENCES mesa (idmesa)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
ALTER TABLE regmesa
  ADD CONSTRAINT fk_regmesa_idgarcon FOREIGN KEY (IdGarcon) REFERENCES garcon (idgarcon)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a room with reservations cannot be deleted
ALTER TABLE reserva
  ADD CONSTRAINT fk_reserva_idquarto FOREIGN KEY (idquarto) REFERENCES quarto (idquarto)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE sangrias
  ADD CONSTRAINT fk_sangrias_idmotivo FOREIGN KEY (idmotivo) REFERENCES motivosangria (idmotivo)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE selfservice
  ADD CONSTRAINT fk_selfservice_idgarcon FOREIGN KEY (Idgarcon) REFERENCES garcon (idgarcon)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

ALTER TABLE subgrupo
  ADD CONSTRAINT fk_subgrupo_idgrupo FOREIGN KEY (idgrupo) REFERENCES grupo (idgrupo)
  ON DELETE RESTRICT ON UPDATE RESTRICT;

-- a room's fees are deleted before the room, in one transaction
ALTER TABLE taxa
  ADD CONSTRAINT fk_taxa_idquarto FOREIGN KEY (idquarto) REFERENCES quarto (idquarto)
  ON DELETE RESTRICT ON UPDATE RESTRICT;
