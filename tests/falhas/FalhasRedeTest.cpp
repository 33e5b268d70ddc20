// Every exchange with the distributor against every fault a network or a distributor produces:
// each ends in the program's own message, reports failure, leaves the local data and the process
// state as they were, and the same exchange succeeds once the fault is gone.
#include "maintenance/AtualizarSistema.h"
#include "maintenance/BaixarArquivo2.h"
#include "net/SelecionaServidor.h"
#include "net/ValidaCliente.h"
#include "orders/EnviarPedidos.h"
#include "orders/RetornoPedidos.h"
#include "photos/CarregamentoFoto.h"
#include "sync/AtualizarProdutos.h"
#include "sync/BuscaDoServidor.h"
#include "sync/ConfiguracoesServidor.h"
#include "tests/falhas/AmbienteFalhas.h"

#include <QImageReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The photo window as the loading sees it: a file that is no picture is reported as the window
// reports it.
class PainelFoto : public ::PainelFoto {
  public:
    explicit PainelFoto(Interacao& ui) : ui_(ui) {}
    void MostraRotulo(const QString& texto) override { rotulo = texto; }
    void DefineDica(const QString&) override {}
    void CarregaFoto(const QString& arquivo) override {
        QImageReader leitor(arquivo);
        mostrada = !leitor.read().isNull();
        if (!mostrada) ui_.MsgErro(leitor.errorString());
    }
    QString rotulo;
    bool mostrada = false;

  private:
    Interacao& ui_;
};

// The boxes an exchange ends in, each by its beginning, for the fault named.
using Esperadas = std::function<QStringList(const std::string& falha)>;

struct Troca {
    const char* nome;
    QString script;                               // the request the fault hits (last segment of its path)
    QString outraTabela;                          // a table request: the wrong content is this table's rows
    std::function<bool(AmbienteFalhas&)> executa; // true when the exchange did its work
    Esperadas esperadas;
    bool mostraErroRede = true; // a transport fault's own message reaches a box
    std::function<void(AmbienteFalhas&)> prepara = [](AmbienteFalhas&) {};
};

const QString TabelaKV = QStringLiteral("GetDadosKVMobile.php");

// The faults where no whole reply arrives.
bool DeTransporte(const std::string& falha) {
    return falha == "fora_do_ar" || falha == "lento" || falha == "conexao_cortada" || falha == "http_500";
}

// What the transport says for each of them, somewhere in the boxes.
QString ErroDeRede(const std::string& falha) {
    if (falha == "fora_do_ar") return QStringLiteral("Couldn't connect to server");
    if (falha == "lento") return QStringLiteral("Read timed out");
    if (falha == "conexao_cortada") return QStringLiteral("transfer closed");
    return QStringLiteral("HTTP/1.1 500 Internal Server Error");
}

// A table step: the transport's text, the blank reply, the parser's, or a missing member.
Esperadas DeTabela(const QString& tag, const QString& prefixo, const QString& membro) {
    return [=](const std::string& f) -> QStringList {
        if (DeTransporte(f)) return {QStringLiteral("ERRO: ")};
        if (f == "corpo_vazio") return {QStringLiteral("ERRO: Retorno em Branco para \"") + tag + u'"'};
        if (f == "conteudo_errado")
            return {u"ERRO: "_qs + prefixo + u"Campo \""_qs + membro + u"\" não encontrado"_qs};
        return {u"ERRO: "_qs + prefixo + u"JSON inválido: "_qs};
    };
}

Troca Tabela(const char* nome, const char* outra, std::function<bool(AmbienteFalhas&)> executa,
             Esperadas esperadas) {
    return {nome, TabelaKV, QString::fromLatin1(outra), std::move(executa), std::move(esperadas)};
}

const QString ErroLogin = QStringLiteral("ERRO: Erro Ao Validar Dados do Cliente! (1)\r");
const QString ErroId = QStringLiteral(
    "ERRO: Erro Buscando ID de Pedidos!\rVerifique Sua Conexão Com a Internet e Tente Novamente.\r"
    "ERRO:Erro ao Buscar o Código dos Pedidos. (3)");
const QString AvisoEnvio =
    QStringLiteral("AVISO: Atenção:\rOcorreu Algum Erro ao Tentar Transmitir 1 PEDIDO(S) Para O Servidor.\r");
const QString ErroRetorno = QStringLiteral("ERRO: Erro ao Processar Retorno de Pedidos!\r");
const QString AvisoRetorno =
    QStringLiteral("AVISO: Atenção:\rOcorreu Algum Erro ao Tentar Buscar o Retorno de 1 PEDIDO(S).\rErro: ");

const std::vector<Troca>& Trocas() {
    static const std::vector<Troca> trocas = {
        {"login",
         QStringLiteral("ZUNA_ValidaCliente.php"),
         {},
         [](AmbienteFalhas& a) {
             // A refused login opens the client-data dialog again: the user cancels it.
             a.ui.respostasDadosCliente = {[](TDadosCli&) { return false; }};
             const bool ok = ValidaCliente(a.ctx);
             a.ui.respostasDadosCliente.clear();
             return ok;
         },
         [](const std::string& f) -> QStringList {
             if (DeTransporte(f))
                 return {
                     u"ERRO: Erro Ao Validar Dados do Cliente. Verifique sua Conexão Com a Internet!\rResp:"_qs,
                     ErroLogin};
             return {ErroLogin};
         }},
        {"versao",
         QStringLiteral("ZUNA_getversaomin.php"),
         {},
         [](AmbienteFalhas& a) { return SelecionaServidor(a.ctx); },
         [](const std::string& f) -> QStringList {
             if (f == "fora_do_ar")
                 return {u"AVISOCONF: Erro Tentar Conexão Com o Servidor Principal e Secundário.\r"_qs};
             return {u"AVISOCONF: Erro Buscar Informações de Versão Mínima.\r"_qs};
         }},
        Tabela(
            "MOB_CONFIG", "MOB_CONDICOES_PAGAMENTO",
            [](AmbienteFalhas& a) { return AtualizarConfigEmpresa(a.ctx, BuscaDoServidor(a.ctx)); },
            DeTabela(u"CONFIG"_qs, {}, u"UF_EMPRESA"_qs)),
        Tabela(
            "ZUNA_CONFIG", "MOB_CONFIG",
            [](AmbienteFalhas& a) { return AtualizarParametros(a.ctx, BuscaDoServidor(a.ctx)); },
            DeTabela(u"CONFIG"_qs, {}, u"VAL_MIN_PED"_qs)),
        Tabela(
            "condicoes", "MOB_CONFIG",
            [](AmbienteFalhas& a) { return AtualizarCondicoesPagamento(a.dm, BuscaDoServidor(a.ctx)); },
            DeTabela(u"COND_PGTO"_qs, u"Erro ao Atualizar Condição de Pagamento!\r"_qs, u"NOME"_qs)),
        Tabela(
            "catalogo_completo", "MOB_CONDICOES_PAGAMENTO",
            [](AmbienteFalhas& a) { return AtualizarProdutos(a.dm, BuscaDoServidor(a.ctx), false); },
            DeTabela(u"PRODUTOS"_qs, u"Erro ao Atualizar Produtos!\r"_qs, u"COD"_qs)),
        Tabela(
            "catalogo_parcial", "MOB_CONDICOES_PAGAMENTO",
            [](AmbienteFalhas& a) { return AtualizarProdutos(a.dm, BuscaDoServidor(a.ctx), true); },
            DeTabela(u"PRODUTOS"_qs, u"Erro ao Atualizar Produtos!\r"_qs, u"COD"_qs)),
        {"id_pedido_web",
         QStringLiteral("GetNewID.php"),
         {},
         [](AmbienteFalhas& a) {
             BuscarIdPedidos(a.ctx, a.dm);
             return !a.Resumo().filter(QStringLiteral("3|0|E")).isEmpty();
         },
         [](const std::string& f) -> QStringList {
             if (DeTransporte(f)) return {u"AVISO: "_qs, ErroId};
             return {ErroId};
         }},
        {"envio",
         QStringLiteral("SetDadosKVMobile.php"),
         {},
         [](AmbienteFalhas& a) {
             return EnviarPedidos(a.ctx, a.dm) &&
                    !a.Resumo().filter(QStringLiteral("1|1|") + IdPedidoAEnviar).isEmpty();
         },
         [](const std::string& f) -> QStringList {
             if (DeTransporte(f)) return {u"ERRO: "_qs, AvisoEnvio};
             return {AvisoEnvio};
         },
         true,
         // Only the order that already has its web id: the id request is not this exchange.
         [](AmbienteFalhas& a) {
             a.Executa(QStringLiteral("UPDATE PEDIDOS SET STATUS_PED = -1 WHERE COD_PED = 3"));
         }},
        Tabela(
            "retorno", "ZUNA_RET_PEDIDO_ITENS_ERP",
            [](AmbienteFalhas& a) {
                return ProcessarRetornoPedidos(a.ctx, a.dm) &&
                       !a.Resumo().filter(QStringLiteral("2|2|") + IdPedidoAguardando).isEmpty();
            },
            // A fetch that brought no table leaves the header step an empty document.
            [](const std::string& f) -> QStringList {
                if (DeTransporte(f) || f == "corpo_vazio")
                    return {ErroRetorno + u"JSON inválido: Empty"_qs, AvisoRetorno};
                if (f == "conteudo_errado")
                    return {ErroRetorno + u"Campo \"TOTAL_ATENDIDO\" não encontrado"_qs, AvisoRetorno};
                return {ErroRetorno + u"JSON inválido: "_qs, AvisoRetorno};
            }),
        {"foto",
         QString::number(ProdutoComFoto) + QStringLiteral(".jpg"),
         {},
         [](AmbienteFalhas& a) {
             PainelFoto painel(a.ui);
             const OrigemFoto o =
                 CarregaFotoProduto(a.ctx, painel, a.ArquivoFoto(), QDateTime(), QDate::currentDate());
             if (!painel.mostrada)
                 a.ui.MsgAviso(QStringLiteral("FOTO: ") + painel.rotulo); // what the window shows
             return o != OrigemFoto::Indisponivel && painel.mostrada;
         },
         // The photo window shows no box of its own for a failed download.
         [](const std::string&) -> QStringList { return {u"AVISO: FOTO: "_qs + TextoFotoIndisponivel}; },
         false},
        {"atualizacao",
         QStringLiteral("Atualizacao_ZUNA_Teste2_0_23.zipi"),
         {},
         [](AmbienteFalhas& a) {
             AtualizarSistema(a.ctx);
             return a.ctx.Encerrando;
         },
         // Whatever arrived whole is checked against the distributor's signature first.
         [](const std::string& f) -> QStringList {
             if (DeTransporte(f) || f == "corpo_vazio") return {u"ERRO: "_qs + TextoErroBaixarArquivo};
             return {u"ERRO: Atualização Recusada!\rA Assinatura Digital da Atualização Não Confere."_qs};
         },
         false},
    };
    return trocas;
}

struct TipoFalha {
    const char* nome;
    std::function<void(AmbienteFalhas&, const Troca&)> aplica;
    // ZUNA_ESCALA_TEMPOS_REDE while the fault is on: 1 % keeps eight held table fetches short.
    const char* escala = "5";
    bool soDownloads = false; // a fault of a file download, not of a script
};

Falha Em(const Troca& t) {
    Falha f;
    f.script = t.script;
    return f;
}

const std::vector<TipoFalha>& Falhas() {
    static const std::vector<TipoFalha> falhas = {
        {"fora_do_ar", [](AmbienteFalhas& a, const Troca&) { a.servidor->Desliga(); }},
        {"lento",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.atrasoMs = Falha::Segura;
             a.servidor->DefineFalha(f);
         },
         "1"},
        {"conexao_cortada",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.cortaAposBytes = 1;
             a.servidor->DefineFalha(f);
         }},
        {"http_500",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.status = 500;
             a.servidor->DefineFalha(f);
         }},
        {"corpo_vazio",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.corpo = QByteArray();
             a.servidor->DefineFalha(f);
         }},
        {"json_quebrado",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.corpo = QByteArray(R"([{"CODIGO":"1" "NOME": ]]})");
             a.servidor->DefineFalha(f);
         }},
        {"gzip_truncado",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             f.gzipTruncado = true;
             a.servidor->DefineFalha(f);
         }},
        {"conteudo_errado",
         [](AmbienteFalhas& a, const Troca& t) {
             Falha f = Em(t);
             if (t.outraTabela.isEmpty())
                 f.corpo = QByteArray("<html><head><title>Aviso</title></head>"
                                      "<body>Servidor em manuten\xe7\xe3o</body></html>");
             else
                 f.outraTabela = t.outraTabela;
             a.servidor->DefineFalha(f);
         }},
    };
    return falhas;
}

Falha Inunda(const Troca& t, Falha::Inundacao tipo) {
    Falha f = Em(t);
    f.inundacao = tipo;
    // Well inside every read time-out at 1 %: only the exchange's deadline can end it.
    f.intervaloGotaMs = 10;
    return f;
}

// What a hostile server, or anyone on the path of plain HTTP, can send: replies that never end.
const std::vector<TipoFalha>& FalhasSemFim() {
    static const std::vector<TipoFalha> falhas = {
        {"bomba_gzip",
         [](AmbienteFalhas& a, const Troca& t) {
             a.servidor->DefineFalha(Inunda(t, Falha::Inundacao::BombaGzip));
         }},
        {"corpo_sem_fim",
         [](AmbienteFalhas& a, const Troca& t) {
             a.servidor->DefineFalha(Inunda(t, Falha::Inundacao::CorpoSemFim));
         }},
        {"gotejamento",
         [](AmbienteFalhas& a, const Troca& t) {
             a.servidor->DefineFalha(Inunda(t, Falha::Inundacao::Gotejamento));
         },
         "1"},
        {"arquivo_enorme",
         [](AmbienteFalhas& a, const Troca& t) {
             a.servidor->DefineFalha(Inunda(t, Falha::Inundacao::ArquivoEnorme));
         },
         "5", true},
    };
    return falhas;
}

bool DeDownload(const Troca& t) {
    return !t.script.endsWith(QLatin1String(".php"));
}

// The boxes the user saw, each once even when a retry showed it again.
QStringList Caixas(const InteracaoRoteirizada& ui) {
    QStringList r;
    for (const auto& m : ui.mensagens) {
        if (m.tipo != u"ERRO" && m.tipo != u"AVISO" && m.tipo != u"AVISOCONF") continue;
        const QString caixa = m.tipo + QStringLiteral(": ") + m.texto;
        if (r.isEmpty() || r.back() != caixa) r << caixa;
    }
    return r;
}

// The network's time-outs shortened for the faulted exchange alone: everything that must work
// (the set-up, the exchange again once the fault is gone) runs with the program's own time-outs,
// so a loaded machine cannot make it fail.
class Escala {
  public:
    explicit Escala(const char* valor) { qputenv("ZUNA_ESCALA_TEMPOS_REDE", valor); }
    ~Escala() { qunsetenv("ZUNA_ESCALA_TEMPOS_REDE"); }
};

// The upload's reply cut inside its gzip stream still starts with the server's "6": the order was
// taken, and sending it again would make a second order at the distributor.
bool AceitaApesarDaFalha(const std::string& troca, const std::string& falha) {
    return troca == "envio" && falha == "gzip_truncado";
}

void ConfereCaixas(const QStringList& caixas, const QStringList& esperadas) {
    ASSERT_EQ(caixas.size(), esperadas.size()) << S(caixas.join(u'\n'));
    for (int i = 0; i < caixas.size(); ++i)
        EXPECT_TRUE(caixas[i].startsWith(esperadas[i]))
            << S(caixas[i]) << "\n  expected: " << S(esperadas[i]);
}

// One exchange under one fault: its boxes, failure reported, nothing changed, and the exchange
// working again once the fault is gone. `motivo`: a text some box must hold, if any.
void ExecutaPar(const Troca& troca, const TipoFalha& falha, const QStringList& esperadas,
                const QString& motivo) {
    AmbienteFalhas a;
    ASSERT_TRUE(a.Pronto()) << S(a.erro);
    troca.prepara(a);
    const QStringList antes = a.Retrato();

    falha.aplica(a, troca);
    bool ok = false;
    {
        Escala durante(falha.escala);
        ok = troca.executa(a);
    }
    const QStringList caixas = Caixas(a.ui);
    if (AceitaApesarDaFalha(troca.nome, falha.nome)) {
        EXPECT_TRUE(ok) << S(a.ui.Historico());
    } else {
        EXPECT_FALSE(ok) << "a fault reported as success";
        ConfereCaixas(caixas, esperadas);
        if (!motivo.isEmpty()) {
            EXPECT_TRUE(caixas.join(u'\n').contains(motivo)) << S(caixas.join(u'\n'));
        }
        EXPECT_EQ(a.Retrato(), antes);
    }

    // Still usable: the same exchange goes through once the fault is gone.
    a.servidor->LimpaFalhas();
    ASSERT_TRUE(a.servidor->Inicia());
    a.ui.mensagens.clear();
    EXPECT_TRUE(troca.executa(a)) << "not usable after the fault: " << S(a.ui.Historico());
}

TEST(FalhasDeRede, CadaTrocaTerminaNaSuaMensagemSemPerderDados) {
    int testadas = 0;
    for (const Troca& troca : Trocas()) {
        for (const TipoFalha& falha : Falhas()) {
            SCOPED_TRACE(std::string(troca.nome) + " / " + falha.nome);
            const bool mostraMotivo = troca.mostraErroRede && DeTransporte(falha.nome);
            ExecutaPar(troca, falha, troca.esperadas(falha.nome),
                       mostraMotivo ? ErroDeRede(falha.nome) : QString());
            ++testadas;
        }
    }
    std::cout << "FALHAS testadas " << testadas << std::endl;
}

// A reply that never ends fails its exchange like a lost connection, with the reason in plain
// Portuguese, within the exchange's deadline and its size limit.
void ExecutaSemFim(const std::string& nome) {
    const auto& falhas = FalhasSemFim();
    const TipoFalha& falha =
        *std::find_if(falhas.begin(), falhas.end(), [&](const TipoFalha& f) { return f.nome == nome; });
    int testadas = 0;
    for (const Troca& troca : Trocas()) {
        if (falha.soDownloads && !DeDownload(troca)) continue;
        SCOPED_TRACE(std::string(troca.nome) + " / " + falha.nome);
        // The photo window shows no box for a failed download; everything else names why.
        const QString motivo = std::string(troca.nome) == "foto" ? QString()
                               : nome == "gotejamento"
                                   ? QStringLiteral("Servidor não respondeu a tempo")
                                   : QStringLiteral("Resposta do servidor excede o limite de");
        ExecutaPar(troca, falha, troca.esperadas("lento"), motivo);
        ++testadas;
    }
    std::cout << "FALHAS " << nome << " testadas " << testadas << std::endl;
}

TEST(RespostaSemFim, BombaGzipParaNoLimite) {
    ExecutaSemFim("bomba_gzip");
}
TEST(RespostaSemFim, CorpoSemFimParaNoLimite) {
    ExecutaSemFim("corpo_sem_fim");
}
TEST(RespostaSemFim, GotejamentoParaNoPrazo) {
    ExecutaSemFim("gotejamento");
}
TEST(RespostaSemFim, ArquivoEnormeParaNoLimite) {
    ExecutaSemFim("arquivo_enorme");
}

} // namespace
