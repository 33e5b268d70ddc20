/*
 * Parses HTTP form bodies: a multipart body is split on the boundary taken from Content-Type into
 * parts with their headers, name, file name and content (decoded when quoted-printable), and a
 * url-encoded body becomes name/value pairs. Names and url-encoded text are decoded as
 * Windows-1252.
 */
#include "tools/distribuidor/FormularioRecebido.h"

#include "common/Win1252.h"

#include <QRegularExpression>

namespace {

// Returns -1 for a non-hex character, which callers treat as "not an escape".
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A parameter of a header value: name="x" or name=x.
QString Parametro(const QString& valor, const QString& nome) {
    // The parameter must start the value or follow ";", so "name" does not match inside
    // "filename". A quoted value has only \" turned into a quote. For example, form-data;
    // name="PED_1" gives PED_1.
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=(?:\"((?:[^\"\\\\]|\\\\.)*)\"|([^;\\s]*))")
                                    .arg(QRegularExpression::escape(nome)),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(valor);
    if (!m.hasMatch()) return {};
    if (m.capturedStart(1) >= 0) return m.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return m.captured(2);
}

// Tells filename="" (a file part with an empty name) from no filename at all, which Parametro
// cannot since both give an empty text.
bool TemParametro(const QString& valor, const QString& nome) {
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=").arg(QRegularExpression::escape(nome)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(valor).hasMatch();
}

// Lines without a colon, or starting with one, are skipped. Values are read as Latin-1, then name
// and filename are turned back into bytes and decoded as Windows-1252. Any transfer encoding other
// than quoted-printable leaves the bytes as they are.
void LeCabecalhosParte(const QByteArray& bloco, ParteRecebida& p) {
    for (const QByteArray& linha : bloco.split('\n')) {
        const QByteArray l = linha.endsWith('\r') ? linha.chopped(1) : linha;
        const qsizetype dp = l.indexOf(':');
        if (dp <= 0) continue;
        p.cabecalhos.append({QString::fromLatin1(l.left(dp)), QString::fromLatin1(l.mid(dp + 1).trimmed())});
    }
    const QString disposicao = p.Cabecalho(QStringLiteral("Content-Disposition"));
    p.nome = DeWin1252(Parametro(disposicao, QStringLiteral("name")).toLatin1());
    p.arquivo = TemParametro(disposicao, QStringLiteral("filename"));
    p.nomeArquivo = DeWin1252(Parametro(disposicao, QStringLiteral("filename")).toLatin1());
    const QString te = p.Cabecalho(QStringLiteral("Content-Transfer-Encoding")).trimmed();
    p.conteudo = te.compare(QStringLiteral("quoted-printable"), Qt::CaseInsensitive) == 0
                     ? DecodificaQuotedPrintable(p.bruto)
                     : p.bruto;
}

} // namespace

// Both "=\r\n" and a bare "=\n" are soft breaks and vanish. "=" with two hex digits of either case
// becomes that byte, so "=4A" gives 0x4A. Any other "=" is copied, including one in the last two
// bytes.
QByteArray DecodificaQuotedPrintable(const QByteArray& bytes) {
    QByteArray r;
    r.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '=') {
            r.append(c);
            continue;
        }
        if (bytes.mid(i + 1, 2) == "\r\n") { // soft line break
            i += 2;
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            i += 1;
            continue;
        }
        const int alto = i + 2 < bytes.size() ? ValorHex(bytes[i + 1]) : -1;
        const int baixo = alto >= 0 ? ValorHex(bytes[i + 2]) : -1;
        if (baixo < 0) {
            r.append(c); // not an escape: keep it as sent
            continue;
        }
        r.append(static_cast<char>(alto * 16 + baixo));
        i += 2;
    }
    return r;
}

// Text before the first delimiter is skipped. Each delimiter must be followed by CRLF, or by "--"
// to end the body; each part needs a blank line after its headers and a CRLF before the next
// delimiter. Any break returns false and leaves the parts read so far in partes; true needs the
// closing delimiter.
bool LeMultipart(const QByteArray& tipoConteudo, const QByteArray& corpo,
                 std::vector<ParteRecebida>& partes) {
    partes.clear();
    const QString fronteira = Parametro(QString::fromLatin1(tipoConteudo), QStringLiteral("boundary"));
    if (fronteira.isEmpty()) return false;
    const QByteArray delim = "--" + fronteira.toLatin1();
    qsizetype pos = corpo.indexOf(delim);
    if (pos < 0) return false;
    for (;;) {
        pos += delim.size();
        if (corpo.mid(pos, 2) == "--") return true; // closing delimiter
        if (corpo.mid(pos, 2) != "\r\n") return false;
        pos += 2;
        const qsizetype fimCab = corpo.indexOf("\r\n\r\n", pos);
        if (fimCab < 0) return false;
        const qsizetype inicio = fimCab + 4;
        const qsizetype proximo = corpo.indexOf("\r\n" + delim, inicio);
        if (proximo < 0) return false;
        ParteRecebida p;
        p.bruto = corpo.mid(inicio, proximo - inicio);
        LeCabecalhosParte(corpo.mid(pos, fimCab - pos), p);
        partes.push_back(std::move(p));
        // pos lands on the next delimiter itself, past its leading CRLF, so the loop's first step
        // skips it.
        pos = proximo + 2;
    }
}

// '+' becomes a space before percent-decoding, so "%2B" still yields a plus. A pair without "="
// has an empty value, empty pairs are dropped, and repeated names are all kept in order.
CabecalhosRecebidos LeUrlEncoded(const QByteArray& corpo) {
    CabecalhosRecebidos r;
    for (const QByteArray& par : corpo.split('&')) {
        if (par.isEmpty()) continue;
        const qsizetype igual = par.indexOf('=');
        QByteArray nome = igual < 0 ? par : par.left(igual);
        QByteArray valor = igual < 0 ? QByteArray() : par.mid(igual + 1);
        nome.replace('+', ' ');
        valor.replace('+', ' ');
        r.append({DeWin1252(QByteArray::fromPercentEncoding(nome)),
                  DeWin1252(QByteArray::fromPercentEncoding(valor))});
    }
    return r;
}
