#include "ordering/ListagemProdutos.h"
#include "common/Contexto.h"
#include "common/Tom.h"
#include "db/ErroBanco.h"
#include "db/FormatoExibicao.h"
#include "db/TDM.h"
#include "ordering/FiltroServidor.h"
#include "ordering/ModosListagem.h"
#include "ordering/SelectProdutos.h"

ListagemProdutos::ListagemProdutos(Contexto& ctx, TDM& dm, PainelProdutos& painel)
    : ctx_(ctx), dm_(dm), painel_(painel) {
    // Every quantity posted in the grid changes the order's totals.
    totaisAoGravar_ =
        QObject::connect(&dm_.TBProd, &DataSet::RegistroGravado, [this] { AtualizaTotaisTela(); });
}

ListagemProdutos::~ListagemProdutos() {
    QObject::disconnect(totaisAoGravar_);
}

int ListagemProdutos::FiltroAtual() const {
    for (int modo : {ModoTodos, ModoPromocao, ModoPedido})
        if (painel_.Marcado(modo)) return modo;
    return ModoTodos;
}

void ListagemProdutos::SelecionaFiltro(int modo) {
    if (ModoValido(modo)) painel_.Marca(modo);
}

QString ListagemProdutos::FiltroProdAplicado() {
    const QString& filtro = ctx_.DadosCli.FiltroProd;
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
            AbreProdutos(p);
        }
        AtualizaTotaisTela();
        if (foco) painel_.FocaGradeProdutos();
    } catch (const std::exception& e) {
        ctx_.BloqueiaSistema(QStringLiteral("02"));
        prod.Close(); // the lock closes the product list
        ctx_.ui.MsgErro(QStringLiteral("Erro ao Buscar Tabela de Produtos Local!\r") + TextoDoErro(e));
    }
}

void ListagemProdutos::AbreProdutos(const PesquisaProdutos& p) {
    DataSet& prod = dm_.TBProd;
    prod.Close();
    prod.SelectSQL = MontaSelectProdutos(p);
    // A grid may show the first rows while the rest are still read; the count waits for all.
    prod.AoCompletarBusca = [this](DataSet& ds) {
        ctx_.ui.MostraDica(FormataNumero(Valor(ds.LinhasCarregadas()), QStringLiteral("#,0")) +
                           QStringLiteral(" Produtos Listados"));
    };
    prod.Open();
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
    if (ok && !achou) TocaTom(200, 400);
    return achou;
}

void ListagemProdutos::ConfirmaLinha() {
    NaGrade([&] {
        DataSet& prod = dm_.TBProd;
        if (prod.State() == EstadoDataSet::Editando) prod.Post();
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
        if (dm_.TBProd.Active() && linha != dm_.TBProd.Linha()) dm_.TBProd.MoveTo(linha);
    });
}

bool ListagemProdutos::DigitaQuantidade(int linha, const Valor& qnt) {
    return NaGrade([&] {
        DataSet& prod = dm_.TBProd;
        if (!prod.Active() || linha < 0 || linha >= prod.RecordCount()) return;
        if (linha != prod.Linha()) prod.MoveTo(linha);
        const Valor atual = prod.FieldByName(QStringLiteral("QNT"));
        if (atual.IsNull() == qnt.IsNull() && (qnt.IsNull() || atual.AsInt64() == qnt.AsInt64())) return;
        prod.Edit();
        prod.SetField(QStringLiteral("QNT"), qnt);
    });
}
