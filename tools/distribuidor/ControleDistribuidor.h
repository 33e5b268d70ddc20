#pragma once
// Switches of a running stand-in, over HTTP from this machine, for the demo and for scripts:
//   POST /_distribuidor/falha     fields script, corpo, status, atraso, codificacao, vezes
//   POST /_distribuidor/limpa     clears every switch and lets held replies go
//   POST /_distribuidor/libera    lets held replies go
//   GET  /_distribuidor/registro  the recorded requests as JSON
#include "tools/distribuidor/RequisicaoRecebida.h"

class Distribuidor;

inline constexpr char CaminhoControle[] = "/_distribuidor/";

struct RespostaControle {
    int status = 200;
    QByteArray corpo;
    QByteArray tipo = "text/plain; charset=UTF-8";
};

RespostaControle AtendeControle(Distribuidor& d, const RequisicaoRecebida& r);
