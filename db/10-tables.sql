-- The permanent tables of the hotel database, in alphabetical order.
--
-- Conventions:
--   * InnoDB, utf8mb4 with the server's default collation (utf8mb4_general_ci):
--     text comparisons ignore case and accents, which the programs rely on
--     (room classes, payment form descriptions, report keys).
--   * Money is DECIMAL(15,2); percentages and rates DECIMAL(9,4); quantities
--     that may be fractional DECIMAL(15,3).
--   * A column the forms require is NOT NULL without a default, so a row that
--     leaves it out is refused and the form says which field is missing.
--     Defaults the forms put into a new row ("D" for a new room, "F" for a new
--     guest, ...) are set by the forms, not here.
--   * Every statement that writes text cuts it to the column width: strict
--     mode refuses an over-long text (1406) instead of truncating it.
--   * Foreign keys are added by 15-foreign-keys.sql; every column that points
--     to another table has an index here, constrained or not.
--   * New keys are read back with LAST_INSERT_ID(). AUTO_INCREMENT keys still
--     accept explicit values (typed codes, rows re-inserted with their key).

-- ---------------------------------------------------------------------------
-- acompanha: companions of a stay. Moved with the stay on a room transfer,
-- deleted when the stay is cancelled; the purge of old stays leaves them.
CREATE TABLE acompanha (
  cntacompanha   INT          NOT NULL AUTO_INCREMENT,
  nome           VARCHAR(50)  NULL,           -- upper case
  nascimento     DATE         NULL,
  documento      VARCHAR(20)  NULL,
  cnthospedagem  INT          NULL,           -- the stay (no constraint: purged stays leave companions)
  idquarto       INT          NULL,           -- copy of the stay's room
  idhospede      INT          NULL,           -- copy of the stay's guest
  PRIMARY KEY (cntacompanha),
  KEY ix_acompanha_cnthospedagem (cnthospedagem),
  KEY ix_acompanha_idquarto (idquarto),
  KEY ix_acompanha_idhospede (idhospede)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- adiantamento: advances. An advance belongs to one owner: a stay
-- (cnthospedagem), a reservation (idreserva, until check-in moves it to the
-- stay) or a restaurant account (idregmesa / IdRefeicao / IdSelfService); the
-- other owners' columns stay NULL. The front desk's reversal finds the row by
-- cnthospedagem + dataadiantamento to the second.
CREATE TABLE adiantamento (
  idadiantamento     INT            NOT NULL AUTO_INCREMENT,
  dataadiantamento   DATETIME       NOT NULL,
  valoradiantamento  DECIMAL(15,2)  NULL,
  observacoes        VARCHAR(240)   NULL,
  idquarto           INT            NULL,     -- copy of the owner's room
  idhospede          INT            NULL,     -- no constraint: a guest with only cancelled reservations may be deleted
  cnthospedagem      INT            NULL,     -- no constraint: the purge of stays leaves advances
  idreserva          INT            NULL,     -- no constraint: check-in deletes the reservation before clearing this
  tipopagamento      INT            NULL,     -- formapagamento.idformapag; NULL, never 0, when unknown
  Login              VARCHAR(15)    NULL,
  idcartao           INT            NULL,
  idregmesa          INT            NULL,
  IdRefeicao         INT            NULL,
  IdSelfService      INT            NULL,
  iddespesa          INT            NULL,     -- card fee expense written with a stay's advance; its reversal removes it
  idreceber          INT            NULL,     -- cheque receivable written with a stay's advance; its reversal removes it
  PRIMARY KEY (idadiantamento),
  KEY ix_adiantamento_cnthospedagem (cnthospedagem),
  KEY ix_adiantamento_idreserva (idreserva),
  KEY ix_adiantamento_idregmesa (idregmesa),
  KEY ix_adiantamento_idrefeicao (IdRefeicao),
  KEY ix_adiantamento_idselfservice (IdSelfService),
  KEY ix_adiantamento_dataadiantamento (dataadiantamento),
  KEY ix_adiantamento_idquarto (idquarto),
  KEY ix_adiantamento_idhospede (idhospede),
  KEY ix_adiantamento_tipopagamento (tipopagamento),
  KEY ix_adiantamento_idcartao (idcartao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- aliquota: tax rates of products, in four digits (1800 = 18.00 %), sent to
-- the fiscal printer after each save.
CREATE TABLE aliquota (
  idaliquota  INT           NOT NULL AUTO_INCREMENT,
  aliquota    DECIMAL(9,2)  NOT NULL,
  PRIMARY KEY (idaliquota)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- anormal: audit log written by every program (each program has its own code
-- list). The back office's anomaly report joins it to permisso by login.
CREATE TABLE anormal (
  idanormal  INT          NOT NULL AUTO_INCREMENT,
  datahora   DATETIME     NULL,              -- workstation clock
  codigo     INT          NULL,
  descricao  TEXT         NULL,              -- NULL for codes without text
  login      VARCHAR(15)  NULL,
  PRIMARY KEY (idanormal),
  KEY ix_anormal_datahora (datahora),
  KEY ix_anormal_login (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- banco: banks (cheque dialog).
CREATE TABLE banco (
  idbanco    INT          NOT NULL AUTO_INCREMENT,
  descricao  VARCHAR(50)  NULL,              -- upper case
  PRIMARY KEY (idbanco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- caixa: each operator's open cash book. A login's box is open while it has
-- rows; its balance is the saldofinal of its latest row (highest idcaixa, read
-- FOR UPDATE inside the money transaction). Closing moves the rows to
-- caixageral.
CREATE TABLE caixa (
  idcaixa     INT            NOT NULL AUTO_INCREMENT,
  datahora    DATETIME       NULL,
  valor       DECIMAL(15,2)  NULL,           -- signed: a restaurant closing row may carry a negative balance
  memorando   VARCHAR(50)    NULL,
  tipolanc    CHAR(1)        NULL,           -- A opening, E entry, S exit, F closing
  saldofinal  DECIMAL(15,2)  NULL,           -- the login's balance after this row
  sinal       CHAR(1)        NULL,           -- + or -
  login       VARCHAR(15)    NULL,
  PRIMARY KEY (idcaixa),
  -- cash rows by login and time: every cash operation reads the login's rows
  KEY ix_caixa_login_datahora (login, datahora, idcaixa),
  -- the login's latest row (its running balance), reaching only that login's rows
  KEY ix_caixa_login_idcaixa (login, idcaixa),
  KEY ix_caixa_datahora (datahora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- caixageral: the general cash, made of the closed cash books. saldofinal is
-- the running balance of the general cash, computed by whichever program
-- closes the box.
CREATE TABLE caixageral (
  idcaixageral  INT            NOT NULL AUTO_INCREMENT,
  idcaixa       INT            NOT NULL,     -- the id the row had in caixa (that row is gone)
  datahora      DATETIME       NOT NULL,
  valor         DECIMAL(15,2)  NOT NULL,
  saldofinal    DECIMAL(15,2)  NOT NULL,
  login         VARCHAR(15)    NOT NULL,
  tipolanc      CHAR(1)        NOT NULL,
  memorando     VARCHAR(50)    NULL,
  sinal         CHAR(1)        NOT NULL,
  PRIMARY KEY (idcaixageral),
  -- the top-up proposal reads the login's latest "+" row
  KEY ix_caixageral_login_sinal_datahora (login, sinal, datahora),
  KEY ix_caixageral_datahora (datahora),
  KEY ix_caixageral_tipolanc_datahora (tipolanc, datahora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- cartao: card brands and their fee in percent.
CREATE TABLE cartao (
  idcartao    INT           NOT NULL AUTO_INCREMENT,
  bandeira    VARCHAR(20)   NULL,            -- upper case
  percentual  DECIMAL(9,4)  NULL,
  PRIMARY KEY (idcartao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- chamada: calls of a serial call capture. No program fills it; the purge
-- still deletes its old rows by date.
CREATE TABLE chamada (
  idchamada  INT   NOT NULL AUTO_INCREMENT,
  data       DATE  NULL,
  PRIMARY KEY (idchamada),
  KEY ix_chamada_data (data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- cidade: cities. Shown joined (inner) to estado and pais: a city without
-- state or country shows nothing.
CREATE TABLE cidade (
  idcidade    INT          NOT NULL AUTO_INCREMENT,
  nomecidade  VARCHAR(50)  NULL,             -- upper case
  idestado    VARCHAR(2)   NULL,             -- printed as "UF"
  idpais      VARCHAR(3)   NULL,
  PRIMARY KEY (idcidade),
  KEY ix_cidade_nomecidade (nomecidade),
  KEY ix_cidade_idestado (idestado),
  KEY ix_cidade_idpais (idpais)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- clientepedidos: delivery clients of the restaurant.
CREATE TABLE clientepedidos (
  IdClienteRapido  INT           NOT NULL AUTO_INCREMENT,
  Nome             VARCHAR(50)   NOT NULL,
  Endereco         VARCHAR(100)  NULL,
  Telefone1        VARCHAR(10)   NULL,
  Telefone2        VARCHAR(10)   NULL,
  PRIMARY KEY (IdClienteRapido),
  KEY ix_clientepedidos_nome (Nome),
  KEY ix_clientepedidos_telefone1 (Telefone1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- config: the one row of suite-wide settings (idconfig 1, inserted by
-- 20-initial-rows.sql). The settings dialog only edits it; no program inserts
-- or deletes a row. recibonumero is taken atomically:
--   UPDATE config SET recibonumero = LAST_INSERT_ID(COALESCE(recibonumero,0)+1)
CREATE TABLE config (
  idconfig                  INT            NOT NULL,
  fechamento                VARCHAR(5)     NULL,   -- "hh:mm", hour at which the daily rate turns
  tolerancia                VARCHAR(5)     NULL,   -- "hh:mm" grace time; empty counts as "00:30"
  valormaximocaixa          DECIMAL(15,2)  NULL,   -- cash limit; 0 = none
  ordemexibicao             CHAR(1)        NOT NULL, -- room lists: "0" number, "1" description ("2" price)
  tiporel                   CHAR(1)        NOT NULL, -- receipt layout "0".."3"
  porcentagem               CHAR(1)        NOT NULL, -- S/N restaurant percentage on
  valorporcentagem          VARCHAR(5)     NULL,   -- whole percentage held as text
  tabelapreco               CHAR(1)        NOT NULL, -- "0" simple, "1" per weekday
  fnrh                      CHAR(1)        NOT NULL, -- S/N
  cupomfiscal               CHAR(1)        NOT NULL, -- S/N
  pabx                      CHAR(1)        NOT NULL, -- S/N
  formatopadrao             VARCHAR(20)    NULL,   -- the house's word for a room
  bloqueio                  INT            NULL,   -- days ahead a reserved room is blocked
  diretocaixa               CHAR(1)        NULL,
  diasmapahospedagem        INT            NULL,   -- 0/empty -> 27
  percentualacrescimo       INT            NULL,
  exibedebitoanterior       CHAR(1)        NULL,
  lucroligacoes             DECIMAL(9,4)   NULL,
  TxAcrescimo               DECIMAL(9,4)   NULL,
  DescontoAntes             CHAR(1)        NULL,
  topo1                     VARCHAR(100)   NULL,
  topo2                     VARCHAR(100)   NULL,
  topo3                     VARCHAR(100)   NULL,
  rodape1                   VARCHAR(100)   NULL,
  rodape2                   VARCHAR(100)   NULL,
  rodape3                   VARCHAR(100)   NULL,
  logotipo                  VARCHAR(100)   NULL,
  ImprimePV                 CHAR(1)        NULL,
  RelatorioZebrado          CHAR(1)        NULL,
  ImpressoraHotel           VARCHAR(50)    NULL,
  impressoraRestaurante     VARCHAR(50)    NULL,
  securitylevel             INT            NULL,
  enginesdk                 CHAR(1)        NULL,   -- X, G, N, S (also empty)
  digitalhospede            CHAR(1)        NULL,
  usardigital               CHAR(1)        NULL,
  digitaldireto             CHAR(1)        NULL,
  verificar                 CHAR(1)        NULL,   -- "N" switches the PABX import off
  caminhopabx               VARCHAR(100)   NULL,
  vip                       CHAR(1)        NULL,
  diasvip                   INT            NULL,
  MysqlDump                 VARCHAR(100)   NULL,
  email                     VARCHAR(50)    NULL,
  nomehotel                 VARCHAR(50)    NULL,
  assunto                   VARCHAR(150)   NULL,
  mensagem                  VARCHAR(240)   NULL,
  telefone                  VARCHAR(15)    NULL,
  endereco                  VARCHAR(30)    NULL,
  cep                       VARCHAR(10)    NULL,
  idcidade                  INT            NULL,
  UsaTxEntrega              CHAR(1)        NULL,   -- NULL means "N"
  TxEntrega                 DECIMAL(15,2)  NULL,
  AlteraEntregador          CHAR(1)        NULL,
  comissaogarcon            DECIMAL(9,4)   NULL,
  PercentGarconSelfService  DECIMAL(9,4)   NULL,   -- NULL counts 0
  recibonumero              INT            NULL,   -- last receipt number handed out
  PRIMARY KEY (idconfig),
  KEY ix_config_idcidade (idcidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- consumo: postings to a stay's account (products, dishes, minibar, fees,
-- calls, general charges, restaurant bills). total is authoritative. A room
-- transfer moves the lines in place; the purge of stays leaves them.
CREATE TABLE consumo (
  idconsumo       INT            NOT NULL AUTO_INCREMENT,
  cnthospedagem   INT            NOT NULL,   -- no constraint: purged stays leave their lines
  idquarto        INT            NOT NULL,   -- copy of the stay's room
  idhospede       INT            NOT NULL,   -- copy of the stay's guest
  tipo            VARCHAR(15)    NULL,       -- ESTOQUE, FRIGOBAR, GERAL, TAXA, TELEFONIA, CORTESIA, RESTAURANTE
  descricao       VARCHAR(50)    NULL,       -- calls are recognised by "Lig." in it
  quantidade      DECIMAL(15,3)  NULL,
  unitario        DECIMAL(15,2)  NOT NULL,
  total           DECIMAL(15,2)  NOT NULL,
  data            DATETIME       NULL,
  login           VARCHAR(15)    NULL,
  idPontoDeVenda  INT            NULL,       -- 0 when the hotel has no point of sale: no constraint
  idestoque       INT            NULL,
  idfrigobar      INT            NULL,
  idprato         INT            NULL,
  idmesa          INT            NULL,
  cntconsmesa     INT            NULL,       -- written 0 by the restaurant
  idchamada       INT            NULL,       -- never set
  custoligacao    DECIMAL(15,2)  NULL,       -- call price before mark-up
  duracaoligacao  TIME           NULL,
  PRIMARY KEY (idconsumo),
  -- consumption by stay: the account grid, check-out and statements
  KEY ix_consumo_stay_tipo_data (cnthospedagem, tipo, data),
  KEY ix_consumo_data (data),
  KEY ix_consumo_tipo_data (tipo, data),
  KEY ix_consumo_idquarto (idquarto),
  KEY ix_consumo_idhospede (idhospede),
  KEY ix_consumo_idpontodevenda (idPontoDeVenda),
  KEY ix_consumo_idestoque (idestoque),
  KEY ix_consumo_idfrigobar (idfrigobar),
  KEY ix_consumo_idprato (idprato),
  KEY ix_consumo_idmesa (idmesa),
  KEY ix_consumo_cntconsmesa (cntconsmesa),
  KEY ix_consumo_idchamada (idchamada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- consumorefeicao: lines of restaurant accounts. Exactly one of IdRegMesa,
-- IdRefeicao, IdSelfService is set; IdEstoque or IdPrato names the item (both
-- NULL for a hand-typed line).
CREATE TABLE consumorefeicao (
  IdConsumoRefeicao  INT            NOT NULL AUTO_INCREMENT,
  IdRegMesa          INT            NULL,
  IdRefeicao         INT            NULL,
  IdSelfService      INT            NULL,
  IdEstoque          INT            NULL,
  IdPrato            INT            NULL,
  Descricao          VARCHAR(200)   NULL,    -- description at the time of sale
  Quantidade         DECIMAL(15,3)  NULL,
  VUnitario          DECIMAL(15,2)  NULL,
  VTotal             DECIMAL(15,2)  NULL,
  obs                VARCHAR(100)   NULL,    -- kitchen note
  Impresso           CHAR(1)        NULL,    -- "S" once printed in the kitchen/bar
  DataHora           DATETIME       NULL,    -- server clock
  PRIMARY KEY (IdConsumoRefeicao),
  KEY ix_consumorefeicao_idregmesa (IdRegMesa),
  KEY ix_consumorefeicao_idrefeicao (IdRefeicao),
  KEY ix_consumorefeicao_idselfservice (IdSelfService),
  KEY ix_consumorefeicao_datahora (DataHora),
  KEY ix_consumorefeicao_idestoque (IdEstoque),
  KEY ix_consumorefeicao_idprato (IdPrato)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- conveniada: companies with agreements. Deleting one leaves its conveniados.
CREATE TABLE conveniada (
  IDCONVENIADA  INT          NOT NULL AUTO_INCREMENT,
  NOME          VARCHAR(60)  NOT NULL,
  CNPJ          VARCHAR(30)  NULL,
  IE            VARCHAR(30)  NULL,        -- cut to 20 when copied into hospede.ie
  ATUACAO       VARCHAR(60)  NULL,
  ENDERECO      VARCHAR(60)  NULL,
  BAIRRO        VARCHAR(60)  NULL,
  IDCIDADE      INT          NULL,
  CEP           VARCHAR(10)  NULL,
  EMAIL         VARCHAR(30)  NULL,
  TELEFONE1     VARCHAR(20)  NULL,
  TELEFONE2     VARCHAR(20)  NULL,
  PRIMARY KEY (IDCONVENIADA),
  KEY ix_conveniada_nome (NOME),
  KEY ix_conveniada_idcidade (IDCIDADE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- conveniados: guests linked to a company. A guest may be linked more than
-- once, also to several companies: no unique key.
CREATE TABLE conveniados (
  idconveniado  INT  NOT NULL AUTO_INCREMENT,
  idconveniada  INT  NULL,                  -- no constraint: links survive the company
  idhospede     INT  NULL,
  PRIMARY KEY (idconveniado),
  KEY ix_conveniados_idconveniada (idconveniada),
  KEY ix_conveniados_idhospede (idhospede)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- desconto: loyalty discounts by number of stays, looked up by equality on
-- quantidade. Two rows with the same quantidade are allowed.
CREATE TABLE desconto (
  iddesconto          INT           NOT NULL AUTO_INCREMENT,
  quantidade          INT           NULL,
  descontohospedagem  DECIMAL(9,4)  NULL,
  descontoconsumo     DECIMAL(9,4)  NULL,
  PRIMARY KEY (iddesconto),
  KEY ix_desconto_quantidade (quantidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- despesa: expenses, payable ("N") and paid ("S"). Card fees are written here
-- by the front desk and the restaurant. Rows are updated by iddespesa;
-- datagravacao is only the moment the row was recorded (not unique: two rows
-- of the same second are normal).
CREATE TABLE despesa (
  iddespesa           INT            NOT NULL AUTO_INCREMENT,
  datagravacao        DATETIME       NOT NULL,
  data                DATE           NULL,     -- due date / date of the expense
  descricao           VARCHAR(200)   NULL,
  obs                 VARCHAR(200)   NULL,
  valor               DECIMAL(15,2)  NOT NULL,
  pagamentorealizado  CHAR(1)        NOT NULL, -- S/N
  login               VARCHAR(15)    NOT NULL,
  idsubgrupo          INT            NULL,
  codigo              VARCHAR(6)     NULL,     -- never written
  PRIMARY KEY (iddespesa),
  KEY ix_despesa_datagravacao (datagravacao),
  KEY ix_despesa_data_pago (data, pagamentorealizado),
  KEY ix_despesa_login (login),
  KEY ix_despesa_idsubgrupo (idsubgrupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- digital: guests' fingerprint templates, one row per guest, reader engine and
-- finger. Re-enrolling a finger edits its row. The guest deletion removes the
-- guest's rows in the same transaction.
CREATE TABLE digital (
  idhospede      INT         NOT NULL,
  enginesdk      CHAR(1)     NOT NULL,       -- G, N, S
  dedo           INT         NOT NULL,       -- finger 1..10
  digital        BLOB        NULL,           -- template (text for N/S, raw bytes for G)
  imagemdigital  MEDIUMBLOB  NULL,           -- JPEG of the finger
  PRIMARY KEY (idhospede, enginesdk, dedo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- estado: states, keyed by the code the user types ("Sigla"). A code typed
-- twice gives 1062; changing a code cities use gives 1451.
CREATE TABLE estado (
  idestado  VARCHAR(2)   NOT NULL,
  nome      VARCHAR(50)  NULL,               -- upper case
  idpais    VARCHAR(3)   NULL,
  PRIMARY KEY (idestado),
  KEY ix_estado_idpais (idpais)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- estoque: products. quantidade may go below zero; stock postings are written
-- as relative updates (SET quantidade = quantidade - ?).
CREATE TABLE estoque (
  idestoque       INT            NOT NULL AUTO_INCREMENT,
  descricao       VARCHAR(30)    NULL,       -- upper case
  unidade         VARCHAR(15)    NULL,       -- upper case
  quantidade      DECIMAL(15,3)  NULL,
  custo           DECIMAL(15,2)  NULL,
  perc_lucro      DECIMAL(9,4)   NULL,
  venda           DECIMAL(15,2)  NULL,
  minimo          DECIMAL(15,3)  NULL,
  frac_maxima     DECIMAL(15,3)  NULL,       -- fractions per unit; 0 or less = whole units
  cont_frac       DECIMAL(15,3)  NULL,
  imprimir        CHAR(1)        NULL,
  exibir          CHAR(1)        NULL,       -- shown on receipts and invoices
  idgrupoestoque  INT            NOT NULL,
  grupo           INT            NULL,       -- never written
  idaliquota      INT            NULL,
  idfornecedor    INT            NULL,
  idprinter       INT            NULL,       -- kitchen/bar printer of the product
  PRIMARY KEY (idestoque),
  KEY ix_estoque_descricao (descricao),
  KEY ix_estoque_idgrupoestoque (idgrupoestoque),
  KEY ix_estoque_idaliquota (idaliquota),
  KEY ix_estoque_idfornecedor (idfornecedor),
  KEY ix_estoque_idprinter (idprinter)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- feriado: holidays and season days ("TEMPORADA"). Compare dia with a date,
-- never with a date-time.
CREATE TABLE feriado (
  dia        DATE         NOT NULL,
  descricao  VARCHAR(20)  NULL,
  PRIMARY KEY (dia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- formapagamento: payment forms. apagar "S" marks a user row (deletable);
-- anything else is a system row. The four system rows come with the
-- database (20-initial-rows.sql).
CREATE TABLE formapagamento (
  idformapag  INT          NOT NULL AUTO_INCREMENT,
  descricao   VARCHAR(20)  NOT NULL,          -- upper case; the kind is read from it
  apagar      CHAR(1)      NULL,
  PRIMARY KEY (idformapag)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- fornecedor: suppliers. A nameless supplier may be saved; its form purges
-- those rows when it closes.
CREATE TABLE fornecedor (
  idfornecedor  INT           NOT NULL AUTO_INCREMENT,
  razao         VARCHAR(30)   NULL,
  documento     VARCHAR(30)   NULL,
  endereco      VARCHAR(40)   NULL,
  bairro        VARCHAR(20)   NULL,
  cep           VARCHAR(10)   NULL,
  fone          VARCHAR(20)   NULL,
  fax           VARCHAR(20)   NULL,
  email         VARCHAR(100)  NULL,          -- lower case
  datacadastro  DATE          NULL,
  idcidade      INT           NULL,
  PRIMARY KEY (idfornecedor),
  KEY ix_fornecedor_razao (razao),
  KEY ix_fornecedor_idcidade (idcidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- foto: guests' photos (240 x 320 JPEG).
CREATE TABLE foto (
  cntfoto    INT          NOT NULL AUTO_INCREMENT,
  idhospede  INT          NOT NULL,
  descricao  VARCHAR(30)  NULL,
  extensao   VARCHAR(5)   NULL,              -- ".jpg"
  foto       MEDIUMBLOB   NULL,
  PRIMARY KEY (cntfoto),
  KEY ix_foto_idhospede (idhospede)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- frigobar: minibar price list, at most one row per product (adding a product
-- again updates its row; the unique key is the backstop).
CREATE TABLE frigobar (
  idfrigobar  INT            NOT NULL AUTO_INCREMENT,
  idestoque   INT            NOT NULL,
  descricao   VARCHAR(30)    NULL,
  valor       DECIMAL(15,2)  NULL,
  quantidade  INT            NULL,
  PRIMARY KEY (idfrigobar),
  UNIQUE KEY uq_frigobar_idestoque (idestoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- garcon: waiters.
CREATE TABLE garcon (
  idgarcon    INT           NOT NULL AUTO_INCREMENT,
  nome        VARCHAR(60)   NULL,            -- upper case
  documento   VARCHAR(20)   NULL,
  endereco    VARCHAR(60)   NULL,
  bairro      VARCHAR(60)   NULL,
  cep         VARCHAR(10)   NULL,
  fone        VARCHAR(20)   NULL,
  celular     VARCHAR(20)   NULL,
  observacao  VARCHAR(100)  NULL,
  admissao    DATE          NULL,
  idcidade    INT           NULL,
  PRIMARY KEY (idgarcon),
  KEY ix_garcon_nome (nome),
  KEY ix_garcon_idcidade (idcidade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- grupo: expense groups (chart of accounts, first level).
CREATE TABLE grupo (
  idgrupo    INT          NOT NULL AUTO_INCREMENT,
  descricao  VARCHAR(50)  NULL,              -- upper case
  PRIMARY KEY (idgrupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- grupoestoque: stock groups. Exactly these two columns in this order: the
-- chart monitor reads "select * from grupoestoque" under a union.
CREATE TABLE grupoestoque (
  idgrupoestoque  INT          NOT NULL AUTO_INCREMENT,
  descricao       VARCHAR(50)  NULL,         -- upper case
  PRIMARY KEY (idgrupoestoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- hospedagem: stays. At most one open stay ("A") per room, kept by the front
-- desk. datahora is set when the stay is recorded and overwritten by the
-- closing with the moment of the check-out; the purge and the chart monitor
-- select stays by it.
CREATE TABLE hospedagem (
  cnthospedagem      INT            NOT NULL AUTO_INCREMENT,
  idquarto           INT            NOT NULL,
  idhospede          INT            NOT NULL,
  entrada            DATETIME       NULL,
  prevsaida          DATETIME       NULL,
  saida              DATETIME       NULL,     -- NULL while open and for a cancelled stay
  status             CHAR(1)        NOT NULL, -- "A" open, "I" closed or cancelled
  recibonumero       INT            NULL,     -- not unique: a cleared counter restarts at 1
  desconto           INT            NOT NULL, -- the guest's consumption %, 0 when none
  acompanhantes      INT            NULL,
  vldiaria           DECIMAL(15,2)  NULL,
  observacao         VARCHAR(60)    NOT NULL,
  vlaltera           DECIMAL(15,2)  NULL,     -- days at the old rate after a change of rate
  diasaltera         INT            NULL,
  vltransferencia    DECIMAL(15,2)  NULL,     -- NULL when there was no transfer (0 is not NULL)
  diastransferencia  INT            NULL,
  despertador        DATETIME       NULL,     -- wake-up call; NULL = none
  datahora           DATETIME       NULL DEFAULT CURRENT_TIMESTAMP,
  idformapag         INT            NULL,
  idcartao           INT            NULL,
  datapagamento      DATETIME       NULL,
  diarias            INT            NULL,
  total              DECIMAL(15,2)  NULL,
  vldesconto         DECIMAL(15,2)  NULL,
  obsdesconto        VARCHAR(60)    NULL,
  vlpago             DECIMAL(15,2)  NULL,
  taxahospedagem     DECIMAL(9,4)   NULL,     -- lodging surcharge %
  taxageral          DECIMAL(9,4)   NULL,     -- general surcharge %
  login              VARCHAR(15)    NULL,     -- closing operator
  PRIMARY KEY (cnthospedagem),
  -- open stays by room: the occupied list and every posting to a room
  KEY ix_hospedagem_idquarto_status (idquarto, status),
  -- stays by guest: history, previous debt, loyalty count
  KEY ix_hospedagem_idhospede_entrada (idhospede, entrada),
  KEY ix_hospedagem_recibonumero (recibonumero),
  KEY ix_hospedagem_status_saida (status, saida),
  KEY ix_hospedagem_datapagamento (datapagamento),
  KEY ix_hospedagem_datahora (datahora),
  KEY ix_hospedagem_despertador (despertador),
  KEY ix_hospedagem_idformapag (idformapag),
  KEY ix_hospedagem_idcartao (idcartao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- hospede: guests. A guest with stays or receivables cannot be deleted (1451).
CREATE TABLE hospede (
  idhospede            INT            NOT NULL AUTO_INCREMENT,
  nome                 VARCHAR(60)    NOT NULL, -- upper case
  documento            VARCHAR(20)    NULL,
  tipodocumento        VARCHAR(10)    NULL,
  orgaoexpedidordoc    VARCHAR(10)    NULL,
  cpf                  VARCHAR(15)    NULL,
  nascimento           DATE           NULL,
  sexo                 CHAR(1)        NULL,     -- M/F
  nacionalidade        VARCHAR(50)    NULL,
  filiacaopai          VARCHAR(40)    NULL,
  filiacaomae          VARCHAR(40)    NULL,
  endereco             VARCHAR(60)    NULL,
  cep                  VARCHAR(10)    NULL,
  idcidade             INT            NULL,
  telefone             VARCHAR(20)    NULL,
  celular              VARCHAR(20)    NULL,
  fax                  VARCHAR(20)    NULL,
  email                VARCHAR(40)    NULL,     -- lower case
  profissao            VARCHAR(30)    NULL,
  empresa              VARCHAR(60)    NULL,
  enderecoempresa      VARCHAR(60)    NULL,
  telempresa           VARCHAR(20)    NULL,
  cepempresa           VARCHAR(10)    NULL,
  idcidadeempresa      INT            NULL,
  cnpj                 VARCHAR(30)    NULL,
  ie                   VARCHAR(20)    NULL,
  acompanhantes        VARCHAR(3)     NULL,     -- usual number of companions
  fnrh                 VARCHAR(20)    NULL,
  registro             VARCHAR(20)    NULL,
  carro                VARCHAR(15)    NULL,
  placa                VARCHAR(10)    NULL,
  motivoviagem         CHAR(1)        NULL,     -- T, N, C, O
  meiotransporte       CHAR(1)        NULL,     -- A, N, C, O
  idcidadeprocedencia  INT            NULL,
  idcidadedestino      INT            NULL,
  desconto             INT            NULL,     -- % on products
  descontohospedagem   INT            NULL,     -- % on lodging
  limitecredito        DECIMAL(15,2)  NULL,
  vip                  CHAR(1)        NOT NULL,
  digital              TEXT           NULL,     -- fingerprint template text of a VIP guest
  ultimavisita         DATE           NULL,
  codigocartao         VARCHAR(20)    NULL,
  obs                  VARCHAR(255)   NULL,
  PRIMARY KEY (idhospede),
  KEY ix_hospede_nome (nome),
  KEY ix_hospede_documento (documento),
  KEY ix_hospede_email (email),
  KEY ix_hospede_cpf (cpf),
  KEY ix_hospede_idcidade (idcidade),
  KEY ix_hospede_idcidadeempresa (idcidadeempresa),
  KEY ix_hospede_idcidadeprocedencia (idcidadeprocedencia),
  KEY ix_hospede_idcidadedestino (idcidadedestino)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- importa: layout of a serial call capture (one row, edited by no window; the
-- front desk reads it at start-up and uses none of its values).
CREATE TABLE importa (
  idimporta                  INT          NOT NULL AUTO_INCREMENT,
  porta                      VARCHAR(1)   NULL,
  baudrate                   VARCHAR(1)   NULL,
  arquivolog                 VARCHAR(70)  NULL,
  posicaodia                 VARCHAR(2)   NULL,
  tamanhodia                 VARCHAR(2)   NULL,
  posicaomes                 VARCHAR(2)   NULL,
  tamanhomes                 VARCHAR(2)   NULL,
  posicaoano                 VARCHAR(2)   NULL,
  tamanhoano                 VARCHAR(2)   NULL,
  posicaohora                VARCHAR(2)   NULL,
  tamanhohora                VARCHAR(2)   NULL,
  posicaominuto              VARCHAR(2)   NULL,
  tamanhominuto              VARCHAR(2)   NULL,
  posicaoduracaohora         VARCHAR(2)   NULL,
  tamanhoduracaohora         VARCHAR(2)   NULL,
  posicaoduracaominuto       VARCHAR(2)   NULL,
  tamanhoduracaominuto       VARCHAR(2)   NULL,
  posicaoduracaosegundo      VARCHAR(2)   NULL,
  tamanhoduracaosegundo      VARCHAR(2)   NULL,
  posicaotronco              VARCHAR(2)   NULL,
  tamanhotronco              VARCHAR(2)   NULL,
  posicaoramal               VARCHAR(2)   NULL,
  tamanhoramal               VARCHAR(2)   NULL,
  posicaoramaltransf         VARCHAR(2)   NULL,
  tamanhoramaltransf         VARCHAR(2)   NULL,
  posicaonumero              VARCHAR(2)   NULL,
  tamanhonumero              VARCHAR(2)   NULL,
  PRIMARY KEY (idimporta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- importatxt: layout of the PABX call file (one row, edited in the back
-- office). Each column is a whole number held as text: the position (from 1)
-- or the length of a field of a call line. An empty table means "not
-- configured": the front desk warns at start-up and imports nothing.
CREATE TABLE importatxt (
  idimportatxt            INT         NOT NULL AUTO_INCREMENT,
  posicaonumero           VARCHAR(3)  NULL,
  tamanhonumero           VARCHAR(3)  NULL,
  posicaocidade           VARCHAR(3)  NULL,
  tamanhocidade           VARCHAR(3)  NULL,
  posicaoramal            VARCHAR(3)  NULL,
  tamanhoramal            VARCHAR(3)  NULL,
  posicaovalor            VARCHAR(3)  NULL,
  tamanhovalor            VARCHAR(3)  NULL,
  posicaodia              VARCHAR(3)  NULL,
  tamanhodia              VARCHAR(3)  NULL,
  posicaomes              VARCHAR(3)  NULL,
  tamanhomes              VARCHAR(3)  NULL,
  posicaoano              VARCHAR(3)  NULL,
  tamanhoano              VARCHAR(3)  NULL,
  posicaohora             VARCHAR(3)  NULL,
  tamanhohora             VARCHAR(3)  NULL,
  posicaominuto           VARCHAR(3)  NULL,
  tamanhominuto           VARCHAR(3)  NULL,
  posicaohoraduracao      VARCHAR(3)  NULL,
  tamanhohoraduracao      VARCHAR(3)  NULL,
  posicaominutoduracao    VARCHAR(3)  NULL,
  tamanhominutoduracao    VARCHAR(3)  NULL,
  posicaosegundoduracao   VARCHAR(3)  NULL,
  tamanhosegundoduracao   VARCHAR(3)  NULL,
  PRIMARY KEY (idimportatxt)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- itemprato: ingredients of a dish, at most one row per dish and product.
CREATE TABLE itemprato (
  cntitemprato  INT            NOT NULL AUTO_INCREMENT,
  idprato       INT            NULL,
  idestoque     INT            NULL,
  quantidade    DECIMAL(15,3)  NULL,         -- units of the product per dish
  PRIMARY KEY (cntitemprato),
  UNIQUE KEY uq_itemprato_prato_estoque (idprato, idestoque),
  KEY ix_itemprato_idestoque (idestoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- ligacoes: telephone calls imported from the PABX call file.
CREATE TABLE ligacoes (
  Codigo   INT            NOT NULL AUTO_INCREMENT,
  Ramal    VARCHAR(50)    NULL,              -- extension as cut from the line
  Data     DATE           NULL,
  Hora     TIME           NULL,
  Numero   VARCHAR(50)    NULL,
  Duracao  TIME           NULL,
  Valor    DECIMAL(15,2)  NULL,              -- price without mark-up
  PRIMARY KEY (Codigo),
  KEY ix_ligacoes_ramal_data_hora (Ramal, Data, Hora),
  KEY ix_ligacoes_data (Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- logestoque: stock entries ("E", with invoice and due date) and exits ("S").
-- Deleting an invoice leaves its entries.
CREATE TABLE logestoque (
  idlogestoque      INT           NOT NULL AUTO_INCREMENT,
  idestoque         INT           NULL,
  idnotafiscal      INT           NULL,       -- no constraint: survives the invoice
  tipoentradasaida  CHAR(1)       NULL,
  data              DATE          NULL,
  observacao        VARCHAR(255)  NULL,
  quantidade        INT           NULL,
  login             VARCHAR(15)   NULL,
  datavencimento    DATE          NULL,
  PRIMARY KEY (idlogestoque),
  KEY ix_logestoque_data (data),
  KEY ix_logestoque_datavencimento (datavencimento),
  KEY ix_logestoque_idnotafiscal (idnotafiscal),
  KEY ix_logestoque_idestoque (idestoque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- mesa: restaurant tables. The restaurant finds a table by its name or its
-- card's bar code, and derives its state from regmesa (situacao here is not
-- read).
CREATE TABLE mesa (
  idmesa        INT          NOT NULL AUTO_INCREMENT,
  nome          VARCHAR(5)   NULL,
  situacao      CHAR(1)      NOT NULL,       -- "D" free, "O" occupied
  codbarras     VARCHAR(20)  NULL,
  recibonumero  INT          NULL,
  idgarcon      INT          NULL,
  PRIMARY KEY (idmesa),
  UNIQUE KEY uq_mesa_nome (nome),
  KEY ix_mesa_codbarras (codbarras),
  KEY ix_mesa_idgarcon (idgarcon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- motivosangria: reasons for cash withdrawals.
CREATE TABLE motivosangria (
  idmotivo  INT          NOT NULL AUTO_INCREMENT,
  motivo    VARCHAR(25)  NOT NULL,
  PRIMARY KEY (idmotivo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- normas: house rules, one per row, printed on the stay receipt.
CREATE TABLE normas (
  idnorma  INT   NOT NULL AUTO_INCREMENT,
  norma    TEXT  NOT NULL,
  PRIMARY KEY (idnorma)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- notafiscal: purchase invoices. Two invoices may carry the same number.
CREATE TABLE notafiscal (
  idnotafiscal  INT            NOT NULL AUTO_INCREMENT,
  numeronota    BIGINT         NULL,          -- up to 11 digits
  valor         DECIMAL(15,2)  NULL,
  data          DATETIME       NULL,          -- due date
  login         VARCHAR(15)    NULL,
  dtcadastra    DATETIME       NULL,
  PRIMARY KEY (idnotafiscal),
  KEY ix_notafiscal_numeronota (numeronota),
  KEY ix_notafiscal_dtcadastra (dtcadastra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- ocorrencia: incidents noted on guests.
CREATE TABLE ocorrencia (
  idocorrencia  INT           NOT NULL AUTO_INCREMENT,
  idhospede     INT           NOT NULL,
  data          DATE          NULL,
  observacao    VARCHAR(240)  NULL,
  PRIMARY KEY (idocorrencia),
  KEY ix_ocorrencia_idhospede (idhospede),
  KEY ix_ocorrencia_data (data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- pagrefeicao: payments of restaurant accounts (one of the three account
-- columns is set).
CREATE TABLE pagrefeicao (
  IdPagRefeicao     INT            NOT NULL AUTO_INCREMENT,
  IdRegMesa         INT            NULL,
  IdRefeicao        INT            NULL,
  IdSelfService     INT            NULL,
  IdFormaPagamento  INT            NOT NULL,
  IdCartao          INT            NULL,      -- only for a card payment form
  Valor             DECIMAL(15,2)  NULL,
  DataHora          DATETIME       NULL,      -- server clock
  PRIMARY KEY (IdPagRefeicao),
  KEY ix_pagrefeicao_idregmesa (IdRegMesa),
  KEY ix_pagrefeicao_idrefeicao (IdRefeicao),
  KEY ix_pagrefeicao_idselfservice (IdSelfService),
  KEY ix_pagrefeicao_idformapagamento (IdFormaPagamento),
  KEY ix_pagrefeicao_idcartao (IdCartao),
  KEY ix_pagrefeicao_datahora (DataHora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- pais: countries, keyed by the code the user types ("Sigla").
CREATE TABLE pais (
  idpais  VARCHAR(3)   NOT NULL,
  nome    VARCHAR(50)  NULL,                 -- upper case
  PRIMARY KEY (idpais)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- permisso: users and their rights. A right grants only when it is "S"; the
-- insert/delete checks refuse only "N". The 49 rights are in the order the
-- users window and the new-user defaults expect. A new user gets "S" in the
-- first 44 from the program; the last five stay NULL until set.
CREATE TABLE permisso (
  cntpermisso      INT           NOT NULL AUTO_INCREMENT,
  login            VARCHAR(15)   NOT NULL,
  senha            VARCHAR(255)  NULL,       -- salted hash, verified by the program
  idsistema        INT           NULL,
  digital          TEXT          NULL,       -- fingerprint template text; empty = none
  cclassificacao   CHAR(1)       NULL DEFAULT NULL,
  cquarto          CHAR(1)       NULL DEFAULT NULL,
  chospede         CHAR(1)       NULL DEFAULT NULL,
  cfornecedor      CHAR(1)       NULL DEFAULT NULL,
  caliquota        CHAR(1)       NULL DEFAULT NULL,
  cformapag        CHAR(1)       NULL DEFAULT NULL,
  ccartao          CHAR(1)       NULL DEFAULT NULL,
  cferiados        CHAR(1)       NULL DEFAULT NULL,
  crestaurante     CHAR(1)       NULL DEFAULT NULL,
  cproduto         CHAR(1)       NULL DEFAULT NULL,
  cdespesa         CHAR(1)       NULL DEFAULT NULL,
  cdescontofid     CHAR(1)       NULL DEFAULT NULL,
  rpreco           CHAR(1)       NULL DEFAULT NULL,
  rhospede         CHAR(1)       NULL DEFAULT NULL,
  rcaixa           CHAR(1)       NULL DEFAULT NULL,
  restoque         CHAR(1)       NULL DEFAULT NULL,
  rfornecedor      CHAR(1)       NULL DEFAULT NULL,
  rplanoconta      CHAR(1)       NULL DEFAULT NULL,
  rtarifa          CHAR(1)       NULL DEFAULT NULL,
  ranormalidade    CHAR(1)       NULL DEFAULT NULL,
  rdespesa         CHAR(1)       NULL DEFAULT NULL,
  rquarto          CHAR(1)       NULL DEFAULT NULL,
  rselecaocontas   CHAR(1)       NULL DEFAULT NULL,
  fcontareceber    CHAR(1)       NULL DEFAULT NULL,
  fcontapagar      CHAR(1)       NULL DEFAULT NULL,
  ftransferencia   CHAR(1)       NULL DEFAULT NULL,
  fcaixa           CHAR(1)       NULL DEFAULT NULL,
  fabrircaixa      CHAR(1)       NULL DEFAULT NULL,
  ffecharcaixa     CHAR(1)       NULL DEFAULT NULL,
  freforcocaixa    CHAR(1)       NULL DEFAULT NULL,
  uexclusaomov     CHAR(1)       NULL DEFAULT NULL,
  ufuncionario     CHAR(1)       NULL DEFAULT NULL,
  hprereserva      CHAR(1)       NULL DEFAULT NULL,
  hreserva         CHAR(1)       NULL DEFAULT NULL,
  hcheckin         CHAR(1)       NULL DEFAULT NULL,
  hmapa            CHAR(1)       NULL DEFAULT NULL,
  hcancelar        CHAR(1)       NULL DEFAULT NULL,
  halterar         CHAR(1)       NULL DEFAULT NULL,
  cogerais         CHAR(1)       NULL DEFAULT NULL,
  coformimporta    CHAR(1)       NULL DEFAULT NULL,
  cotarifas        CHAR(1)       NULL DEFAULT NULL,
  coformcaptura    CHAR(1)       NULL DEFAULT NULL,
  incluir          CHAR(1)       NULL DEFAULT NULL,
  excluir          CHAR(1)       NULL DEFAULT NULL,
  desconto         CHAR(1)       NULL DEFAULT NULL,
  CortesiaP        CHAR(1)       NULL DEFAULT NULL,
  DescontoP        CHAR(1)       NULL DEFAULT NULL,
  AlteraPreco      CHAR(1)       NULL DEFAULT NULL,
  AltPrecoConsumo  CHAR(1)       NULL DEFAULT NULL,
  PRIMARY KEY (cntpermisso),
  UNIQUE KEY uq_permisso_login (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- pontodevenda: points of sale. The code is typed by the user; a row saved
-- without one still gets a key.
CREATE TABLE pontodevenda (
  IdPontoDeVenda  INT          NOT NULL AUTO_INCREMENT,
  Nome            VARCHAR(15)  NOT NULL,
  PRIMARY KEY (IdPontoDeVenda)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- prato: dishes.
CREATE TABLE prato (
  idprato    INT            NOT NULL AUTO_INCREMENT,
  descricao  VARCHAR(60)    NOT NULL,        -- upper case; cut to 50 when posted to consumo
  valor      DECIMAL(15,2)  NOT NULL,
  tipo       VARCHAR(10)    NOT NULL,
  imprimir   CHAR(1)        NOT NULL,
  idprinter  INT            NULL,
  PRIMARY KEY (idprato),
  KEY ix_prato_descricao (descricao),
  KEY ix_prato_idprinter (idprinter)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- precoclassif: prices per weekday of a price class ("1".."7" Sunday to
-- Saturday, "8" holiday or season). idprecosimples holds the class key as
-- text; duplicates are allowed and the rows outlive a class deleted in simple
-- price mode, so there is no constraint.
CREATE TABLE precoclassif (
  idprecoclassif  INT            NOT NULL AUTO_INCREMENT,
  idprecosimples  VARCHAR(5)     NULL,
  diasemana       CHAR(1)        NULL,
  ds              VARCHAR(10)    NULL,       -- "Domingo" .. "Sábado", "Feriado"
  valor           DECIMAL(15,2)  NULL,
  PRIMARY KEY (idprecoclassif),
  KEY ix_precoclassif_classe_dia (idprecosimples, diasemana)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- precosimples: price classes of rooms.
CREATE TABLE precosimples (
  idprecosimples  INT            NOT NULL AUTO_INCREMENT,
  descricao       VARCHAR(40)    NULL,       -- upper case
  preconormal     DECIMAL(15,2)  NULL,
  precotemporada  DECIMAL(15,2)  NULL,
  PRIMARY KEY (idprecosimples)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- prestadores: delivery providers of the restaurant.
CREATE TABLE prestadores (
  idprestador  INT          NOT NULL AUTO_INCREMENT,
  Nome         VARCHAR(50)  NOT NULL,
  Documento    VARCHAR(50)  NULL,
  Telefone1    VARCHAR(10)  NULL,
  Telefone2    VARCHAR(10)  NULL,
  PRIMARY KEY (idprestador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- printers: production printers (kitchen, bar). Duplicate paths are allowed.
CREATE TABLE printers (
  idprinter  INT          NOT NULL AUTO_INCREMENT,
  caminho    VARCHAR(30)  NOT NULL,          -- device or share name
  PRIMARY KEY (idprinter)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- quarto: rooms. situacao "D" free, "O" occupied, "A" being cleaned,
-- "R" reserved ("P" is read as reserved); dataini/datafim bound the current
-- state. A room with stays or reservations cannot be deleted (1451).
CREATE TABLE quarto (
  idquarto        INT            NOT NULL AUTO_INCREMENT,
  nome            VARCHAR(20)    NULL,       -- upper case; unique
  descricao       VARCHAR(40)    NULL,
  idprecosimples  INT            NULL,
  ramal           INT            NULL,       -- PABX extension
  acessorios      VARCHAR(250)   NULL,
  situacao        CHAR(1)        NULL,
  dataini         DATETIME       NULL,
  datafim         DATETIME       NULL,
  precoacobrar    DECIMAL(15,2)  NULL,
  PRIMARY KEY (idquarto),
  UNIQUE KEY uq_quarto_nome (nome),
  -- rooms by state: the front desk's room lists poll this all day
  KEY ix_quarto_situacao (situacao),
  KEY ix_quarto_ramal (ramal),
  KEY ix_quarto_idprecosimples (idprecosimples)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- receber: receivables, i.e. payments received ("S") and cheques still to be
-- received ("N"). idbanco is 0 when no bank was chosen, so it has no
-- constraint. formapagamento holds a description, not a key.
CREATE TABLE receber (
  idreceber       INT            NOT NULL AUTO_INCREMENT,
  idhospede       INT            NULL,       -- NULL for manual credits
  idbanco         INT            NULL,
  recibonumero    INT            NULL,       -- the stay's receipt number
  data            DATE           NULL,       -- "bom para" of a cheque
  numcheque       BIGINT         NULL,
  agencia         VARCHAR(10)    NULL,
  conta           VARCHAR(10)    NULL,
  pago            CHAR(1)        NULL,
  login           VARCHAR(15)    NULL,
  valor           DECIMAL(15,2)  NULL,
  formapagamento  VARCHAR(20)    NULL,
  PRIMARY KEY (idreceber),
  KEY ix_receber_recibo_cheque (recibonumero, numcheque),
  KEY ix_receber_pago_data (pago, data),
  KEY ix_receber_idhospede (idhospede),
  KEY ix_receber_idbanco (idbanco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- refeicao: delivery and counter orders of the restaurant (Tipo "P").
-- Status "A" open, "P" ready, "E" delivering, "F" finished, "C" cancelled.
CREATE TABLE refeicao (
  IdRefeicao        INT            NOT NULL AUTO_INCREMENT,
  Tipo              CHAR(1)        NOT NULL,
  Status            CHAR(1)        NOT NULL,
  Data              DATETIME       NULL,     -- server clock
  idcliente         INT            NULL,
  idprestador       INT            NULL,
  TxEntrega         DECIMAL(15,2)  NULL,
  VTotal            DECIMAL(15,2)  NULL,
  PDesconto         DECIMAL(15,2)  NULL,     -- the discount in reais
  VFinal            DECIMAL(15,2)  NULL,
  idMesa            INT            NULL,
  IdFormaPagamento  INT            NULL,
  idgarcon          INT            NULL,
  PRIMARY KEY (IdRefeicao),
  -- open orders by state: the order grid polls this
  KEY ix_refeicao_tipo_status (Tipo, Status),
  KEY ix_refeicao_data (Data),
  KEY ix_refeicao_idcliente (idcliente),
  KEY ix_refeicao_idprestador (idprestador),
  KEY ix_refeicao_idmesa (idMesa),
  KEY ix_refeicao_idformapagamento (IdFormaPagamento),
  KEY ix_refeicao_idgarcon (idgarcon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- regmesa: occupations of restaurant tables. The latest row of a table
-- (highest IdRegMesa) decides whether the table is occupied.
CREATE TABLE regmesa (
  IdRegMesa  INT            NOT NULL AUTO_INCREMENT,
  IdMesa     INT            NOT NULL,
  IdGarcon   INT            NULL,
  Status     CHAR(1)        NULL,            -- "A" open, "F" finished, "C" cancelled
  DataHora   DATETIME       NULL,            -- server clock
  TxGarcon   DECIMAL(15,2)  NULL,
  VTotal     DECIMAL(15,2)  NULL,
  VDesconto  DECIMAL(15,2)  NULL,
  VFinal     DECIMAL(15,2)  NULL,
  PRIMARY KEY (IdRegMesa),
  -- latest occupation per table: the table map reads it every few seconds
  KEY ix_regmesa_idmesa_idregmesa (IdMesa, IdRegMesa),
  KEY ix_regmesa_datahora (DataHora),
  KEY ix_regmesa_idgarcon (IdGarcon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- reserva: reservations. Live while tipo is "P" or "R" and dtcancela is NULL;
-- a cancelled one has tipo '' (an empty text, not NULL).
CREATE TABLE reserva (
  idreserva       INT            NOT NULL AUTO_INCREMENT,
  idquarto        INT            NULL,
  dtreserva       DATETIME       NOT NULL,
  dtchegada       DATE           NOT NULL,
  dtsaida         DATE           NULL,
  dtcancela       DATE           NULL,
  idhospede       INT            NULL,       -- no constraint: guests with past reservations may be deleted
  vlcombinado     DECIMAL(15,2)  NULL,
  idadiantamento  INT            NULL,       -- no constraint: circular with adiantamento.idreserva
  tipo            CHAR(1)        NOT NULL,
  logincadastra   VARCHAR(15)    NOT NULL,
  logincancela    VARCHAR(15)    NULL,
  obs             VARCHAR(250)   NULL,
  vldiaria        DECIMAL(15,2)  NULL,
  PRIMARY KEY (idreserva),
  -- reservations by room and date: availability and the reservation map
  KEY ix_reserva_idquarto_dtchegada (idquarto, dtchegada),
  -- a room's live reservations without its cancelled past: the reserved list's poll
  KEY ix_reserva_idquarto_dtcancela_dtchegada (idquarto, dtcancela, dtchegada),
  KEY ix_reserva_idhospede_dtchegada (idhospede, dtchegada),
  KEY ix_reserva_dtchegada (dtchegada),
  -- live reservations (cancelled ones have an empty type) by arrival: the front desk's
  -- reservation processing and its reserved lists reach only these
  KEY ix_reserva_tipo_dtchegada (tipo, dtchegada),
  KEY ix_reserva_dtsaida (dtsaida),
  KEY ix_reserva_dtreserva (dtreserva),
  KEY ix_reserva_dtcancela (dtcancela),
  -- live reservations by departure: the maps read only those that reach their window
  KEY ix_reserva_dtcancela_dtsaida (dtcancela, dtsaida),
  KEY ix_reserva_idadiantamento (idadiantamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- sangrias: cash withdrawals, with the operator's explanation and a reason.
CREATE TABLE sangrias (
  idsangria  INT            NOT NULL AUTO_INCREMENT,
  valor      DECIMAL(15,2)  NULL,
  motivo     TEXT           NOT NULL,
  idmotivo   INT            NOT NULL,
  data       DATETIME       NULL,
  operador   VARCHAR(15)    NOT NULL,        -- login
  PRIMARY KEY (idsangria),
  KEY ix_sangrias_data (data),
  KEY ix_sangrias_operador (operador),
  KEY ix_sangrias_idmotivo (idmotivo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- selfservice: self-service accounts of the restaurant.
CREATE TABLE selfservice (
  IdSelfService  INT            NOT NULL AUTO_INCREMENT,
  Idgarcon       INT            NULL,
  Status         CHAR(1)        NULL,        -- "A" open, "F" finished, "C" cancelled
  DataHora       DATETIME       NULL,        -- workstation clock
  TxGarcon       DECIMAL(15,2)  NULL,
  VConsumo       DECIMAL(15,2)  NULL,        -- consumption + waiter fee + delivery fee
  VDesconto      DECIMAL(15,2)  NULL,
  VFinal         DECIMAL(15,2)  NULL,
  PRIMARY KEY (IdSelfService),
  KEY ix_selfservice_status (Status),
  KEY ix_selfservice_datahora (DataHora),
  KEY ix_selfservice_idgarcon (Idgarcon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- subgrupo: expense subgroups (chart of accounts, second level).
CREATE TABLE subgrupo (
  idsubgrupo  INT          NOT NULL AUTO_INCREMENT,
  descricao   VARCHAR(50)  NULL,             -- upper case; copied into despesa.descricao
  idgrupo     INT          NULL,
  PRIMARY KEY (idsubgrupo),
  KEY ix_subgrupo_idgrupo (idgrupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------------------
-- taxa: a room's fixed fees, posted as "TAXA" lines at walk-in and check-in.
-- Deleted together with the room.
CREATE TABLE taxa (
  idtaxa     INT            NOT NULL AUTO_INCREMENT,
  idquarto   INT            NOT NULL,
  descricao  VARCHAR(40)    NULL,            -- upper case
  preco      DECIMAL(15,2)  NULL,
  PRIMARY KEY (idtaxa),
  KEY ix_taxa_idquarto (idquarto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
