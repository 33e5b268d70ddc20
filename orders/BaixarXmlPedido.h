#pragma once
// The NF-e XML of an invoiced order, downloaded into a folder the user chooses.
#include <QString>

struct Contexto;

// BtnDownloadXmlClick for the order whose key is `chaveNFe`: the address is
// DadosParametros.UrlDownloadXml + key, the file key + "-NFe.xml". Warns and does nothing
// without an address or a key, and refuses a key that is not made of digits (it becomes a file
// name). true when the file was stored.
bool BaixarXmlPedido(Contexto& ctx, const QString& chaveNFe);

// A key that may become a file name and a URL part: 1 to 44 digits (44 in a real NF-e).
bool ChaveNFeAceita(const QString& chave);
