// Purchase lists as files on disk, read by the real reader and matched against a real database:
// separators, encodings, headers, bar codes with and without leading zeros, check digits,
// unknown codes, duplicates, bad quantities, files that are not lists; and the write that
// "Importar" does, adding or replacing, all or nothing.
#include "AmbientePedido.h"
#include "common/Win1252.h"
#include "ordering/GravaListaCompras.h"
#include "ordering/ImportacaoLista.h"
#include "ordering/RelatorioImportacao.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

// Bar codes with valid check digits; 7895550000999 is valid but sold by no one here.
const std::vector<ProdutoTeste> Catalogo = {
    {11, "AMOXICILINA 500MG", 50, "10.00", "0", "N", 0, "7891234567895"},
    {12, "BUSCOPAN", 50, "4.50", "0", "N", 0, "96385074"},
    {13, "CATAFLAM CX", 50, "7.00", "0", "N", 0, "17891234567892"},
    {14, "DORFLEX", 50, "3.00", "0", "N", 0, "0007891000100103"}, // stored with zeros
    {15, "ENO SEM ESTOQUE", 0, "2.00", "0", "N", 0, "7895550000012"},
    {16, "FLUIMUCIL MAX 5", 50, "9.00", "0", "N", 0, "7895550000029", 5},
    {17, "GELOL SEM PRECO", 50, "0", "0", "N", 0, "7895550000036"},
    {18, "HIPOGLOS FORA", 50, "5.00", "0", "N", 0, "7895550000043"},
};

// One file as it lands on disk, the outcome expected for each of its product lines, and the
// quantities the write should leave behind.
struct Caso {
    const char* nome;
    QByteArray conteudo;
    // Each line of the file with a product: "line:I" imported, "line:N" not found, "line:R"
    // refused; a reason or warning may follow after a second colon.
    QStringList desfechos;
    std::map<int, int> quantidades; // QNT of every product after "Importar" (adding)
};

// Turns a UTF-8 literal into Windows-1252 bytes, so a case can hold a file saved in that encoding
// instead of UTF-8.
QByteArray Win(const char* utf8) {
    return ParaWin1252(QString::fromUtf8(utf8));
}

// Worked example, DuplicadasSomadas: 2 by bar code, 1 by the product code 11 and 3 by the bar code
// with leading zeros all resolve to product 11, so the write leaves 2 + 3 + 1 = 6. In
// NaoListadoSemPrecoEAvisos the lines over the maximum (6 against 5) or over the stock (60 against
// 50) are still imported, only with a warning.
const std::vector<Caso> Casos = {
    {"PontoEVirgulaComCabecalhoUtf8ComBom",
     "\xEF\xBB\xBF"
     "EAN;Descrição;QTD\r\n7891234567895;Amoxicilina;2\r\n96385074;Buscopan;3\r\n",
     {"2:I", "3:I"},
     {{11, 2}, {12, 3}}},
    {"VirgulaSemCabecalho", "7891234567895,2.00\n17891234567892,1\n", {"1:I", "2:I"}, {{11, 2}, {13, 1}}},
    {"TabulacaoComCabecalhoWindows1252",
     Win("CÓDIGO DE BARRAS\tPRODUTO\tQUANTIDADE\n7891234567895\tAMOXICILINA 500MG ÁGUA\t4\n"),
     {"2:I"},
     {{11, 4}}},
    {"BarraVerticalComDecimalZero",
     "EAN|QTD\n7891234567895|2,0\n96385074|1,00\n",
     {"2:I", "3:I"},
     {{11, 2}, {12, 1}}},
    {"BrancosSemCabecalho", "7891234567895   2\n  96385074 5  \n\n", {"1:I", "2:I"}, {{11, 2}, {12, 5}}},
    {"BrancosComDecimalVirgula", "7891234567895 2,0\n96385074\t5,00\n", {"1:I", "2:I"}, {{11, 2}, {12, 5}}},
    {"ZerosAEsquerdaDosDoisLados",
     "EAN;QTD\n0007891234567895;1\n7891000100103;2\n00000096385074;3\n",
     {"2:I", "3:I", "4:I"},
     {{11, 1}, {12, 3}, {14, 2}}},
    {"DigitoVerificadorErrado",
     "EAN;QTD\n7891234567890;1\n96385075;1\n7891234567895;1\n",
     {"2:R:Dígito Verificador", "3:R:Dígito Verificador", "4:I"},
     {{11, 1}}},
    {"CodigosDesconhecidos",
     "GTIN;QTD\n7895550000999;1\n\"7891234567895\";\"1\"\n",
     {"2:N", "3:I"},
     {{11, 1}}},
    {"CodigoDoProdutoPelaColuna",
     "Cód.;Qtde\n12;4\n999;1\n12A;1\n",
     {"2:I", "3:N:Produto Não Encontrado", "4:R:Código de Produto Inválido"},
     {{12, 4}}},
    {"CodigoCurtoSemCabecalhoEhOCodigoDoProduto",
     "13;1\n7891234567895;2\n",
     {"1:I", "2:I"},
     {{11, 2}, {13, 1}}},
    {"DuplicadasSomadas", "7891234567895;2\n11;1\n0007891234567895;3\n", {"1:I", "2:I", "3:I"}, {{11, 6}}},
    {"QuantidadesInvalidas",
     "EAN;QTD\n7891234567895;2,5\n7891234567895;0\n7891234567895;-1\n7891234567895;abc\n"
     "7891234567895;1.000\n7891234567895\n7891234567895;100000\n96385074;7\n",
     {"2:R:Inteiro Positivo", "3:R:Inteiro Positivo", "4:R:Inteiro Positivo", "5:R:Inteiro Positivo",
      "6:R:Inteiro Positivo", "7:R:Linha Sem Quantidade", "8:R:Acima de 99999", "9:I"},
     {{12, 7}}},
    {"NaoListadoSemPrecoEAvisos",
     "EAN;QTD\n7895550000043;1\n7895550000036;1\n7895550000012;2\n7895550000029;6\n96385074;60\n",
     {"2:R:Produto Não Listado", "3:R:Produto Sem Preço", "4:I:Sem Estoque", "5:I:Acima da Qnt. Máxima (5)",
      "6:I:Acima do Estoque (50)"},
     {{12, 60}, {15, 2}, {16, 6}}},
};

// Reduces a line's result to "number:letter", the form of the first two fields of each expected
// outcome; any outcome other than imported or not found is written as "R".
QString Desfecho(const ResultadoLinha& l) {
    const char* d = l.Desfecho == DesfechoLinha::Importada       ? "I"
                    : l.Desfecho == DesfechoLinha::NaoEncontrada ? "N"
                                                                 : "R";
    return QStringLiteral("%1:%2").arg(l.Numero).arg(d);
}

// Each environment starts from Catalogo with product 18 taken out of the list (STATUS = 0), which
// the "Produto Não Listado" outcome in NaoListadoSemPrecoEAvisos relies on; the temporary folder
// for the list file lives as long as the environment.
struct AmbienteLista : AmbienteListagem {
    AmbienteLista() {
        GravaProdutos(dm, Catalogo);
        Executa(dm, "UPDATE PRODUTOS SET STATUS = 0 WHERE COD = 18");
    }
    // Writes the bytes over any earlier lista.csv, reads it with the real reader and matches it
    // against the catalogue as the context and database stand at the call, so a server filter or
    // typed quantities set before it are taken into account. The checks are EXPECT rather than
    // ASSERT because gtest's ASSERT returns from the function and this one returns a value.
    ResultadoImportacao Le(const QByteArray& conteudo, ModoImportacao modo = ModoImportacao::Somar) {
        const QString arquivo = pasta.filePath("lista.csv");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        ListaCompras lista;
        QString erro;
        EXPECT_TRUE(LeListaCompras(arquivo, lista, erro)) << qPrintable(erro);
        return AvaliaLista(lista, CatalogoImportacao::Le(ctx, dm), modo);
    }
    // Each row comes back as "COD|QNT"; products with no quantity are left out, as
    // Caso::quantidades lists only the ones with a quantity.
    std::map<int, int> QuantidadesGravadas() {
        std::map<int, int> r;
        for (const QString& l : Linhas(dm, "SELECT COD, QNT FROM PRODUTOS WHERE QNT > 0"))
            r[l.section('|', 0, 0).toInt()] = l.section('|', 1).toInt();
        return r;
    }
    QTemporaryDir pasta;
};

} // namespace

TEST(ListaCompras, CadaArquivoLidoCasadoEGravado) {
    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.nome);
        // A fresh environment per case, so quantities written for one file do not add into the
        // next.
        AmbienteLista a;
        const ResultadoImportacao r = a.Le(c.conteudo);
        // The count must match before r.Linhas is indexed by i below, or the loop would read past
        // its end.
        ASSERT_EQ(r.Total(), c.desfechos.size());
        int importadas = 0, naoEncontradas = 0, recusadas = 0;
        for (qsizetype i = 0; i < c.desfechos.size(); ++i) {
            const ResultadoLinha& l = r.Linhas[size_t(i)];
            const QString esperado = c.desfechos[i];
            // Only "line:letter" is compared here; the optional third field is looked for in
            // either the reason or the warnings, since imported lines carry warnings and refused
            // lines a reason.
            EXPECT_EQ(Desfecho(l), esperado.section(':', 0, 1)) << qPrintable(l.Motivo);
            const QString detalhe = esperado.section(':', 2);
            if (!detalhe.isEmpty()) {
                EXPECT_TRUE(l.Motivo.contains(detalhe) || l.Avisos.join(' ').contains(detalhe))
                    << qPrintable(esperado) << " got " << qPrintable(l.Motivo + " / " + l.Avisos.join(", "));
            }
            // The totals are counted from the expected letters, so the result's counters are
            // checked against the table and not against the result itself.
            const QChar d = esperado.section(':', 1, 1).front();
            importadas += d == 'I', naoEncontradas += d == 'N', recusadas += d == 'R';
        }
        EXPECT_EQ(r.Importadas, importadas);
        EXPECT_EQ(r.NaoEncontradas, naoEncontradas);
        EXPECT_EQ(r.Recusadas, recusadas);

        // Nothing was typed before, so adding leaves exactly the file's sums; afterwards the write
        // transaction must no longer be active.
        ASSERT_TRUE(GravaListaCompras(a.ctx, a.dm, r, ModoImportacao::Somar)) << qPrintable(a.ui.Historico());
        EXPECT_EQ(a.QuantidadesGravadas(), c.quantidades);
        EXPECT_FALSE(a.dm.TransWrite.Active());
    }
}

// Files that are no list: a clear message, nothing read.
TEST(ListaCompras, ArquivosQueNaoSaoListas) {
    QTemporaryDir pasta;
    struct Ruim {
        const char* nome;
        QByteArray conteudo;
        const char* mensagem;
    };
    // One byte over the limit and all digits, so the size alone makes it bad.
    QByteArray grande(TamanhoMaximoLista + 1, '1');
    // The explicit lengths keep the embedded NUL bytes; the spreadsheet starts with the zip
    // signature and the UTF-16 file with the FF FE byte-order mark.
    const std::vector<Ruim> ruins = {
        {"vazio.csv", "", "Vazio"},
        {"brancos.txt", " \r\n\t\n", "Vazio"},
        {"planilha.xlsx",
         QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00", 14) + QByteArray(200, '\x01'),
         "Não é uma Lista de Texto"},
        {"utf16.csv",
         QByteArray("\xFF\xFE"
                    "E\0A\0N\0;\0Q\0T\0D\0",
                    16),
         "Não é uma Lista de Texto"},
        {"so-cabecalho.csv", "EAN;QTD\r\n", "Nenhuma Linha de Produto"},
        {"enorme.csv", grande, "Grande Demais"},
    };
    for (const Ruim& r : ruins) {
        SCOPED_TRACE(r.nome);
        const QString arquivo = pasta.filePath(r.nome);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.conteudo);
        f.close();
        ListaCompras lista;
        QString erro;
        EXPECT_FALSE(LeListaCompras(arquivo, lista, erro));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(r.mensagem))) << qPrintable(erro);
        // A refused file leaves the list empty, not partly read.
        EXPECT_TRUE(lista.Linhas.empty());
    }
    // Two paths that are not readable files, a missing one and a FIFO made with mkfifo; the test
    // expects the messages to name the file only, without its folder, and the FIFO to be refused
    // as not a regular file.
    ListaCompras lista;
    QString erro;
    EXPECT_FALSE(LeListaCompras(pasta.filePath("nao-existe.csv"), lista, erro));
    EXPECT_TRUE(erro.startsWith("Não Foi Possível Abrir o Arquivo nao-existe.csv")) << qPrintable(erro);
    ASSERT_EQ(mkfifo(qPrintable(pasta.filePath("fila.csv")), 0600), 0);
    EXPECT_FALSE(LeListaCompras(pasta.filePath("fila.csv"), lista, erro));
    EXPECT_EQ(erro, "O Caminho fila.csv Não é um Arquivo Comum.");
}

// Adding counts what is typed (and its warnings); replacing makes the list the whole order.
TEST(ListaCompras, SomarOuSubstituirOQueEstaDigitado) {
    // Both modes start from the same typed quantities, 4 on products 16 and 13, with 13 absent
    // from the file.
    for (ModoImportacao modo : {ModoImportacao::Somar, ModoImportacao::Substituir}) {
        const bool somar = modo == ModoImportacao::Somar;
        SCOPED_TRACE(somar ? "somar" : "substituir");
        AmbienteLista a;
        Executa(a.dm, "UPDATE PRODUTOS SET QNT = 4 WHERE COD IN (16, 13)");
        const ResultadoImportacao r = a.Le("EAN;QTD\n7895550000029;3\n", modo);
        ASSERT_EQ(r.Importadas, 1);
        // 4 typed + 3 is over the maximum of 5; 3 alone is not.
        EXPECT_EQ(r.Linhas[0].Avisos, somar ? QStringList{"Acima da Qnt. Máxima (5)"} : QStringList{});
        ASSERT_TRUE(GravaListaCompras(a.ctx, a.dm, r, modo));
        // Adding: 16 goes 4 + 3 = 7 and 13 keeps its 4. Replacing: 13 is cleared and 16 holds only
        // the 3 from the file.
        EXPECT_EQ(a.QuantidadesGravadas(),
                  somar ? (std::map<int, int>{{13, 4}, {16, 7}}) : (std::map<int, int>{{16, 3}}));
    }
    // 99990 typed + 5 + 5 = 100000, over 99999: the test expects both lines of the product
    // refused, not only the second, and nothing left to write.
    AmbienteLista a;
    Executa(a.dm, "UPDATE PRODUTOS SET QNT = 99990 WHERE COD = 11");
    const ResultadoImportacao r = a.Le("7891234567895;5\n7891234567895;5\n");
    EXPECT_EQ(r.Recusadas, 2);
    EXPECT_TRUE(r.Linhas[1].Motivo.contains("Total Acima de 99999"));
    EXPECT_TRUE(r.Quantidades.empty());
}

// A product the server's condition keeps out of the list is not listed for the import either.
TEST(ListaCompras, CondicaoDoServidorValeParaAImportacao) {
    AmbienteLista a;
    // The server condition keeps product 12 out, so its line is refused as not listed while 11
    // still imports.
    a.ctx.DadosCli.FiltroProd = "AND COD <> 12";
    const ResultadoImportacao r = a.Le("EAN;QTD\n96385074;1\n7891234567895;1\n");
    EXPECT_EQ(r.Linhas[0].Motivo, "Produto Não Listado");
    EXPECT_EQ(r.Importadas, 1);
}

// A row held by another writer makes the import fail: nothing is written, the error is shown.
TEST(ListaCompras, FalhaNoMeioNaoDeixaNada) {
    AmbienteLista a;
    // Product 12 starts at 1; afterwards it must still be 1 and 11 must have no quantity, so the
    // write of 11 done before the failure has to be undone.
    Executa(a.dm, "UPDATE PRODUTOS SET QNT = 1 WHERE COD = 12");
    // The first product is written before the second one's row refuses the update.
    const ResultadoImportacao r = a.Le("EAN;QTD\n7891234567895;2\n96385074;3\n");
    // A second transaction holds an uncommitted update of row 12 until the Rollback below, so the
    // import's update of that row is refused.
    Transacao outra("outra", {"write", "nowait", "rec_version", "read_committed"}, &a.dm.DB);
    outra.StartTransaction();
    Consulta trava("trava", &a.dm.DB, &outra);
    trava.SQL = {"UPDATE PRODUTOS SET NOME = NOME WHERE COD = 12"};
    trava.ExecQuery();

    EXPECT_FALSE(GravaListaCompras(a.ctx, a.dm, r, ModoImportacao::Somar));
    outra.Rollback();
    EXPECT_EQ(a.QuantidadesGravadas(), (std::map<int, int>{{12, 1}}));
    // Exactly one error is shown for the failed write, with the engine's message after "Erro: ".
    ASSERT_EQ(a.ui.Textos("ERRO").size(), 1);
    EXPECT_TRUE(a.ui.Textos("ERRO")[0].startsWith("Erro ao Importar a Lista de Compras!\rErro: "));
    EXPECT_FALSE(a.dm.TransWrite.Active());
}

TEST(ListaCompras, RelatorioDasLinhasNaoImportadas) {
    AmbienteLista a;
    const ResultadoImportacao r = a.Le("EAN;QTD\n7891234567895;2\n7895550000999;1\n\"=1+1;x\";2\n");
    EXPECT_EQ(RelatorioNaoImportadas(r).toStdString(),
              "\xEF\xBB\xBF"
              "Linha;Código;Quantidade;Situação;Motivo\r\n"
              "3;7895550000999;1;Não Encontrada;Produto Não Encontrado\r\n"
              "4;\"'=1+1;x\";2;Recusada;Código de Barras Inválido\r\n");
}
