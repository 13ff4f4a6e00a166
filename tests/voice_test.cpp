/*
 * Tests speech from the alignment of single words up to whole replies. Voice::say() or
 * SpeechPlayback::submit() starts synthesis, which writes samples to an AudioOutput from the
 * current factory; reports come back through SpeechEvents, where a Recorder logs them. The output
 * is a HeldOutput that plays as far as the test allows, a RecordingOutput around the real device,
 * or, in a child process, a device that cannot be opened. The factory and the list of voices
 * belong to the whole process, so a test sets them before it speaks and the fixture clears them
 * afterwards. Reports need a running event loop, hence the many waits with qWaitFor.
 */
#include "voice/Voice.h"
#include "course/LanguagePack.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "platform/SpokenWords.h"
#include "voice/SpeechPlayback.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// Every callback of a voice's events, in order, as short strings.
struct Recorder {
    QStringList log;
    QStringList cues;

    // The callbacks hold this object's address, so it must stay where it was built. A test may
    // replace one of them later, and the others go on logging.
    explicit Recorder(SpeechEvents& events) {
        // arg() turns the bool into a digit, so the entries read "preparing 1" and "preparing 0".
        events.preparing = [this](bool on) { log << QStringLiteral("preparing %1").arg(on); };
        events.activity = [this](bool on) { log << QStringLiteral("activity %1").arg(on); };
        events.caption = [this](const QString& text) { log << QStringLiteral("caption ") + text; };
        // An empty cue means that no word is current any more. It belongs in the log, where the
        // order counts, but not in the list of spoken words.
        events.cue = [this](const QString& text) {
            log << QStringLiteral("cue ") + text;
            if (!text.isEmpty())
                cues << text;
        };
    }

    // Looks through the whole log, so a test that clears the log can wait for the next end in the
    // same way.
    bool ended() const { return log.contains(QStringLiteral("activity 0")); }
};

// What the outputs were asked to do, across all of them, in order.
struct Journal {
    // One journal serves all outputs of a device, and the test reads it while they may still be
    // adding to it.
    std::mutex mutex;
    QStringList entries;

    void add(const QString& entry) {
        std::lock_guard lock(mutex);
        entries << entry;
    }
    // Returns a snapshot, so the caller can search it without holding the lock.
    QStringList copy() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

// A device of our own: it keeps every sample written and plays only as far
// as the test lets it (or everything at once when instant).
struct Held {
    int id = 0;
    bool opens = true;
    // Read at each query of the position: when set, everything written so far counts as played and
    // released is ignored.
    std::atomic<bool> instant{false};
    // How many frames may count as played, measured from the start of the stream. It is atomic
    // because the test moves it while the playback asks for the position.
    std::atomic<qint64> released{0};
    std::mutex mutex;
    std::vector<qint16> samples;

    // The number of samples is used as a number of frames, one sample to a frame.
    qint64 written() {
        std::lock_guard lock(mutex);
        return static_cast<qint64>(samples.size());
    }
};

class HeldOutput final : public AudioOutput {
public:
    // Shares ownership of both, so the test can still read the samples and the journal after the
    // playback has destroyed its output.
    HeldOutput(std::shared_ptr<Held> held, std::shared_ptr<Journal> journal)
        : held_(std::move(held)), journal_(std::move(journal)) {}

    bool open(int) override {
        // The attempt is entered even when the opening is then refused.
        journal_->add(QStringLiteral("open %1").arg(held_->id));
        return held_->opens;
    }
    // Takes any amount at once and never waits for playback, so synthesis can run far ahead of
    // what counts as played.
    void write(const qint16* samples, qsizetype count) override {
        std::lock_guard lock(held_->mutex);
        held_->samples.insert(held_->samples.end(), samples, samples + count);
    }
    qint64 playedFrames(Clock::time_point) const override {
        const qint64 written = held_->written();
        // The position never passes the end of what was written: with 1000 samples written and
        // 5000 released it is 1000, and it moves on as more arrive.
        return held_->instant ? written : std::min(written, held_->released.load());
    }
    bool start() override { return true; }
    // Only noted in the journal; the samples and the released position stay as they are.
    void silence() override { journal_->add(QStringLiteral("silence %1").arg(held_->id)); }
    void close() override { journal_->add(QStringLiteral("close %1").arg(held_->id)); }

private:
    std::shared_ptr<Held> held_;
    std::shared_ptr<Journal> journal_;
};

// Puts held outputs in place of the device; each new stream gets the next.
struct HeldDevice {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::mutex mutex;
    std::vector<std::shared_ptr<Held>> outputs;
    bool instant = false;
    bool opens = true;

    HeldDevice() {
        // The factory keeps a pointer to this object, so the device must outlive its use. The
        // tests declare it before the Voice or playback, which are therefore destroyed first, and
        // the destructor takes the factory away.
        AudioOutput::replaceFactory([this] {
            auto held = std::make_shared<Held>();
            // Both settings are copied when an output is made, so a test sets them before it
            // speaks; a later change reaches only the streams that follow.
            held->instant = instant;
            held->opens = opens;
            std::lock_guard lock(mutex);
            // Numbers start at 1 while output() counts from 0: output(1) is the stream that the
            // journal calls "open 2".
            held->id = static_cast<int>(outputs.size()) + 1;
            outputs.push_back(held);
            return std::make_unique<HeldOutput>(held, journal);
        });
    }
    ~HeldDevice() { AudioOutput::replaceFactory({}); }

    // Returns null until that stream exists, which lets a test poll for it.
    std::shared_ptr<Held> output(size_t index) {
        std::lock_guard lock(mutex);
        return index < outputs.size() ? outputs[index] : nullptr;
    }
};

// The real device, with a copy of every sample written to it.
struct Recording {
    std::mutex mutex;
    std::vector<qint16> samples;
    // Points to the newest output without owning it, and is null when that output is gone. Read
    // and written under the mutex.
    AudioOutput* live = nullptr;
};

class RecordingOutput final : public AudioOutput {
public:
    explicit RecordingOutput(std::shared_ptr<Recording> recording)
        : inner_(AudioOutput::portAudio()), recording_(std::move(recording)) {
        std::lock_guard lock(recording_->mutex);
        recording_->live = this;
    }
    ~RecordingOutput() override {
        std::lock_guard lock(recording_->mutex);
        // A newer output may have registered itself before this one is destroyed. Clearing the
        // pointer regardless would lose the newer one.
        if (recording_->live == this)
            recording_->live = nullptr;
    }
    bool open(int rate) override { return inner_->open(rate); }
    void write(const qint16* samples, qsizetype count) override {
        {
            // The copy is made before the device gets the samples, so the recording is never
            // behind the device. The lock ends before the device write, so a slow device does not
            // keep played() waiting.
            std::lock_guard lock(recording_->mutex);
            recording_->samples.insert(recording_->samples.end(), samples, samples + count);
        }
        inner_->write(samples, count);
    }
    qint64 playedFrames(Clock::time_point now) const override { return inner_->playedFrames(now); }
    bool start() override { return inner_->start(); }
    void silence() override { inner_->silence(); }
    void close() override { inner_->close(); }

private:
    std::unique_ptr<AudioOutput> inner_;
    std::shared_ptr<Recording> recording_;
};

// Keeps the lock while it asks for the position. The output's destructor needs the same lock, so
// the output cannot vanish during the call. With no output alive the answer is -1.
qint64 played(Recording& recording) {
    std::lock_guard lock(recording.mutex);
    return recording.live ? recording.live->playedFrames(Clock::now()) : -1;
}

// Root mean square of the first count samples, a measure of loudness: 3 and -4 give the root of 25
// / 2, about 3.5. A count beyond the end is cut to the size, and no samples give 0 instead of a
// division by zero. The sum is a double because the squares would soon overflow an int.
double rms(const std::vector<qint16>& samples, size_t count) {
    count = std::min(count, samples.size());
    if (count == 0)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Real playback needs a device; the test run provides the null sink of a
// private sound server and says so, so there a missing device fails.
bool realDevice() {
    // Asks portAudio() directly, so a replaced factory has no influence on the answer.
    auto output = AudioOutput::portAudio();
    const bool ok = output->open(22050);
    output->close();
    return ok;
}

// A macro, because FAIL and GTEST_SKIP return from the function they stand in; inside a helper
// they would end the helper and let the test run on.
#define REQUIRE_REAL_DEVICE()                                                       \
    do {                                                                            \
        if (!realDevice()) {                                                        \
            if (qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))                     \
                FAIL() << "no audio device, although the test run provides a sink"; \
            GTEST_SKIP() << "no audio device here";                                 \
        }                                                                           \
    } while (false)

class VoiceTest : public testing::Test {
protected:
    // Runs when the test's local objects are already destroyed, so anything still stopping here
    // outlived its Voice. The wait keeps the event loop turning, which lets the stop complete.
    void TearDown() override {
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        // Nothing a test interrupted may still be stopping for the next one.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }
};

SpeechVoice voice(const char* language, const char* identifier, const char* name,
                  SpeechVoiceQuality quality = SpeechVoiceQuality::Default, unsigned traits = 0) {
    return SpeechVoice{QString::fromUtf8(language), QString::fromUtf8(identifier), QString::fromUtf8(name), quality,
                       traits};
}

QStringList identifiers(const QList<SpeechVoice>& voices) {
    QStringList result;
    for (const SpeechVoice& v : voices)
        result << v.identifier;
    return result;
}

}  // namespace

// gtest finds PrintTo through the namespace of the argument's type. QString is in the global one,
// so this function stands outside the unnamed namespace.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

TEST(SpokenWords, AlignsEngineWordPositions) {
    struct Case {
        QString text;
        std::vector<qint64> positions;  // as the engine reports them: code points, from 1
        // One entry for each position, in the same order; nullopt means that the report yields no
        // word.
        std::vector<std::optional<TextRange>> ranges;
    };
    // A range is a start and a length in UTF-16 units, counted from 0. In the first case 🟢 is one
    // code point but two units: position 10 is the space before "one", which starts at unit 11,
    // and position 15 is the "t" of "two", at unit 15. Punctuation stays with its word, so
    // "Pellax." has length 7.
    const Case cases[] = {
        // "one" is reported early and short, on the space before it.
        {QStringLiteral("🟢 Pellax. one two"), {3, 10, 15}, {TextRange{3, 7}, TextRange{11, 3}, TextRange{15, 3}}},
        {QStringLiteral("Đã xóa phiên. Hãy bắt đầu"),
         {1, 4, 8, 15, 19, 23},
         {TextRange{0, 2}, TextRange{3, 3}, TextRange{7, 6}, TextRange{14, 3}, TextRange{18, 3}, TextRange{22, 3}}},
        // Decomposed accents are code points of their own.
        {QString::fromUtf8("xo\xCC\x81"
                           "a ba\xCC\x80"),
         {1, 6},
         {TextRange{0, 4}, TextRange{5, 3}}},
        // Inside a word not yet reported: that word; inside the last one
        // reported: the next word.
        {QStringLiteral("hello world again"), {3, 9, 10}, {TextRange{0, 5}, TextRange{6, 5}, TextRange{12, 5}}},
        // Never backwards, never twice.
        {QStringLiteral("one two"), {5, 5, 1}, {TextRange{4, 3}, std::nullopt, std::nullopt}},
        {QStringLiteral("one  "), {0, 4, 6}, {std::nullopt, std::nullopt, std::nullopt}},
        // A lone surrogate is one code point of the input.
        {QString(QChar(0xD83D)) + QStringLiteral(" go"), {1, 3}, {TextRange{0, 1}, TextRange{2, 2}}},
        {QStringLiteral("line\nbreak\ttab"), {6, 12}, {TextRange{5, 5}, TextRange{11, 3}}},
    };
    for (const Case& c : cases) {
        // align() remembers which words it has given out, so each text gets a fresh object and its
        // positions must be fed in order. In "hello world again", 9 gives "world", and 10, inside
        // the same word, then gives "again".
        SpokenWords words(c.text);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            const auto range = words.align(c.positions[i]);
            EXPECT_EQ(range.has_value(), c.ranges[i].has_value()) << c.text.toStdString() << " #" << i;
            // An empty optional may not be dereferenced. If just one side has a range, the check
            // above has already reported it.
            if (range && c.ranges[i]) {
                EXPECT_EQ(*range, *c.ranges[i])
                    << c.text.toStdString() << " #" << i << " got " << range->location << "/" << range->length;
            }
        }
    }
}

// Replaces no list, so it runs on the voices really installed. It needs at least one US voice,
// another English one, a Vietnamese one and a novelty voice.
TEST_F(VoiceTest, InstalledVoicesByLanguage) {
    const QList<SpeechVoice> english = Voice::choices(LanguagePack::english());
    const QList<SpeechVoice> vietnamese = Voice::choices(LanguagePack::vietnamese());
    ASSERT_FALSE(english.isEmpty());
    ASSERT_FALSE(vietnamese.isEmpty());

    EXPECT_EQ(english.front().language, QStringLiteral("en-US"));
    bool otherEnglish = false;
    QStringList names;
    for (const SpeechVoice& v : english) {
        EXPECT_TRUE(v.language == QStringLiteral("en-US") || v.language.startsWith(QStringLiteral("en-")))
            << v.language.toStdString();
        // Every US voice comes before every other English one.
        if (v.language != QStringLiteral("en-US"))
            otherEnglish = true;
        else
            EXPECT_FALSE(otherEnglish) << v.name.toStdString();
        EXPECT_TRUE(v.identifier.startsWith(QStringLiteral("espeak-ng."))) << v.identifier.toStdString();
        EXPECT_EQ(v.traits, 0u) << v.name.toStdString();
        EXPECT_FALSE(names.contains(v.name));
        names << v.name;
    }
    // Without another English voice the order checked in the loop would hold trivially.
    EXPECT_TRUE(otherEnglish);
    for (const SpeechVoice& v : vietnamese) {
        EXPECT_EQ(v.language, QStringLiteral("vi-VN")) << v.name.toStdString();
        EXPECT_FALSE(identifiers(english).contains(v.identifier));
    }

    // Novelty voices are installed but never offered.
    bool novelty = false;
    for (const SpeechVoice& v : SpeechVoices::installed()) {
        if (v.traits & SpeechVoice::Novelty) {
            novelty = true;
            EXPECT_FALSE(identifiers(english).contains(v.identifier)) << v.identifier.toStdString();
        }
    }
    // Makes sure that the loop met a novelty voice at all; otherwise it would pass without
    // checking anything.
    EXPECT_TRUE(novelty);

    // No English voice ever speaks Vietnamese.
    EXPECT_FALSE(Voice::defaultVoice(LanguagePack::vietnamese(), english));
    const auto defaultVietnamese = Voice::defaultVoice(LanguagePack::vietnamese(), vietnamese);
    // The optional is dereferenced next, so the test must end here if it is empty.
    ASSERT_TRUE(defaultVietnamese);
    EXPECT_EQ(defaultVietnamese->language, QStringLiteral("vi-VN"));
    const auto defaultEnglish = Voice::defaultVoice(LanguagePack::english(), english);
    ASSERT_TRUE(defaultEnglish);
    EXPECT_EQ(defaultEnglish->identifier, SpeechVoices::forLanguage(QStringLiteral("en-US"))->identifier);
}

TEST_F(VoiceTest, CatalogueRulesOverMadeUpVoices) {
    const QList<SpeechVoice> installed = {
        voice("en-GB", "espeak-ng.daniel", "Daniel"),
        voice("en-US", "espeak-ng.zoe", "Zoe"),
        voice("en-AU", "espeak-ng.alex-au", "Alex", SpeechVoiceQuality::Premium),
        voice("en-US", "espeak-ng.alex", "Alex"),
        voice("en-US", "espeak-ng.alex-plus", "Alex", SpeechVoiceQuality::Enhanced),
        voice("en-US", "espeak-ng.bells", "Bells", SpeechVoiceQuality::Default, SpeechVoice::Novelty),
        voice("en-US", "espeak-ng.me", "Me", SpeechVoiceQuality::Premium, SpeechVoice::Personal),
        voice("en-US", "com.vendor.abby", "Abby", SpeechVoiceQuality::Premium),
        voice("en", "espeak-ng.plain", "Plain"),
        voice("vi-VN", "espeak-ng.linh", "Linh"),
        voice("vi-VN", "espeak-ng.an", "An"),
        voice("vi", "espeak-ng.vi", "Bare"),
        voice("fr-FR", "espeak-ng.amelie", "Amélie"),
    };
    SpeechVoices::replaceInstalled([installed] { return installed; });

    // Of the three voices named Alex one remains, the enhanced US one. The Australian one loses
    // although its quality is higher, so the region weighs more than quality. Bells (novelty), Me
    // (personal), Abby (other identifier prefix) and Plain (language without a region) drop out.
    // The US voices then precede the British one.
    EXPECT_EQ(identifiers(Voice::choices(LanguagePack::english())),
              (QStringList{"espeak-ng.alex-plus", "espeak-ng.zoe", "espeak-ng.daniel"}));
    // An comes first although Linh is listed first, so the choices do not simply keep the
    // installed order. The voice with the bare language "vi" is dropped.
    EXPECT_EQ(identifiers(Voice::choices(LanguagePack::vietnamese())), (QStringList{"espeak-ng.an", "espeak-ng.linh"}));

    // The platform's US voice (Zoe, first listed) loses to a better quality;
    // Linh wins Vietnamese.
    EXPECT_EQ(SpeechVoices::forLanguage(QStringLiteral("en-US"))->identifier, QStringLiteral("espeak-ng.zoe"));
    // Gets the whole installed list, not the choices, so defaultVoice() has to pass over
    // unsuitable voices by itself.
    EXPECT_EQ(Voice::defaultVoice(LanguagePack::english(), installed)->identifier,
              QStringLiteral("espeak-ng.alex-plus"));
    EXPECT_EQ(Voice::defaultVoice(LanguagePack::vietnamese(), installed)->identifier, QStringLiteral("espeak-ng.linh"));

    // Of equal priorities the earlier wins; nothing from nothing.
    const QList<SpeechVoice> equal = {voice("en-GB", "espeak-ng.one", "One"), voice("en-IE", "espeak-ng.two", "Two")};
    EXPECT_EQ(Voice::defaultVoice(LanguagePack::english(), equal)->identifier, QStringLiteral("espeak-ng.one"));
    EXPECT_FALSE(Voice::defaultVoice(LanguagePack::english(), {}));
    // Indexes 5 to 7 are Bells, Me and Abby, none of which may be offered, so there is no default
    // among them. A voice inserted further up in the list shifts these indexes and the five taken
    // just below.
    EXPECT_FALSE(Voice::defaultVoice(LanguagePack::english(), {installed[5], installed[6], installed[7]}));

    // With only English voices there is nothing to speak Vietnamese.
    SpeechVoices::replaceInstalled([installed] { return installed.mid(0, 5); });
    Voice v;
    // say() refuses and returns false rather than fall back on an English voice.
    EXPECT_FALSE(v.say(QStringLiteral("Xin chào"), LanguagePack::vietnamese()));
}

TEST_F(VoiceTest, SelectedVoiceSpeaksWhenListed) {
    HeldDevice device;
    // Each reply counts as played as soon as it is written, so the cases end without releasing
    // anything.
    device.instant = true;
    const QList<SpeechVoice> english = Voice::choices(LanguagePack::english());
    const QList<SpeechVoice> vietnamese = Voice::choices(LanguagePack::vietnamese());
    ASSERT_GE(english.size(), 2);
    const QString fallback = Voice::defaultVoice(LanguagePack::english(), english)->identifier;
    const SpeechVoice other = english.back();
    // If the last voice were also the default, the case "a listed voice" could not tell a choice
    // that was obeyed from one that was ignored.
    ASSERT_NE(other.identifier, fallback);
    SpeechVoice unknown = other;
    // All other fields still match a real voice, so only the identifier can show that this one is
    // not installed.
    unknown.identifier = QStringLiteral("espeak-ng.nobody");

    struct Case {
        const char* name;
        std::optional<SpeechVoice> selected;
        QString speaks;
    };
    const Case cases[] = {
        {"none chosen", std::nullopt, fallback},
        {"a listed voice", other, other.identifier},
        {"a voice of the other language", vietnamese.front(), fallback},
        {"a voice that is not installed", unknown, fallback},
    };
    for (const Case& c : cases) {
        Voice v;
        std::optional<QString> active;
        // Reads the identifier at the moment the reply becomes active, not after it has ended.
        // Until then active stays empty, which is what the wait below polls.
        v.events().activity = [&v, &active](bool on) {
            if (on)
                active = v.events().activeVoiceID();
        };
        // Must be set before say() for this reply to use it.
        v.selected = c.selected;
        ASSERT_TRUE(v.say(QStringLiteral("Hello"), LanguagePack::english())) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return active.has_value(); }, 5000)) << c.name;
        EXPECT_EQ(active.value_or(QString()), c.speaks) << c.name;
        // The callback writes to active, which is destroyed before v, so the reply has to be over
        // when this round ends.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !v.playing(); }, 5000)) << c.name;
    }
}

TEST_F(VoiceTest, RealSpeechInVietnamese) {
    REQUIRE_REAL_DEVICE();
    auto recording = std::make_shared<Recording>();
    AudioOutput::replaceFactory([recording] { return std::make_unique<RecordingOutput>(recording); });
    Voice v;
    Recorder r(v.events());
    ASSERT_TRUE(v.say(QStringLiteral("Xin chào"), LanguagePack::vietnamese()));
    EXPECT_TRUE(v.playing());
    // say() has announced only the preparation by the time it returns; the other reports need the
    // event loop.
    EXPECT_EQ(r.log, QStringList{"preparing 1"});
    qint64 playedAtEnd = -1;
    // Takes the place of the recorder's own callback, so it must log the same entries itself:
    // ended() looks for "activity 0". The position is read inside the callback, at the moment the
    // end is reported.
    v.events().activity = [&](bool on) {
        r.log << QStringLiteral("activity %1").arg(on);
        if (!on)
            playedAtEnd = played(*recording);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.ended(); }, 10000));
    // Each word comes as a cue and then as the caption grown by that word. Both are emptied before
    // the final "activity 0".
    EXPECT_EQ(r.log, (QStringList{"preparing 1", "preparing 0", "activity 1", "cue Xin", "caption Xin", "cue chào",
                                  "caption Xin chào", "cue ", "caption ", "activity 0"}));
    std::lock_guard lock(recording->mutex);
    ASSERT_FALSE(recording->samples.empty());
    // Everything written reached the device before the end was reported,
    // and it was speech, not silence.
    EXPECT_EQ(playedAtEnd, static_cast<qint64>(recording->samples.size()));
    // Averaged over the whole reply, quiet stretches included, on a scale whose peak is 32767.
    EXPECT_GT(rms(recording->samples, recording->samples.size()), 300.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.playing(); }, 2000));
}

TEST_F(VoiceTest, RealSpeechReportsWordsAsTheyPlay) {
    REQUIRE_REAL_DEVICE();
    auto recording = std::make_shared<Recording>();
    AudioOutput::replaceFactory([recording] { return std::make_unique<RecordingOutput>(recording); });
    Voice v;
    Recorder r(v.events());
    std::vector<qint64> playedAtCue;
    // Replaces the recorder's callback, so cues no longer reach the log here, only the list of
    // words. Each word is paired with the device's position when it was reported.
    v.events().cue = [&](const QString& cue) {
        if (!cue.isEmpty()) {
            r.cues << cue;
            playedAtCue.push_back(played(*recording));
        }
    };
    ASSERT_TRUE(v.say(QStringLiteral("one two three four"), LanguagePack::english()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.ended(); }, 10000));
    EXPECT_EQ(r.cues, (QStringList{"one", "two", "three", "four"}));
    ASSERT_EQ(playedAtCue.size(), 4u);
    // A value of -1 would mean that no output was alive when the first word was reported.
    EXPECT_GE(playedAtCue[0], 0);
    for (size_t i = 1; i < playedAtCue.size(); ++i)
        EXPECT_GE(playedAtCue[i], playedAtCue[i - 1]) << i;
    // At about 170 words a minute "four" begins well over half a second in:
    // words reported as they were synthesized would all come at once.
    EXPECT_GT(playedAtCue[3] - playedAtCue[0], 22050 / 2);
}

TEST_F(VoiceTest, WordsWaitForTheirSamples) {
    HeldDevice device;
    Voice v;
    Recorder r(v.events());
    ASSERT_TRUE(v.say(QStringLiteral("One. Two. Three. Four."), LanguagePack::english()));
    // Synthesis runs far ahead of playback: wait until it has written all.
    std::shared_ptr<Held> held;
    // The lambda stores the output in held and then tests it, so after the wait held points to a
    // stream with samples in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (held = device.output(0)) && held->written() > 0; }, 5000));
    qint64 written = -1;
    // Synthesis counts as complete once nothing was added for 100 ms. Starting from -1 makes the
    // loop run at least once.
    while (held->written() != written) {
        written = held->written();
        QTest::qWait(100);
    }
    // The four words are four bursts of sound between sentence pauses.
    std::vector<std::pair<qint64, qint64>> bursts;
    {
        std::lock_guard lock(held->mutex);
        // 2205 samples, a tenth of a second. Quiet moments within a word are shorter than this,
        // the pauses between the sentences longer.
        const qint64 gap = 22050 / 10;
        for (qint64 i = 0; i < written; ++i) {
            if (std::abs(held->samples[static_cast<size_t>(i)]) < 300)
                continue;
            // A loud sample more than the gap after the last loud one opens a new burst. With loud
            // samples at 1000, 1500 and 9000, the second is 500 further on and extends the first
            // burst to (1000, 1500); the third is 7500 further on and starts another.
            if (bursts.empty() || i - bursts.back().second > gap)
                bursts.emplace_back(i, i);
            bursts.back().second = i;
        }
    }
    // The loop below pairs burst k with word k, which makes sense only if there are exactly four.
    ASSERT_EQ(bursts.size(), 4u);
    const QStringList words = {"One", "Two", "Three", "Four"};
    // 441 samples, or 20 ms, enough to step past the edge of a burst without reaching the next
    // one.
    const qint64 margin = 22050 / 50;
    for (size_t k = 0; k < 4; ++k) {
        // Played up to just after the previous word: this one is not cued.
        held->released = k == 0 ? 0 : bursts[k - 1].second + margin;
        // Gives a word that is reported too early time to show up before the count is checked.
        QTest::qWait(60);
        EXPECT_EQ(r.cues.size(), static_cast<qsizetype>(k)) << k;
        held->released = bursts[k].first + margin;
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.cues.size() == static_cast<qsizetype>(k) + 1; }, 1000)) << k;
        EXPECT_EQ(r.cues.value(static_cast<qsizetype>(k)), words[static_cast<qsizetype>(k)]);
    }
    // All four words have been cued, but only the beginning of the last one has played, so the
    // reply may not have ended yet.
    EXPECT_FALSE(r.ended());
    // Lets the rest play out, which is what the end was waiting for.
    held->released = written;
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.ended(); }, 1000));
    EXPECT_EQ(r.log.mid(r.log.size() - 3), (QStringList{"cue ", "caption ", "activity 0"}));
}

TEST_F(VoiceTest, InterruptingAndEmptyText) {
    HeldDevice device;
    Voice v;
    Recorder r(v.events());
    ASSERT_TRUE(v.say(QStringLiteral("The first reply is a long one, spoken slowly."), LanguagePack::english()));
    std::shared_ptr<Held> first;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (first = device.output(0)) && first->written() > 0; }, 5000));
    // A single played frame is enough for the reply to count as active.
    first->released = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.log.contains("activity 1"); }, 2000));
    // What is logged from here on belongs to the interruption alone.
    r.log.clear();

    // A new reply: the old synthesizer falls silent before the new device opens.
    ASSERT_TRUE(v.say(QStringLiteral("Second."), LanguagePack::english()));
    EXPECT_TRUE(v.playing());
    std::shared_ptr<Held> second;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (second = device.output(1)) != nullptr; }, 5000));
    const QStringList journal = device.journal->copy();
    // indexOf() gives -1 for an entry that is missing, and -1 would count as earlier in the
    // comparison below, so the entry's presence is settled first.
    ASSERT_TRUE(journal.contains("silence 1"));
    EXPECT_LT(journal.indexOf("silence 1"), journal.indexOf("open 2"));
    // The old reply closes completely before the new one announces itself, so a listener never
    // sees the two mixed.
    EXPECT_EQ(r.log, (QStringList{"cue ", "caption ", "activity 0", "preparing 1"}));

    // An empty text is refused, and still stops the reply.
    second->released = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.log.contains("activity 1"); }, 2000));
    r.log.clear();
    EXPECT_FALSE(v.say(QString(), LanguagePack::english()));
    // Read with no event loop in between: say() itself delivers these closing reports before it
    // returns false. No "preparing 1" follows, since no new reply begins.
    EXPECT_EQ(r.log, (QStringList{"cue ", "caption ", "activity 0"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.playing() && !Voice::stopping(); }, 3000));
    // A text of spaces is text.
    EXPECT_TRUE(v.say(QStringLiteral("   "), LanguagePack::english()));
}

// Works on a SpeechPlayback without a Voice around it, so the test can make the synthesizer's
// reports itself and choose their moment.
TEST_F(VoiceTest, PlaybackStopsAtItsReadyPoint) {
    HeldDevice device;
    const auto events = std::make_shared<SpeechEvents>();
    const auto synth = std::make_shared<SpeechSynthesizer>();
    const auto playback = SpeechPlayback::create(events, synth);
    const auto spoken = std::make_shared<SpeechUtterance>(QStringLiteral("A reply that is cut short."));
    // The events learn of the utterance before the playback submits it, the order that both
    // playback tests keep.
    events->prepare(spoken);
    playback->submit(spoken);
    std::shared_ptr<Held> held;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (held = device.output(0)) && held->written() > 0; }, 5000));
    // Nothing has played, so no word report can come: the start is the
    // playback's own clock, and a cancel right after it waits for the
    // 15 ms ready point before it stops the synthesizer.
    const auto startedAt = Clock::now();
    // The start is reported by hand. The time was taken just before it, so the 15 ms measured
    // below hold on a slow machine too: delays can only lengthen the interval.
    playback->didStart(synth, spoken);
    playback->cancel();
    // cancel() has returned, yet the synthesizer goes on until the ready point. In the meantime
    // Voice::stopping() counts this playback, although no Voice owns it.
    EXPECT_TRUE(synth->isSpeaking());
    EXPECT_TRUE(Voice::stopping());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !synth->isSpeaking(); }, 2000));
    EXPECT_GE(Clock::now() - startedAt, std::chrono::milliseconds(15));
    EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 3000));
    // The synthesizer reported the stop, so the playback finished and is
    // not parked: it keeps its synthesizer.
    EXPECT_FALSE(playback->playing());
    EXPECT_EQ(playback->synth(), synth);
}

TEST_F(VoiceTest, PlaybackIgnoresOtherUtterancesAndStopsOnLateWords) {
    HeldDevice device;
    const auto events = std::make_shared<SpeechEvents>();
    const auto synth = std::make_shared<SpeechSynthesizer>();
    const auto playback = SpeechPlayback::create(events, synth);
    const auto spoken = std::make_shared<SpeechUtterance>(QStringLiteral("One more reply."));
    // Same text but a different object, so it shows that reports are matched by the utterance
    // itself and not by its words.
    const auto other = std::make_shared<SpeechUtterance>(QStringLiteral("One more reply."));
    // A new playback counts as playing before anything is submitted. It is reusable only until an
    // utterance is submitted.
    EXPECT_TRUE(playback->playing());
    EXPECT_TRUE(playback->reusable());
    bool started = false;
    bool finished = false;
    // The conditional picks one of the two flags, and the assignment sets it. Neither is ever
    // reset.
    events->activity = [&](bool on) { (on ? started : finished) = true; };
    events->prepare(spoken);
    playback->submit(spoken);
    EXPECT_FALSE(playback->reusable());
    std::shared_ptr<Held> held;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (held = device.output(0)) && held->written() > 0; }, 5000));
    held->released = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 2000));

    // An end report about another utterance changes nothing.
    playback->didFinish(synth, other);
    playback->didCancel(synth, other);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(playback->playing());

    // After the cancel, a word report stops the synthesizer at once.
    playback->cancel();
    EXPECT_TRUE(synth->isSpeaking());
    // The range covers "One", the first three characters. The check follows with no event loop in
    // between, so the stop happens inside this call instead of waiting for the ready point.
    playback->willSpeakRange(synth, {0, 3}, spoken);
    EXPECT_FALSE(synth->isSpeaking());
    EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 3000));
}

TEST_F(VoiceTest, DeviceThatWillNotOpen) {
    HeldDevice device;
    // Set before say(), because each output copies the setting when it is made.
    device.opens = false;
    Voice v;
    Recorder r(v.events());
    // Scheduled, then reported finished without a sound.
    ASSERT_TRUE(v.say(QStringLiteral("Xin chào"), LanguagePack::vietnamese()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.ended(); }, 5000));
    // There is no "activity 1", yet "activity 0" still closes the reply, so a listener has to
    // accept an end without a start.
    EXPECT_EQ(r.log, (QStringList{"preparing 1", "preparing 0", "cue ", "caption ", "activity 0"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.playing(); }, 2000));
}

// Run by the next test in a child process that has no audio device at all.
TEST_F(VoiceTest, WithoutAnyDeviceInChild) {
    // The variable is set by the parent test. In an ordinary run of the whole suite this test is
    // skipped.
    if (!qEnvironmentVariableIsSet("PELLAX_VOICE_CHILD"))
        GTEST_SKIP() << "runs only as the child of WithoutAnyDevice";
    Voice v;
    Recorder r(v.events());
    ASSERT_TRUE(v.say(QStringLiteral("Xin chào"), LanguagePack::vietnamese()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.ended(); }, 10000));
    // The reply must end by itself and without ever claiming to be active.
    EXPECT_FALSE(r.log.contains("activity 1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.playing(); }, 2000));
}

TEST_F(VoiceTest, WithoutAnyDevice) {
    // Keeps a process that is already the child from starting a child of its own.
    if (qEnvironmentVariableIsSet("PELLAX_VOICE_CHILD"))
        GTEST_SKIP();
    // Removed with everything in it at the end of the test, when the child is already finished.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ALSA's default names a card that does not exist; no sound server either.
    QFile config(dir.filePath(QStringLiteral("asound.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n");
    // Writes out what is still buffered, so the child finds the complete file.
    config.close();
    // Starts from the current environment, so the child differs from this process only in the
    // three variables set below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PELLAX_VOICE_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), config.fileName());
    // Names a socket in the new directory that nobody creates, so a connection to a sound server
    // fails.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("none")));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Messages on standard error land in the same output, where the last checks look for them.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test program again. The filter ends in "InChild", so it does not match the
    // present test.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*WithoutAnyDeviceInChild")});
    ASSERT_TRUE(child.waitForStarted(5000));
    // Waits longer than the child's own limits of 10 s and 2 s for its reply, so that a failure
    // there is normally reported by the child itself.
    const bool ended = child.waitForFinished(30000);
    // The kill precedes the assertion, which would otherwise leave the test with the child still
    // running.
    if (!ended)
        child.kill();
    ASSERT_TRUE(ended) << "the child did not end in 30 s";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not proof enough: gtest also returns it when the test was skipped or
    // the filter matched nothing. This line appears only if one test really ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // The ALSA library starts its own error messages with "ALSA lib". A missing device must not
    // let them through to the program's output.
    EXPECT_FALSE(output.contains("ALSA lib")) << output.toStdString();
}
