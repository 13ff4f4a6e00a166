/*
 * Checks the parsing of a typed case count by running a table of raw strings through it and
 * comparing each result with a number or with nullopt.
 */
#include "checks/PartnerChecks.h"

#include <gtest/gtest.h>
#include <QString>
#include <optional>

namespace {

TEST(PartnerChecks, CaseCountReadsAnOptionalSignAndDigitsOnly) {
    const struct {
        // Kept as UTF-8 bytes so that one row can hold Arabic-Indic digits, which must be refused
        // although Unicode counts them as digits. The row of twenty nines is refused because a
        // qint64 ends at nineteen digits.
        const char* raw;
        std::optional<qint64> expected;
    } cases[] = {
        {"36", 36},
        {"+36", 36},
        {"-1", -1},
        {"0", 0},
        {"036", 36},
        {"", std::nullopt},
        {"x", std::nullopt},
        {" 36", std::nullopt},
        {"36\n", std::nullopt},
        {"3 6", std::nullopt},
        {"+", std::nullopt},
        {"0x24", std::nullopt},
        {"3.6e1", std::nullopt},
        {"٣٦", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Checks::expectedCaseCount(QString::fromUtf8(c.raw)), c.expected);
    }
}

}  // namespace
