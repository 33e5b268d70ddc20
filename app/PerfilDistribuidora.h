#pragma once
// The compiled-in distributor profiles: one row per distributor, selected by the edition's code.
#include <QString>
#include <QStringView>
#include <span>

struct PerfilDistribuidora {
    QStringView Codigo;              // two letters, compared with IdDistribuidora
    QStringView NomeExibicao;        // window title, photo and download paths
    QStringView CNPJ;                // 14 digits or empty
    QStringView Fone;                // support phone on the "Sobre / Suporte" page
    QStringView Site;                // the distributor's web site; may be empty
    QStringView ChaveWeb;            // last path segment of the web ordering page
    QStringView SenhaZipEmbaralhada; // archive password, kept scrambled in the binary
};

// The rows in the order they are searched.
std::span<const PerfilDistribuidora> TabelaPerfis();
// The row of the code (exact comparison), or nullptr.
const PerfilDistribuidora* LocalizaPerfil(const QString& codigo);
