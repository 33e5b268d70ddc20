/*
 * Reads an uploaded order. TextoDoZip takes the single member out of an in-memory ZIP with libzip.
 * LeCabecalhoPedido and LeItensPedido then split the Windows-1252 text into CR LF lines and
 * pipe-separated fields. Each function returns nullopt and sets erro at the first problem, and
 * leaves erro untouched on success. Amounts go through Valor, which treats an empty field as zero.
 */
#include "tools/distribuidor/PedidoErp.h"

#include "common/Win1252.h"

#include <QStringList>
#include <zip.h>

namespace {

constexpr int CamposCabecalho = 36;
constexpr int CamposItem = 30;

QStringList Linhas(const QByteArray& texto) {
    // Only CR LF separates lines. A trailing CR LF leaves an empty last entry, which is dropped
    // here, so "a\r\nb\r\n" gives two lines and empty text gives none.
    QStringList linhas = DeWin1252(texto).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    return linhas;
}

// A two-decimal amount as the client writes it ("1234.50"); an empty field is 0.
bool Valor(const QString& texto, Currency& v) {
    if (texto.isEmpty()) {
        v = Currency();
        return true;
    }
    bool ok = false;
    v = Currency::FromText(texto, &ok);
    return ok;
}

} // namespace

std::optional<QByteArray> TextoDoZip(const QByteArray& zip, QString& erro) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The source reads the QByteArray's bytes in place and does not free them (last argument 0),
    // so zip must outlive the archive.
    zip_source_t* fonte = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &ze);
    zip_t* arquivo = fonte ? zip_open_from_source(fonte, ZIP_RDONLY, &ze) : nullptr;
    if (!arquivo) {
        erro = QString::fromUtf8(zip_error_strerror(&ze));
        // When opening fails, the source is still owned here and must be freed; once an archive is
        // opened, it owns the source.
        if (fonte) zip_source_free(fonte);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    std::optional<QByteArray> texto;
    zip_stat_t st;
    // Exactly one entry is accepted; an archive with none or with several is refused.
    if (zip_get_num_entries(arquivo, 0) != 1 || zip_stat_index(arquivo, 0, 0, &st) != 0) {
        erro = QStringLiteral("o arquivo deve ter um único membro");
    } else if (zip_file_t* membro = zip_fopen_index(arquivo, 0, 0)) {
        // Reads the member's declared size in one call; a shorter read counts as a failure.
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        if (zip_fread(membro, bytes.data(), st.size) == zip_int64_t(st.size))
            texto = bytes;
        else
            erro = QString::fromUtf8(zip_file_strerror(membro));
        zip_fclose(membro);
    } else {
        erro = QString::fromUtf8(zip_strerror(arquivo));
    }
    // zip_discard closes the archive without writing, which is all a read-only archive needs, and
    // it also releases the source.
    zip_discard(arquivo);
    return texto;
}

std::optional<CabecalhoPedidoErp> LeCabecalhoPedido(const QByteArray& texto, QString& erro) {
    const QStringList linhas = Linhas(texto);
    if (linhas.size() != 1) {
        erro = QStringLiteral("o cabeçalho deve ter uma linha");
        return std::nullopt;
    }
    // A header whose observation holds one "|" splits into 37 fields, so extra is 1. The
    // observation is then fields 26 and 27 joined back together, and ST is read from field 28.
    const QStringList c = linhas.front().split(QLatin1Char('|'));
    if (c.size() < CamposCabecalho) {
        erro = QStringLiteral("cabeçalho com %1 campos").arg(c.size());
        return std::nullopt;
    }
    // Fields 28 to 36 are counted from the end; what lies between 26 and them is the observation.
    const qsizetype extra = c.size() - CamposCabecalho;
    CabecalhoPedidoErp p;
    p.idPedidoWeb = c[0];
    p.codCli = c[2];
    p.codPgto = c[3];
    p.obs = c.mid(26, extra + 1).join(QLatin1Char('|'));
    // The total sits at field 16, before the observation, so it needs no shift.
    if (p.idPedidoWeb.isEmpty() || !Valor(c[16], p.total) || !Valor(c[27 + extra], p.st)) {
        erro = QStringLiteral("cabeçalho com valores inválidos");
        return std::nullopt;
    }
    return p;
}

std::optional<std::vector<ItemPedidoErp>> LeItensPedido(const QByteArray& texto, QString& idPedidoWeb,
                                                        QString& erro) {
    std::vector<ItemPedidoErp> itens;
    idPedidoWeb.clear();
    for (const QString& linha : Linhas(texto)) {
        const QStringList c = linha.split(QLatin1Char('|'));
        ItemPedidoErp i;
        // Every line must have exactly 30 fields, and each must carry the same order id as the
        // first line.
        bool ok = c.size() == CamposItem && (idPedidoWeb.isEmpty() || idPedidoWeb == c[0]);
        // The product code must be an integer; toInt clears ok otherwise.
        if (ok) i.produto = c[1].toInt(&ok);
        if (!ok || c[0].isEmpty() || !Valor(c[3], i.quantidade) || !Valor(c[4], i.preco) ||
            !Valor(c[15], i.st)) {
            erro = QStringLiteral("item inválido: ") + linha;
            return std::nullopt;
        }
        idPedidoWeb = c[0];
        itens.push_back(i);
    }
    // Text with no lines yields no items and is refused.
    if (itens.empty()) {
        erro = QStringLiteral("nenhum item");
        return std::nullopt;
    }
    return itens;
}
