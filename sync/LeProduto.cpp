/*
 * Turns one captured catalogue record into the LinhaProduto the upsert binds. Plain members are
 * copied through RegistroJSON's getters, and each getter throws ErroLeituraJSON when its member is
 * absent or of the wrong kind, so the order of reads decides which member an error names. Derived
 * values chain: CalculaPrecos gives the final price, which feeds the ICMS-ST calculation, and its
 * discount, which with the promotion end date decides EMPROMOCAO.
 */
#include "sync/LeProduto.h"

#include "common/Texto.h"
#include "common/Verificacoes.h"
#include "sync/CalculaST.h"
#include "sync/CamposProduto.h"
#include "sync/DerivacoesProduto.h"
#include "sync/SituacaoTributaria.h"

using namespace CampoProduto;

namespace {

// Never returns: the thrown message names the member and quotes the text that failed to parse, so
// a caller's `if` needs no else branch.
[[noreturn]] void DataInvalida(const char16_t* campo, const QString& texto) {
    throw ErroLeituraJSON(u"Data inválida em "_qs + QString::fromUtf16(campo) + u": \""_qs + texto + u'"');
}

// The final price goes in as R, so ICMS-ST is computed on the price after the discount; the client
// and parameter data come from the caller's AmbienteProduto.
Currency LeST(const RegistroJSON& r, const AmbienteProduto& amb, Currency precoFinal) {
    EntradaST e;
    e.R = precoFinal;
    e.MVA = r.Decimal(MVA);
    e.PMC = r.Decimal(PMC);
    e.PMC_REDUZIDO = r.Decimal(PMC_REDUZIDO);
    e.ALIQ_ICMS_INTERNA = r.Decimal(ALIQ_ICMS_INTERNA);
    e.BASE_ICMS = r.Decimal(BASE_ICMS);
    e.PRECO_FPOPULAR = r.Decimal(PRECO_FPOPULAR);
    e.ALIQ_ICMS_EXTERNA = r.Decimal(ALIQ_ICMS_EXTERNA);
    e.ALIQ_ICMS_INTERNA = r.Decimal(ALIQ_ICMS_INTERNA);
    e.BASE_MVA_SIMPLES = r.Decimal(BASE_MVA_SIMPLES);
    e.REDUCAO = r.Decimal(REDUCAO);
    e.ALIQ_MVA_AJUSTADA = r.Decimal(ALIQ_MVA_AJUSTADA);
    // Read as it always was, though nothing uses it: a record without it still fails here.
    (void)r.TextoUtf8(MEDICAMENTO);
    return CalculaST(e, amb.DadosCli, amb.DadosParametros);
}

} // namespace

void LeProduto(const RegistroJSON& r, const AmbienteProduto& amb, LinhaProduto& p, QString& codigo) {
    codigo = r.Texto(COD);
    p.COD = r.Inteiro(COD);
    p.NOME = r.Texto(NOME);
    p.GRUPO = r.Texto(GRUPO);
    p.FABRICANTE = r.Texto(FABRICANTE);
    p.CATEGORIA = r.Texto(CATEGORIA);
    p.PRINCATIVO = r.Texto(PRINCATIVO);
    p.UND = r.Texto(UND);
    p.PRODREF = r.Texto(PRODREF);
    p.CODBARRA = r.Texto(CODBARRA);
    p.CONTROLADO = r.Texto(CONTROLADO);
    p.PMC = r.Decimal(PMC);
    p.PRECOFAB = r.Decimal(PRECOFAB);
    p.CODGRUPO = r.Inteiro(CODGRUPO);
    p.CODCATEGORIA = r.Inteiro(CODCATEGORIA);
    p.STATUS = StatusExporta(r.Texto(EXPORTA_ZUNA));
    p.NOMECOMPLETO = NomeCompleto(r.Texto(NOME), r.Texto(FABRICANTE), r.Texto(PRINCATIVO), r.Texto(PRODREF));

    const Currency precoV = r.Decimal(PRECOV);
    // precos.Desconto is kept apart from p.DESCONTO because the promotion test at the end of this
    // function uses it.
    const PrecosProduto precos = CalculaPrecos(precoV, r.Decimal(DESCONTO_FINAL));
    p.PRECOV = precos.PRECOV;
    p.PRECOFINAL = precos.PRECOFINAL;
    p.DESCONTO = precos.DESCONTO;

    p.QNTMAX = InteiroDeDecimal(r.Decimal(QNTMAX));
    p.SITTRIB = r.Inteiro(SITTRIB);
    const Currency minimo = r.Decimal(ESTOQUE_MIN_ZUNA);
    const EstoqueProduto estoque = CalculaEstoque(r.Decimal(ESTOQUE), minimo);
    p.ESTOQUE = InteiroDeDecimal(estoque.ESTOQUE);
    p.ESTOQUE2 = estoque.ESTOQUE2;
    p.PMC_CAD = r.Decimal(PMC_CAD);

    // Stays at its default value when the tax code carries no ST, so VLRST is then just that
    // default rounded.
    Currency st;
    const QString sitTrib = ZeroEsquerda(p.SITTRIB, 3);
    // With avisos set, TemST reports into that text instead of the interactive ui; either way a
    // false result only skips the calculation.
    if (amb.avisos ? TemST(sitTrib, false, 0, *amb.avisos) : TemST(sitTrib, false, 0, amb.ui))
        st = LeST(r, amb, p.PRECOFINAL);
    p.VLRST = Arredonda(2, st);

    p.DATAFINALPROMO = DataPromocao(r.Texto(VENCIMENTO_PROMOCAO), amb.Hoje);
    const QString foto = r.Texto(DTFOTO);
    if (!DataFoto(foto, p.DTFOTO)) DataInvalida(u"DTFOTO", foto);
    p.CODLISTAPR = r.Inteiro(CODLISTAPR);
    p.QUANTIDADE_DESCONTO1 = r.Inteiro(QUANTIDADE_DESCONTO1);
    p.DESCONTO_QUANTIDADE1 = r.Decimal(DESCONTO_QUANTIDADE1);
    p.QUANTIDADE_DESCONTO2 = r.Inteiro(QUANTIDADE_DESCONTO2);
    p.DESCONTO_QUANTIDADE2 = r.Decimal(DESCONTO_QUANTIDADE2);
    p.QUANTIDADE_DESCONTO3 = r.Inteiro(QUANTIDADE_DESCONTO3);
    p.DESCONTO_QUANTIDADE3 = r.Decimal(DESCONTO_QUANTIDADE3);
    const QString vencimento = r.Texto(VENCIMENTO_QUANTIDADE);
    if (!VencimentoQuantidade(vencimento, p.VENCIMENTO_QUANTIDADE))
        DataInvalida(u"VENCIMENTO_QUANTIDADE", vencimento);
    p.PERMITE_DESCONTO_FPG = r.Texto(PERMITE_DESCONTO_FPG);
    p.UF = r.Texto(UF);
    p.BASE_ICMS = r.Decimal(BASE_ICMS);
    p.ALIQ_ICMS_INTERNA = r.Decimal(ALIQ_ICMS_INTERNA);
    p.ALIQ_ICMS_EXTERNA = r.Decimal(ALIQ_ICMS_EXTERNA);
    p.MVA = r.Decimal(MVA);
    p.REDUCAO = r.Decimal(REDUCAO);
    p.BASE_MVA_SIMPLES = r.Decimal(BASE_MVA_SIMPLES);
    p.ALIQ_MVA_AJUSTADA = r.Decimal(ALIQ_MVA_AJUSTADA);

    // EMPROMOCAO is read only on the else branch, so a record lacking it fails only when neither
    // the date nor the discount already makes it a promotion; the comparison is exact, so "s" or "
    // S" give "N".
    if (PromocaoPelaDataOuDesconto(p.DATAFINALPROMO, amb.Hoje, precos.Desconto))
        p.EMPROMOCAO = u"S"_qs;
    else
        p.EMPROMOCAO = r.TextoUtf8(EMPROMOCAO) == "S" ? u"S"_qs : u"N"_qs;
}
