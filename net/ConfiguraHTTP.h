#pragma once
// The settings every web-service request carries: headers, time-outs and the proxy as the
// user configured it at this moment.
#include "net/RequisicaoHTTP.h"

struct TDadosProxy;

inline constexpr int TempoConexaoMs = 5000;

void ConfiguraHTTP(RequisicaoHTTP& req, const TDadosProxy& proxy, int tempoLeituraMs);
