/*
 * Drives a SpeechEvents by hand through prepare, start, word, finish and reset, and compares what
 * its callbacks report with tables of expected text. Reports are tied to an utterance by its
 * shared pointer, so a test passes the same pointer to each call meant for one utterance. A word
 * counts only after prepare and start, which is why the word tests make both calls first. Those
 * that look at one word's output then empty the recorder, so the opening signals stay out of the
 * comparison.
 */
#include "voice/SpeechEvents.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The largest qint64, used as a range location. Adding even a length of 1 overflows it, so a
// bounds check cannot begin by forming location + length.
constexpr qint64 notFound = std::numeric_limits<qint64>::max();

// Every callback of one SpeechEvents, in order, as short strings.
struct Recorder {
    SpeechEvents events;
    QStringList log;

    // The callbacks hold this Recorder's address, so it has to stay where it was built; a copy
    // would carry callbacks that still write to the first one's log.
    Recorder() {
        // A bool is formatted as a number, giving "preparing 1" or "preparing 0".
        events.preparing = [this](bool on) { log << QStringLiteral("preparing %1").arg(on); };
        events.activity = [this](bool on) { log << QStringLiteral("activity %1").arg(on); };
        // An empty text leaves just "caption " with its trailing space, which is how a cleared
        // caption shows in the log.
        events.caption = [this](const QString& text) { log << QStringLiteral("caption ") + text; };
        events.cue = [this](const QString& text) { log << QStringLiteral("cue ") + text; };
    }

    // Hands over the log and leaves it empty, so the next comparison sees only what came later.
    QStringList take() { return std::exchange(log, {}); }
};

// Allocates a new object on each call: two utterances with equal text are still different
// pointers.
SpeechUtterancePtr utterance(const QString& text) {
    return std::make_shared<SpeechUtterance>(text);
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup. QString is in the global namespace, so the
// function has to be there too, outside the unnamed one.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The cue is the bare word of the range; the caption is the text up to the range's end, with line
// breaks and tabs turned into spaces. In "AI tutor" the range {3, 5} cues "tutor" and captions "AI
// tutor", while {2, 1} covers just the space: its cue is empty but the caption "AI" still comes.
TEST(SpeechEvents, AcceptedWordGivesCueAndCaption) {
    struct Case {
        QString text;
        // Location and length in UTF-16 units, not characters.
        TextRange range;
        QString cue;
        QString caption;
    };
    // Here the word limit does the cutting: the caption keeps the last seven of twelve words,
    // which take just 38 characters.
    const QString longText = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    // 63 characters up to the end of "end": the 60-character cut falls inside
    // the long first word, which enters the caption with only its tail.
    const QString cutText = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 alpha beta gamma delta end");
    const Case cases[] = {
        {QStringLiteral("AI tutor"), {0, 2}, QStringLiteral("AI"), QStringLiteral("AI")},
        {QStringLiteral("AI tutor"), {3, 5}, QStringLiteral("tutor"), QStringLiteral("AI tutor")},
        // The emoji is two UTF-16 units; the full stop leaves the cue only.
        {QStringLiteral("🟢 Pellax."), {3, 7}, QStringLiteral("Pellax"), QStringLiteral("🟢 Pellax.")},
        // A range that begins with whitespace still cues its first word.
        {QStringLiteral("AI tutor"), {2, 6}, QStringLiteral("tutor"), QStringLiteral("AI tutor")},
        {QStringLiteral("«Xin chào», Pel"), {0, 4}, QStringLiteral("Xin"), QStringLiteral("«Xin")},
        {QStringLiteral("AI tutor"), {2, 1}, QString(), QStringLiteral("AI")},
        {QStringLiteral("line one\nline\ttwo"), {14, 3}, QStringLiteral("two"), QStringLiteral("line one line two")},
        {longText,
         {longText.indexOf(QStringLiteral("twelve")), 6},
         QStringLiteral("twelve"),
         QStringLiteral("six seven eight nine ten eleven twelve")},
        {cutText,
         {cutText.size() - 3, 3},
         QStringLiteral("end"),
         QStringLiteral("defghijklmnopqrstuvwxyz0123456789 alpha beta gamma delta end")},
    };
    for (const Case& c : cases) {
        Recorder r;
        const auto u = utterance(c.text);
        r.events.prepare(u);
        r.events.start(u);
        // Drops the entries of prepare and start, so the word's cue and caption are all that is
        // compared, cue first.
        r.take();
        r.events.word(u, c.range);
        EXPECT_EQ(r.take(), (QStringList{QStringLiteral("cue ") + c.cue, QStringLiteral("caption ") + c.caption}))
            << c.text.toStdString() << " " << c.range.location;
    }
}

TEST(SpeechEvents, CaptionNeverExceedsItsLimits) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("wörd%1 ").arg(i);
    // This word alone has 64 characters, more than a whole caption may hold, so the cut must fall
    // inside it.
    text += QStringLiteral("supercalifragilisticexpialidocious-and-then-some-more-letters-🟢🟢");
    Recorder r;
    const auto u = utterance(text);
    QStringList captions;
    // Replaces the Recorder's own caption callback; the cues still go to its log, which this test
    // does not read.
    r.events.caption = [&captions](const QString& caption) { captions << caption; };
    r.events.prepare(u);
    r.events.start(u);
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A word starts at 0 or right after a space; other positions are skipped.
        if (at > 0 && !text.at(at - 1).isSpace())
            continue;
        // No space follows the last word, so indexOf gives -1 and the end of the text is used
        // instead.
        const qsizetype end = text.indexOf(QLatin1Char(' '), at);
        r.events.word(u, {at, (end < 0 ? text.size() : end) - at});
    }
    // Forty short words and the long one. Without this count, refused words would leave the loop
    // below with little or nothing to check.
    ASSERT_EQ(captions.size(), 41);
    for (const QString& caption : captions) {
        EXPECT_LE(caption.split(QLatin1Char(' ')).size(), SpeechEvents::captionWords) << caption.toStdString();
        // The emoji at the end are one character each.
        EXPECT_LE(caption.toUcs4().size(), SpeechEvents::captionCharacters) << caption.toStdString();
    }
    // Text is dropped from the front, so the end survives, with both surrogate pairs whole.
    EXPECT_TRUE(captions.back().endsWith(QStringLiteral("🟢🟢")));
}

TEST(SpeechEvents, RefusedWordChangesNothing) {
    struct Case {
        const char* why;
        QString text;
        TextRange range;
    };
    // The text "AI tutor" has 8 units: {3, 5} would just fit, {3, 6} ends at 9 and is refused. In
    // the emoji text units 0 and 1 form one character, so a range may not begin or end between
    // them.
    const Case cases[] = {
        {"not found", QStringLiteral("AI tutor"), {notFound, 1}},
        {"length runs past the text", QStringLiteral("AI tutor"), {3, std::numeric_limits<qint64>::max()}},
        {"one unit too long", QStringLiteral("AI tutor"), {3, 6}},
        {"empty", QStringLiteral("AI tutor"), {3, 0}},
        {"negative length", QStringLiteral("AI tutor"), {3, -2}},
        {"at the end", QStringLiteral("AI tutor"), {8, 1}},
        {"negative location", QStringLiteral("AI tutor"), {-1, 2}},
        {"starts inside a surrogate pair", QStringLiteral("🟢 Pellax."), {1, 2}},
        {"ends inside a surrogate pair", QStringLiteral("🟢 Pellax."), {0, 1}},
    };
    for (const Case& c : cases) {
        Recorder r;
        const auto u = utterance(c.text);
        r.events.prepare(u);
        r.events.start(u);
        r.take();
        r.events.word(u, c.range);
        EXPECT_TRUE(r.take().isEmpty()) << c.why;
        // The refusal did not move the last location: the first word is
        // still accepted.
        r.events.word(u, {0, 2});
        // Two entries are the cue and the caption. {0, 2} is valid in both texts, covering "AI" or
        // the whole emoji; had a refused location of 3 been kept, this word would count as a step
        // back and be dropped.
        EXPECT_EQ(r.take().size(), 2) << c.why;
    }
}

TEST(SpeechEvents, Sequences) {
    // The letter picks the utterance and the digit is the word's location: WordA3 reports {3, 5},
    // "tutor", for the first one.
    enum Op { PrepareA, PrepareB, StartA, StartB, FinishA, FinishB, Reset, WordA0, WordA3, WordB3 };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        QStringList log;
    };
    const QString p1 = QStringLiteral("preparing 1"), p0 = QStringLiteral("preparing 0");
    const QString a1 = QStringLiteral("activity 1"), a0 = QStringLiteral("activity 0");
    const QString cue0 = QStringLiteral("cue "), caption0 = QStringLiteral("caption ");
    // Closing an utterance logs an empty cue, an empty caption and "activity 0", even if it never
    // started. "preparing 0" comes before them only when start has not already logged it. A
    // prepare over a live utterance closes that one first, then logs "preparing 1" for the new
    // one.
    const Case cases[] = {
        {"idle ignores everything", {StartA, WordA0, FinishA, Reset}, {}},
        {"prepare", {PrepareA}, {p1}},
        {"start", {PrepareA, StartA}, {p1, p0, a1}},
        {"second start", {PrepareA, StartA, StartA}, {p1, p0, a1}},
        {"finish before start", {PrepareA, FinishA}, {p1, p0, cue0, caption0, a0}},
        {"replace before start", {PrepareA, PrepareB}, {p1, p0, cue0, caption0, a0, p1}},
        {"replace after start", {PrepareA, StartA, PrepareB}, {p1, p0, a1, cue0, caption0, a0, p1}},
        {"prepare the same again", {PrepareA, StartA, PrepareA, StartA}, {p1, p0, a1, cue0, caption0, a0, p1, p0, a1}},
        {"stale reports", {PrepareA, StartA, PrepareB, StartA, WordA3, FinishA}, {p1, p0, a1, cue0, caption0, a0, p1}},
        {"finish of another", {PrepareA, StartA, FinishB}, {p1, p0, a1}},
        {"word before start is dropped, later accepted",
         {PrepareA, WordA0, StartA, WordA0},
         {p1, p0, a1, QStringLiteral("cue AI"), QStringLiteral("caption AI")}},
        {"words only move forward",
         {PrepareA, StartA, WordA3, WordA0, WordA3},
         {p1, p0, a1, QStringLiteral("cue tutor"), QStringLiteral("caption AI tutor")}},
        {"reset then late reports",
         {PrepareA, StartA, Reset, StartA, WordA0, FinishA, Reset},
         {p1, p0, a1, cue0, caption0, a0}},
        {"two replies",
         {PrepareA, StartA, PrepareB, StartB, WordB3, Reset},
         {p1, p0, a1, cue0, caption0, a0, p1, p0, a1, QStringLiteral("cue tutor"), QStringLiteral("caption AI tutor"),
          cue0, caption0, a0}},
    };
    for (const Case& c : cases) {
        Recorder r;
        // Two distinct utterances with the same text.
        const auto a = utterance(QStringLiteral("AI tutor"));
        // With equal texts, only identity can tell a late report for the first utterance from one
        // for the second.
        const auto b = utterance(QStringLiteral("AI tutor"));
        for (Op op : c.ops) {
            switch (op) {
                case PrepareA: r.events.prepare(a); break;
                case PrepareB: r.events.prepare(b); break;
                case StartA: r.events.start(a); break;
                case StartB: r.events.start(b); break;
                case FinishA: r.events.finish(a); break;
                case FinishB: r.events.finish(b); break;
                case Reset: r.events.reset(); break;
                case WordA0: r.events.word(a, {0, 2}); break;
                case WordA3: r.events.word(a, {3, 5}); break;
                case WordB3: r.events.word(b, {3, 5}); break;
            }
        }
        // The log was never emptied, so this compares the whole run, including signals that should
        // not be there.
        EXPECT_EQ(r.log, c.log) << c.name;
    }
}

// The voice ID comes from the utterance and is reported from start until finish or reset. It is
// absent while preparing, and absent throughout for an utterance without a voice.
TEST(SpeechEvents, ActiveVoiceOnlyWhileSpeaking) {
    SpeechEvents events;
    const auto u = utterance(QStringLiteral("Xin chào"));
    u->voice = SpeechVoice{QStringLiteral("vi-VN"), QStringLiteral("espeak-ng.aav/vi"), QStringLiteral("Vietnamese")};
    const auto bare = utterance(QStringLiteral("Xin chào"));

    events.prepare(u);
    EXPECT_FALSE(events.activeVoiceID());
    events.start(u);
    EXPECT_EQ(events.activeVoiceID(), QStringLiteral("espeak-ng.aav/vi"));
    events.finish(u);
    EXPECT_FALSE(events.activeVoiceID());

    // The finished utterance is used again, to show that reset clears the voice as finish does.
    events.prepare(u);
    events.start(u);
    events.reset();
    EXPECT_FALSE(events.activeVoiceID());

    events.prepare(bare);
    events.start(bare);
    EXPECT_FALSE(events.activeVoiceID());
}

// prepare, start, word and reset all run with cue and preparing set to nullptr; the activity
// callback must still get its true at start and its false at reset.
TEST(SpeechEvents, CallbackSetToNothingIsSkipped) {
    SpeechEvents events;
    QList<bool> activity;
    events.cue = nullptr;
    events.preparing = nullptr;
    events.activity = [&activity](bool on) { activity << on; };
    const auto u = utterance(QStringLiteral("AI tutor"));
    events.prepare(u);
    events.start(u);
    events.word(u, {0, 2});
    events.reset();
    EXPECT_EQ(activity, (QList<bool>{true, false}));
}
