// The My-question self-checks run to their line over the embedded case book;
// any unmet condition would stop this test's process.
#include "checks/PartnerQuestionChecks.h"

#include "partner/PartnerPractice.h"

#include <gtest/gtest.h>

TEST(PartnerQuestionChecks, PrintsTheirLine) {
    ASSERT_TRUE(PartnerPractice::embedded().has_value());
    testing::internal::CaptureStdout();
    PartnerDraftChecks::questions(*PartnerPractice::embedded());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "PASS My question EN/VI, distinct editors, Find before Open, edit invalidation and cleanup\n");
}
