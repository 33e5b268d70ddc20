#include "tests/falhas/AmbienteFalhas.h"

#include "common/Win1252.h"
#include "db/RotinasBanco.h"
#include "net/DefineServidor.h"
#include "tests/maintenance/support/ArquivosTeste.h"
#include "tools/catalogo/GeradorCatalogo.h"
#include "tools/distribuidor/FotosDistribuidor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

const QString CnpjDistribuidora = QStringLiteral("99888777000166");
// Used both to pack the installer and as ctx.SenhaZip, so the program can open the update it
// downloads.
const QString SenhaZip = QStringLiteral("s3nh@Zip");
const QString NomeAtualizacao = QStringLiteral("Atualizacao_ZUNA_Teste2_0_23.zipi");

// The signed update archive, made once per run: key pair, installer packed by Info-ZIP with the
// edition's password, its manifest and the manifest's detached signature. Its public key is the one every
// installation trusts.
QString PastaAtualizacao() {
    // Static, so the folder and the archive outlive every environment in the run, and the lambda
    // below runs only once.
    static QTemporaryDir pasta;
    static const bool pronta = [] {
        const QString dir = pasta.path() + u'/';
        const QString instalador = dir + QStringLiteral("origem/Atualizacao_ZUNA_Teste.exe");
        const QString arquivo = dir + NomeAtualizacao;
        // The && chain stops at the first failed step: key pair, installer, password-protected
        // zip, then signature.
        bool ok = ExecutaPrograma(ASSINA_ATUALIZACAO,
                                  {"--gera-chaves", dir + "privada.pem", dir + "ChaveAtualizacao.pem"}) &&
                  GravaArquivo(instalador, ProgramaQueAnota()) &&
                  ExecutaPrograma("zip", {"-q", "-j", "-P", SenhaZip, arquivo, instalador}) &&
                  ExecutaPrograma(ASSINA_ATUALIZACAO, {dir + "privada.pem", arquivo});
        // Set even when a step failed, pointing the program at the public key made above.
        qputenv("ZUNA_CHAVE_ATUALIZACAO", QFile::encodeName(dir + "ChaveAtualizacao.pem"));
        return ok;
    }();
    // An empty path tells PreparaServidor that the archive could not be made.
    return pronta ? pasta.path() : QString();
}

// The folder is created and any old file removed first, because QFile::copy does not overwrite an
// existing file.
bool Copia(const QString& de, const QString& para) {
    QDir().mkpath(QFileInfo(para).absolutePath());
    QFile::remove(para);
    return QFile::copy(de, para);
}

} // namespace

std::string S(const QString& s) {
    return s.toStdString();
}

// Runs the transfer at once with a progress callback that returns true for every report, so the
// download is never cut short by the window.
bool PortaFalhas::BaixaComProgresso(const std::function<void(const ProgressoTransferencia&)>& transfere) {
    transfere([](qint64, qint64) { return true; });
    return true;
}

AmbienteFalhas::AmbienteFalhas() {
    // The program folder is the test database's folder, so ArquivosPrograma and Retrato cover the
    // database's neighbours.
    ctx.PathSistema = banco.Pasta();
    dm.Ajustes.Banco.clear();
    dm.Ajustes.Biblioteca.clear();
    // On failure the reason is whatever the scripted port recorded during the connection attempt.
    if (!dm.ConectaBanco()) {
        erro = QStringLiteral("database: ") + ui.Historico();
        return;
    }
    PreparaServidor();
    if (!Pronto()) return;
    PreparaContexto();
    PreparaBanco();
    // Drops the set-up's messages so the tests see only the boxes of their own exchange.
    ui.mensagens.clear();
}

AmbienteFalhas::~AmbienteFalhas() {
    // servidor is null when PreparaServidor stopped before creating it.
    if (servidor) servidor->LimpaFalhas();
}

void AmbienteFalhas::PreparaServidor() {
    const QString pastaAtualizacao = PastaAtualizacao();
    if (pastaAtualizacao.isEmpty()) {
        erro = QStringLiteral("the signed update could not be made");
        return;
    }
    const QString arquivos = dados.path() + QStringLiteral("/arquivos/");
    const QString atualizacao = arquivos + QStringLiteral("teste/") + NomeAtualizacao;
    if (!Copia(pastaAtualizacao + u'/' + NomeAtualizacao, atualizacao) ||
        !Copia(pastaAtualizacao + u'/' + NomeAtualizacao + ".manifesto", atualizacao + ".manifesto") ||
        !Copia(pastaAtualizacao + u'/' + NomeAtualizacao + ".sig", atualizacao + ".sig") ||
        !GravaArquivo(arquivos + "mobile/imagens/" + CnpjDistribuidora + "/imgProdutos/" +
                          QString::number(ProdutoComFoto) + ".jpg",
                      GeraFotoJpeg(ProdutoComFoto))) {
        erro = QStringLiteral("the stand-in's files could not be written");
        return;
    }

    // The URL the context uses comes from UrlBase afterwards, not from these options.
    servidor =
        std::make_unique<Distribuidor>(Distribuidor::Opcoes{QStringLiteral("127.0.0.1"), 0, dados.path()});
    // On failure Inicia writes its reason into erro, which makes Pronto false.
    if (!servidor->Inicia(&erro)) return;
    EstadoDistribuidor& e = servidor->Estado();
    // The client here (code 1234, CNPJ, password) matches ctx.DadosCli, so the login succeeds when
    // no fault is set.
    e.AlteraConfiguracao([](ConfiguracaoDistribuidor& c) {
        c.cnpj = CnpjDistribuidora;
        c.versaoDown = QStringLiteral("2.0.23");
        ClienteDistribuidor cli;
        cli.cod = QStringLiteral("1234");
        cli.cnpj = QStringLiteral("11222333000181");
        cli.senha = QStringLiteral("SENHA");
        cli.nome = QStringLiteral("FARMACIA TESTE");
        c.clientes = {cli};
    });
    // The server's values differ from the local ones (UF SC against SP, minimum order 150.50
    // against 99.00, phrase "Obrigado"), so an applied update changes Retrato.
    e.DefineTabela("MOB_CONFIG", R"([{"CODIGO":"1","UF_EMPRESA":"SC","APLICAR_LEI_REDUCAO_PMC":"S",)"
                                 R"("URL_DOWNLOAD_XML":"http://xml/"}])");
    e.DefineTabela("ZUNA_CONFIG", R"([{"CODIGO":"1","VAL_MIN_PED":"150.50","VAL_MIN_PCLA":"50",)"
                                  R"("VAL_MIN_COMPL":"0","FRASE_ATEND":"Obrigado","PODE_SEM_ESTOQUE":"0",)"
                                  R"("IGNORAR_LISTAPRCLI":"0","CODLISTAPR":"4"}])");
    e.DefineTabela("MOB_CONDICOES_PAGAMENTO",
                   R"([{"CODIGO":"1","NOME":"A VISTA","NUMERO_PARCELAS":"1","PRAZO_MEDIO":"0"},)"
                   R"({"CODIGO":"2","NOME":"28/56 DIAS","NUMERO_PARCELAS":"2","PRAZO_MEDIO":"42"}])");
    // Thirty products numbered from 100, so codes 100 to 129 include the three seeded locally.
    OpcoesCatalogo catalogo;
    catalogo.Quantidade = 30;
    catalogo.PrimeiroCodigo = 100;
    e.DefineTabela("ZUNA_PRODUTOS", DeWin1252(GeraCatalogo(catalogo)));
    // The totals fit the seeded order: 20.00 is 2 units of product 101 at 10.00, as in PEDITENS
    // below.
    e.DefineTabela("ZUNA_RET_PEDIDOS_ERP", R"([{"TOTAL_ATENDIDO":"20.00","TOTAL_ST":"1.00","NUM_NFE":"4711",)"
                                           R"("CHAVE_NFE":"35240599888777000166550010000047111000047110"}])");
    e.DefineTabela("ZUNA_RET_PEDIDO_ITENS_ERP",
                   R"([{"PRODUTO":101,"QUANT_ATENDIDA":"2","PRECO_ATENDIDO":"10.00"}])");
}

void AmbienteFalhas::PreparaContexto() {
    ctx.PathFiles = ctx.PathSistema + QStringLiteral("Files/");
    ctx.PathFotos = ctx.PathFiles + QStringLiteral("Fotos/");
    ctx.PathXmls = ctx.PathFiles + QStringLiteral("Xmls/");
    QDir().mkpath(ctx.PathFotos);
    QDir().mkpath(ctx.PathXmls);
    ctx.ArqTmp = ctx.PathSistema + QStringLiteral("tmp.dat");
    ctx.ArqConfig = ctx.PathSistema + QStringLiteral("Config.dat");
    ctx.ArqConfigBCK = ctx.PathFiles + QStringLiteral("Config.BCK");
    ctx.SenhaZip = SenhaZip;
    ctx.URLServidor1 = ctx.URLServidor2 = servidor->UrlBase();

    TDadosCli& cli = ctx.DadosCli;
    cli.Cod = 1234;
    cli.CNPJCli = QStringLiteral("11222333000181");
    cli.Senha = QStringLiteral("SENHA");
    cli.CnpjWEB = CnpjDistribuidora;
    cli.NTerminal = 5;
    cli.CodVendedor = 12;
    cli.NomeCli = QStringLiteral("FARMACIA TESTE");
    cli.NomeDistrib = QStringLiteral("Teste");
    cli.UF = QStringLiteral("SP");
    cli.codListaPrecos = QStringLiteral("1");
    cli.VersaoMin = QStringLiteral("2.0.21");
    cli.VersaoDown = QStringLiteral("2.0.23");
    // The last full import an hour ago: a partial update asks for today's changes.
    cli.DtLastImport = cli.DtLastImportCompleta = QDateTime::currentDateTime().addSecs(-3600);
    TDadosParametros& par = ctx.DadosParametros;
    par.UFEmpresa = QStringLiteral("SP");
    par.FraseAtend = QStringLiteral("Frase anterior");
    par.CodListaPrecoPadrao = QStringLiteral("1");
    par.ValMinPed = Currency::FromText(QStringLiteral("99.00"));
    DefineServidor(ctx, 1);
}

void AmbienteFalhas::PreparaBanco() {
    // Only product 101, the one with a photo and in every order, gets quantity 3; 100 and 102 get
    // 0.
    for (int cod : {100, 101, 102})
        Executa(QStringLiteral("INSERT INTO PRODUTOS (COD, NOME, STATUS, PRECOV, PRECOFINAL, PMC, QNT) "
                               "VALUES (%1, 'PRODUTO %1', 1, 10.00, 10.00, 12.00, %2)")
                    .arg(cod)
                    .arg(cod == 101 ? 3 : 0));
    // Condition 7 is what every seeded order refers to.
    Executa(
        QStringLiteral("INSERT INTO CONDPGTO (COD, DESCRICAO, NPCLAS, PM) VALUES (7, 'ANTERIOR', 1, 30)"));
    // Each order totals 20.00, which is 2 × 10.00 of product 101, with ST 1.00.
    const auto pedido = [this](int cod, int status, const QString& id) {
        Executa(QStringLiteral("INSERT INTO PEDIDOS (COD_PED, CODCLI, NTERM_PED, DTHR_PED, TOTAL_PED, "
                               "STATUS_PED, ST_PED, CODPGTO_PED, CONDPGTO_PED, IDPEDIDOWEB_PED) VALUES "
                               "(%1, 1234, '5', CURRENT_TIMESTAMP, 20.00, %2, 1.00, 7, 'ANTERIOR', '%3')")
                    .arg(cod)
                    .arg(status)
                    .arg(id));
        Executa(QStringLiteral("INSERT INTO PEDITENS (CODPED_PI, CODPROD_PI, QNT_PI, PRECO_PI, SUBTOTAL_PI, "
                               "ST_PI) VALUES (%1, 101, 2, 10.00, 20.00, 0.50)")
                    .arg(cod));
    };
    // Order 1 waits to be sent, order 2 waits for its return, and order 3 has no web id; QString()
    // becomes '' in the SQL.
    pedido(PedidoAEnviar, 0, IdPedidoAEnviar);
    pedido(PedidoAguardando, 1, IdPedidoAguardando);
    pedido(PedidoSemId, 0, QString());
}

void AmbienteFalhas::Executa(const QString& sql) {
    QString e;
    ExecuteSQL(dm, sql, e);
    // Errors pile up in erro together with the failing SQL, so any failed seed statement makes
    // Pronto false.
    if (!e.isEmpty()) erro += e + u'\n' + sql + u'\n';
}

// Each row becomes its columns joined by '|', with NULL written as the text NULL; for example,
// order 1 reads "1|0|EABCDEFGHI000001" in Resumo.
QStringList AmbienteFalhas::LinhasDe(const QString& sql) {
    QStringList lidas;
    auto q = NewQRY(dm, false, false);
    q->SQL.SetText(sql);
    for (q->ExecQuery(); !q->Eof(); q->Next()) {
        QStringList linha;
        for (int i = 0; i < q->FieldCount(); ++i)
            linha << (q->Fields(i).IsNull() ? QStringLiteral("NULL") : q->Fields(i).AsString());
        lidas << linha.join(u'|');
    }
    q->Close();
    return lidas;
}

QStringList AmbienteFalhas::Resumo() {
    // Product lines come first, then order lines, each group ordered by code.
    return LinhasDe(
               QStringLiteral("SELECT COD, STATUS, QNT, PRECOFINAL, ESTOQUE FROM PRODUTOS ORDER BY COD")) +
           LinhasDe(
               QStringLiteral("SELECT COD_PED, STATUS_PED, IDPEDIDOWEB_PED FROM PEDIDOS ORDER BY COD_PED"));
}

QStringList AmbienteFalhas::Retrato() {
    QStringList r;
    // Every column of every row of every table of the program, in one hash per table: a fault
    // that changes any value shows, and the line names the table.
    for (const QString& tabela : LinhasDe(
             QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                            "AND RDB$VIEW_BLR IS NULL ORDER BY 1"))) {
        QStringList conteudo = LinhasDe(QStringLiteral("SELECT * FROM ") + tabela);
        // SELECT * has no ORDER BY, so the rows are sorted to make the hash depend only on their
        // contents.
        conteudo.sort();
        r << tabela + QStringLiteral(" %1 linhas %2")
                          .arg(conteudo.size())
                          .arg(QString::fromLatin1(QCryptographicHash::hash(conteudo.join(u'\n').toUtf8(),
                                                                            QCryptographicHash::Sha256)
                                                       .toHex()));
    }
    const TDadosCli& c = ctx.DadosCli;
    // Client fields, parameters and flags go in as text lines, so a change to the process state
    // fails the comparison just as a table change does.
    r << QStringList{QString::number(c.Cod),
                     QString::number(c.NTerminal),
                     c.CNPJCli,
                     c.Senha,
                     c.NomeCli,
                     c.UF,
                     c.codListaPrecos,
                     c.FiltroProd,
                     QString::number(c.PrazoMedMax),
                     c.VlrMinPed.ToText(),
                     QString::number(c.AplicarST),
                     QString::number(c.CodVendedor),
                     c.DtLastImport.toString(),
                     c.DtLastImportCompleta.toString()}
             .join(u'|');
    const TDadosParametros& p = ctx.DadosParametros;
    r << QStringList{p.UFEmpresa,
                     QString::number(p.AplicarLeiReducaoPMC),
                     p.UrlDownloadXml,
                     p.ValMinPed.ToText(),
                     p.ValMinPcla.ToText(),
                     p.ValMinCompl.ToText(),
                     p.FraseAtend,
                     QString::number(p.Pode_Sem_Estoque),
                     QString::number(p.Ignorar_ListaPrCli),
                     p.CodListaPrecoPadrao}
             .join(u'|');
    r << QStringLiteral("bloqueado=%1 encerrando=%2").arg(ctx.SistemaBloqueado).arg(ctx.Encerrando);
    // The file hashes are appended last, already sorted.
    r << ArquivosPrograma();
    return r;
}

QStringList AmbienteFalhas::ArquivosPrograma() const {
    QStringList r;
    QDirIterator it(ctx.PathSistema, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The database file is skipped; its state is covered by the table hashes above.
        if (f.endsWith(QLatin1String("DADOS.DAT"))) continue;
        QFile arquivo(f);
        QCryptographicHash h(QCryptographicHash::Sha256);
        // A file that cannot be opened gets the hash of no data.
        if (arquivo.open(QIODevice::ReadOnly)) h.addData(&arquivo);
        // Paths are made relative to the program folder, so the lines do not depend on the
        // temporary folder.
        r << f.mid(ctx.PathSistema.size()) + u' ' + QString::fromLatin1(h.result().toHex());
    }
    // Sorted because the directory iteration order is not fixed.
    r.sort();
    return r;
}

QString AmbienteFalhas::ArquivoFoto() const {
    // The photo's cache file in the program's photo folder, named by the product code, so 101.jpg.
    return ctx.PathFotos + QString::number(ProdutoComFoto) + QStringLiteral(".jpg");
}

QString AmbienteFalhas::Instalador() const {
    // The installer's path in the program folder, under the same name as the file packed into the
    // update.
    return ctx.PathSistema + QStringLiteral("Atualizacao_ZUNA_Teste.exe");
}
