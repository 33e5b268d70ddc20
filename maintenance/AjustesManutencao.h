#pragma once
// Settings of the maintenance tools, each overridable by the environment.
#include <QString>

struct Contexto;

// The remote-support makers' download folder, ending in "/" (ZUNA_SUPORTE_DOWNLOADS).
QString PastaDownloadsSuporte();
// PEM file of the authorities trusted for that folder instead of the system's
// (ZUNA_SUPORTE_CERTIFICADOS); empty = the system's.
QString CertificadosSuporte();
// PEM file of the distributor's public key that signs updates (ZUNA_CHAVE_ATUALIZACAO), by default
// "ChaveAtualizacao.pem" in the program folder, where the installation puts it.
QString ChavePublicaAtualizacao(const Contexto& ctx);
