#pragma once
// The product grid's columns, in order. The grid's model answers Qt::UserRole on the horizontal
// header with the column's field name, which is how columns are found by field.
#include <span>

struct ColunaGrade {
    const char16_t* Campo;
    const char16_t* Titulo;
    bool Negrito = false;
    bool FundoCinza = false;
    bool Editavel = false;
};

std::span<const ColunaGrade> ColunasGradeProdutos();
// Index of the quantity column, where the focus goes.
inline constexpr int ColunaQuantidade = 2;
