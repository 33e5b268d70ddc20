/*
 * Lookups over what a request recorded. Header names match without regard to case, while
 * form-field and part names must match exactly; each lookup is a linear scan that returns the
 * first hit.
 */
#include "tools/distribuidor/RequisicaoRecebida.h"

#include "common/Win1252.h"

QString ValorCabecalho(const CabecalhosRecebidos& cabecalhos, const QString& nome) {
    for (const auto& [k, v] : cabecalhos)
        if (k.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool TemCabecalho(const CabecalhosRecebidos& cabecalhos, const QString& nome) {
    for (const auto& c : cabecalhos)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ParteRecebida::Texto() const {
    return DeWin1252(conteudo);
}

QString RequisicaoRecebida::Campo(const QString& nome, int ocorrencia) const {
    for (const auto& [k, v] : campos)
        if (k == nome && ocorrencia-- == 0) return v;
    return {};
}

bool RequisicaoRecebida::TemCampo(const QString& nome) const {
    for (const auto& c : campos)
        if (c.first == nome) return true;
    return false;
}

const ParteRecebida* RequisicaoRecebida::Arquivo(const QString& nome) const {
    // Only parts sent with a filename count; a text part of the same name is skipped.
    for (const auto& p : partes)
        if (p.arquivo && p.nome == nome) return &p;
    return nullptr;
}

QString RequisicaoRecebida::Script() const {
    // Returns the last '/'-separated segment: "/a/b.php" gives "b.php", and a path ending in '/'
    // gives an empty string.
    return caminho.section(QLatin1Char('/'), -1);
}
