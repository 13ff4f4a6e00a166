#include "checks/LanguageChecks.h"

#include "checks/CourseWindow.h"

#include "course/LanguagePack.h"
#include "voice/Voice.h"
#include "window/gui/TutorView.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <string>

// The suite stops the whole process at its first unmet condition, so coming
// back with its line printed is the pass; its snapshots are the course window
// at full size.
TEST(LanguageChecks, SuitePassesAndRendersItsThreeSnapshots) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("TUTOR_QA_OUTPUT", dir.path().toUtf8());
    Checks::setCourseWindow([](Session& session) { return new TutorView(session); });
    testing::internal::CaptureStdout();
    Checks::languages();
    const std::string out = testing::internal::GetCapturedStdout();
    qunsetenv("TUTOR_QA_OUTPUT");

    const std::string line =
        "PASS EN/VI switch, stale speech and recognition, NFC, privacy, retry, progress, pause and permission "
        "fallbacks · local VI voices=" +
        std::to_string(Voice::choices(LanguagePack::vietnamese()).size()) + "\n";
    EXPECT_EQ(out, line);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"vi-retry.png", "vi-rule.png", "vi-success.png"}));
    for (const char* name : {"vi-rule.png", "vi-retry.png", "vi-success.png"}) {
        SCOPED_TRACE(name);
        const QImage image(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        EXPECT_EQ(image.size(), QSize(960, 710));
    }
}
