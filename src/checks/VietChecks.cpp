/*
 * Checks the Vietnamese speech path: VietUtterance gathers audio and turns it into a clip,
 * VietDecoder takes the clip and parses the recognizer's output, and ShiftSession turns an answer
 * into a proposal. run() goes through the checks that need no recognizer first, using generated
 * buffers and completion closures called by hand. Only with TUTOR_EARS_QA on does it continue to
 * signedFixture(), which reads audio from standard input and runs the decoder under a shared time
 * limit. There, blocking decoder runs get their own thread while the main thread keeps turning
 * events.
 */
#include "checks/VietChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerDraftChecks.h"
#include "checks/SignedInput.h"
#include "partner/PartnerPractice.h"
#include "shift/DinnerShift.h"
#include "shift/ShiftSession.h"
#include "voice/VietDecoder.h"
#include "voice/VietUtterance.h"

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <future>
#include <initializer_list>
#include <limits>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Clips come out at 16 kHz, so 8000 is converted up, 16000 is kept and the rest go down, 44100 by
// a ratio that is not whole. The fractions of a second taken below, such as rate / 20 or rate *
// 350 / 1000, divide evenly for all five; a rate that did not would be truncated and could upset
// the exact size checks.
constexpr int64_t rates[] = {8000, 16000, 44100, 48000, 96000};

// The defaults describe a host that is accepted, so each check can change one property and know
// that this alone caused the refusal.
bool eligible(mode_t mode = S_IFREG | 0755, off_t size = 1, nlink_t links = 1, uid_t owner = geteuid()) {
    struct stat status {};
    status.st_mode = mode;
    status.st_size = size;
    status.st_nlink = links;
    status.st_uid = owner;
    return VietDecoder::eligibleHost(status);
}

PcmBuffer buffer(double rate, int64_t frames, float value, int channels = 1) {
    PcmBuffer made;
    made.sampleRate = rate;
    made.channels.assign(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames), value));
    made.frameLength = frames;
    return made;
}

// The deadline is 20 s from now, far enough off that the checks using this helper end their turns
// by silence, seal or cancel instead.
std::shared_ptr<VietUtterance> utterance(double rate, bool wait) {
    return VietUtterance::create(rate, VietUtterance::Clock::now() + std::chrono::seconds(20), wait);
}

// 200 ms of voice, then (with a correction) 5 s of digital silence and one
// sample of the correction, then `trailing` zero frames; sealed and finished.
std::optional<QByteArray> finish(int64_t rate, int64_t trailing, bool wait = true,
                                 std::optional<float> correction = std::nullopt) {
    auto store = utterance(static_cast<double>(rate), wait);
    CHECK_VALUE(store.get());
    CHECK_THAT(!store->append(buffer(static_cast<double>(rate), rate / 5, 0.25f)));
    if (correction) {
        CHECK_THAT(!store->append(buffer(static_cast<double>(rate), 5 * rate, 0.0f)));
        CHECK_THAT(!store->append(buffer(static_cast<double>(rate), 1, *correction)));
    }
    // The result is ignored on purpose: whether trailing silence ends the turn depends on its
    // length and on wait, and seal() closes it either way.
    if (trailing > 0)
        store->append(buffer(static_cast<double>(rate), trailing, 0.0f));
    store->seal();
    return store->finish();
}

// Accepted output is one non-empty line of valid text, ended by a single newline, from a run with
// status 0. The refused samples each break one part of that. Explicit lengths keep the zero byte
// from cutting its literal short, and the split literal stops the letter b from being read as
// another hex digit.
void framing() {
    const QByteArray refused[] = {
        QByteArray(),
        QByteArray("\n"),
        QByteArray("\xFF\n", 2),
        QByteArray("\0\n", 2),
        QByteArray("ok"),
        QByteArray("a\nb\n"),
        QByteArray("a\r\n"),
        QByteArray("a\xE2\x80\xA8"
                   "b\n"),
        QByteArray(1024, 'A') + '\n',
    };
    for (const QByteArray& output : refused)
        CHECK_THAT(!VietDecoder::parse(output, 0));
    // 1023 characters and the newline make 1024 bytes, the longest output taken; the last refused
    // sample is one character longer. With status 1 even this text is refused.
    const QByteArray longest = QByteArray(1023, 'A') + '\n';
    const std::optional<QString> text = VietDecoder::parse(longest, 0);
    CHECK_THAT(text && text->size() == 1023);
    CHECK_THAT(!VietDecoder::parse(longest, 1));
}

void bounds() {
    // At 16 kHz and 2 bytes a sample, 3200 bytes are 0.1 s and 640000 are 20 s. The other sizes
    // lie just outside those ends, apart from 3201, which is in range but splits a sample.
    for (const qsizetype n : {0, 3198, 3200, 3201, 640000, 640002}) {
        VietDecoder decoder;
        const bool accepted = n == VietDecoder::minimumBytes || n == VietDecoder::maximumBytes;
        CHECK_THAT(decoder.submit(QByteArray(n, '\0')) == accepted);
        decoder.cancel();
        // 3200 is a length the loop accepts, so this refusal is not about size: a cancelled
        // decoder takes no more audio.
        CHECK_THAT(!decoder.submit(QByteArray(3200, '\0')));
    }
}

void monoConversion() {
    for (const int64_t rate : rates) {
        const double hz = static_cast<double>(rate);
        PcmBuffer chunk = buffer(hz, rate / 100, 0.0f, 2);
        auto store = utterance(hz, false);
        CHECK_VALUE(store.get());
        // Chunks last 10 ms: k from 0 to 24 gives 250 ms of voice, and k from 25 to 139 gives 1.15
        // s of silence. The append that completes this silence must be the first to return true,
        // which signals the end of the turn.
        for (int k = 0; k < 140; ++k) {
            for (auto& channel : chunk.channels)
                std::fill(channel.begin(), channel.end(), k <= 24 ? 0.125f : 0.0f);
            CHECK_THAT(store->append(chunk) == (k == 139));
        }
        store->seal();
        std::optional<QByteArray> pcm = store->finish();
        CHECK_VALUE(pcm);
        // 140 chunks are 1.4 s, and 1.4 × 16000 samples × 2 bytes = 44800, so the two channels
        // became one and the silence was kept. The margin of 4 bytes allows two samples of
        // rounding in the rate conversion.
        CHECK_THAT(std::abs(pcm->size() - 44800) <= 4);
        // A clip can be collected once; a second finish() gives nothing.
        CHECK_THAT(!store->finish());

        // With a deadline already one second past, the first append reports the end and no clip is
        // made.
        auto late = VietUtterance::create(hz, VietUtterance::Clock::now() - std::chrono::seconds(1), false);
        CHECK_VALUE(late.get());
        CHECK_THAT(late->append(chunk));
        CHECK_THAT(!late->finish());

        // The loop above leaves chunk filled with zeros. 1.3 s of it does not end the turn,
        // because silence counts only after voice has been heard.
        auto quiet = utterance(hz, false);
        CHECK_VALUE(quiet.get());
        for (int k = 0; k < 130; ++k)
            CHECK_THAT(!quiet->append(chunk));
        quiet->cancel();
        CHECK_THAT(!quiet->finish());
    }
}

void manualSeal() {
    auto voiced = utterance(16000, false);
    CHECK_VALUE(voiced.get());
    int calls = 0;
    const PcmBuffer tone = Checks::tone(0.2f);
    // The activity callback is passed with all six appends but must fire once per utterance.
    for (int i = 0; i < 6; ++i)
        CHECK_THAT(!voiced->append(tone, 0, [&calls] { ++calls; }));
    // A second seal() changes nothing, and the append after it adds no audio: the clip below stays
    // at 6144 bytes, 1024 for each of the six tones.
    voiced->seal();
    voiced->seal();
    CHECK_THAT(!voiced->append(tone));
    CHECK_THAT(calls == 1);
    const std::optional<QByteArray> pcm = voiced->finish();
    CHECK_THAT(pcm && pcm->size() == 6144);
    CHECK_THAT(!voiced->finish());

    // Silence, NaN and infinity all reach seal() normally, and it is finish() that must give no
    // clip for them.
    for (const float amplitude :
         {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        auto store = utterance(16000, false);
        CHECK_VALUE(store.get());
        const PcmBuffer sample = Checks::tone(amplitude);
        for (int i = 0; i < 8; ++i)
            store->append(sample);
        store->seal();
        CHECK_THAT(!store->finish());
    }

    // Cancelling wins even after seal(), although the same six tones gave a clip above.
    auto cancelled = utterance(16000, false);
    CHECK_VALUE(cancelled.get());
    for (int i = 0; i < 6; ++i)
        cancelled->append(tone);
    cancelled->seal();
    cancelled->cancel();
    CHECK_THAT(!cancelled->finish());
}

// Recognizer answers that arrive after their turn has ended: the completion
// closures of a self-check session stand in for the recognizer program.
void staleResponses() {
    using Action = DinnerShift::Action;
    using Scene = DinnerShift::Scene;
    ShiftSession session(LanguagePack::vietnamese(), QString(), true, PracticeProbe());

    session.choose(Action::start, Scene::intro, std::nullopt);
    session.openAnswer();
    session.listen();
    // The closure belongs to the turn open now. It is kept and called only after deactivate() and
    // a fresh listen(), so its valid answer must neither end the new turn nor make a proposal.
    const auto deactivated = session.localCompletion();
    session.deactivate();
    session.openAnswer();
    session.listen();
    deactivated(QStringLiteral("Kiểm tra hóa đơn"));
    CHECK_THAT(session.listening());
    CHECK_THAT(!session.proposal());

    // The current turn's recognizer is unavailable: the turn ends with a message.
    session.localCompletion()(std::nullopt);
    CHECK_THAT(!session.listening());
    CHECK_THAT(!session.proposal());
    CHECK_THAT(!session.feedback().isEmpty());

    session.listen();
    // The language switch closes the answer altogether, so here the late reply finds no turn and
    // must not open one.
    const auto switched = session.localCompletion();
    session.select(LanguagePack::english());
    switched(QStringLiteral("Check receipt"));
    CHECK_THAT(!session.listening());
    CHECK_THAT(!session.answerOpen());
    CHECK_THAT(!session.proposal());

    session.stop();
    session.select(LanguagePack::vietnamese());
    session.choose(Action::start, Scene::stopped, std::nullopt);
    session.openAnswer();
    session.listen();
    // After stop(), the late answer must leave the scene stopped as well as make no proposal.
    const auto stopped = session.localCompletion();
    session.stop();
    stopped(QStringLiteral("Kiểm tra hóa đơn"));
    CHECK_THAT(session.state().scene == Scene::stopped);
    CHECK_THAT(!session.listening());
    CHECK_THAT(!session.proposal());
}

// ---- The signed fixture run ----

// Turns the main event loop for `span`, or up to the run's limit, where the
// run stops.
void spinFor(SteadyClock::duration span, SteadyClock::time_point limit) {
    // The wait is cut at the limit, so a long span cannot run far past it before the check below
    // stops the run.
    Checks::spinUntil(std::min(SteadyClock::now() + span, limit));
    if (SteadyClock::now() >= limit)
        Checks::fail("time limit", __FILE__, __LINE__, QStringLiteral("the signed fixture ran past 50 s"));
}

// A payload-less recognizer run on a thread of its own (it blocks while it
// polls), awaited from the main thread, which keeps turning the event loop
// and may meanwhile look at `running` and cancel. The thread is joined
// before the result is handed back.
class Background {
public:
    explicit Background(std::function<std::optional<QString>()> job) {
        // The packaged task carries the job's result, or an exception it throws, to the future
        // that await() reads.
        std::packaged_task<std::optional<QString>()> task(std::move(job));
        result_ = task.get_future();
        thread_ = std::thread(std::move(task));
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    // Destroying a std::thread that is still joinable terminates the program, so a thread that
    // await() has not joined is joined here.
    ~Background() {
        if (thread_.joinable())
            thread_.join();
    }

    std::optional<QString> await(SteadyClock::time_point limit) {
        // A zero wait only asks whether the result is there, so the main thread spends its time
        // turning events instead of blocking.
        while (result_.wait_for(0s) != std::future_status::ready)
            spinFor(5ms, limit);
        thread_.join();
        // A future gives up its result once, so await() may be called only once for each object.
        return result_.get();
    }

private:
    std::future<std::optional<QString>> result_;
    std::thread thread_;
};

void preparedChild(SteadyClock::time_point limit) {
    // Declared before the Background so that it is destroyed after it: the thread uses the decoder
    // by reference and is joined first.
    VietDecoder decoder;
    Background run([&decoder] { return decoder.run(); });
    const SteadyClock::time_point ready = SteadyClock::now() + 6s;
    while (!decoder.running() && SteadyClock::now() < ready)
        spinFor(5ms, limit);
    // Launched before any audio, waiting for its payload.
    CHECK_THAT(decoder.running());
    decoder.cancel();
    // Cancelling must make the blocked run() return without text and leave no recognizer running.
    CHECK_THAT(!run.await(limit));
    CHECK_THAT(!decoder.running());
}

void timedOut(SteadyClock::time_point limit) {
    VietDecoder decoder;
    // No audio is submitted and nobody cancels, so the 1 s deadline is the only thing that can end
    // this run.
    Background run([&decoder] { return decoder.run(VietDecoder::Clock::now() + 1s); });
    CHECK_THAT(!run.await(limit));
    CHECK_THAT(!decoder.running());
}

void answerTurns(ShiftSession& session, const PcmBuffer& answer, SteadyClock::time_point limit) {
    using Phase = ShiftSession::InputPhase;
    // The same answer is spoken with and without the wait-for-Done choice. In both turns the
    // microphone must still be on after 2 s, and only doneSpeaking() ends the capture.
    for (const bool wait : {false, true}) {
        session.openAnswer();
        session.setWaitForDone(wait);
        session.listen();
        session.answer().syntheticVI(answer);
        spinFor(2s, limit);
        CHECK_THAT(session.inputPhase() == Phase::detected && session.micActive() && session.waitingForDone() == wait);
        // The turn took the wait-for-Done choice and cleared the setting.
        CHECK_THAT(session.remainingSeconds() && !session.waitForDone());

        // No events are turned between here and the checks below, so the microphone must go off
        // inside doneSpeaking() itself and not in a later callback.
        const SteadyClock::time_point t0 = SteadyClock::now();
        session.doneSpeaking(std::nullopt);
        const SteadyClock::duration micOff = SteadyClock::now() - t0;
        CHECK_THAT(!session.micActive() && session.inputPhase() == Phase::processing && !session.proposal());
        CHECK_THAT(micOff < 150ms);
        // A repeated Done while the answer is being processed must do no harm: exactly the
        // expected proposal still has to arrive.
        session.doneSpeaking(std::nullopt);
        while (session.listening())
            spinFor(5ms, limit);
        // Heard and proposed, never applied.
        CHECK_THAT(session.state().scene == DinnerShift::Scene::first);
        CHECK_THAT(session.proposal() && session.proposal()->action == DinnerShift::Action::check &&
                   session.proposal()->heard);
        Checks::report(QStringLiteral("PASS signed VI wait=") +
                       (wait ? QStringLiteral("true") : QStringLiteral("false")) +
                       QStringLiteral(" prepared child, kill/reap, timeout, pinned PCM manual Done to Heard proposal "
                                      "only, synthetic mic-off ") +
                       Checks::seconds(micOff) + QStringLiteral(", total ") + Checks::seconds(SteadyClock::now() - t0));
        // Clears the proposal so the next pass can open a new answer in the same scene.
        session.dismissAnswer();
        CHECK_THAT(!session.waitForDone() && !session.waitingForDone());
    }
}

}  // namespace

namespace VietChecks {

void signedFixture() {
    CHECK_THAT(VietDecoder::installed());
    // The audio comes from standard input and must match the pinned digest for the chosen length
    // before it is used.
    const QByteArray bytes = SignedInput::read(STDIN_FILENO);
    const bool longer = Checks::switchOn("TUTOR_DRAFT_LONG");
    CHECK_THAT(SignedInput::digest(bytes) == SignedInput::pinned(longer));

    ShiftSession session(LanguagePack::vietnamese(), QString(), true, PracticeProbe());
    session.choose(DinnerShift::Action::start, DinnerShift::Scene::intro, std::nullopt);
    session.openAnswer();
    const PcmBuffer answer = SignedInput::answer(bytes);
    // Samples are 16-bit mono, so there are half as many frames as bytes.
    CHECK_THAT(answer.channels.size() == 1 && answer.frameLength == bytes.size() / 2 && answer.frameLength > 0);

    // The steps run here in order; every wait turns the main event loop, so
    // the capture's and the recognizer's deliveries still arrive, and gives
    // up at the run's limit.
    const SteadyClock::time_point limit = SteadyClock::now() + 50s;
    // The long recording is used only for the partner draft check, so without a book it would test
    // nothing and the run fails. The short one goes on to the decoder and shift steps below.
    if (const std::optional<PartnerPractice>& book = PartnerPractice::embedded())
        PartnerDraftChecks::signed_(*book, answer, longer);
    else
        CHECK_THAT(!longer);
    if (!longer) {
        preparedChild(limit);
        timedOut(limit);
        answerTurns(session, answer, limit);
    }
    session.close();
    CHECK_THAT(SteadyClock::now() < limit);
}

// An eligible host is a regular file with a single link, owned by the effective user, between 1
// byte and 201326592 bytes (192 MiB).
void hostEligibility() {
    CHECK_THAT(eligible());
    CHECK_THAT(eligible(S_IFREG | 0755, 201326592));
    CHECK_THAT(!eligible(S_IFREG | 0755, 0));
    CHECK_THAT(!eligible(S_IFREG | 0755, 201326593));
    CHECK_THAT(!eligible(S_IFREG | 0755, 1, 2));
    // Flipping the lowest bit gives a user id sure to differ from the current one.
    CHECK_THAT(!eligible(S_IFREG | 0755, 1, 1, geteuid() ^ 1));
    for (const mode_t type : {S_IFLNK, S_IFIFO, S_IFDIR})
        CHECK_THAT(!eligible(type | 0755));
    // 0644 lacks the execute bits, 0775 lets the group write and 0757 lets others write; each is
    // refused.
    for (const mode_t bits : {0644, 0775, 0757})
        CHECK_THAT(!eligible(S_IFREG | bits));
}

void digitalTail() {
    for (const int64_t rate : rates) {
        const double hz = static_cast<double>(rate);
        // 350 ms in frames, for example 2800 at 8000 Hz and 15435 at 44100 Hz.
        const int64_t tail = rate * 350 / 1000;
        std::optional<QByteArray> expected = finish(rate, tail, false);
        CHECK_VALUE(expected);
        for (const int64_t trailing : {int64_t{0}, tail - 1, tail, tail + 1, rate * 3 / 2, rate * 7 / 2, rate * 5}) {
            const std::optional<QByteArray> waited = finish(rate, trailing, true);
            // A waited clip keeps at most 350 ms of trailing zeros. Shorter tails stay as they are
            // and match the clip made without waiting; from tail upwards, even at 5 s, the result
            // equals the one with exactly 350 ms.
            if (trailing < tail)
                CHECK_THAT(waited == finish(rate, trailing, false));
            else
                CHECK_THAT(waited == expected);
        }

        for (const float correction : {std::numeric_limits<float>::denorm_min(), -1e-7f, 0.125f}) {
            const int64_t voice = rate / 5;
            // One buffer holds the voice, 5 s of zeros, a single correction sample and a tail one
            // frame over 350 ms. It must give the same clip as finish(), which appends these parts
            // separately and ends with 2 s of zeros, so neither chunk borders nor the extra
            // silence may show.
            PcmBuffer whole = buffer(hz, voice + 5 * rate + tail + 1, 0.0f);
            std::fill(whole.channels[0].begin(), whole.channels[0].begin() + voice, 0.25f);
            whole.channels[0][static_cast<size_t>(voice + 5 * rate)] = correction;
            auto store = VietUtterance::create(hz);
            CHECK_VALUE(store.get());
            CHECK_THAT(!store->append(whole));
            store->seal();
            std::optional<QByteArray> got = store->finish();
            CHECK_VALUE(got);
            CHECK_THAT(got == finish(rate, 2 * rate, true, correction));
        }

        auto minimum = utterance(hz, true);
        CHECK_VALUE(minimum.get());
        // 100 ms become 1600 samples or 3200 bytes, the smallest clip allowed; the 50 ms below
        // come to half that and give nothing.
        minimum->append(buffer(hz, rate / 10, 0.25f));
        minimum->seal();
        const std::optional<QByteArray> clip = minimum->finish();
        CHECK_THAT(clip && clip->size() == VietDecoder::minimumBytes);

        auto shorter = utterance(hz, true);
        CHECK_VALUE(shorter.get());
        shorter->append(buffer(hz, rate / 20, 0.25f));
        shorter->seal();
        CHECK_THAT(!shorter->finish());

        for (const float value :
             {0.0f, 1e-6f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            auto store = utterance(hz, true);
            CHECK_VALUE(store.get());
            // Good voice goes in ahead of the NaN or infinity, so that the refusal is due to the
            // invalid samples and not to a lack of speech.
            if (!std::isfinite(value))
                store->append(buffer(hz, rate / 5, 0.25f));
            store->append(buffer(hz, rate, value));
            store->seal();
            CHECK_THAT(!store->finish());
        }
    }
    Checks::report(QStringLiteral(
        "PASS VI Wait digital tail at 350ms, short and minimum clips, five rates, 5s internal gaps, tiny corrections "
        "and invalid audio"));
}

void run() {
    hostEligibility();
    digitalTail();
    framing();
    bounds();
    monoConversion();
    manualSeal();
    Checks::report(
        QStringLiteral("PASS VI manual seal, one-shot activity, quiet, invalid, duplicate and cancelled endpoints"));
    staleResponses();
    Checks::report(
        QStringLiteral("PASS VI framing, status, bounds, mono conversion 8/16/44.1/48/96 kHz, silence, cancel, "
                       "deactivation and stale responses"));
    // Comes last and behind a switch, since it waits for audio on standard input and needs the
    // recognizer installed.
    if (Checks::switchOn("TUTOR_EARS_QA"))
        signedFixture();
}

}  // namespace VietChecks
