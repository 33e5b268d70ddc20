/*
 * Gives the update tests a fake table fetch plus helpers that build product JSON and read PRODUTOS
 * back. ServidorFixo::Busca returns a callable that logs each request and answers from the
 * struct's current fields, so a test can change resposta, falha or erro between updates.
 * RegistroProduto starts from one complete product record and applies edits to it. Resposta wraps
 * records in a JSON array in Windows-1252. Colunas and Codigos both go through the data module's
 * shared auxiliary query, closing it before they set new SQL.
 */
#include "tests/sync/AmbienteSync.h"

#include "common/Win1252.h"
#include "sync/DocumentoTabela.h"

BuscaTabela ServidorFixo::Busca() {
    // The lambda captures this, so the ServidorFixo must outlive the fetch it returns. The request
    // is logged and erro is copied out on every call, even one that then succeeds.
    return [this](const PedidoTabela& p, QByteArray& retorno, QString& e) {
        pedidos.push_back(p);
        e = erro;
        retorno.clear();
        // On failure the reply stays empty.
        if (falha) return false;
        // The literal "-9" passes through unchanged. Any other reply is built by
        // MontaDocumentoTabela with the request's tag.
        retorno = resposta == "-9" ? resposta : MontaDocumentoTabela(resposta, p.Tag.toLatin1());
        return true;
    };
}

QString RegistroProduto(int cod, const std::vector<Membro>& mudancas) {
    std::vector<std::pair<QString, QString>> membros = {
        {"COD", "\"" + QString::number(cod) + "\""},
        {"NOME", "\"DIPIRONA SÓDICA 500MG C/10\""},
        {"GRUPO", "\"MEDICAMENTOS\""},
        {"FABRICANTE", "\"EMS\""},
        {"CATEGORIA", "\"GENÉRICO\""},
        {"PRINCATIVO", "\"DIPIRONA SÓDICA\""},
        {"UND", "\"CX\""},
        {"PRODREF", "\"REF1\""},
        {"CODBARRA", "\"7891234567895\""},
        {"CONTROLADO", "\"N\""},
        {"PMC", "\"20.00\""},
        {"PRECOFAB", "\"12.00\""},
        {"CODGRUPO", "\"1\""},
        {"CODCATEGORIA", "\"1\""},
        {"EXPORTA_ZUNA", "\"S\""},
        {"PRECOV", "\"10.00\""},
        {"DESCONTO_FINAL", "\"0\""},
        {"QNTMAX", "\"0\""},
        {"SITTRIB", "\"0\""},
        {"ESTOQUE_MIN_ZUNA", "\"5\""},
        {"ESTOQUE", "\"100\""},
        {"PMC_CAD", "\"20.00\""},
        {"MVA", "\"30\""},
        {"PMC_REDUZIDO", "\"0\""},
        {"ALIQ_ICMS_INTERNA", "\"12\""},
        {"BASE_ICMS", "\"100\""},
        {"PRECO_FPOPULAR", "\"0\""},
        {"ALIQ_ICMS_EXTERNA", "\"17\""},
        {"BASE_MVA_SIMPLES", "\"100\""},
        {"REDUCAO", "\"0\""},
        {"ALIQ_MVA_AJUSTADA", "\"0\""},
        {"MEDICAMENTO", "\"S\""},
        {"VENCIMENTO_PROMOCAO", "\"\""},
        {"DTFOTO", "\"0000-00-00 00:00:00\""},
        {"CODLISTAPR", "\"1\""},
        {"QUANTIDADE_DESCONTO1", "\"0\""},
        {"DESCONTO_QUANTIDADE1", "\"0.00\""},
        {"QUANTIDADE_DESCONTO2", "\"0\""},
        {"DESCONTO_QUANTIDADE2", "\"0.00\""},
        {"QUANTIDADE_DESCONTO3", "\"0\""},
        {"DESCONTO_QUANTIDADE3", "\"0.00\""},
        {"VENCIMENTO_QUANTIDADE", "\"0000-00-00\""},
        {"PERMITE_DESCONTO_FPG", "\"S\""},
        {"UF", "\"SC\""},
        {"EMPROMOCAO", "\"N\""},
    };
    // Edits apply in order. A name starting with '+' appends a second member under the name
    // without the '+'. A name not present is appended. A present name with a value has its raw
    // JSON replaced. A present name with nullptr is removed; for example {"PRECOV", nullptr} drops
    // the price member entirely.
    for (const auto& [nome, valor] : mudancas) {
        auto it =
            std::find_if(membros.begin(), membros.end(), [&](const auto& m) { return m.first == nome; });
        if (nome.startsWith('+'))
            membros.emplace_back(nome.mid(1), valor);
        else if (it == membros.end())
            membros.emplace_back(nome, valor);
        else if (valor)
            it->second = QString::fromUtf8(valor);
        else
            membros.erase(it);
    }
    QStringList partes;
    for (const auto& [nome, valor] : membros)
        partes << "\"" + nome + "\":" + valor;
    return "{" + partes.join(',') + "}";
}

QByteArray Resposta(const QStringList& registros) {
    return ParaWin1252("[" + registros.join(',') + "]");
}

QStringList Colunas(TDM& dm, int cod, const QStringList& colunas) {
    QStringList campos;
    for (const QString& c : colunas)
        campos << "CAST(" + c + " AS VARCHAR(600))";
    Consulta& q = dm.QryAux;
    q.Close();
    q.SQL.SetText("SELECT " + campos.join(',') + " FROM PRODUTOS WHERE COD = " + QString::number(cod));
    q.ExecQuery();
    QStringList r;
    // A missing product gives the single text "sem linha" instead of an empty list, so a
    // comparison with expected values fails visibly.
    if (q.Eof()) return {"sem linha"};
    for (int i = 0; i < q.FieldCount(); ++i)
        r << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
    q.Close();
    return r;
}

QList<int> Codigos(TDM& dm) {
    Consulta& q = dm.QryAux;
    q.Close();
    q.SQL.SetText("SELECT COD FROM PRODUTOS ORDER BY COD");
    QList<int> r;
    for (q.ExecQuery(); !q.Eof(); q.Next())
        r << q.Fields(0).AsInteger();
    q.Close();
    return r;
}
