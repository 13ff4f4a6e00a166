// When each cue line of a clip is heard: the alignment on synthetic
// energies, and the schedule of the shipped clips.
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioCues.h"
#include "partner/StudioEnvelope.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

using StudioCues::align;

QList<double> voiced(qsizetype frames, double level = 1000) {
    return QList<double>(frames, level);
}

void quiet(QList<double>& energy, qsizetype from, qsizetype to, double level = 0) {
    for (qsizetype i = from; i < to; ++i)
        energy[i] = level;
}

QList<qint64> ends(const std::optional<QList<StudioCue>>& cues) {
    QList<qint64> list;
    if (!cues)
        return list;
    for (const StudioCue& cue : *cues)
        list.append(cue.end);
    return list;
}

QByteArray shipped(const QString& name) {
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/partner-studio/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(StudioCues, MinimumLengthsLeaveNoChoice) {
    const QStringList three{u"a"_qs, u"b"_qs, u"c"_qs};
    const auto cues = align(three, voiced(300), 300 * 240);
    EXPECT_EQ(ends(cues), (QList<qint64>{24000, 48000, 72000}));
    ASSERT_TRUE(cues);
    EXPECT_EQ((*cues)[1].line, u"b"_qs);
    EXPECT_FALSE(align(three, voiced(299), 299 * 240));
    // The last cue ends at the sample count, a multiple of 240 or not.
    EXPECT_EQ(ends(align(three, voiced(301), 300 * 240 + 100)), (QList<qint64>{24000, 48000, 72100}));
    // A 42-character line needs 183 frames, any of 23 or fewer 100.
    const QString longest(42, u'x');
    EXPECT_FALSE(align({longest, u"b"_qs}, voiced(282), 282 * 240));
    EXPECT_TRUE(align({longest, u"b"_qs}, voiced(283), 283 * 240));
}

TEST(StudioCues, StrongBreaksArePlacedFirst) {
    // One quiet stretch that either break would take if placed first.
    QList<double> energy = voiced(600);
    quiet(energy, 290, 310);
    EXPECT_EQ(ends(align({u"x,"_qs, u"y."_qs, u"z"_qs}, energy, 600 * 240)),
              (QList<qint64>{150 * 240, 300 * 240, 600 * 240}));
    // Of equal rank the lower index goes first and takes the stretch.
    const auto plain = ends(align({u"x"_qs, u"y"_qs, u"z"_qs}, energy, 600 * 240));
    ASSERT_EQ(plain.size(), 3);
    EXPECT_GE(plain[0], 290 * 240);
    EXPECT_LE(plain[0], 310 * 240);
}

TEST(StudioCues, EqualCostsGoToTheEarlierFrame) {
    // The estimate is frame 299; two mirrored quiet stretches 53 frames
    // either side cost exactly the same.
    QList<double> energy = voiced(600);
    quiet(energy, 229, 249);
    quiet(energy, 349, 369);
    EXPECT_EQ(ends(align({u"x"_qs, u"y"_qs}, energy, 600 * 240)), (QList<qint64>{246 * 240, 600 * 240}));
}

TEST(StudioCues, AnEnergyAtTheThresholdIsNotVoiced) {
    // The peak is 1000, the threshold 25: frames of exactly 25 before the
    // voice move the voiced span's start, and with it the estimate.
    QList<double> energy = voiced(600);
    quiet(energy, 0, 10, 25);
    EXPECT_EQ(ends(align({u"x"_qs, u"y"_qs}, energy, 600 * 240)), (QList<qint64>{304 * 240, 600 * 240}));
    quiet(energy, 0, 10, 25.001);
    EXPECT_EQ(ends(align({u"x"_qs, u"y"_qs}, energy, 600 * 240)), (QList<qint64>{299 * 240, 600 * 240}));
}

TEST(StudioCues, SilenceAndASingleLoudFrame) {
    EXPECT_FALSE(align({u"x"_qs, u"y"_qs}, QList<double>(400, 0), 400 * 240));
    QList<double> one(400, 0);
    one[150] = 1000;
    EXPECT_EQ(ends(align({u"x"_qs, u"y"_qs}, one, 400 * 240)).size(), 2);
    EXPECT_FALSE(align({u"x"_qs, u"y"_qs}, {}, 400 * 240));
}

// Lines with nothing to weigh between two breaks (the function takes any
// lines) share the span evenly.
TEST(StudioCues, LinesOfNoWeightShareTheSpan) {
    const auto halves = ends(align({u""_qs, u""_qs}, voiced(600), 600 * 240));
    ASSERT_EQ(halves.size(), 2);
    EXPECT_NEAR(halves[0], 300 * 240, 2 * 240);
    EXPECT_EQ(halves[1], 600 * 240);
    const auto spaced = ends(align({u"x"_qs, u" "_qs, u""_qs, u"y"_qs}, voiced(800), 800 * 240));
    ASSERT_EQ(spaced.size(), 4);
    EXPECT_TRUE(std::is_sorted(spaced.begin(), spaced.end()));
    EXPECT_EQ(spaced.back(), 800 * 240);
}

TEST(StudioCues, EmptyPiecesMakeNoLine) {
    EXPECT_EQ(StudioCues::lines(u"a||b|"_qs), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(StudioCues::lines(u" a | b"_qs), (QStringList{u" a "_qs, u" b"_qs}));
}

TEST(StudioCues, ShippedClipsAndWhatGivesNoSchedule) {
    const auto& book = PartnerPractice::embedded();
    ASSERT_TRUE(book);
    const auto question = PartnerStudio::Question::make(*book, LanguagePack::english());
    ASSERT_TRUE(question);
    const QByteArray clip = shipped(question->clipName());
    const auto envelope = StudioEnvelope::make(clip);
    ASSERT_TRUE(envelope);
    const auto cues = StudioCues::schedule(*question, clip, *envelope);
    ASSERT_TRUE(cues);
    ASSERT_EQ(cues->size(), 2);
    EXPECT_EQ((*cues)[0].line, u"A new client has a working returns demo."_qs);
    EXPECT_EQ(cues->last().end, (clip.size() - 44) / 2);

    std::stop_source cancelled;
    cancelled.request_stop();
    EXPECT_FALSE(StudioCues::schedule(*question, clip, *envelope, cancelled.get_token()));
    PartnerStudio::Question noRow = *question;
    noRow.id = u"basic-13"_qs;
    EXPECT_FALSE(StudioCues::schedule(noRow, clip, *envelope));
    QByteArray synthetic = clip;
    synthetic[100] = char(synthetic[100] ^ 1);
    EXPECT_FALSE(StudioCues::schedule(*question, synthetic, *envelope));
    const auto vi = PartnerStudio::Question::make(*book, LanguagePack::vietnamese());
    ASSERT_TRUE(vi);
    PartnerStudio::Question nfd = *vi;
    nfd.display = vi->display.normalized(QString::NormalizationForm_D);
    const QByteArray viClip = shipped(vi->clipName());
    EXPECT_TRUE(StudioCues::schedule(*vi, viClip, *StudioEnvelope::make(viClip)));
    EXPECT_FALSE(StudioCues::schedule(nfd, viClip, *StudioEnvelope::make(viClip)));
}
