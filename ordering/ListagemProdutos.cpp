/*
 * Keeps the product grid TBProd in step with the search panel and the order totals. BuscarProdutos
 * posts a pending quantity, gathers the panel into a PesquisaProdutos and reopens TBProd through
 * AbreProdutos, whose statement the in-memory index may narrow; a failure locks the system. The
 * index is rebuilt when the catalogue's import time moves, either inside a search or scheduled
 * once after a focused listing. Grid actions run through NaGrade, so a database error becomes a
 * message box instead of escaping.
 */
#include "ordering/ListagemProdutos.h"
#include "common/Contexto.h"
#include "common/Tom.h"
#include "common/Verificacoes.h"
#include "db/ErroBanco.h"
#include "db/FormatoExibicao.h"
#include "db/TDM.h"
#include "ordering/FiltroServidor.h"
#include "ordering/ModosListagem.h"
#include "ordering/SelectProdutos.h"
#include <QTimer>

ListagemProdutos::ListagemProdutos(Contexto& ctx, TDM& dm, PainelProdutos& painel)
    : ctx_(ctx), dm_(dm), painel_(painel),
      qryComQuantidade_(QStringLiteral("QryComQuantidade"), &dm.DB, &dm.TransRead) {
    // The query is prepared once here, and RestricaoDaPesquisa reruns it for each search with
    // "Apenas com Estoque".
    qryComQuantidade_.SQL = {"SELECT COD FROM PRODUTOS WHERE QNT > 0"};
    // Every quantity posted in the grid changes the order's totals.
    QObject::connect(&dm_.TBProd, &DataSet::RegistroGravado, &vida_, [this] { AtualizaTotaisTela(); });
}

ListagemProdutos::~ListagemProdutos() = default;

int ListagemProdutos::FiltroAtual() const {
    // The modes are checked in this order and the first one marked wins; with none marked, the
    // mode is ModoTodos.
    for (int modo : {ModoTodos, ModoPromocao, ModoPedido})
        if (painel_.Marcado(modo)) return modo;
    return ModoTodos;
}

void ListagemProdutos::SelecionaFiltro(int modo) {
    if (ModoValido(modo)) painel_.Marca(modo);
}

QString ListagemProdutos::FiltroProdAplicado() {
    const QString& filtro = ctx_.DadosCli.FiltroProd;
    // The check and its warning run once for each distinct server filter. Until FiltroProd
    // changes, the cached verdict is reused, including a refusal set by BuscarProdutos after the
    // engine rejected the condition.
    if (filtro != filtroVisto_) {
        filtroVisto_ = filtro;
        filtroAceito_ = filtro.isEmpty() || FiltroProdAceito(filtro);
        if (!filtroAceito_) AvisaFiltroIgnorado();
    }
    return filtroAceito_ ? filtro : QString();
}

void ListagemProdutos::AvisaFiltroIgnorado() {
    ctx_.ui.MsgAviso(QStringLiteral("Filtro de Produtos do Servidor Ignorado!\rCondição Não Permitida: ") +
                     ctx_.DadosCli.FiltroProd);
}

void ListagemProdutos::BuscarProdutos(int modo, bool foco) {
    if (ctx_.SistemaBloqueado) {
        ctx_.ui.MostraDica(QStringLiteral("Sistema Bloqueado!"));
        return;
    }
    DataSet& prod = dm_.TBProd;
    try {
        // A quantity still being edited is posted before AbreProdutos closes the list.
        if (prod.State() == EstadoDataSet::Editando) prod.Post();
        if (modo == -1) modo = FiltroAtual();
        PesquisaProdutos p;
        p.Texto = painel_.TextoPesquisa().trimmed();
        p.Modo = modo;
        p.ApenasComEstoque = painel_.ApenasComEstoque();
        p.FiltroProd = FiltroProdAplicado();
        p.IdDistribuidora = ctx_.IdDistribuidora;
        try {
            AbreProdutos(p);
        } catch (const std::exception&) {
            // The grammar let the server's condition in and the engine refused it (a text compared
            // with a number): it is ignored like a condition the grammar refuses, once, instead of
            // locking the program at every listing.
            if (p.FiltroProd.isEmpty()) throw;
            filtroAceito_ = false;
            AvisaFiltroIgnorado();
            p.FiltroProd.clear();
            // If this second opening fails even without the filter, the failure reaches the outer
            // handler and locks the system.
            AbreProdutos(p);
        }
        AtualizaTotaisTela();
        if (foco) painel_.FocaGradeProdutos();
        // Listings that are no keystroke (start-up, the end of a catalogue update) prepare the
        // search for the keystrokes to come, once the window has painted the list.
        if (foco && IndiceDesatualizado()) AgendaIndice();
    } catch (const std::exception& e) {
        // Any failure here, from the retry, the totals or the scheduling, locks with "02".
        ctx_.BloqueiaSistema(QStringLiteral("02"));
        prod.Close(); // the lock closes the product list
        ctx_.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Produtos Local!\r") + TextoDoErro(e));
    }
}

void ListagemProdutos::AbreProdutos(const PesquisaProdutos& p) {
    DataSet& prod = dm_.TBProd;
    prod.Close();
    // Without a restriction, the statement lists by its own conditions alone.
    const std::optional<RestricaoIndice> r = RestricaoDaPesquisa(p);
    prod.SelectSQL = MontaSelectProdutos(p, r ? &*r : nullptr);
    // A grid may show the first rows while the rest are still read; the count waits for all.
    prod.AoCompletarBusca = [this](DataSet& ds) {
        ctx_.ui.MostraDica(FormataNumero(Valor(ds.LinhasCarregadas()), QStringLiteral("#,0")) +
                           QStringLiteral(" Produtos Listados"));
    };
    prod.Open();
}

bool ListagemProdutos::IndiceDesatualizado() const {
    return !indice_.Construido() || indice_.Versao != ctx_.DadosCli.DtLastImport;
}

void ListagemProdutos::AgendaIndice() {
    // The flag keeps several listings from queuing more than one build.
    if (indiceAgendado_) return;
    indiceAgendado_ = true;
    QTimer::singleShot(0, &vida_, [this] {
        // The state is checked again when the timer fires: the lock may have come, or a search may
        // have built the index meanwhile.
        indiceAgendado_ = false;
        if (!ctx_.SistemaBloqueado && IndiceDesatualizado()) AtualizaIndice();
    });
}

void ListagemProdutos::AtualizaIndice() {
    try {
        // Versao moves only after a build that did not throw.
        indice_.Constroi(dm_, [this] { ctx_.ui.MantemJanelaViva(); });
        indice_.Versao = ctx_.DadosCli.DtLastImport;
    } catch (const std::exception&) {
        // Without the index every search goes to the engine, as it always could.
        indice_.Descarta();
    }
}

std::optional<RestricaoIndice> ListagemProdutos::RestricaoDaPesquisa(const PesquisaProdutos& p) {
    // Empty text or the order mode lists without the index.
    if (p.Texto.trimmed().isEmpty() || p.Modo == ModoPedido) return std::nullopt;
    // A keystroke may build the index here, synchronously, when the catalogue changed and no
    // scheduled build has run yet.
    if (IndiceDesatualizado()) AtualizaIndice();
    if (!indice_.Construido()) return std::nullopt;
    std::unordered_set<int> comQuantidade;
    // The products with a quantity are read only when stock filtering applies and the text is not
    // all digits by SoNumeros; otherwise the set stays empty.
    if (p.ApenasComEstoque && !SoNumeros(p.Texto.trimmed())) {
        Consulta& q = qryComQuantidade_;
        for (q.ExecQuery(); !q.Eof(); q.Next())
            comQuantidade.insert(q.Fields(0).AsInteger());
        q.Close();
    }
    std::optional<IndicePesquisa::Resultado> achados = indice_.Pesquisa(
        p, comQuantidade, limiteCodigos_, size_t(std::max(dm_.TBProd.LinhasPrimeiraBusca, 0)));
    if (!achados) return std::nullopt;
    RestricaoIndice r;
    // Without stretches the codes go into the statement. With stretches they are turned into first
    // and last names, and products without a name are flagged.
    if (achados->Faixas.empty()) {
        r.Codigos = std::move(achados->Codigos);
    } else {
        IndicePesquisa::FaixasDeNomes nomes = indice_.Nomes(*achados);
        r.Nomes = std::move(nomes.Faixas);
        r.SemNome = nomes.SemNome;
    }
    return r;
}

void ListagemProdutos::AtualizaTotaisTela() {
    const TotaisPedido t = LeTotaisPedido(dm_);
    const bool aplicarST = ctx_.DadosCli.AplicarST;
    ctx_.TotalProdutos = t.Produtos;
    ctx_.TotalPedido = TotalDoPedido(t, aplicarST);
    painel_.MostraTotais(TextosTotais(t, aplicarST));
}

void ListagemProdutos::EDTNomeChange() {
    BuscarProdutos(-1, false);
}

void ListagemProdutos::RBTodosClick() {
    // When the order mode is the one marked, the search text is cleared before listing.
    if (painel_.Marcado(ModoPedido)) painel_.LimpaPesquisa();
    BuscarProdutos(-1, true);
}

void ListagemProdutos::CBEstoqueClick() {
    BuscarProdutos(-1, true);
}

template <class F> bool ListagemProdutos::NaGrade(F&& passo) {
    try {
        passo();
        return true;
    } catch (const std::exception& e) {
        // A post the grid started has no routine above it to report the failure.
        ctx_.ui.MsgErro(TextoDoErro(e));
        return false;
    }
}

bool ListagemProdutos::SaltaParaLetra(QChar letra) {
    bool achou = false;
    const bool ok = NaGrade([&] {
        if (dm_.TBProd.Active())
            achou = dm_.TBProd.Locate(QStringLiteral("NOME"), QString(letra), LocateSemCaixa | LocateParcial);
    });
    // The tone sounds only when the step ran and found nothing; a failed step shows its error box
    // instead.
    if (ok && !achou) TocaTom(200, 400);
    return achou;
}

void ListagemProdutos::ConfirmaLinha() {
    NaGrade([&] {
        DataSet& prod = dm_.TBProd;
        if (prod.State() == EstadoDataSet::Editando) prod.Post();
        // The post comes before the move, so an error in the post leaves the current row where it
        // is.
        if (prod.Active()) prod.Next();
    });
}

void ListagemProdutos::PostaPendente() {
    NaGrade([&] {
        if (dm_.TBProd.State() == EstadoDataSet::Editando) dm_.TBProd.Post();
    });
}

void ListagemProdutos::OrdenaPor(const QString& campo) {
    NaGrade([&] {
        if (dm_.TBProd.Active()) dm_.TBProd.Ordena(campo);
    });
}

bool ListagemProdutos::MoveParaLinha(int linha) {
    return NaGrade([&] {
        // Moving to the row already current does nothing.
        if (dm_.TBProd.Active() && linha != dm_.TBProd.Linha()) dm_.TBProd.MoveTo(linha);
    });
}

bool ListagemProdutos::DigitaQuantidade(int linha, const Valor& qnt) {
    return NaGrade([&] {
        DataSet& prod = dm_.TBProd;
        // An inactive list or a row outside 0 to RecordCount-1 changes nothing, and the call still
        // answers true.
        if (!prod.Active() || linha < 0 || linha >= prod.RecordCount()) return;
        if (linha != prod.Linha()) prod.MoveTo(linha);
        const Valor atual = prod.FieldByName(QStringLiteral("QNT"));
        // Values are equal when both are NULL, or both are set with the same AsInt64. A stored 3
        // and a typed 3 leave the row unedited, while a stored NULL and a typed 0 edit it.
        if (atual.IsNull() == qnt.IsNull() && (qnt.IsNull() || atual.AsInt64() == qnt.AsInt64())) return;
        prod.Edit();
        prod.SetField(QStringLiteral("QNT"), qnt);
    });
}
