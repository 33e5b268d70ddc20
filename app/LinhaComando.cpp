/*
 * Turns the command line into one request: help, version, a headless run, an invalid line with its
 * message, or an ordinary start. QCommandLineParser gets the program's own options, plus Qt's GUI
 * options hidden from the help, so options meant for the GUI application are not refused. The
 * headless action options are accepted here only together with --headless; their values are read
 * later by LeAcaoHeadless. Help and error texts are given in Portuguese, and the usage line names
 * the program as it was called.
 */
#include "app/LinhaComando.h"
#include "app/AcoesHeadless.h"
#include "app/CicloProcesso.h"
#include "app/FrenteHeadless.h"
#include "common/Versao.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>

namespace {

// The options QGuiApplication takes from the command line itself; hidden from the help.
void AceitaOpcoesDoQt(QCommandLineParser& parser) {
    // These options take a value, so the parser also consumes the next word. For example,
    // "-platform offscreen" does not leave "offscreen" as a positional argument.
    static const char* const comValor[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowicon",
                                           "icon",
                                           "qwindowtitle",
                                           "title",
                                           "session",
                                           "style",
                                           "stylesheet",
                                           "display",
                                           "name",
                                           "qmljsdebugger",
                                           "fontengine",
                                           "dialogs"};
    static const char* const semValor[] = {"reverse", "widgetcount", "nograb",
                                           "dograb",  "sync",        "testability"};
    for (const char* nome : comValor) {
        QCommandLineOption opcao(QString::fromLatin1(nome), QString(), QStringLiteral("valor"));
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(opcao);
    }
    for (const char* nome : semValor) {
        QCommandLineOption opcao(QString::fromLatin1(nome));
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(opcao);
    }
}

// Qt builds its help from the application object, which does not exist yet when the command line
// is read: a passing one is made for it.
QString TextoAjudaDoQt(const QCommandLineParser& parser) {
    // QCoreApplication keeps a reference to argc, and argv must outlive it, so both are static.
    static int argc = 1;
    static char nome[] = "zuna";
    static char* argv[] = {nome, nullptr};
    std::optional<QCoreApplication> app;
    // The temporary application is made only when none exists, and the optional destroys it on
    // return.
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    return parser.helpText();
}

// Qt's help in the program's language; its usage line names the program as it was called.
QString Uso(const QCommandLineParser& parser, const QString& programa) {
    QString texto = TextoAjudaDoQt(parser);
    // The first line of Qt's help is its usage line, and only that line is replaced.
    const qsizetype fim = texto.indexOf(u'\n');
    if (fim > 0)
        texto.replace(0, fim, QStringLiteral("Uso: %1 [opções] [ATUALIZAR]").arg(programa.section(u'/', -1)));
    // The surrounding newlines make only the section headings match.
    texto.replace(QLatin1String("\nOptions:\n"), QStringLiteral("\nOpções:\n"));
    texto.replace(QLatin1String("\nArguments:\n"), QStringLiteral("\nArgumentos:\n"));
    return texto;
}

QString Erro(const QCommandLineParser& parser) {
    const QStringList desconhecidas = parser.unknownOptionNames();
    // Errors other than unknown options, such as a missing value, keep Qt's own text.
    if (desconhecidas.isEmpty()) return parser.errorText();
    return QStringLiteral("opção desconhecida: ") + desconhecidas.join(QLatin1String(", "));
}

} // namespace

LinhaComando LeLinhaComando(const QStringList& argumentos) {
    QCommandLineParser parser;
    // Lets single-dash words such as "-platform" parse as long options, the form Qt's GUI options
    // take.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("ZUNA — Pedido Eletrônico: pedidos da farmácia à sua distribuidora."));
    const QCommandLineOption ajuda(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Mostra esta ajuda e termina."));
    const QCommandLineOption versao(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Mostra a versão e termina."));
    // Adding 2 skips the leading "--" of each shared constant, since the parser adds the dashes
    // itself.
    const QCommandLineOption headless(
        QString::fromLatin1(ArgumentoHeadless + 2),
        QStringLiteral("Faz a inicialização sem janela e termina: as mensagens vão para a saída "
                       "de erro e o estado final para a saída padrão (veja man zuna)."));
    // What a headless run may do after the start-up (app/AcoesHeadless.h reads them in detail).
    const QCommandLineOption acoes[] = {
        {QString::fromLatin1(OpImportar + 2),
         QStringLiteral("Com --headless: importa a lista de compras ARQUIVO para o pedido em digitação."),
         QStringLiteral("ARQUIVO")},
        {QString::fromLatin1(OpSomar + 2),
         QStringLiteral("Com --importar: soma às quantidades já digitadas (padrão).")},
        {QString::fromLatin1(OpSubstituir + 2),
         QStringLiteral("Com --importar: a lista passa a ser o pedido inteiro.")},
        {QString::fromLatin1(OpPdf + 2),
         QStringLiteral(
             "Com --headless: grava o pedido N em PDF (N ARQUIVO.pdf; 0 = o pedido em digitação)."),
         QStringLiteral("N")},
        {QString::fromLatin1(OpCsv + 2),
         QStringLiteral("Com --headless: grava o pedido N em CSV (N ARQUIVO.csv)."), QStringLiteral("N")},
    };
    parser.addOption(ajuda);
    parser.addOption(versao);
    parser.addOption(headless);
    for (const QCommandLineOption& acao : acoes)
        parser.addOption(acao);
    parser.addPositionalArgument(QString::fromLatin1(ArgumentoAtualizar),
                                 QStringLiteral("Inicia já na atualização do sistema."),
                                 QStringLiteral("[ATUALIZAR]"));
    AceitaOpcoesDoQt(parser);

    const QString programa = argumentos.isEmpty() ? QStringLiteral("zuna") : argumentos.first();
    // The parser treats the first entry as the program name, so an empty list is given "zuna"
    // there.
    if (!parser.parse(argumentos.isEmpty() ? QStringList{programa} : argumentos))
        return {PedidoLinhaComando::Invalido,
                QStringLiteral("zuna: ") + Erro(parser) + QStringLiteral("\n\n") + Uso(parser, programa)};
    // The checks run in order: help, then version, then headless. So "--headless --help" shows the
    // help.
    if (parser.isSet(ajuda)) return {PedidoLinhaComando::Ajuda, Uso(parser, programa)};
    if (parser.isSet(versao))
        return {PedidoLinhaComando::Versao, QStringLiteral("zuna %1\n").arg(QLatin1String(VersaoPrograma))};
    if (parser.isSet(headless)) return {PedidoLinhaComando::Headless, {}};
    // An action option without --headless is refused, naming it by its first name, for example
    // "--importar vale apenas com --headless".
    for (const QCommandLineOption& acao : acoes)
        if (parser.isSet(acao))
            return {
                PedidoLinhaComando::Invalido,
                QStringLiteral("zuna: --%1 vale apenas com --headless\n\n").arg(acao.names().constFirst()) +
                    Uso(parser, programa)};
    // An empty LinhaComando means an ordinary start.
    return {};
}
