/*
 * Tests ValidaCliente, the login through ZUNA_ValidaCliente.php, and VerificaCliente. Login's
 * SetUp registers one client on server 1 and fills DadosCli with its code, CNPJ and password, so a
 * plain call logs in without the dialog. Dialogo and Cancela queue the answers the dialog hands
 * out in order, and Dialogos counts its openings. The cases check the request fields and how each
 * "<#>"-separated line of the reply fills DadosCli. They also check the error boxes of refused
 * replies and the loop that reopens the dialog until the data pass.
 */
#include "net/ValidaCliente.h"
#include "tests/net/AmbienteServidores.h"

#include <QSettings>

namespace {

// Start of the box for a refusal or a failed transport, followed by the raw reply, or by nothing
// after a failed transport.
const QString Recusa1 = QString::fromUtf8("Erro Ao Validar Dados do Cliente! (1)\r");
// Start of the box when the terminal field is not a number: the field, CR, then the reply with
// each "<#>" as CR LF.
const QString Recusa2 = QString::fromUtf8("Erro Ao Validar Dados do Cliente! (2)\r");
// Start of the box when the reply carries another client's code, followed by the reply split into
// lines.
const QString CodigoInvalido = QString::fromUtf8("Erro Ao Validar Dados do Cliente. Código Inválido\r");

class Login : public AmbienteServidores {
  protected:
    void SetUp() override {
        AmbienteServidores::SetUp();
        servidor1.Estado().AlteraConfiguracao([](ConfiguracaoDistribuidor& c) {
            c.cnpj = "99888777000166";
            ClienteDistribuidor cli;
            cli.cod = "1234";
            cli.cnpj = "11222333000181";
            // The stored password is lower case; the request sends it upper case, as senhacli
            // shows.
            cli.senha = "abc";
            cli.nome = QString::fromUtf8("Farmácia Boa Vida");
            // A decimal comma, read into VlrMinPed as 150.
            cli.vlrMinPed = "150,00";
            cli.codListaPrecos = "3";
            cli.prazoMedMax = "45";
            cli.uf = "MG";
            cli.enquadramento = "S";
            cli.vendedor = "12";
            c.clientes = {cli};
        });
        // The folder the login must record under LastDir in the settings.
        ctx.PathSistema = "/opt/zuna/";
        DadosDoCliente(ctx.DadosCli, 1234, "11222333000181", "abc");
    }

    // Returns true so that a queued answer counts as the dialog's OK.
    static bool DadosDoCliente(TDadosCli& cli, int cod, const QString& cnpj, const QString& senha) {
        cli.Cod = cod;
        cli.CNPJCli = cnpj;
        cli.Senha = senha;
        return true;
    }
    // The dialog answered with OK and these data, or cancelled.
    void Dialogo(int cod, const QString& cnpj, const QString& senha) {
        // Captures by value: the answer runs during a later ValidaCliente, after these parameters
        // are gone.
        ui.respostasDadosCliente.push_back(
            [=](TDadosCli& cli) { return DadosDoCliente(cli, cod, cnpj, senha); });
    }
    void Cancela() {
        ui.respostasDadosCliente.push_back([](TDadosCli&) { return false; });
    }
    // Each opening of the dialog adds one DADOSCLIENTE text, here "FRENTE".
    int Dialogos() const { return int(ui.Textos("DADOSCLIENTE").size()); }
};

} // namespace

// The ten fields in order (cnpj twice: the client's, then the distributor's), the password in
// upper case, an empty obs part; the reply fills DadosCli and the program folder is recorded.
TEST_F(Login, PedidoERespostaCompletos) {
    ASSERT_TRUE(ValidaCliente(ctx)) << S(ui.Historico());
    EXPECT_EQ(Dialogos(), 0);

    const auto reqs = Recebidas(servidor1, "ZUNA_ValidaCliente.php");
    ASSERT_EQ(reqs.size(), 1u);
    const RequisicaoRecebida& r = reqs[0];
    EXPECT_EQ(NomesCampos(r), (QStringList{"codcli", "chave", "cnpj", "senhacli", "versao", "nometerm",
                                           "ntcli", "cnpj", "cnpjcli", "obs"}));
    // Expected values by position: chave is not compared, and ntcli is "0" because no terminal is
    // known yet.
    const std::pair<int, QString> valores[] = {
        {0, "1234"},           {2, "11222333000181"}, {3, "ABC"}, {4, "2.0.21"}, {6, "0"},
        {7, "99888777000166"}, {8, "11222333000181"}, {9, ""}};
    for (const auto& [i, v] : valores)
        EXPECT_EQ(r.campos[i].second, v) << S(r.campos[i].first);
    EXPECT_FALSE(r.campos[5].second.isEmpty()); // the computer's name
    // The obs part is present with an empty body.
    EXPECT_EQ(r.partes[9].conteudo, QByteArray());

    const TDadosCli& cli = ctx.DadosCli;
    EXPECT_EQ(cli.NTerminal, 1);
    EXPECT_EQ(cli.NomeCli, QString::fromUtf8("Farmácia Boa Vida"));
    EXPECT_EQ(cli.VlrMinPed, Currency::FromInt(150));
    EXPECT_EQ(cli.codListaPrecos, "3");
    EXPECT_EQ(cli.FiltroProd, "");
    EXPECT_EQ(cli.PrazoMedMax, 45);
    EXPECT_EQ(cli.UF, "MG");
    EXPECT_TRUE(cli.AplicarST);
    EXPECT_FALSE(cli.CliPertenceFPopular);
    EXPECT_EQ(cli.EnquadramentoCli, "S");
    EXPECT_EQ(cli.CodVendedor, 12);

    // The native user settings under the program's organization and application names.
    QSettings registro(QSettings::NativeFormat, QSettings::UserScope, "Quorvex Sistemas", "Registro");
    EXPECT_EQ(registro.value("HKEY_CURRENT_USER/Software/Quorvex Sistemas/ZUNA_Morvane/LastDir").toString(),
              "/opt/zuna/");
}

// How each line of an accepted reply is read; lines 9 to 11 may be missing.
TEST_F(Login, LeituraDasLinhas) {
    struct Caso {
        const char* nome;
        QString resposta;
        bool ok;
        int terminal;
        // The value-initialized Currency is expected when the minimum uses a decimal point, as in
        // "150.00".
        Currency minimo;
        QString filtro;
        // Filter and term are trimmed; a filter of "0" becomes empty, and a term that is not a
        // number, such as "dias", gives 0.
        int prazo;
        bool aplicaST, popular;
        QString enquadramento;
        int vendedor;
    } casos[] = {
        {"ponto decimal e s minúsculo",
         "7<#>1234<#>F<#>150.00<#>3<#>0<#>30<#>SP<#><#>s<#>N<#>5",
         true,
         7,
         {},
         "",
         30,
         true,
         false,
         "N",
         5},
        {"brancos e palavras", "7<#>1234<#>F<#> 1,5 <#>3<#> FABRICANTE = 1 <#> 30 <#>SP<#>N<#>S<#>S<#>x",
         true, 7, Currency::FromRaw(15000), "FABRICANTE = 1", 30, false, true, "S", -1},
        {"filtro 0 com brancos",
         "7<#>1234<#>F<#>0<#>3<#> 0 <#>dias<#>SP<#>n",
         true,
         7,
         {},
         "",
         0,
         true,
         false,
         "",
         -1},
        {"nove linhas", "8<#>1234<#>F<#>10,00<#>3<#>0<#>0<#>SP<#>S", true, 8, Currency::FromInt(10), "", 0,
         true, false, "", -1},
        {"onze linhas", "8<#>1234<#>F<#>10,00<#>3<#>0<#>0<#>SP<#>S<#>S<#>S", true, 8, Currency::FromInt(10),
         "", 0, true, true, "S", -1},
        {"terminal 100",
         "100<#>1234<#>F<#>0<#>3<#>0<#>0<#>SP<#>S<#>N<#>N<#>0",
         false,
         100,
         {},
         "",
         0,
         true,
         false,
         "N",
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        // Reset so that the terminal seen afterwards is the one the reply set.
        ctx.DadosCli.NTerminal = 0;
        servidor1.DefineFalha(Falha{"ZUNA_ValidaCliente.php", c.resposta.toUtf8()});
        EXPECT_EQ(ValidaCliente(ctx), c.ok) << S(ui.Historico());
        const TDadosCli& cli = ctx.DadosCli;
        // In the terminal 100 case every field is still filled, although the login fails and its
        // error box shows.
        EXPECT_EQ(cli.NTerminal, c.terminal);
        EXPECT_EQ(cli.NomeCli, "F");
        EXPECT_EQ(cli.VlrMinPed, c.minimo);
        EXPECT_EQ(cli.FiltroProd, c.filtro);
        EXPECT_EQ(cli.PrazoMedMax, c.prazo);
        EXPECT_EQ(cli.UF, "SP");
        EXPECT_EQ(cli.AplicarST, c.aplicaST);
        EXPECT_EQ(cli.CliPertenceFPopular, c.popular);
        EXPECT_EQ(cli.EnquadramentoCli, c.enquadramento);
        EXPECT_EQ(cli.CodVendedor, c.vendedor);
        EXPECT_EQ(ui.Textos("ERRO"),
                  c.ok ? QStringList{} : QStringList{QString::fromUtf8("Cod do Terminal Inválido!\rNT=100")});
        EXPECT_EQ(Dialogos(), 0);
    }
}

// A refused reply shows its error, changes nothing in DadosCli and opens the dialog again; the
// dialog cancelled ends the login with false.
TEST_F(Login, RespostasRecusadas) {
    const QString outroCliente = "1<#>999<#>F<#>0<#>3<#>0<#>0<#>SP<#>S<#>N<#>N<#>0";
    const QString palavra = "um<#>1234<#>F<#>0<#>3<#>0<#>0<#>SP<#>S";
    // The reply as the boxes show it, with each "<#>" replaced by CR LF.
    const QString comQuebras = QString(palavra).replace("<#>", "\r\n");
    struct Caso {
        const char* nome;
        Falha falha;
        // A reply starting with "<?php" appears as "Codigo_PHP", but one with a leading blank
        // appears as is; a failed transport gives two boxes, the connection error and then Recusa1
        // alone.
        QStringList erros;
    } casos[] = {
        {"script PHP", {"ZUNA_ValidaCliente.php", QByteArray("<?php echo $x; ?>")}, {Recusa1 + "Codigo_PHP"}},
        {"PHP depois de um branco",
         {"ZUNA_ValidaCliente.php", QByteArray(" <?php echo $x; ?>")},
         {Recusa1 + " <?php echo $x; ?>"}},
        {"senha errada", {"-"}, {Recusa1 + QString::fromUtf8("0\r\nCliente, CNPJ ou senha não conferem")}},
        {"terminal é palavra", {"ZUNA_ValidaCliente.php", palavra.toUtf8()}, {Recusa2 + "um\r" + comQuebras}},
        {"código de outro cliente",
         {"ZUNA_ValidaCliente.php", outroCliente.toUtf8()},
         {CodigoInvalido + QString(outroCliente).replace("<#>", "\r\n")}},
        {"erro HTTP",
         {"ZUNA_ValidaCliente.php", std::nullopt, 500},
         {QString::fromUtf8("Erro Ao Validar Dados do Cliente. Verifique sua Conexão Com a Internet!\rResp:\r"
                            "Erro:HTTP/1.1 500 Internal Server Error"),
          Recusa1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaServidores();
        // Reset before each case; the checks at the end expect NTerminal 0, an empty name and
        // vendor -1 after a refusal.
        ctx.DadosCli = TDadosCli{};
        ctx.DadosCli.NomeDistrib = "Morvane";
        ctx.DadosCli.CnpjWEB = "99888777000166";
        DefineServidor(ctx, 1);
        DadosDoCliente(ctx.DadosCli, 1234, "11222333000181",
                       c.nome == std::string("senha errada") ? "xyz" : "abc");
        servidor1.DefineFalha(c.falha);
        // The queued cancel answers the dialog that a refusal opens, ending the login with false.
        Cancela();

        EXPECT_FALSE(ValidaCliente(ctx));
        EXPECT_EQ(S(ui.Textos("ERRO").join(" | ")), S(c.erros.join(" | ")));
        EXPECT_EQ(Dialogos(), 1);
        EXPECT_EQ(ctx.DadosCli.NTerminal, 0);
        EXPECT_EQ(ctx.DadosCli.NomeCli, "");
        EXPECT_EQ(ctx.DadosCli.CodVendedor, -1);
    }
}

// The first run asks at once and sends ntcli 0; blanks and a refusal ask again until the data
// pass; a lock or a bad terminal number refuses without asking.
TEST_F(Login, DialogoAteEntrar) {
    ctx.DadosCli = TDadosCli{};
    ctx.DadosCli.NomeDistrib = "Morvane";
    ctx.DadosCli.CnpjWEB = "99888777000166";
    DefineServidor(ctx, 1);
    // Blank CNPJ, wrong password, then the right data: the blank one is refused before any
    // request, so the server sees two.
    Dialogo(1234, "", "abc");
    Dialogo(1234, "11222333000181", "errada");
    Dialogo(1234, "11222333000181", "abc");

    EXPECT_TRUE(ValidaCliente(ctx)) << S(ui.Historico());
    EXPECT_EQ(Dialogos(), 3);
    // At a first start the dialog must not open behind other windows: each time the program first
    // comes to the front.
    EXPECT_EQ(ui.Textos("DADOSCLIENTE"), QStringList(3, "FRENTE"));
    EXPECT_EQ(ui.Textos("ERRO"),
              (QStringList{
                  QString::fromUtf8("Erro Ao Validar Dados do Cliente! Existe Alguma Informação Em Branco."),
                  Recusa1 + QString::fromUtf8("0\r\nCliente, CNPJ ou senha não conferem")}));
    const auto reqs = Recebidas(servidor1, "ZUNA_ValidaCliente.php");
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].Campo("ntcli"), "0");
    // The second request is the one with the right password, sent upper case.
    EXPECT_EQ(reqs[1].Campo("senhacli"), "ABC");
    EXPECT_EQ(ctx.DadosCli.NTerminal, 1);
    EXPECT_EQ(ui.Textos("DICA").value(0), "Realizando Login...");

    // Forced: the dialog opens even with every datum present; the known terminal is sent.
    LimpaServidores();
    Dialogo(1234, "11222333000181", "abc");
    EXPECT_TRUE(ValidaCliente(ctx, true));
    EXPECT_EQ(Dialogos(), 1);
    EXPECT_EQ(Recebidas(servidor1, "ZUNA_ValidaCliente.php").at(0).Campo("ntcli"), "1");

    struct Caso {
        int cod, terminal;
        bool bloqueado;
        QString erro;
    } casos[] = {
        {1234, 1, false, ""},
        {1234, 99, false, ""},
        {0, 1, false, QString::fromUtf8("Cod do Cliente Inválido!")},
        {1234, 0, false, QString::fromUtf8("Cod do Terminal Inválido!\rNT=0")},
        {1234, 100, false, QString::fromUtf8("Cod do Terminal Inválido!\rNT=100")},
        {1234, 5, true, "Sistema Bloqueado!"},
    };
    for (const auto& c : casos) {
        ui.mensagens.clear();
        ctx.DadosCli.Cod = c.cod;
        ctx.DadosCli.NTerminal = c.terminal;
        ctx.SistemaBloqueado = c.bloqueado;
        // Terminals 1 and 99 pass while 0 and 100 fail; each failure shows exactly one box with
        // its text.
        EXPECT_EQ(VerificaCliente(ctx), c.erro.isEmpty()) << S(c.erro);
        EXPECT_EQ(ui.Textos("ERRO"), c.erro.isEmpty() ? QStringList{} : QStringList{c.erro});
    }
}
