#pragma once
// Addresses the main window opens in the browser.
#include <QString>

struct Contexto;

// The distributor's web ordering page on the selected server ("Zuna WEB").
QString EnderecoZunaWeb(const Contexto& ctx);
// The distributor's own web site (double click on a logo).
QString EnderecoSiteDistribuidora(const Contexto& ctx);
// The maker's web site (the link on the "Sobre / Suporte" page).
QString EnderecoSiteFabricante();
