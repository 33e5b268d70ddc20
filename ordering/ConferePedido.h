#pragma once
// The check before an order is recorded: what would make the recorded order differ from the
// order on screen. Recording takes every product with a quantity and a price, listed or not, at
// QNT x PRECOFINAL; the grid and the totals show listed products and the database's SUBTOTAL.
#include <QString>
#include <vector>

struct Contexto;
class TDM;

enum class MotivoDivergencia { ForaDaLista = 1, SemPreco = 2, SubtotalDivergente = 3 };

struct ItemDivergente {
    int Cod = 0;
    QString Nome;
    MotivoDivergencia Motivo = MotivoDivergencia::ForaDaLista;
};

// "Fora da Lista de Produtos", "Sem Preço", "Subtotal Divergente".
QString TextoMotivo(MotivoDivergencia motivo);

// Products with a quantity that are no longer listed (STATUS other than 1), that have no price
// (they would be left out of the order), or whose SUBTOTAL differs from QNT x PRECOFINAL.
// Throws ErroBanco.
std::vector<ItemDivergente> ItensDivergentes(TDM& dm);
// The warning that names them (at most a screenful; the rest are counted).
QString TextoItensDivergentes(const std::vector<ItemDivergente>& itens);
// The question that offers to take out items that cannot be recorded (not listed, no price).
QString PerguntaRetirarItens(const std::vector<ItemDivergente>& itens);

enum class ResultadoConferencia { Confere, ItensRetirados, Recusado };
// Confere when nothing differs. When every item that differs is one the recording would leave
// out (not listed, no price), the user is asked to take just those out: Yes sets their
// quantities to 0 (ItensRetirados), No stops. Anything else: the warning, or the error box of a
// failing query (Recusado).
ResultadoConferencia ConferePedido(Contexto& ctx, TDM& dm);
