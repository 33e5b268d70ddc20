#include <QCoreApplication>
#include <gtest/gtest.h>

// Info-ZIP and the update's installer run through QProcess; the photo is read as a picture.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
