/*
 * Holds the rules of the order dialog's payment step. CarregaCondicoes reopens TbCondPgto and
 * keeps the rows that CondicaoOferecida passes; that function measures one parcel with
 * ValorDaParcela against the minimum parcel. LocalizaCondicao finds a row again in the same open
 * table. RecusaCondicao turns the selection and parcel value into a warning, or into an empty text
 * when the order may go on.
 */
#include "ordering/CondicoesPagamento.h"
#include "common/Contexto.h"
#include "db/FormatoExibicao.h"
#include "db/TDM.h"

QString AvisoAtendimento(const Contexto& ctx) {
    const QString& frase = ctx.DadosParametros.FraseAtend;
    if (!frase.isEmpty()) return frase;
    // For this distributor id, the fallback notice includes the distributor's phone from DadosCli
    // instead of a fixed time.
    if (ctx.IdDistribuidora == QLatin1String("KD"))
        return QStringLiteral(
                   "Atenção: Os Pedidos Enviados Muito Tarde, Poderão Não Ser Atendidos no Mesmo Dia, "
                   "Ligue no Fone ") +
               ctx.DadosCli.FoneDistrib + QStringLiteral(" e Informe-se Sobre o Horário Limite.");
    return QStringLiteral("Atenção: Pedidos Enviados Após as 19:30, Poderão Não Ser Atendidos no Mesmo Dia.");
}

Currency ValorDaParcela(Currency totalProdutos, int npclas) {
    // A count of 0 or less gives a zero Currency instead of dividing. For example, 300.00 over 4
    // parcels gives 75.00.
    return npclas > 0 ? totalProdutos / Currency::FromInt(npclas) : Currency();
}

bool CondicaoOferecida(const Contexto& ctx, const CondicaoPagamento& c, Currency totalProdutos) {
    const int prazoMax = ctx.DadosCli.PrazoMedMax;
    // PrazoMedMax 0 means no limit. With PrazoMedMax 30, a condition with PM 45 is dropped.
    if (prazoMax != 0 && c.PM > prazoMax) return false;
    // The server is not expected to send these; dividing by them would fail.
    if (c.NPclas <= 0) return false;
    // A single payment passes whatever its value. For example, a total of 100.00 in 3 parcels
    // gives 33.3333 each, which is below a ValMinPcla of 50, so the condition is not offered.
    return c.NPclas == 1 || ctx.DadosParametros.ValMinPcla <= ValorDaParcela(totalProdutos, c.NPclas);
}

namespace {
CondicaoPagamento CondicaoAtual(const DataSet& ds) {
    return {ds.FieldByName(QStringLiteral("COD")).AsInteger(),
            ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
            ds.FieldByName(QStringLiteral("NPCLAS")).AsInteger(),
            ds.FieldByName(QStringLiteral("PM")).AsInteger()};
}
} // namespace

std::vector<CondicaoPagamento> CarregaCondicoes(const Contexto& ctx, TDM& dm, Currency totalProdutos) {
    DataSet& ds = dm.TbCondPgto;
    // Closing before opening makes the table be read again, so each call sees the current rows.
    ds.Close();
    ds.Open();
    std::vector<CondicaoPagamento> r;
    // Rows are visited by index in the table's own order, and the cursor is left on the last one.
    for (int i = 0; i < ds.RecordCount(); ++i) {
        ds.MoveTo(i);
        const CondicaoPagamento c = CondicaoAtual(ds);
        if (CondicaoOferecida(ctx, c, totalProdutos)) r.push_back(c);
    }
    return r;
}

std::optional<CondicaoPagamento> LocalizaCondicao(TDM& dm, int cod) {
    DataSet& ds = dm.TbCondPgto;
    // Locate moves the table's cursor to the row found, and CondicaoAtual reads that row. A closed
    // table gives none without searching.
    if (!ds.Active() || !ds.Locate(QStringLiteral("COD"), cod)) return std::nullopt;
    return CondicaoAtual(ds);
}

QString RecusaCondicao(const Contexto& ctx, const std::optional<CondicaoPagamento>& selecionada,
                       Currency valorParcela, bool complemento) {
    if (!selecionada) return QStringLiteral("Escolha a Condição de Pagamento!");
    const Currency minimo = ctx.DadosParametros.ValMinPcla;
    // A complement may be paid at once whatever its value.
    if (minimo > valorParcela && !(complemento && selecionada->NPclas <= 1))
        return QStringLiteral("Atenção:\rValor Das Parcelas Abaixo do Valor Mínimo de R$") +
               FormataNumero(Valor(minimo), QStringLiteral("#,0.00")) + QStringLiteral(" (SEM ST)");
    return {};
}
