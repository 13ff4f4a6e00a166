#include <gtest/gtest.h>
#include <QApplication>

// The main of the tests that make plain Qt widgets (a text view for a model)
// over models alone: a QApplication, off screen unless a platform is named.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
