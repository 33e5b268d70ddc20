#pragma once
// The program's maker, who supports it: shown on the "Sobre / Suporte" page.

// The maker's web site.
inline constexpr char16_t SiteFabricante[] = u"www.quorvex.com.br";
// The maker's support address.
inline constexpr char16_t EmailSuporteFabricante[] = u"suporte@quorvex.com.br";
