// The shipped studio library from a bundle laid out here: a probe placed
// as the tutor finds, pins, schedules and plays the clips through its own
// executable path, and refuses a layout with a changed or linked file.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// The library in the source tree is read from here and never written: the edits below are made to
// the staged copy, so a run leaves the checkout as it was.
const QString data = QStringLiteral(PELLAX_SOURCE_DIR "/data/partner-studio");

// An unreadable file and an empty one both come back as an empty array.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros leave the function with a plain return. A fatal failure
// ends this helper, not its caller.
void install(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Closing flushes the bytes and ends the write access before the file is used. Linux, for one,
    // refuses to execute a file that is still open for writing.
    file.close();
    // A newly created file has no execute bit, so the probe could not be started without this
    // step.
    ASSERT_TRUE(file.setPermissions(permissions));
}

// The members are public because the change functions below reach them through a StagedBundle
// reference, which protected access would not allow from a test class derived from it.
class StagedBundle : public testing::Test {
public:
    void SetUp() override { stage(); }

    // A fresh bundle in a fresh folder.
    void stage() {
        // The new folder is made before the old one is released. Releasing the old QTemporaryDir
        // deletes its folder, along with whatever a case changed there.
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        app = dir->path() + QStringLiteral("/X.app");
        studio = app + QStringLiteral("/Contents/Resources/partner-studio");
        ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("/Contents/MacOS")));
        ASSERT_TRUE(QDir().mkpath(studio));
        // The probe's bytes are stored under the tutor's name, because the bundle is found from
        // the path of the running executable and another name gives no bundle.
        install(executable(), readAll(QStringLiteral(PELLAX_STUDIO_PROBE)),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The filter takes the clips and the manifest and leaves the cue rows behind. 72 clips and
        // one manifest make 73 names.
        const QStringList names = QDir(data).entryList({QStringLiteral("*.wav"), QStringLiteral("manifest.json")});
        ASSERT_EQ(names.size(), 73);
        for (const QString& name : names)
            install(studio + u'/' + name, readAll(data + u'/' + name), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Built from app, so it holds a usable path once stage() has set that member.
    QString executable() const { return app + QStringLiteral("/Contents/MacOS/pellax-tutor"); }

    // The probe's standard output; a failed or hung run fails the test.
    QString run(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(executable(), arguments);
        // EXPECT and not ASSERT here, since a function that returns a value cannot use the fatal
        // macros.
        EXPECT_TRUE(process.waitForStarted(5000));
        // The result is kept before the kill, so a run that had to be ended after 90 seconds is
        // still reported as hung.
        const bool ended = process.waitForFinished(90000);
        if (!ended)
            process.kill();
        EXPECT_TRUE(ended) << arguments.join(u' ').toStdString();
        // Read before the exit code is checked, so the probe's own message explains a failure. The
        // text also stays in the fixture for the test to examine.
        errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The value of "name=" in the probe's output.
    static QString field(const QString& output, const QString& name) {
        // The first matching line wins, and the name must be followed directly by "=". For
        // "end=idle speaking=0 caption=" and the name "end", the value starts at index 4 and keeps
        // its later equals signs.
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(name + u'='))
                return line.mid(name.size() + 1);
        // A marker and not an empty string, so a line that is absent differs from one with nothing
        // after its "=".
        return QStringLiteral("(none)");
    }

    // Held by pointer so that stage() can replace the folder within one test.
    std::unique_ptr<QTemporaryDir> dir;
    QString app, studio;
    QString errors;  // of the last run
};

}  // namespace

TEST_F(StagedBundle, EveryCaseLoadsAndIsScheduled) {
    // The whole output is compared, so a "missing" line ahead of the summary would fail this too.
    EXPECT_EQ(run({QStringLiteral("load")}).toStdString(), "loaded 72 scheduled 72\n");
}

TEST_F(StagedBundle, TheLibraryWalkPrintsItsTimings) {
    const QString output = run({QStringLiteral("library")});
    // The pattern fixes the wording and the two decimals, not the times. It ends in \z because $
    // would also match just before a final newline.
    static const QRegularExpression line(QStringLiteral(
        "^PASS Studio 72 pinned clips, muted prepare only\\. Load ms first \\d+\\.\\d\\d median \\d+\\.\\d\\d p95 "
        "\\d+\\.\\d\\d max \\d+\\.\\d\\d\\. Through prepare ms first \\d+\\.\\d\\d median \\d+\\.\\d\\d p95 "
        "\\d+\\.\\d\\d max \\d+\\.\\d\\d\\n\\z"));
    EXPECT_TRUE(line.match(output).hasMatch()) << output.toStdString();
}

TEST_F(StagedBundle, AChangedOrLinkedFileGivesNoClip) {
    struct Case {
        const char* name;
        std::function<void(StagedBundle&)> change;
        const char* missing;  // the one clip refused, or none: all of them
        const char* summary;
    };
    const Case cases[] = {
        {"one changed manifest byte",
         [](StagedBundle& b) {
             QByteArray manifest = readAll(b.studio + QStringLiteral("/manifest.json"));
             // The byte changes whatever it was: a space becomes a tab, anything else a space. The
             // length stays the same.
             manifest[manifest.size() - 2] = manifest[manifest.size() - 2] == ' ' ? '\t' : ' ';
             install(b.studio + QStringLiteral("/manifest.json"), manifest, QFile::ReadOwner | QFile::WriteOwner);
         },
         nullptr, "loaded 0 scheduled 0"},
        {"a symlinked studio folder",
         [](StagedBundle& b) {
             // The files stay complete and readable through the link, so what differs is the link
             // in the path.
             const QString real = b.dir->path() + QStringLiteral("/real-studio");
             ASSERT_TRUE(QDir().rename(b.studio, real));
             ASSERT_TRUE(QFile::link(real, b.studio));
         },
         nullptr, "loaded 0 scheduled 0"},
        {"a hard-linked clip",
         [](StagedBundle& b) {
             // The clip keeps its name and bytes and gains a link count of 2. The second name lies
             // in the same temporary folder because a hard link cannot cross file systems.
             ASSERT_EQ(::link(QFile::encodeName(b.studio + QStringLiteral("/vi-developer-07.wav")).constData(),
                              QFile::encodeName(b.dir->path() + QStringLiteral("/second.wav")).constData()),
                       0);
         },
         "vi-developer-07", "loaded 71 scheduled 71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Staged again for each case, so one case's damage does not reach the next.
        stage();
        c.change(*this);
        QStringList lines = run({QStringLiteral("load")}).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // takeLast removes the summary and leaves the refusals. With one clip refused, two lines
        // become one; with none loaded, 73 become 72.
        EXPECT_EQ(lines.takeLast().toStdString(), c.summary);
        EXPECT_EQ(lines.size(), c.missing ? 1 : 72);
        for (const QString& line : lines)
            EXPECT_TRUE(c.missing ? line == QStringLiteral("missing ") + QLatin1String(c.missing)
                                  : line.startsWith(QStringLiteral("missing ")))
                << line.toStdString();
    }
}

// A player prepared for a preparation that was interrupted, or for a session
// that is gone, is stopped when it reaches the main thread, and the studio
// stays as it was.
TEST_F(StagedBundle, ALatePlayerIsStopped) {
    const QStringList lines = run({QStringLiteral("late")}).split(u'\n', Qt::SkipEmptyParts);
    // Comparing the whole list fixes the order and rules out extra lines. In both situations the
    // one player opened is also closed.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("interrupted first=loading now=idle opened=1 closed=1"),
                                  QStringLiteral("closed first=loading now=gone opened=1 closed=1")}));
}

// The clip heard through the sound server of scripts/test.
TEST_F(StagedBundle, RealPlaybackWithPauseAndResume) {
    // Skipped, not failed, when the variable is unset, so the suite can run on a machine without
    // the sound server.
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the sound server that scripts/test starts";
    struct Case {
        const char* lang;
        const char* caption;
    };
    for (const Case& c : {Case{"en", "Studio · question"}, Case{"vi", "Studio · câu hỏi"}}) {
        SCOPED_TRACE(c.lang);
        const QString output = run({QStringLiteral("play"), QString::fromLatin1(c.lang)});
        EXPECT_EQ(field(output, QStringLiteral("first")), QStringLiteral("loading")) << output.toStdString();
        EXPECT_EQ(field(output, QStringLiteral("then")),
                  QStringLiteral("playing speaking=1 caption=") + QString::fromUtf8(c.caption));
        const QString paused = field(output, QStringLiteral("paused"));
        // The third frame figure must be exactly 0.000. The groups capture the first two figures
        // and the bookmark.
        static const QRegularExpression frame(
            QStringLiteral("^paused frame=(\\d+\\.\\d+),(\\d+\\.\\d+),0\\.000 bookmark=(\\d+\\.\\d+)$"));
        const auto match = frame.match(paused);
        ASSERT_TRUE(match.hasMatch()) << paused.toStdString();
        // Compared as text, so the bookmark must repeat the printed position digit for digit.
        EXPECT_EQ(match.captured(1), match.captured(3));
        EXPECT_GE(match.captured(1).toDouble(), 1.5);
        EXPECT_GT(match.captured(2).toDouble(), match.captured(1).toDouble());
        // Resuming passes through loading again before it plays.
        EXPECT_EQ(field(output, QStringLiteral("resumed")), QStringLiteral("loading"));
        EXPECT_EQ(field(output, QStringLiteral("again")), QStringLiteral("playing from=1"));
        EXPECT_EQ(field(output, QStringLiteral("rising")), QStringLiteral("1"));
        EXPECT_EQ(field(output, QStringLiteral("lines")), field(output, QStringLiteral("cues")));
        EXPECT_EQ(field(output, QStringLiteral("end")), QStringLiteral("idle speaking=0 caption="));
    }
}

// Without any sound device the studio ends unavailable and says so.
TEST_F(StagedBundle, WithoutAnyDevice) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString config = dir->path() + QStringLiteral("/asound.conf");
    // Both ALSA defaults are sent to hardware card 99, so opening the default device fails.
    install(config, "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n",
            QFile::ReadOwner | QFile::WriteOwner);
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), config);
    // The socket named here is not created, so a PulseAudio client finds no server. Both routes to
    // a device have to be closed for this test.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir->path() + QStringLiteral("/none"));
    for (const char* lang : {"en", "vi"}) {
        SCOPED_TRACE(lang);
        const QString output = run({QStringLiteral("play"), QString::fromLatin1(lang)}, environment);
        EXPECT_EQ(field(output, QStringLiteral("first")), QStringLiteral("loading"));
        EXPECT_EQ(field(output, QStringLiteral("end")), QStringLiteral("unavailable speaking=0 caption="));
        // qstrcmp compares the characters; == on two char pointers would compare addresses.
        EXPECT_EQ(field(output, QStringLiteral("guide")),
                  QString::fromUtf8(qstrcmp(lang, "vi") == 0 ? "Studio chưa sẵn sàng. Hãy đọc câu hỏi trên màn hình."
                                                             : "Studio unavailable. Read the question on screen."));
        // The ALSA library prints its own diagnostics with this prefix, and they must not reach
        // the standard error even though the device fails.
        EXPECT_FALSE(errors.contains(QStringLiteral("ALSA lib"))) << errors.toStdString();
    }
}
