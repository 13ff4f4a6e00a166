// A long session in one tutor process, for the memory it keeps: the course
// window as the tutor makes it (window, view, reader and delegate), driven
// through its own controls. It asks typed questions in both languages, presses
// Listen on answers and waits for each reading to end, and asks spoken
// questions through Mic and Done with the question played by espeak-ng into
// the sound server, whose monitor must be the default source (a private
// PulseAudio null sink, as scripts/test starts one). Then it idles and prints
// the resident and anonymous memory, the heap, the threads and the open files
// at the start and after each part, and the longest wait of the main thread.
//   long-session MACOS_DIR [TYPED LISTENS SPOKEN] [IDLE_SECONDS]
//   (defaults: 48 12 8, 10 s; MACOS_DIR is build/Pellax.app/Contents/MacOS)
// The heap figures are malloc's: in use, and free but kept by its arenas.
// LONG_SESSION_STALLS=1 names the step of each wait over 40 ms;
// LONG_SESSION_MAPS=FOLDER writes /proc/self/smaps at each report, to tell
// which mappings grew; LONG_SESSION_TRIM=1 adds what a malloc_trim() at the
// end would still hand back.
#include <malloc.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/TutorApp.h"
#include "app/TutorStyle.h"
#include "app/TutorWindow.h"
#include "platform/Process.h"
#include "platform/Recognizers.h"
#include "platform/Speech.h"
#include "platform/gui/Fonts.h"
#include "voice/Listener.h"
#include "window/QuibReader.h"
#include "window/gui/TutorView.h"

namespace {

using namespace std::chrono_literals;

// The longest the main thread went without running a 5 ms timer, beyond its
// interval.
const char* step = "starting";

class StallWatch : public QObject {
public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(interval);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) {
                const qint64 late = now - last_ - interval * 1000000LL;
                worst_ = std::max(worst_, late);
                if (late > 40000000LL && qEnvironmentVariableIsSet("LONG_SESSION_STALLS"))
                    std::printf("  stall of %.1f ms, %s\n", static_cast<double>(late) / 1e6, step);
            }
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    double worstMs() const { return static_cast<double>(worst_) / 1e6; }
    void restart() { worst_ = 0; }

private:
    static constexpr int interval = 5;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 worst_ = 0;
};

long statusKb(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void report(const char* when) {
    static int reports = 0;
    if (qEnvironmentVariableIsSet("LONG_SESSION_MAPS")) {
        QFile maps(QStringLiteral("/proc/self/smaps"));
        QFile out(qEnvironmentVariable("LONG_SESSION_MAPS") + QStringLiteral("/smaps-%1.txt").arg(reports++));
        if (maps.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(maps.readAll());
    }
    const struct mallinfo2 heap = mallinfo2();
    const qsizetype files =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    std::printf(
        "%-34s rss %6.1f MiB  anon %6.1f MiB  file %5.1f MiB  shared %5.1f MiB  heap used %6.1f MiB  heap free %6.1f "
        "MiB  threads %ld  files %lld\n",
        when, static_cast<double>(statusKb("VmRSS")) / 1024.0, static_cast<double>(statusKb("RssAnon")) / 1024.0,
        static_cast<double>(statusKb("RssFile")) / 1024.0, static_cast<double>(statusKb("RssShmem")) / 1024.0,
        static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0, static_cast<double>(heap.fordblks) / 1048576.0,
        statusKb("Threads"), static_cast<long long>(files));
    std::fflush(stdout);
}

// Runs the event loop until `done` holds or `limit` has passed; whether it held.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

void idle(std::chrono::milliseconds time) {
    waitFor([] { return false; }, time);
}

class Driver {
public:
    Driver(TutorView& view, QuibReader& reader, QString folder) : view_(view), reader_(reader), folder_(folder) {}

    template <typename T = QAbstractButton>
    T* find(const char* name) const {
        T* shown = nullptr;
        for (T* candidate : view_.findChildren<T*>(QString::fromLatin1(name)))
            if (candidate->isVisible())
                shown = candidate;
        return shown;
    }

    bool press(const char* name) {
        step = name;
        QAbstractButton* button = find(name);
        if (button == nullptr || !button->isEnabled())
            return false;
        button->click();
        QCoreApplication::processEvents();
        return true;
    }

    void language(bool vi) {
        if (reader_.vi() != vi)
            press(vi ? "quib.vi" : "quib.en");
    }

    void open(int lesson) {
        if (reader_.lesson() != lesson)
            reader_.open(lesson);
        QCoreApplication::processEvents();
    }

    // Typed key by key, the event loop running between keys, and asked.
    bool ask(const QString& question) {
        step = "typing";
        QLineEdit* field = find<QLineEdit>("quib.input");
        if (field == nullptr)
            return false;
        field->setFocus();
        for (const QChar c : question) {
            // Qt Test spells only ASCII keys; the others come as their text.
            if (c.unicode() < 0x80) {
                QTest::keyClicks(field, QString(c));
            } else {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &release);
            }
            QCoreApplication::processEvents();
        }
        return press("quib.ask") && reader_.searched();
    }

    // The reading of what is on show, to its end.
    bool listen() {
        if (!press("quib.listen"))
            return false;
        step = "reading";
        if (!waitFor([this] { return reader_.speaking() || reader_.voiceUnavailable(); }, 10s))
            return false;
        return waitFor([this] { return !reader_.speaking() && !reader_.preparing(); }, 180s) &&
               !reader_.voiceUnavailable();
    }

    // Mic, the recording played into the sound server, Done, and the
    // dictated question asked.
    bool speak(const QString& recording) {
        if (!press("quib.mic"))
            return false;
        step = "mic starting";
        if (!waitFor([this] { return reader_.micActive() || !reader_.capturing(); }, 10s) || !reader_.micActive())
            return false;
        idle(300ms);
        QProcess player;
        QStringList arguments;
        const QString sink = qEnvironmentVariable("PELLAX_AUDIO_SINK");
        if (!sink.isEmpty())
            arguments << QStringLiteral("--device=") + sink;
        step = "playing the question";
        player.start(QStringLiteral("paplay"), arguments << recording);
        waitFor([&player] { return player.state() == QProcess::NotRunning; }, 15s);
        idle(300ms);
        if (!press("quib.done"))
            return false;
        step = "after done";
        if (!waitFor([this] { return !reader_.capturing(); }, 15s) || !reader_.dictated())
            return false;
        return press("quib.ask");
    }

private:
    TutorView& view_;
    QuibReader& reader_;
    QString folder_;
};

QString recordingOf(const QTemporaryDir& folder, int index, const QString& text) {
    const QString file = folder.filePath(QStringLiteral("q%1.wav").arg(index));
    if (QProcess::execute(QStringLiteral("espeak-ng"),
                          {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), file, text}) != 0)
        return {};
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: long-session MACOS_DIR [TYPED LISTENS SPOKEN] [IDLE_SECONDS]\n");
        return 2;
    }
    // As the tutor's main() begins.
    Process::shareHeaps();
    const QString macos = QString::fromLocal8Bit(argv[1]);
    const int typed = argc > 4 ? std::max(0, atoi(argv[2])) : 48;
    const int listens = argc > 4 ? std::max(0, atoi(argv[3])) : 12;
    const int spoken = argc > 4 ? std::max(0, atoi(argv[4])) : 8;
    const int idleSeconds = argc > 5 ? std::max(1, atoi(argv[5])) : 10;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // As the tutor starts: its own fonts, its style, its window.
    Fonts::usePrivateConfiguration((macos + QStringLiteral("/../Resources/fonts")).toStdString());
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new TutorStyle);
    // The bundle's recognizer, for a program outside the bundle.
    Listener::Platform platform = Listener::machine();
    const QString speech = macos + QStringLiteral("/../Resources/speech");
    platform.recognizer = Recognizers::over(speech);
    QuibReader::Environment environment = TutorView::windowEnvironment();
    environment.listener = platform;

    auto* window = new TutorWindow();
    window->show();
    window->activateWindow();
    auto reader = std::make_unique<QuibReader>(QuibCourse::embedded(), false, true, environment);
    QuibReader& model = *reader;
    auto* view = new TutorView(model);
    window->setContent(view);
    StallWatch stalls;
    idle(500ms);
    SpeechVoices::installed();
    TutorApp delegate(false, std::move(reader));
    delegate.applicationDidFinishLaunching(window);
    idle(3s);
    if (!TutorView::windowEnvironment().inFront()) {
        std::fprintf(stderr, "the window is not in front: no microphone turn can start\n");
        return 1;
    }
    const std::optional<QuibCourse>& course = QuibCourse::embedded();
    if (!course) {
        std::fprintf(stderr, "no course\n");
        return 1;
    }
    report("idle, before the session");

    QTemporaryDir folder;
    QStringList recordings;
    QStringList questions;
    for (int i = 0; i < spoken; ++i) {
        const QuibCourse::FAQ& faq = course->lessons[i % 8].en.faqs[(i / 8) % 3];
        questions << faq.question;
        recordings << recordingOf(folder, i, faq.question);
    }

    Driver driver(*view, model, folder.path());
    // The first lesson page is built as it opens, once per process.
    stalls.restart();
    driver.press("quib.start");
    idle(500ms);
    const double firstPage = stalls.worstMs();
    stalls.restart();
    int failures = 0;
    int asked = 0;
    int listened = 0;
    int said = 0;
    // Rounds of typed questions, English and Vietnamese in turn, each round
    // ending on a reading of its last answer and, while some are left, a
    // spoken question.
    const int rounds = std::max({listens, spoken, (typed + 3) / 4, 1});
    for (int round = 0; round < rounds; ++round) {
        const bool vi = round % 2 == 1;
        driver.language(vi);
        for (int k = 0; k < 4 && asked < typed; ++k, ++asked) {
            const int lesson = (asked / 3) % 8;
            driver.open(lesson);
            if (!driver.ask(course->lessons[lesson].copy(vi).faqs[asked % 3].question)) {
                std::printf("  question %d was not asked\n", asked);
                ++failures;
            }
        }
        if (listened < listens) {
            ++listened;
            if (!driver.listen()) {
                std::printf("  reading %d did not end as it should (%s)\n", listened, step);
                ++failures;
            }
        }
        if (said < spoken) {
            driver.language(false);
            if (recordings[said].isEmpty() || !driver.speak(recordings[said])) {
                std::printf("  spoken question %d was not asked (%s)\n", said, step);
                ++failures;
            }
            ++said;
        }
        if (round == 0)
            report("after the first round");
    }
    report("at the end of the session");
    step = "idle";
    // A last lesson page with nothing asked, as a learner leaves it.
    driver.open(0);
    idle(std::chrono::seconds(idleSeconds));
    std::printf("%d typed questions, %d readings, %d spoken questions, %d of them failed\n", asked, listened, said,
                failures);
    report("idle, after the session");
    if (qEnvironmentVariableIsSet("LONG_SESSION_TRIM")) {
        QElapsedTimer trim;
        trim.start();
        malloc_trim(0);
        std::printf("trimmed in %.2f ms\n", static_cast<double>(trim.nsecsElapsed()) / 1e6);
        report("trimmed");
    }
    std::printf("longest wait of the main thread: %.1f ms as the first lesson page opened, %.1f ms after it\n",
                firstPage, stalls.worstMs());
    return failures == 0 ? 0 : 1;
}
