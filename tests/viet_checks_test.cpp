#include "checks/VietChecks.h"

#include <gtest/gtest.h>
#include <string>

// The suite stops the whole process at its first unmet condition, so getting
// here with every line printed, in order, is the pass.
TEST(VietChecks, SuitePrintsItsLines) {
    testing::internal::CaptureStdout();
    VietChecks::run();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "PASS VI Wait digital tail at 350ms, short and minimum clips, five rates, 5s internal gaps, tiny "
              "corrections and invalid audio\n"
              "PASS VI manual seal, one-shot activity, quiet, invalid, duplicate and cancelled endpoints\n"
              "PASS VI framing, status, bounds, mono conversion 8/16/44.1/48/96 kHz, silence, cancel, deactivation "
              "and stale responses\n");
}
