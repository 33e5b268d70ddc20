#pragma once
// The life of one web-service request: a fresh client configured by ConfiguraHTTP, the body,
// the post, and everything freed before returning.
#include "net/RequisicaoHTTP.h"
#include "net/ScriptsWeb.h"

struct Contexto;

// To DadosCli.PGWeb + the script's name, with its read time-out and deadline (scaled by TempoRede),
// its size limit and decoding.
RespostaHTTP PostaFormulario(Contexto& ctx, const ScriptWeb& script, const FormularioHTTP& form);
// name=value lines, posted form-urlencoded.
RespostaHTTP PostaUrlEncoded(Contexto& ctx, const ScriptWeb& script,
                             const QList<QPair<QString, QString>>& campos);
// To a full address, with the script's bounds and a read time-out already scaled.
RespostaHTTP PostaFormularioEm(Contexto& ctx, const QString& url, const ScriptWeb& script, int tempoLeituraMs,
                               const FormularioHTTP& form);
