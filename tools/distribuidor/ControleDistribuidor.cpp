#include "tools/distribuidor/ControleDistribuidor.h"

#include "common/Win1252.h"
#include "tools/distribuidor/Distribuidor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Pairs rather than an object, so repeated names and their order survive.
QJsonArray ParesJson(const CabecalhosRecebidos& pares) {
    QJsonArray a;
    for (const auto& [k, v] : pares)
        a.append(QJsonArray{k, v});
    return a;
}

QByteArray RegistroJson(const std::vector<RequisicaoRecebida>& registro) {
    QJsonArray lista;
    for (const auto& r : registro) {
        QJsonArray partes;
        for (const auto& p : r.partes)
            partes.append(QJsonObject{{QStringLiteral("cabecalhos"), ParesJson(p.cabecalhos)},
                                      {QStringLiteral("nome"), p.nome},
                                      {QStringLiteral("nomeArquivo"), p.nomeArquivo},
                                      {QStringLiteral("tamanho"), p.conteudo.size()}});
        lista.append(QJsonObject{{QStringLiteral("metodo"), r.metodo},
                                 {QStringLiteral("caminho"), r.caminho},
                                 {QStringLiteral("cabecalhos"), ParesJson(r.cabecalhos)},
                                 {QStringLiteral("campos"), ParesJson(r.campos)},
                                 {QStringLiteral("partes"), partes}});
    }
    return QJsonDocument(lista).toJson();
}

Falha FalhaDosCampos(const RequisicaoRecebida& r) {
    Falha f;
    f.script = r.Campo(QStringLiteral("script"));
    // Only a field that is present sets a body. An empty "corpo" therefore replaces the reply with
    // nothing, while leaving the field out keeps the normal reply.
    if (r.TemCampo(QStringLiteral("corpo"))) f.corpo = ParaWin1252(r.Campo(QStringLiteral("corpo")));
    bool ok = false;
    // `ok` is reset by each toInt, so every numeric field is judged on its own.
    if (const int s = r.Campo(QStringLiteral("status")).toInt(&ok); ok) f.status = s;
    if (const int a = r.Campo(QStringLiteral("atraso")).toInt(&ok); ok) f.atrasoMs = a;
    if (const int v = r.Campo(QStringLiteral("vezes")).toInt(&ok); ok) f.vezes = v;
    // An empty value leaves the switch without compression.
    f.codificacao = r.Campo(QStringLiteral("codificacao")).toLatin1();
    const QString inundacao = r.Campo(QStringLiteral("inundacao"));
    // Text matching none of these names leaves the default flooding mode.
    if (inundacao == QLatin1String("bomba-gzip")) f.inundacao = Falha::Inundacao::BombaGzip;
    if (inundacao == QLatin1String("corpo-sem-fim")) f.inundacao = Falha::Inundacao::CorpoSemFim;
    if (inundacao == QLatin1String("gotejamento")) f.inundacao = Falha::Inundacao::Gotejamento;
    if (inundacao == QLatin1String("arquivo-enorme")) f.inundacao = Falha::Inundacao::ArquivoEnorme;
    if (const int i = r.Campo(QStringLiteral("intervalo")).toInt(&ok); ok) f.intervaloGotaMs = i;
    return f;
}

} // namespace

RespostaControle AtendeControle(Distribuidor& d, const RequisicaoRecebida& r) {
    // sizeof counts the terminating NUL, hence the -1. For example, "/_distribuidor/limpa" gives
    // "limpa".
    const QString acao = r.caminho.mid(static_cast<qsizetype>(sizeof(CaminhoControle) - 1));
    RespostaControle rc;
    // A known action with the wrong method gets the same 404 as an unknown one.
    if (acao == QLatin1String("registro") && r.metodo == QLatin1String("GET")) {
        rc.corpo = RegistroJson(d.Requisicoes());
        rc.tipo = "application/json";
    } else if (acao == QLatin1String("falha") && r.metodo == QLatin1String("POST")) {
        d.DefineFalha(FalhaDosCampos(r));
        rc.corpo = "ok\n";
    } else if (acao == QLatin1String("limpa") && r.metodo == QLatin1String("POST")) {
        d.LimpaFalhas();
        rc.corpo = "ok\n";
    } else if (acao == QLatin1String("libera") && r.metodo == QLatin1String("POST")) {
        d.LiberaRespostas();
        rc.corpo = "ok\n";
    } else {
        rc.status = 404;
        rc.corpo = "unknown control\n";
    }
    return rc;
}
