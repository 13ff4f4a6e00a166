#include <gtest/gtest.h>
#include "platform/gui/InputRecorder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
