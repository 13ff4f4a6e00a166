/*
 * Walks the café conversation from its opening line to its closing one and checks the text and
 * options at each stop. A PelCafe is built from a level and a language flag, then advanced with
 * choose(), so the picks have to come in order: the first leads to step 1, the second to the
 * ending, where no options remain. After the first pick, text() holds Pel's reaction, a blank line
 * and the shift lead's next line; after the second, the last part is the message to the manager.
 */
#include "persona/PelCafe.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace beside QString, not in the anonymous namespace below.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Level = PracticeLevel;

TEST(PelCafe, DeveloperScriptRunsToTheClosingLine) {
    PelCafe cafe(Level::developer, false);
    EXPECT_EQ(cafe.text(), QString::fromUtf8("Shift lead: The café still sees the old pickup column. /health is green "
                                             "and reports r51. The proposed fix is in r52. Where do we start?"));
    EXPECT_EQ(cafe.options(), (QStringList{QStringLiteral("Compare running r51 with the proposed r52"),
                                           QStringLiteral("Rewrite the pickup column")}));

    cafe.choose(1);
    EXPECT_EQ(cafe.step(), 1);
    EXPECT_EQ(cafe.text(), QString::fromUtf8("Pel: We could rewrite working code. The café hasn’t seen the r52 change "
                                             "while it’s running r51.\n\nShift lead: Now r52 is running and /health "
                                             "is green. Can we close the issue?"));
    EXPECT_EQ(cafe.options(), (QStringList{QStringLiteral("Close it because health is green"),
                                           QStringLiteral("Inspect the pickup tab at the café")}));

    cafe.choose(0);
    EXPECT_TRUE(cafe.options().isEmpty());
    EXPECT_EQ(cafe.text(),
              QString::fromUtf8("Pel: A healthy service can still show the wrong column. Closing now would skip the "
                                "screen the crew uses.\n\nTo the manager: “The café is running r52. We haven’t "
                                "verified the pickup screen yet. Let’s open the pickup tab and compare the column "
                                "with the requested change.”"));
    // The snapshot is a copy because a second PelCafe built with the same arguments would carry a
    // different id. With no options left, even index 0 must leave the run untouched.
    const PelCafe done = cafe;
    cafe.choose(0);
    EXPECT_EQ(cafe, done);
}

TEST(PelCafe, PicksOutsideTheOptionsChangeNothing) {
    // Two options are on offer, so 0 and 1 are the valid picks and 2 is the first index past the
    // end.
    for (int index : {2, -1, 100}) {
        PelCafe cafe(Level::basic, true);
        const PelCafe before = cafe;
        cafe.choose(index);
        EXPECT_EQ(cafe, before) << index;
        EXPECT_EQ(cafe.step(), 0);
    }
}

TEST(PelCafe, EveryLevelAndLanguageHasItsOwnScript) {
    struct Row {
        Level level;
        bool vi;
        const char* firstLine;
        const char* closingStart;
    };
    // Developer in English is the one pairing absent here; the first test spells out its script in
    // full.
    const Row rows[] = {
        {Level::basic, false, "Shift lead: The team committed the fix in r52.",
         "To the manager: “The café Mac has r52"},
        {Level::basic, true, "Trưởng ca: Nhóm đã ghi bản sửa r52 vào Git.",
         "Nói với quản lý: “Máy Mac ở quán đã cài r52."},
        {Level::developer, true, "Trưởng ca: Quán vẫn thấy cột nhận món cũ.", "Nói với quản lý: “Quán đang chạy r52."},
        {Level::advanced, false, "Shift lead: The demo passed, but", "To the manager: “The pilot is on hold."},
        {Level::advanced, true, "Trưởng ca: Bản demo đã đạt.", "Nói với quản lý: “Mình tạm dừng đợt chạy thử"},
    };
    for (const Row& row : rows) {
        PelCafe cafe(row.level, row.vi);
        EXPECT_TRUE(cafe.text().startsWith(QString::fromUtf8(row.firstLine))) << cafe.text().toStdString();
        EXPECT_EQ(cafe.options().size(), 2);
        cafe.choose(0);
        EXPECT_TRUE(cafe.text().startsWith(QStringLiteral("Pel: ")));
        EXPECT_EQ(cafe.options().size(), 2);
        cafe.choose(1);
        // section() from field 1 drops everything up to the first blank line, so the prefix is
        // compared with the closing message and not with Pel's reaction.
        EXPECT_TRUE(cafe.text().section(QStringLiteral("\n\n"), 1).startsWith(QString::fromUtf8(row.closingStart)))
            << cafe.text().toStdString();
        EXPECT_TRUE(cafe.text().endsWith(QString::fromUtf8("”")));
    }
}

TEST(PelCafe, TwoRunsOfOneLevelDiffer) {
    EXPECT_NE(PelCafe(Level::basic, false).id(), PelCafe(Level::basic, false).id());
}

}  // namespace
