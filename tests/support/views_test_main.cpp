#include <gtest/gtest.h>
#include "platform/gui/InputRecorder.h"

// The main of the view, self-check and shell tests: the one application
// object, the input-event recorder's, off screen unless a platform is named.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
