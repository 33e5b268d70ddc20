#pragma once
// The product list of the main window: BuscarProdutos rebuilds and reopens TBProd from the
// search panel, the handlers of the panel's controls, the order totals, and the jump to the
// first product of a letter. Other routines (update cycle, order confirmation and list) call
// BuscarProdutos and SelecionaFiltro through here.
#include "db/Consulta.h"
#include "db/Valor.h"
#include "ordering/IndicePesquisa.h"
#include "ordering/PainelProdutos.h"
#include "ordering/SelectProdutos.h"
#include "ordering/TotaisPedido.h"
#include <QObject>
#include <QString>

struct Contexto;
class TDM;

class ListagemProdutos {
  public:
    // Shows the totals again after every quantity posted in TBProd.
    ListagemProdutos(Contexto& ctx, TDM& dm, PainelProdutos& painel);
    ~ListagemProdutos();
    ListagemProdutos(const ListagemProdutos&) = delete;
    ListagemProdutos& operator=(const ListagemProdutos&) = delete;

    // modo -1 = the checked radio button. A failure locks the window with "02".
    void BuscarProdutos(int modo = -1, bool foco = false);
    int FiltroAtual() const;
    void SelecionaFiltro(int modo);
    // Recomputes TotalProdutos and TotalPedido from the committed quantities and shows them.
    void AtualizaTotaisTela();

    // Event handlers of the search panel.
    void EDTNomeChange();
    void RBTodosClick();
    void CBEstoqueClick();

    // Makes the first listed product whose name begins with the letter (any case) the current
    // row; without one, the 200 Hz tone. A pending quantity is posted first.
    bool SaltaParaLetra(QChar letra);
    // Enter in the grid: posts a pending quantity and moves to the next product.
    void ConfirmaLinha();
    // Posts a quantity still in the edit buffer (the window is closing).
    void PostaPendente();
    // Title click: the listed rows, ascending by the field, without asking the database.
    void OrdenaPor(const QString& campo);
    // The grid's current row moved (a pending quantity of the row left is posted).
    bool MoveParaLinha(int linha);
    // A quantity typed in the grid: its row becomes current and QNT goes into the edit buffer,
    // to be posted when the row is left or Enter is pressed. A value equal to the stored one
    // changes nothing. NULL = the cell emptied.
    bool DigitaQuantidade(int linha, const Valor& qnt);

    // The server's condition as it goes into the statement: empty when there is none or when
    // it is refused (refused once with a warning box, then silently).
    QString FiltroProdAplicado();
    void AvisaFiltroIgnorado();
    void AbreProdutos(const PesquisaProdutos& p);
    // The in-memory search, built again from PRODUTOS when the catalogue changed since.
    const IndicePesquisa& Indice() const { return indice_; }
    bool IndiceDesatualizado() const;
    void AtualizaIndice();
    // Past this many products a search hands the engine stretches of names instead of codes
    // (at most 1,500: the most one IN list of the engine takes).
    void DefineLimiteCodigos(size_t limite) { limiteCodigos_ = std::min<size_t>(limite, 1500); }

  private:
    // Runs a database step of the grid; a failure shows the error box and answers false.
    template <class F> bool NaGrade(F&& passo);
    // Builds the index from the event loop, after what is pending (the first paint).
    void AgendaIndice();
    // The only products the search can list, when the index can tell them.
    std::optional<RestricaoIndice> RestricaoDaPesquisa(const PesquisaProdutos& p);

    Contexto& ctx_;
    TDM& dm_;
    PainelProdutos& painel_;
    QString filtroVisto_;
    bool filtroAceito_ = true;
    IndicePesquisa indice_;
    Consulta qryComQuantidade_; // prepared once: it runs at every keystroke
    bool indiceAgendado_ = false;
    // Reading a list of codes costs the engine about 15 us a code; past a few hundred the
    // stretches of names are quicker.
    size_t limiteCodigos_ = 400;
    QObject vida_; // ends a scheduled build and the totals' connection with the list
};
