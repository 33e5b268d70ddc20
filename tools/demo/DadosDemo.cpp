#include "tools/demo/DadosDemo.h"

#include "common/Win1252.h"
#include "tools/catalogo/GeradorCatalogo.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The && chain commits only after open succeeded and the full length was written, so a short write
// never replaces the target file. The error text comes from whichever step failed.
bool Grava(const QString& arquivo, const QByteArray& conteudo, QString& erro) {
    QSaveFile f(arquivo);
    if (f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit()) return true;
    erro = arquivo + QStringLiteral(": ") + f.errorString();
    return false;
}

// Compact: the client takes a table reply only when it begins with "[{".
QByteArray Json(const QJsonValue& v) {
    // A value that is neither an array nor an object becomes an empty object, because that is what
    // QJsonValue::toObject returns for it.
    const QJsonDocument d = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
    return d.toJson(QJsonDocument::Compact);
}

// The server sends every value as text.
QJsonObject Registro(std::initializer_list<std::pair<const char*, const char*>> membros) {
    // Every member becomes a JSON string. A repeated name keeps its last value, because
    // QJsonObject::insert replaces.
    QJsonObject o;
    for (const auto& [nome, valor] : membros)
        o.insert(QLatin1String(nome), QString::fromUtf8(valor));
    return o;
}

QJsonObject Distribuidor(const OpcoesDemo& o) {
    // The values are kept as text exactly as given: vlrMinPed uses a decimal comma, while the
    // ordering parameters below use a dot.
    QJsonObject cliente{{"cod", o.CodCliente},   {"cnpj", o.CNPJ},   {"senha", o.Senha},
                        {"nome", o.NomeCliente}, {"uf", "SC"},       {"vlrMinPed", "0,00"},
                        {"codListaPrecos", "1"}, {"aplicarST", "S"}, {"prazoMedMax", "60"}};
    return QJsonObject{{"versaoMin", o.Versao}, {"versaoDown", o.Versao}, {"clientes", QJsonArray{cliente}}};
}

// PRAZO_MEDIO is the mean of the instalment days. For example, 28/42/56 gives (28+42+56)/3 = 42
// and 30/60/90 gives 60. A single payment keeps its own term.
QJsonArray CondicoesPagamento() {
    return QJsonArray{
        Registro({{"CODIGO", "1"}, {"NOME", "À VISTA"}, {"NUMERO_PARCELAS", "1"}, {"PRAZO_MEDIO", "0"}}),
        Registro({{"CODIGO", "2"}, {"NOME", "28 DIAS"}, {"NUMERO_PARCELAS", "1"}, {"PRAZO_MEDIO", "28"}}),
        Registro(
            {{"CODIGO", "3"}, {"NOME", "28/42/56 DIAS"}, {"NUMERO_PARCELAS", "3"}, {"PRAZO_MEDIO", "42"}}),
        Registro(
            {{"CODIGO", "4"}, {"NOME", "30/60/90 DIAS"}, {"NUMERO_PARCELAS", "3"}, {"PRAZO_MEDIO", "60"}}),
    };
}

} // namespace

// The table names double as file names (plus ".json") in PreparaDadosDemo, and the files are
// written in this order.
std::vector<std::pair<QString, QByteArray>> TabelasDemo(const OpcoesDemo& opcoes) {
    OpcoesCatalogo catalogo;
    // Only the product count is passed to the generator; every other catalogue option keeps its
    // default.
    catalogo.Quantidade = opcoes.Produtos;
    const QJsonArray empresa{Registro(
        {{"CODIGO", "1"}, {"UF_EMPRESA", "SC"}, {"APLICAR_LEI_REDUCAO_PMC", "N"}, {"URL_DOWNLOAD_XML", ""}})};
    const QJsonArray parametros{Registro({{"CODIGO", "1"},
                                          {"VAL_MIN_PED", "300.00"},
                                          {"VAL_MIN_PCLA", "100.00"},
                                          {"VAL_MIN_COMPL", "50.00"},
                                          {"FRASE_ATEND", "Obrigado pela preferência!"},
                                          {"PODE_SEM_ESTOQUE", "0"},
                                          {"IGNORAR_LISTAPRCLI", "0"},
                                          {"CODLISTAPR", "1"}})};
    return {
        // The generator writes the server's Windows-1252; the stand-in's tables are UTF-8.
        {QStringLiteral("ZUNA_PRODUTOS"), DeWin1252(GeraCatalogo(catalogo)).toUtf8()},
        {QStringLiteral("MOB_CONFIG"), Json(empresa)},
        {QStringLiteral("ZUNA_CONFIG"), Json(parametros)},
        {QStringLiteral("MOB_CONDICOES_PAGAMENTO"), Json(CondicoesPagamento())},
    };
}

// Files with the same name are replaced. Other files already in the folder are left alone.
bool PreparaDadosDemo(const QString& pasta, const OpcoesDemo& opcoes, QString& erro) {
    const QString tabelas = pasta + QStringLiteral("/tabelas/");
    // mkpath also creates `pasta` itself and succeeds when the folder already exists, so
    // distribuidor.json can be written straight after.
    if (!QDir().mkpath(tabelas)) {
        erro = QStringLiteral("não foi possível criar ") + tabelas;
        return false;
    }
    if (!Grava(pasta + QStringLiteral("/distribuidor.json"), Json(Distribuidor(opcoes)), erro)) return false;
    // Stops at the first table that cannot be written. `erro` then names that file.
    for (const auto& [tabela, json] : TabelasDemo(opcoes))
        if (!Grava(tabelas + tabela + QStringLiteral(".json"), json, erro)) return false;
    return true;
}
