// zuna-criabanco: creates DADOS.DAT from the schema (built in, or a file given).
//   zuna-criabanco <DADOS.DAT> [--esquema <schema.sql>] [--sem-escrita-forcada]
#include "tools/criabanco/CriaBanco.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// Prints the usage line to stderr and gives exit status 2, which keeps bad arguments apart from
// status 1, used for a schema that cannot be read or a database that cannot be created.
int Uso() {
    std::fprintf(stderr,
                 "uso: zuna-criabanco <DADOS.DAT> [--esquema <schema.sql>] [--sem-escrita-forcada]\n");
    return 2;
}

// Reads the whole file as UTF-8 into `texto`. It returns false only when the file cannot be
// opened.
bool LeArquivo(const QString& caminho, QString& texto) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    texto = QString::fromUtf8(f.readAll());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Without --esquema the schema comes from a Qt resource path, so the built-in schema is read
    // through the same QFile code as a file on disk.
    QString arquivo, esquema = QStringLiteral(":/zuna/schema.sql");
    OpcoesCriaBanco opcoes;
    for (int i = 0; i < args.size(); ++i) {
        // A trailing "--esquema" with no value, a second positional argument or any other "--"
        // word all fall through to the usage branch.
        if (args[i] == QLatin1String("--esquema") && i + 1 < args.size())
            esquema = args[++i];
        else if (args[i] == QLatin1String("--sem-escrita-forcada"))
            opcoes.escritaForcada = false;
        else if (arquivo.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            arquivo = args[i];
        else
            return Uso();
    }
    if (arquivo.isEmpty()) return Uso();
    QString script;
    if (!LeArquivo(esquema, script)) {
        std::fprintf(stderr, "zuna-criabanco: não foi possível ler %s\n", qPrintable(esquema));
        return 1;
    }
    QString erro;
    if (!CriaBanco(arquivo, script, opcoes, &erro)) {
        std::fprintf(stderr, "zuna-criabanco: %s\n", qPrintable(erro));
        return 1;
    }
    return 0;
}
