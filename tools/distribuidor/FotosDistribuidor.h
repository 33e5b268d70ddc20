#pragma once
// Product photos of the stand-in: GET /mobile/imagens/<CNPJ>/imgProdutos/<COD>.jpg answers a JPEG
// drawn for that product, when the stand-in's ZUNA_PRODUTOS has it with a photo date (DTFOTO).
// The CNPJ segment must be the stand-in's own when it has one. Files of the data folder at the
// same address win: a test can publish any picture there.
#include "tools/distribuidor/EstadoDistribuidor.h"

#include <QByteArray>
#include <QSize>
#include <optional>

inline constexpr char CaminhoFotos[] = "/mobile/imagens/";

// The JPEG bytes for that request path; nullopt when it names no product with a photo.
std::optional<QByteArray> FotoProduto(const EstadoDistribuidor& estado, const QString& caminho);

// The picture drawn for a product: codes that are multiples of 4 get a large 1024 x 768 one, the
// others smaller ones (640 x 480, 480 x 480, 360 x 480 by the remainder).
QSize TamanhoFotoGerada(int cod);
QByteArray GeraFotoJpeg(int cod);
