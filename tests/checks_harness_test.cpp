#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/NewFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

struct Output {
    explicit Output(const QString& value) { qputenv("TUTOR_QA_OUTPUT", value.toUtf8()); }
    ~Output() { qunsetenv("TUTOR_QA_OUTPUT"); }
};

// A file system without hard links, or without Unix modes, as FAT and exFAT
// are: the error the stand-in call gives, or 0 for the real call.
int linkError = 0;
int modeError = 0;
int refusedLink(const char* from, const char* to) {
    if (linkError == 0)
        return ::link(from, to);
    errno = linkError;
    return -1;
}
int refusedMode(int fd, mode_t mode) {
    if (modeError == 0)
        return ::fchmod(fd, mode);
    errno = modeError;
    return -1;
}
const NewFile::System fat{refusedLink, refusedMode};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(NewFile, WithoutHardLinksAPictureIsCreatedExclusivelyAndNeverOverwritesOne) {
    struct Case {
        int link;
        int mode;
        bool taken;
        int result;
    };
    const Case cases[] = {
        {0, 0, false, 0},
        {0, 0, true, EEXIST},
        {EPERM, 0, false, 0},      // FAT, exFAT
        {EPERM, EPERM, false, 0},  // and a mode fixed at mount
        {EXDEV, 0, false, 0},
        {EOPNOTSUPP, 0, false, 0},
        {ENOSYS, 0, false, 0},
        {EPERM, 0, true, EEXIST},
        {EXDEV, EPERM, true, EEXIST},
        {EIO, 0, false, EIO},  // a failing disk is not a missing feature
        {0, EIO, false, EIO},
    };
    const QByteArray picture("\x89PNG whole picture", 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " mode " << c.mode << " taken " << c.taken);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("shot.png");
        if (c.taken) {
            QFile existing(path);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("complete");
        }
        linkError = c.link;
        modeError = c.mode;
        EXPECT_EQ(NewFile::write(path, picture, fat), c.result);
        linkError = modeError = 0;
        // Nothing is left beside the name: no temporary, no part.
        EXPECT_EQ(entries(dir.path()), c.taken || c.result == 0 ? QStringList{"shot.png"} : QStringList());
        QFile written(path);
        if (c.taken || c.result == 0) {
            EXPECT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), c.taken ? QByteArray("complete") : picture);
        }
        struct stat status {};
        if (!c.taken && c.result == 0 && c.mode == 0 && stat(QFile::encodeName(path).constData(), &status) == 0)
            EXPECT_EQ(status.st_mode & 07777, 0644u);
    }
}

TEST(Snapshot, UnsetFolderMeansNoWindowAndNoFile) {
    qunsetenv("TUTOR_QA_OUTPUT");
    int calls = 0;
    auto* view = new QLabel("x");
    Checks::snapshotView(
        view, "unset", QSize(100, 80), [&](QWidget*) { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_FALSE(view->isVisible());
    delete view;
}

TEST(Snapshot, WritesOnePngOfTheViewBounds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Output output(dir.path());
    int prepared = 0, closed = 0;
    auto* view = new QLabel("Pellax");
    view->setStyleSheet("background: rgb(0, 103, 99)");
    Checks::snapshotView(
        view, "label", QSize(320, 200),
        [&](QWidget* host) {
            ++prepared;
            EXPECT_EQ(host->size(), QSize(320, 200));
        },
        [&] { ++closed; });
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(closed, 1);
    const QImage image(dir.filePath("label.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 200));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 103, 99));
}

TEST(SnapshotDeathTest, AnExistingFileStopsTheRunAndIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath("taken.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    EXPECT_EXIT(
        {
            Output output(dir.path());
            Checks::snapshotView(new QLabel("x"), "taken", QSize(50, 50));
        },
        testing::ExitedWithCode(1), "fatal error at .*Checks.cpp:[0-9]+: cannot write .*taken.png: File exists");
    QFile kept(dir.filePath("taken.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
}

TEST(SnapshotDeathTest, EmptyFolderMeansTheCurrentFolder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EXIT(
        {
            QDir::setCurrent(dir.path());
            Output output("");
            Checks::snapshotView(new QLabel("x"), "here", QSize(40, 40));
            std::exit(QFile::exists(dir.filePath("here.png")) ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(HarnessDeathTest, AFailedConditionNamesItsFileAndLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CHECK_THAT(1 + 1 == 3), testing::ExitedWithCode(1),
                "precondition failure at .*checks_harness_test.cpp:[0-9]+");
    std::optional<int> none;
    EXPECT_EXIT(CHECK_VALUE(none), testing::ExitedWithCode(1), "missing value at .*checks_harness_test.cpp:[0-9]+");
}

// A picture that can't be written whole (here the file-size limit stands for
// a full disk) stops the run and leaves nothing under its name or beside it,
// so the next run writes it.
TEST(SnapshotDeathTest, APictureCutShortLeavesNoFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying run starts this test afresh in a new process: it is told the
    // parent's folder, so that the parent can look at what it left there.
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    if (!qEnvironmentVariableIsSet("PELLAX_CUT_FOLDER"))
        qputenv("PELLAX_CUT_FOLDER", fresh.path().toUtf8());
    const QDir dir(qEnvironmentVariable("PELLAX_CUT_FOLDER"));
    QTemporaryDir first;
    ASSERT_TRUE(first.isValid());
    EXPECT_EXIT(
        {
            // Start-up (the application, its private font configuration)
            // writes files too: it runs before the limit.
            {
                Output output(first.path());
                Checks::snapshotView(new QLabel("x"), "first", QSize(40, 40));
            }
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            Output output(dir.path());
            auto* view = new QLabel("Pellax");
            view->setStyleSheet("background: rgb(0, 103, 99)");
            Checks::snapshotView(view, "cut", QSize(200, 120));
        },
        // The limit holds for the captured standard error too, so its message can't be read here.
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    qunsetenv("PELLAX_CUT_FOLDER");

    Output output(dir.path());
    Checks::snapshotView(new QLabel("Pellax"), "cut", QSize(200, 120));
    EXPECT_EQ(QImage(dir.filePath("cut.png")).size(), QSize(200, 120));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"cut.png"});
}

// A result line that can't be written (standard output on a full disk) is a
// failed run: it ends with status 1 and says why on standard error.
TEST(HarnessDeathTest, AReportThatCannotBeWrittenFailsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int full = ::open("/dev/full", O_WRONLY);
            if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0)
                std::_Exit(3);
            Checks::report(QStringLiteral("PASS written nowhere"));
            std::_Exit(0);
        },
        testing::ExitedWithCode(1),
        "self-check stopped: fatal error at .*Harness.cpp:[0-9]+: cannot write the report to standard output: .+");
}
