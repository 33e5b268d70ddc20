#include <QCoreApplication>
#include <gtest/gtest.h>

// A data set reads the rest of a long result from the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
