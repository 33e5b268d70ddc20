#include <QCoreApplication>
#include <gtest/gtest.h>

// The self-update's downloads and the waits for the installer want an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
