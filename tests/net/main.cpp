#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The proxy tests start tinyproxy through QProcess, which wants an application object. The login
// records the program folder in the user's settings: they go to a folder of this run, set before
// anything reads the settings' place.
int main(int argc, char** argv) {
    QTemporaryDir configuracoes;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracoes.path()));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
