/* The local database DADOS.DAT. zuna-criabanco creates the file with default character set
   WIN1252 and SQL dialect 3, then runs these statements; the program never creates or
   alters tables. Amounts have two decimals, percentages and tax rates four. */

/* The distributor's catalogue, one row per product, and the quantities of the order being
   typed (QNT). The catalogue update writes every column but QNT and PRECOCLI. */
CREATE TABLE PRODUTOS (
    COD                   INTEGER NOT NULL,
    NOME                  VARCHAR(200),
    GRUPO                 VARCHAR(60),
    FABRICANTE            VARCHAR(60),
    CATEGORIA             VARCHAR(60),
    PRINCATIVO            VARCHAR(60),
    UND                   VARCHAR(60),
    PRODREF               VARCHAR(60),
    CODBARRA              VARCHAR(30),
    CONTROLADO            VARCHAR(1),
    PMC                   NUMERIC(15,2),
    PRECOFAB              NUMERIC(15,2),
    PRECOV                NUMERIC(15,2),
    PRECOFINAL            NUMERIC(15,2),
    DESCONTO              NUMERIC(15,4),
    SITTRIB               SMALLINT,
    ESTOQUE               INTEGER,
    QNT                   INTEGER,
    ESTOQUE2              VARCHAR(10),
    PRECOCLI              NUMERIC(15,2),
    VLRST                 NUMERIC(15,2),
    STATUS                SMALLINT,
    QNTMAX                INTEGER,
    /* The line's value for the typed quantity, exact (NUMERIC(18,2)), so that the running
       total, the minimum-order checks and the recorded order (QNT x PRECOFINAL per item)
       always agree. */
    SUBTOTAL              COMPUTED BY (QNT * PRECOFINAL),
    NOMECOMPLETO          VARCHAR(600),
    DATAFINALPROMO        DATE,
    CODCATEGORIA          INTEGER,
    CODGRUPO              INTEGER,
    DTFOTO                TIMESTAMP,
    PMC_CAD               NUMERIC(15,2),
    CODLISTAPR            INTEGER,
    EMPROMOCAO            VARCHAR(1),
    QUANTIDADE_DESCONTO1  INTEGER,
    DESCONTO_QUANTIDADE1  NUMERIC(15,4),
    QUANTIDADE_DESCONTO2  INTEGER,
    DESCONTO_QUANTIDADE2  NUMERIC(15,4),
    QUANTIDADE_DESCONTO3  INTEGER,
    DESCONTO_QUANTIDADE3  NUMERIC(15,4),
    VENCIMENTO_QUANTIDADE DATE,
    PERMITE_DESCONTO_FPG  VARCHAR(1),
    UF                    VARCHAR(2),
    BASE_ICMS             NUMERIC(15,4),
    ALIQ_ICMS_INTERNA     NUMERIC(15,4),
    ALIQ_ICMS_EXTERNA     NUMERIC(15,4),
    MVA                   NUMERIC(15,4),
    REDUCAO               NUMERIC(15,4),
    BASE_MVA_SIMPLES      NUMERIC(15,4),
    ALIQ_MVA_AJUSTADA     NUMERIC(15,4),
    CONSTRAINT PK_PRODUTOS PRIMARY KEY (COD)
);

/* The running totals read the rows with a quantity after every typed quantity and every
   listing; without this index that is a scan of the whole catalogue. */
CREATE INDEX IX_PRODUTOS_QNT ON PRODUTOS (QNT);

/* The product list is ordered by name: walking this index hands the grid its first rows
   at once, where a sort would first read and order every row found. */
CREATE INDEX IX_PRODUTOS_NOME ON PRODUTOS (NOME);

/* Recorded orders. STATUS_PED: -1 cancelled, 0 waiting to be sent, 1 waiting for the
   distributor's return, 2 invoiced, 3 not attended. */
CREATE TABLE PEDIDOS (
    COD_PED          INTEGER NOT NULL,
    CODCLI           INTEGER,
    NTERM_PED        VARCHAR(3),
    DTHR_PED         TIMESTAMP,
    TOTAL_PED        NUMERIC(15,2),
    TOTALAT_PED      NUMERIC(15,2),
    TOTALNT_PED      NUMERIC(15,2),
    STATUS_PED       SMALLINT,
    CHAVENFE_PED     VARCHAR(44),
    CODNF_PED        INTEGER,
    ST_PED           NUMERIC(15,2),
    CODPGTO_PED      INTEGER,
    OBS_PED          VARCHAR(200),
    CONDPGTO_PED     VARCHAR(60),
    /* "E", the server's id and the order number in six or more digits. */
    IDPEDIDOWEB_PED  VARCHAR(30),
    CONSTRAINT PK_PEDIDOS PRIMARY KEY (COD_PED)
);

/* The lines of each order. No foreign key to PRODUTOS: an order keeps its lines after the
   catalogue drops a product. */
CREATE TABLE PEDITENS (
    CODPED_PI    INTEGER NOT NULL,
    CODPROD_PI   INTEGER NOT NULL,
    QNT_PI       NUMERIC(15,2),
    QNTAT_PI     NUMERIC(15,2),
    PRECO_PI     NUMERIC(15,2),
    PRECOAT_PI   NUMERIC(15,2),
    SUBTOTAL_PI  NUMERIC(15,2),
    ST_PI        NUMERIC(15,2),
    CONSTRAINT PK_PEDITENS PRIMARY KEY (CODPED_PI, CODPROD_PI)
);

/* The distributor's payment conditions, replaced as a whole by every update cycle. */
CREATE TABLE CONDPGTO (
    COD        INTEGER NOT NULL,
    DESCRICAO  VARCHAR(100),
    NPCLAS     SMALLINT,
    PM         SMALLINT,
    CONSTRAINT PK_CONDPGTO PRIMARY KEY (COD)
);

/* Local order numbers. */
CREATE SEQUENCE ID_PEDIDO;

/* Deleting orders deletes their lines. A trigger rather than a foreign key: recording an order
   inserts its lines before its header, in one transaction, and the engine checks a foreign key
   at each insert. */
SET TERM ^ ;
CREATE TRIGGER PEDIDOS_APAGA_ITENS FOR PEDIDOS AFTER DELETE AS
BEGIN
    DELETE FROM PEDITENS WHERE CODPED_PI = OLD.COD_PED;
END^
SET TERM ; ^
