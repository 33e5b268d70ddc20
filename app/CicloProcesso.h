#pragma once
// What every front runs when the program starts and ends, with or without a window.
#include <QStringList>

struct Contexto;
class TDM;
class ListagemProdutos;

// Versions, formats, update mode, fresh client fields and the distributor profile.
// `argumentos` are the command-line arguments after the program name.
void CarregaValoresProcesso(Contexto& ctx, const QStringList& argumentos);
// Paths and folders, totals, temporary files and the distributor's .cfg file.
void PreparaArquivosProcesso(Contexto& ctx, const QString& pastaExecutavel);
// The start-up sequence, run once a moment after the window shows: configuration, server,
// database, login, the update cycle and the first product list. A failing step locks the
// program with its code and ends the sequence. `lista`: the front's product list, if it shows one.
void SequenciaInicial(Contexto& ctx, TDM& dm, ListagemProdutos* lista);
// The update cycle with this program's steps: the order returns and upload, and the product
// list read again when a front shows one. `selecionaServidor` picks a server first.
bool AtualizarDadosServidor(Contexto& ctx, TDM& dm, ListagemProdutos* lista, bool selecionaServidor);
// Closing: what must be saved and cleaned when the program ends.
void EncerraProcesso(Contexto& ctx, TDM& dm);

// The update mode is asked for with exactly this first argument.
inline constexpr char ArgumentoAtualizar[] = "ATUALIZAR";
