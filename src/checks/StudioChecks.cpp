/*
 * Drives PartnerSession through the Studio clip states with a synthetic WAV and scripted ready and
 * finish events, then optionally works through the stored clips. run() builds one envelope, hands
 * it to walk() for each language pack, and lets matrix() cross every listed action with a loading
 * and a playing clip. Clips are told apart by token, and an event carrying an old token must
 * change nothing. With TUTOR_STUDIO_QA set to 1, walk() also renders snapshots and run() ends with
 * library(), which puts the loading on a worker thread while the event loop keeps turning.
 */
#include "checks/StudioChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerDraftChecks.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioEnvelope.h"
#include "partner/StudioPlayer.h"
#include "partner/StudioWave.h"
#include "partner/gui/PartnerView.h"
#include "tutor/Session.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace StudioChecks {

namespace {

using State = PartnerSession::StudioState;
using Clock = std::chrono::steady_clock;

// 40 ms of silence, 40 ms of a half-scale square wave, 40 ms of silence,
// behind an odd LIST and an odd JUNK chunk, each with its pad byte.
QByteArray sampleClip() {
    // The parts add up to 36 bytes of RIFF and fmt header, 12 each for LIST and JUNK, 8 for the
    // data header and 5760 of samples: 5828, the size sampleEnvelope() expects.
    QByteArray bytes;
    // RIFF numbers are little-endian, so the low byte goes first whatever the host's order. One
    // call can fill two 16-bit fields: 0x00100002 writes block size 2, then 16 bits per sample.
    const auto write = [&bytes](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    bytes.append("RIFF");
    write(0);
    bytes.append("WAVEfmt ");
    write(16);
    write(0x00010001);
    write(24000);
    write(48000);
    write(0x00100002);
    bytes.append("LIST");
    // The declared length is 3 but four bytes follow, because RIFF chunks start on even offsets. A
    // reader that skipped only 3 would miss the next chunk's tag.
    write(3);
    write(0);
    bytes.append("JUNK");
    write(3);
    write(0);
    bytes.append("data");
    write(5760);
    // At 24000 samples a second and 2 bytes each, 1920 bytes last 40 ms; the 480 four-byte pairs
    // below fill the same span.
    bytes.append(QByteArray(1920, '\0'));
    for (int i = 0; i < 480; ++i)
        bytes.append(QByteArray("\x00\xc0\x00\x40", 4));
    bytes.append(QByteArray(1920, '\0'));
    // The RIFF size leaves out its own 8-byte tag and length, so it is patched in once the total
    // is known: 5828 - 8 = 5820.
    const quint32 riff = quint32(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((riff >> (8 * i)) & 0xff);
    return bytes;
}

StudioEnvelope sampleEnvelope() {
    QByteArray clip = sampleClip();
    CHECK_THAT(clip.size() == 5828);
    const StudioEnvelope envelope = CHECK_VALUE(StudioEnvelope::make(clip));
    CHECK_THAT(envelope.duration() == 0.12 && envelope.level(0) == 0);
    // The half-scale wave reads as level 1, so a level is not the raw sample amplitude.
    CHECK_THAT(envelope.level(0.06) == 1 && envelope.level(0.1) == 0);
    // The clip's end is exclusive: 0.12 is its duration and already gives 0, as do negative and
    // non-finite times.
    for (const double time : {-1.0, 0.12, std::numeric_limits<double>::infinity(), std::nan("")})
        CHECK_THAT(envelope.level(time) == 0);
    // One byte fewer leaves the data chunk shorter than its declared 5760 bytes, which make() must
    // refuse.
    clip.chop(1);
    CHECK_THAT(!StudioEnvelope::make(clip));
    return envelope;
}

// Ready, failure and success events through the scripted hooks; a token of
// none is the clip under way.
void ready(PartnerSession& session, std::optional<QUuid> token, std::optional<StudioEnvelope> envelope = std::nullopt,
           double time = 0) {
    session.playback().studioReadyForQA(token, std::move(envelope), time);
}

// Takes one session from loading through playing to unavailable, then through a second clip to
// idle. The steps build on each other, so their order matters; the draft text "Private" is set
// first and must survive all of them.
void walk(const PartnerPractice& book, const LanguagePack& pack, const StudioEnvelope& envelope) {
    PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
    const std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
    session.attach(editor.get());
    editor->setText(QStringLiteral("Private"));
    const QString voiceID = session.voiceID();

    // The question cancels the dictation; its late transcript starts nothing.
    PartnerDraftChecks::arm(session);
    // The callback is copied out before studioQuestion() releases the listener, so the late
    // transcript can still be delivered by hand.
    const Listener::Text final = session.turns().listener().final;
    session.studioQuestion();
    final(QStringLiteral("stale"));
    CHECK_THAT(session.playback().studio() == State::loading && !session.micActive() &&
               session.turns().listener().released());

    // Interrupting and asking again puts a new clip under way, so the ready event for the first
    // token must leave the second one loading.
    const QUuid a = session.playback().studioToken();
    session.interrupt();
    session.studioQuestion();
    ready(session, a);
    CHECK_THAT(session.playback().studio() == State::loading && !session.speaking());

    // 0.06 s falls in the loud middle of the sample clip and 0.1 s, set below, in its closing
    // silence, hence levels 1 and 0.
    ready(session, std::nullopt, envelope, 0.06);
    auto frame = CHECK_VALUE(session.playback().studioFrame());
    CHECK_THAT(frame.level == 1 && frame.elapsed == 0.06);

    session.playback().studioTimeForQA(0.1);
    frame = CHECK_VALUE(session.playback().studioFrame());
    CHECK_THAT(frame.level == 0 && frame.duration == 0.12);

    // A failure reported for the first clip must not end the second, which is still playing.
    session.playback().finishStudio(a, false);
    CHECK_THAT(session.playback().studio() == State::playing);
    CHECK_THAT(session.pose() == PelPose::speak && session.speaking());
    CHECK_THAT(session.caption() == pack(QStringLiteral("Studio · question")) && session.cue().isEmpty());
    CHECK_THAT(!session.reading() && !session.voice().playing() && session.voiceID() == voiceID);
    CHECK_THAT(editor->text() == QStringLiteral("Private"));
    CHECK_THAT(session.practice().stage() == PartnerPractice::Stage::question);

    // The same failure with the current token does count: the state becomes unavailable, and the
    // caption and frame go away.
    session.playback().finishStudio(session.playback().studioToken(), false);
    CHECK_THAT(session.playback().studio() == State::unavailable && session.caption().isEmpty() && !session.speaking());
    CHECK_THAT(!session.playback().studioFrame());

    // Unavailable is not final. A new question starts another clip, and a successful finish leads
    // to idle instead.
    session.studioQuestion();
    ready(session, std::nullopt);
    session.playback().finishStudio(session.playback().studioToken(), true);
    CHECK_THAT(session.playback().studio() == State::idle && editor->text() == QStringLiteral("Private"));

    session.close();
    render(book, pack);
}

// Each word needs a branch in act(), whose last else takes whatever is left: a word added only
// here would run deactivate() and could still pass.
const char* const actions[] = {"interrupt", "read",  "turn",   "dictate", "clear", "level", "move",
                               "language",  "voice", "reveal", "pause",   "stop",  "close", "deactivate"};

void act(const char* word, Session& owner, PartnerSession& partner) {
    const QLatin1String w(word);
    if (w == QLatin1String("interrupt"))
        partner.interrupt();
    else if (w == QLatin1String("read"))
        partner.read(PartnerPractice::Part::answer);
    else if (w == QLatin1String("turn"))
        partner.toggleTurn();
    else if (w == QLatin1String("dictate"))
        partner.dictate();
    else if (w == QLatin1String("clear"))
        partner.clearDraft();
    else if (w == QLatin1String("level"))
        partner.select(PartnerPractice::Level::advanced);
    else if (w == QLatin1String("move"))
        partner.move(1);
    else if (w == QLatin1String("language"))
        partner.selectLanguage(LanguagePack::vietnamese().id());
    else if (w == QLatin1String("voice"))
        partner.selectVoice(QString());
    else if (w == QLatin1String("reveal"))
        partner.reveal();
    else if (w == QLatin1String("pause"))
        owner.pause();
    else if (w == QLatin1String("stop"))
        owner.stop();
    else if (w == QLatin1String("close"))
        owner.closePartner();
    else
        partner.deactivate();
}

void matrix(const PartnerPractice& book) {
    for (const bool playing : {false, true}) {
        for (const char* word : actions) {
            Session owner(true);
            owner.openPartner(book);
            // Sharing ownership keeps the partner session readable for the checks below even after
            // the "close" action has made the owner close it.
            const std::shared_ptr<PartnerSession> partner = CHECK_VALUE(owner.sharedPartner());
            const std::unique_ptr<DraftEditor> editor(DraftEditor::make(true));
            partner->attach(editor.get());

            partner->studioQuestion();
            // The token is taken before the action, so that the ready and failure events sent
            // afterwards belong to the cancelled clip. Had either been accepted, the state would
            // be playing or unavailable rather than idle.
            const QUuid t = partner->playback().studioToken();
            if (playing) {
                ready(*partner, std::nullopt);
                CHECK_THAT(partner->playback().studioActive());
            }
            act(word, owner, *partner);
            ready(*partner, t);
            partner->playback().finishStudio(t, false);
            CHECK_THAT(partner->playback().studio() == State::idle && partner->caption().isEmpty() &&
                       !partner->speaking());
            // Dictation is the one action that leaves the microphone turn running; after the other
            // thirteen nothing may be dictating.
            CHECK_THAT(partner->dictating() == (qstrcmp(word, "dictate") == 0));
            partner->close();
        }
    }
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Needs at least 72 times, since the indexes are fixed: of 72 sorted values, 36 is the upper
// middle one, 68 is 0.95 × 72 = 68.4 rounded down, and 71 is the largest. "First" comes from the
// unsorted list, so it is the time of the first clip handled.
QString stats(const QList<double>& times) {
    QList<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto f = [](double v) { return QString::number(v, 'f', 2); };
    return QStringLiteral("first %1 median %2 p95 %3 max %4")
        .arg(f(times[0]), f(sorted[36]), f(sorted[68]), f(sorted[71]));
}

}  // namespace

void run(const PartnerPractice& book) {
    const StudioEnvelope envelope = sampleEnvelope();
    for (const LanguagePack& pack : LanguagePack::all())
        walk(book, pack, envelope);
    matrix(book);
    Checks::report(QStringLiteral(
        "PASS Studio synthetic loading and playing cancellation, failure, stale events, private draft and voice "
        "preservation"));
    if (qgetenv("TUTOR_STUDIO_QA") == QByteArrayLiteral("1"))
        library(book);
}

void library(const PartnerPractice& book) {
    bool done = false;
    // The worker gets its own copy of the book, while done stays shared by reference.
    std::thread worker([copy = book, &done] {
        prepareLibrary(copy);
        // The flag is set by a queued call on the application's thread, not by the worker, so a
        // plain bool is enough. That call runs only while the loop below turns events, which is
        // why it spins instead of blocking in join().
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&done] { done = true; }, Qt::QueuedConnection);
    });
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!done && Clock::now() < deadline)
        Checks::spin(std::chrono::milliseconds(10));
    CHECK_THAT(done);
    worker.join();
}

void prepareLibrary(const PartnerPractice& book) {
    // In the header layout sampleClip() writes, these offsets begin the RIFF tag, its size, the
    // format, channel count, sample rate, byte rate, block size and bits per sample.
    static constexpr int damage[] = {0, 4, 20, 22, 24, 28, 32, 34};
    PartnerPractice cursor = book;
    QList<double> loads, prepared;
    for (const LanguagePack& pack : LanguagePack::all()) {
        for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
            cursor.select(level);
            const qsizetype cases = cursor.questions().size();
            for (qsizetype i = 0; i < cases; ++i) {
                const PartnerStudio::Question question = CHECK_VALUE(PartnerStudio::Question::make(cursor, pack));
                const auto start = Clock::now();
                const std::optional<QByteArray> clip = PartnerStudio::load(question);
                if (!clip)
                    CHECK_FATAL(QStringLiteral("Studio load"));
                loads.append(millisecondsSince(start));
                const std::unique_ptr<StudioPlayer> player = PartnerStudio::prepare(*clip, true);
                CHECK_THAT(player != nullptr && player->volume() == 0);
                // Measured from the same start as the load time, so this figure includes loading.
                prepared.append(millisecondsSince(start));
                CHECK_THAT(player->duration() > 0 && player->channelCount() == 1 && !player->isPlaying());
                player->stop();

                QByteArray copy = *clip;
                for (const int at : damage) {
                    // Flipping one bit and flipping it back after the check means each round tests
                    // a single damaged byte, not a growing pile of them.
                    copy[at] = char(copy[at] ^ 1);
                    CHECK_THAT(!PartnerStudio::validWave(copy));
                    copy[at] = char(copy[at] ^ 1);
                }
                CHECK_THAT(!PartnerStudio::validWave(clip->chopped(1)));
                cursor.move(1);
            }
        }
    }
    // Must come before stats(), which indexes up to 71.
    CHECK_THAT(loads.size() == 72);
    Checks::report(QStringLiteral("PASS Studio 72 pinned clips, muted prepare only. Load ms ") + stats(loads) +
                   QStringLiteral(". Through prepare ms ") + stats(prepared));
}

void render(const PartnerPractice& book, const LanguagePack& pack) {
    if (qgetenv("TUTOR_STUDIO_QA") != QByteArrayLiteral("1"))
        return;
    for (const char* state : {"playing", "unavailable"}) {
        PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
        session.studioQuestion();
        ready(session, std::nullopt);
        // Both pictures start from a playing clip; the unavailable one is reached by failing it.
        if (qstrcmp(state, "unavailable") == 0)
            session.playback().finishStudio(session.playback().studioToken(), false);
        // The view holds a pointer to the session, so when it is deleted here that happens before
        // the session is closed and destroyed.
        auto* screen = new PartnerView(&session);
        Checks::snapshotView(screen, QStringLiteral("studio-") + pack.id() + QLatin1Char('-') + QLatin1String(state),
                             QSize(PartnerView::screenWidth, PartnerView::screenHeight));
        // Without a snapshot folder the harness leaves the screen to us.
        if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
            delete screen;
        session.close();
    }
}

}  // namespace StudioChecks
