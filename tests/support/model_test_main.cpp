#include <gtest/gtest.h>
#include <QCoreApplication>

// The main of the model tests: the models need an event loop and nothing of
// Qt Gui, so the tests link model libraries alone.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
