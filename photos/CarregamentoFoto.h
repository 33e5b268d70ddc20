#pragma once
// Loading a product's photo into the photo window: from the day's cache, or fetched once more
// from the distributor's photo address into the cache.
#include "common/Contexto.h"
#include <QDate>
#include <QDateTime>

inline const QString TextoSemFoto = QStringLiteral("Nenhuma Imagem Disponível Para Esse Produto");
inline const QString TextoVerificandoFoto = QStringLiteral("Verificando Imagem. Aguarde...");
inline const QString TextoBaixandoFoto = QStringLiteral("Baixando Imagem da Internet. Aguarde...");
inline const QString TextoCarregandoFoto = QStringLiteral("Carregando Imagem. Aguarde......");
inline const QString TextoFotoIndisponivel = QStringLiteral("Imagem Não Disponível Para Esse Produto...");

// The photo window as the loading sees it.
class PainelFoto {
  public:
    virtual ~PainelFoto() = default;
    // The label over the picture, made visible with this text.
    virtual void MostraRotulo(const QString& texto) = 0;
    virtual void DefineDica(const QString& dica) = 0;
    // Shows the picture file (CarregaFoto); a file that is no picture is reported by the window.
    virtual void CarregaFoto(const QString& arquivo) = 0;
};

enum class OrigemFoto { Cache, Internet, Indisponivel };

// `nomeArquivo` is the product's cache file (ArquivoFotoProduto; empty = no valid product code).
// A file written on `hoje` is shown as it is; otherwise the photo is fetched from PGWebFotos into
// it, and a failed fetch leaves no file and says the picture is not available.
OrigemFoto CarregaFotoProduto(Contexto& ctx, PainelFoto& painel, const QString& nomeArquivo,
                              const QDateTime& dataFotoWeb, const QDate& hoje);
