// A stand-in for the tutor's own use of its studio: placed as
// "pellax-tutor" in a bundle, it loads the clips the product finds beside
// it with the build's pin, and reports what it sees.
//   load           every case in both languages: the clips loaded, and
//                  those whose cues are the row's lines ending at the clip's end
//   library        the self-check run's walk of the whole library
//   play en|vi     a tutor's partner session (not scripted) plays the first
//                  case's clip for real, pausing and resuming once
//   late           a prepared player that reaches the main thread after an
//                  interrupt, or after its session is gone, over a counting
//                  device: the streams opened and closed
#include "checks/StudioChecks.h"
#include "course/LanguagePack.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"
#include "partner/StudioPins.h"
#include "partner/StudioWave.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "tutor/Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using State = PartnerSession::StudioState;

// Flushed at each line, so a reader on a pipe sees progress while the probe still runs and keeps
// it if the probe dies later.
void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const char* name(State state) {
    switch (state) {
        case State::idle: return "idle";
        case State::loading: return "loading";
        case State::playing: return "playing";
        case State::paused: return "paused";
        case State::unavailable: return "unavailable";
    }
    // Reached only by a value outside the listed states; with no default case, a compiler's switch
    // warning can point to a newly added one.
    return "?";
}

// The key is the language, a hyphen and the question's id, as load() and play() build it. The
// first matching row wins, and an unknown key gives a null string.
QString row(const QString& key) {
    for (int i = 0; i < StudioPins::rowCount; ++i)
        if (key == QLatin1String(StudioPins::rows[i].key))
            return QString::fromUtf8(StudioPins::rows[i].spoken);
    return QString();
}

// Turns the event loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()>& done, int ms, const std::function<void()>& each = {}) {
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0. `each` runs after every round of events, the last one included.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        // The 5 caps one round of events and is not a sleep: with nothing pending the loop polls
        // again at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (each)
            each();
    }
    return true;
}

// Returns 0 even when clips are missing, so a caller has to judge by the printed lines and totals.
int load(const PartnerPractice& book) {
    int loaded = 0, scheduled = 0;
    PartnerPractice cursor = book;
    for (const LanguagePack& pack : LanguagePack::all()) {
        for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
            cursor.select(level);
            // The cursor moves in the loop's step, so each `continue` below still goes on to the
            // next question.
            for (qsizetype i = 0; i < cursor.questions().size(); ++i, cursor.move(1)) {
                const auto question = PartnerStudio::Question::make(cursor, pack);
                if (!question)
                    continue;
                const QString key = question->lang + u'-' + question->id;
                const auto clip = PartnerStudio::load(*question);
                if (!clip) {
                    say(QStringLiteral("missing ") + key);
                    continue;
                }
                ++loaded;
                const auto envelope = StudioEnvelope::make(*clip);
                const auto cues = envelope ? StudioCues::schedule(*question, *clip, *envelope) : std::nullopt;
                const auto range = PartnerStudio::samples(*clip);
                // Such a clip gets no line of its own; it shows only as a gap between the two
                // totals.
                if (!cues || !range)
                    continue;
                QStringList lines;
                bool rising = true;
                qint64 last = 0;
                for (const StudioCue& cue : *cues) {
                    lines << cue.line;
                    // Ends must grow strictly from 0: ends of 100, 250, 250 fail at the third cue,
                    // and a first cue ending at 0 fails at once.
                    rising = rising && cue.end > last;
                    last = cue.end;
                }
                // The range is halved to reach the unit of the cue ends: a range from 44 to 96044
                // needs a last cue ending at 48000.
                if (rising && lines == StudioCues::lines(row(key)) && last == (range->second - range->first) / 2)
                    ++scheduled;
                else
                    say(QStringLiteral("unscheduled ") + key);
            }
        }
    }
    say(QStringLiteral("loaded %1 scheduled %2").arg(loaded).arg(scheduled));
    return 0;
}

int play(const PartnerPractice& book, const QString& lang) {
    Session tutor(false);
    tutor.openPartner(book);
    PartnerSession* partner = tutor.partner();
    if (partner == nullptr || partner->qa())
        return 2;
    // Any argument other than "vi" leaves the session in the language it started with.
    if (lang == QLatin1String("vi"))
        partner->selectLanguage(LanguagePack::vietnamese().id());
    QWidget host;
    DraftEditor* editor = DraftEditor::make(true, &host);
    partner->attach(editor);
    QObject* window = editor->window();
    AppState::setActiveProbe([] { return true; });
    AppState::setKeyWindowProbe([window] { return window; });

    const auto question = PartnerStudio::Question::make(partner->practice(), partner->language());
    if (!question)
        return 2;
    // The expected lines, printed before playing so they can be held against the "lines=" seen
    // later.
    say(QStringLiteral("cues=") + StudioCues::lines(row(question->lang + u'-' + question->id)).join(u'|'));

    // The state is read straight after the call, before the event loop turns, so "first" shows
    // what the call itself set.
    partner->studioQuestion();
    say(QStringLiteral("first=") + QLatin1String(name(partner->playback().studio())));
    waitFor([&] { return partner->playback().studio() != State::loading; }, 7000);
    say(QStringLiteral("then=%1 speaking=%2 caption=%3")
            .arg(QLatin1String(name(partner->playback().studio())))
            .arg(partner->speaking() ? 1 : 0)
            .arg(partner->caption()));

    QStringList lines;
    // Below zero means no frame seen yet, so the first frame sets a starting point and is not
    // counted as a rise.
    double lastElapsed = -1;
    int rises = 0;
    bool backwards = false;
    // Samples the playback between rounds of events. A line is added only when it differs from the
    // last one added, so one line seen in fifty samples is listed once. It alone moves
    // lastElapsed, which the wait for 1.5 below depends on.
    const auto watch = [&] {
        if (partner->playback().studio() != State::playing && partner->playback().studio() != State::paused)
            return;
        const QString line = partner->guideLine();
        if (!line.isEmpty() && (lines.isEmpty() || lines.last() != line))
            lines << line;
        if (const auto frame = partner->playback().studioFrame()) {
            if (frame->elapsed > lastElapsed + 1e-9 && lastElapsed >= 0)
                ++rises;
            // Small steps back are tolerated: 2.00 to 1.97 passes, 2.00 to 1.90 marks the run as
            // backwards for good.
            if (frame->elapsed < lastElapsed - 0.05)
                backwards = true;
            lastElapsed = frame->elapsed;
        }
    };
    if (partner->playback().studio() == State::playing) {
        // A busy machine plays late; only the clip's end is a reason to stop waiting.
        waitFor([&] { return partner->playback().studio() != State::playing || lastElapsed >= 1.5; }, 20000, watch);
        partner->playback().pauseStudio();
        const auto frame = partner->playback().studioFrame();
        say(QStringLiteral("paused=%1 frame=%2,%3,%4 bookmark=%5")
                .arg(QLatin1String(name(partner->playback().studio())))
                .arg(frame ? frame->elapsed : -1, 0, 'f', 3)
                .arg(frame ? frame->duration : -1, 0, 'f', 3)
                .arg(frame ? frame->level : -1, 0, 'f', 3)
                .arg(partner->playback().studioBookmark().value_or(-1), 0, 'f', 3));
        // Kept before resuming, to compare with the position playback takes up again.
        const double bookmark = partner->playback().studioBookmark().value_or(-1);
        // One sample while paused, so a jump back after resuming is measured from the paused
        // position.
        watch();
        // A condition that never holds simply turns the event loop for 300 ms.
        waitFor([] { return false; }, 300);
        partner->playback().resumeStudio();
        say(QStringLiteral("resumed=") + QLatin1String(name(partner->playback().studio())));
        waitFor([&] { return partner->playback().studio() != State::loading; }, 7000);
        const auto resumed = partner->playback().studioFrame();
        // "from=1" means playback went on at or past the bookmark: with a bookmark of 1.5, a
        // restart at 0 prints 0. The small slack absorbs rounding.
        say(QStringLiteral("again=%1 from=%2")
                .arg(QLatin1String(name(partner->playback().studio())))
                .arg(resumed && resumed->elapsed >= bookmark - 1e-6 ? 1 : 0));
        waitFor([&] { return partner->playback().studio() != State::playing; }, 40000, watch);
    }
    // A clip that never played has no rises and so prints 0.
    say(QStringLiteral("rising=%1").arg(rises >= 10 && !backwards ? 1 : 0));
    say(QStringLiteral("lines=") + lines.join(u'|'));
    say(QStringLiteral("end=%1 speaking=%2 caption=%3")
            .arg(QLatin1String(name(partner->playback().studio())))
            .arg(partner->speaking() ? 1 : 0)
            .arg(partner->caption()));
    say(QStringLiteral("guide=") + partner->guideLine());
    tutor.closePartner();
    // The key-window probe holds a raw pointer captured above, so it is cleared before `host` is
    // destroyed on return.
    AppState::setActiveProbe({});
    AppState::setKeyWindowProbe({});
    return 0;
}

// Counts the streams opened and closed; plays nothing.
std::atomic<int> opened{0}, closed{0};
class CountingOutput final : public AudioOutput {
public:
    bool open(int) override {
        ++opened;
        return true;
    }
    void write(const qint16*, qsizetype) override {}
    bool start() override { return true; }
    // No frame ever counts as played, so this device never reports progress through a clip.
    qint64 playedFrames(Clock::time_point) const override { return 0; }
    void silence() override {}
    void close() override {
        // One device counts one close however often it is called, so repeated closes cannot hide
        // another stream left open.
        if (!closed_) {
            closed_ = true;
            ++closed;
        }
    }

private:
    bool closed_ = false;
};

int late(const PartnerPractice& book) {
    AudioOutput::replaceFactory([] { return std::make_unique<CountingOutput>(); });
    Session tutor(false);
    QWidget host;
    DraftEditor* editor = DraftEditor::make(true, &host);
    QObject* window = editor->window();
    AppState::setActiveProbe([] { return true; });
    AppState::setKeyWindowProbe([window] { return window; });

    // The job prepares its player and posts it while the main thread is busy;
    // the interrupt (or the close) comes first.
    const auto stage = [&](const char* label, const std::function<void()>& before) {
        // Counts start afresh, so each printed line covers its own stage alone.
        opened = 0;
        closed = 0;
        tutor.openPartner(book);
        PartnerSession* partner = tutor.partner();
        partner->attach(editor);
        partner->studioQuestion();
        const char* first = name(partner->playback().studio());
        // A plain sleep, not waitFor: turning the event loop here would deliver the posted player
        // before the interrupt or close, and the late arrival would not be tested.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        before();
        // Without the second test, 0 closed against 0 opened would end the wait at once.
        waitFor([] { return closed.load() >= opened.load() && opened.load() > 0; }, 3000);
        // Goes on a little longer, so a stream opened after the counts first met still shows.
        waitFor([] { return false; }, 200);
        // The session is asked again because closing it leaves the earlier `partner` pointer
        // unusable.
        const QString state =
            tutor.partner() ? QLatin1String(name(tutor.partner()->playback().studio())) : QStringLiteral("gone");
        say(QStringLiteral("%1 first=%2 now=%3 opened=%4 closed=%5")
                .arg(QLatin1String(label), QLatin1String(first), state)
                .arg(opened.load())
                .arg(closed.load()));
    };
    stage("interrupted", [&] { tutor.partner()->interrupt(); });
    stage("closed", [&] { tutor.closePartner(); });
    AppState::setActiveProbe({});
    AppState::setKeyWindowProbe({});
    AudioOutput::replaceFactory({});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is made, which picks its platform as it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto& book = PartnerPractice::embedded();
    // An exit code of 2 means the probe could not run as asked: no embedded book, no mode, or a
    // mode it does not know.
    if (!book || arguments.size() < 2)
        return 2;
    const QString mode = arguments[1];
    if (mode == QLatin1String("load"))
        return load(*book);
    if (mode == QLatin1String("library")) {
        StudioChecks::library(*book);
        return 0;
    }
    if (mode == QLatin1String("late"))
        return late(*book);
    // Three arguments count the program's own name, so "play" without a language falls through to
    // 2.
    if (mode == QLatin1String("play") && arguments.size() == 3)
        return play(*book, arguments[2]);
    return 2;
}
