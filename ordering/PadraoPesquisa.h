#pragma once
// The search text as the product list's LIKE compares it under WIN_PTBR (case and accents
// ignored), on one byte per character: letters folded to upper case without accents. A
// character whose place in that collation is not certain here (symbols and letters outside the
// Portuguese alphabet) folds to Incerto: a name holding one is always left to the engine, and a
// pattern holding one is not answered here at all.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PadraoPesquisa {

constexpr char Incerto = '\x01';

// One character folded; Incerto when unsure.
char Dobra(QChar c);
// The whole text folded; `incerto` tells whether any character folded to Incerto.
std::string Dobra(const QString& texto, bool& incerto);

// A LIKE pattern ("%" any run, "_" any one character, no escape) over folded text.
class Padrao {
  public:
    // nullopt when the pattern holds a character folded to Incerto.
    static std::optional<Padrao> Compila(const QString& padraoLike);

    bool Casa(std::string_view texto) const;
    // The longest run of plain characters every match contains ("" when none): the part to
    // look for first.
    const std::string& Chave() const { return chave_; }

  private:
    bool CasaEm(std::string_view texto, size_t pos, const std::string& trecho) const;

    std::vector<std::string> trechos_; // between the "%", may be empty
    bool ancoraInicio_ = true, ancoraFim_ = true;
    std::string chave_;
};

} // namespace PadraoPesquisa
