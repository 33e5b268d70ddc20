#pragma once
// "Salvar Relatório": the lines of a purchase list that were not imported, with their reasons.
#include "ordering/ImportacaoLista.h"
#include <QByteArray>

// CSV (";", UTF-8 with BOM): "Linha;Código;Quantidade;Situação;Motivo".
QByteArray RelatorioNaoImportadas(const ResultadoImportacao& resultado);
bool SalvaRelatorioImportacao(const ResultadoImportacao& resultado, const QString& arquivo, QString& erro);
