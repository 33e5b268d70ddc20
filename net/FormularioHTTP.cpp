/*
 * Builds form parts in insertion order and decodes reply text. A file part stores only its path,
 * so the file is read when the body is built, not here.
 */
#include "net/RequisicaoHTTP.h"

#include "common/Win1252.h"

void FormularioHTTP::AdicionaCampo(const QString& nome, const QString& valor) {
    ParteFormulario p;
    p.nome = nome;
    p.valor = valor;
    partes_.push_back(std::move(p));
}

void FormularioHTTP::AdicionaArquivo(const QString& nome, const QString& caminho, const QByteArray& tipo) {
    ParteFormulario p;
    p.nome = nome;
    p.caminho = caminho;
    p.tipo = tipo;
    p.arquivo = true;
    partes_.push_back(std::move(p));
}

QString RespostaHTTP::Texto() const {
    return DeWin1252(corpo);
}
