// Makes the studio's recorded questions: for each row of cues.tsv, in file
// order, espeak-ng speaks the row's lines joined by single spaces, libsoxr
// takes the 22,050 Hz samples to 24,000 Hz without dither (so two runs give
// the same bytes), and the clip gets our own 44-byte header. Then
// manifest.json lists every clip with the case book's question and its
// digest. Run by hand (data/partner-studio/README.md), never by the build:
// a new clip changes every pin.
//
//   pellax-studio-clips CUES.tsv CASES.json OUTPUT-FOLDER

#include "partner/StudioWave.h"

#include <soxr.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Returns 1 so that main can end in one statement, with the message on stderr and a failing exit
// code.
int fail(const QString& message) {
    std::fprintf(stderr, "pellax-studio-clips: %s\n", qPrintable(message));
    return 1;
}

// Reads four bytes, lowest first, on a host of either byte order. There is no bounds check: the
// caller must know that at + 4 bytes are there.
uint32_t word(const QByteArray& bytes, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The counterpart of word(): appends the lowest byte first, so 24000 (0x5DC0) becomes C0 5D 00 00.
void put(QByteArray& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Counts letters as a reader sees them, so a Vietnamese vowel with its combining marks is one. The
// finder gives -1 past the end, which stops the loop; an empty text counts 0.
int graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// Frames of 10 ms a line needs at the least (the cue schedule's rule).
int64_t minimumFrames(const QString& line) {
    // Adding 22 before dividing by 23 rounds up: 24 graphemes give 2422 / 23 = 105 frames, 23 give
    // exactly 100. Shorter lines are held at 100 frames, one second.
    return std::max<int64_t>(100, (100 * int64_t(graphemes(line)) + 22) / 23);
}

// Any language but "en" gets the Vietnamese voice, so main checks the language first. An empty
// optional means that espeak-ng did not start, ran over two minutes, crashed or returned an error
// code.
std::optional<QByteArray> speak(const QString& lang, const QString& text) {
    QProcess espeak;
    const QStringList voice = lang == QLatin1String("en") ? QStringList{"-v", "en-us"} : QStringList{"-v", "vi"};
    // "-b 1" declares the input as UTF-8, matching the toUtf8() below.
    espeak.start(QStringLiteral("espeak-ng"), voice + QStringList{"-b", "1", "--stdout"});
    if (!espeak.waitForStarted())
        return std::nullopt;
    espeak.write(text.toUtf8());
    // espeak-ng reads its text from standard input here; without the end of input it would go on
    // waiting for more.
    espeak.closeWriteChannel();
    if (!espeak.waitForFinished(120000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0)
        return std::nullopt;
    return espeak.readAllStandardOutput();
}

// espeak-ng 1.51 streams a 44-byte header with placeholder sizes: check the
// format, ignore both sizes, take the rest as samples.
std::optional<QByteArray> espeakSamples(const QByteArray& wave) {
    // The size test comes first because word() does not check bounds; 46 is the header plus one
    // sample. 0x10001 packs two 16-bit fields, format 1 (PCM) in the low half and one channel in
    // the high half; 0x100002 is likewise 2 bytes a sample frame and 16 bits a sample.
    if (wave.size() < 46 || !wave.startsWith("RIFF") || wave.mid(8, 8) != "WAVEfmt " || word(wave, 16) != 16 ||
        word(wave, 20) != 0x10001 || word(wave, 24) != 22050 || word(wave, 28) != 44100 || word(wave, 32) != 0x100002 ||
        wave.mid(36, 4) != "data")
        return std::nullopt;
    QByteArray samples = wave.mid(44);
    // An odd byte count means that half a sample was cut off.
    if (samples.size() % 2 != 0)
        return std::nullopt;
    return samples;
}

std::optional<QByteArray> resample(const QByteArray& in) {
    const size_t count = size_t(in.size() / 2);
    // The sample count the new rate calls for, rounded to the nearest: 1,000 samples in give
    // 1088.4, so 1,088 out.
    const auto expected = size_t(std::llround(double(count) * 24000.0 / 22050.0));
    // The 64 spare samples let a result that is too long show up in done, instead of being cut to
    // the expected length unnoticed.
    QByteArray out(qsizetype((expected + 64) * 2), '\0');
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_io_spec_t spec = io;
    spec.flags |= SOXR_NO_DITHER;
    size_t done = 0;
    const soxr_error_t error = soxr_oneshot(22050, 24000, 1, in.constData(), count, nullptr, out.data(), expected + 64,
                                            &done, &spec, &quality, nullptr);
    if (error || done != expected)
        return std::nullopt;
    // Drops the unused spare room, which would otherwise play as silence at the clip's end.
    out.truncate(qsizetype(done * 2));
    return out;
}

QByteArray clip(const QByteArray& samples) {
    QByteArray wave;
    wave.append("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 + n - 8. One second of sound,
    // 48,000 bytes, gives 48,036.
    put(wave, uint32_t(36 + samples.size()));
    wave.append("WAVEfmt ");
    put(wave, 16);
    put(wave, 0x10001);
    put(wave, 24000);
    put(wave, 48000);
    put(wave, 0x100002);
    wave.append("data");
    put(wave, uint32_t(samples.size()));
    return wave + samples;
}

// A JSON string literal, UTF-8 left as it is.
QString quoted(const QString& text) {
    // Qt escapes the text as the only element of an array, and cutting the first and last byte
    // takes off the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// QSaveFile puts the new file in place only at commit(), so a failed write leaves an earlier file
// as it was.
bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: pellax-studio-clips CUES.tsv CASES.json OUTPUT-FOLDER"));

    QFile casesFile(args[2]);
    if (!casesFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[2]));
    const QJsonDocument cases = QJsonDocument::fromJson(casesFile.readAll());
    // Malformed JSON ends here too, since fromJson() then returns a null document.
    if (!cases.isArray())
        return fail(QStringLiteral("the case book is not an array"));
    // Keyed as the cue rows are, language, dash, id, so a row's key finds its question directly.
    QHash<QString, QString> questions;
    for (const QJsonValue& value : cases.array()) {
        const QJsonObject entry = value.toObject();
        for (const char* lang : {"en", "vi"})
            questions.insert(QLatin1String(lang) + u'-' + entry.value(QLatin1String("id")).toString(),
                             entry.value(QLatin1String(lang)).toObject().value(QLatin1String("q")).toString());
    }

    QFile cuesFile(args[1]);
    if (!cuesFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[1]));
    const QString cues = QString::fromUtf8(cuesFile.readAll());
    QDir out(args[3]);
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(args[3]));

    QStringList manifest;
    QSet<QString> seen;
    for (const QString& row : cues.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = row.split(u'\t');
        if (fields.size() != 2)
            return fail(QStringLiteral("a row is not KEY<tab>LINES: %1").arg(row));
        const QString& key = fields[0];
        const QStringList lines = fields[1].split(u'|', Qt::SkipEmptyParts);
        const QString lang = key.section(u'-', 0, 0);
        // Takes everything after the first dash, so an id may hold dashes itself: "en-a-b" gives
        // "en" and "a-b".
        const QString id = key.section(u'-', 1);
        if ((lang != QLatin1String("en") && lang != QLatin1String("vi")) || !questions.contains(key) ||
            seen.contains(key))
            return fail(QStringLiteral("%1: no such case, or a second row").arg(key));
        seen.insert(key);
        const QString text = lines.join(u' ');
        const auto spoken = speak(lang, text);
        if (!spoken)
            return fail(QStringLiteral("%1: espeak-ng failed").arg(key));
        const auto raw = espeakSamples(*spoken);
        if (!raw)
            return fail(QStringLiteral("%1: espeak-ng's output is not 22,050 Hz mono 16-bit PCM").arg(key));
        const auto samples = resample(*raw);
        if (!samples)
            return fail(QStringLiteral("%1: the resampler gave a different sample count").arg(key));
        const QByteArray wave = clip(*samples);
        // The minimum is taken line by line, not over the joined text: lines of 5 and 46 graphemes
        // need 100 + 200 = 300 frames.
        int64_t needed = 0;
        for (const QString& line : lines)
            needed += minimumFrames(line);
        // 240 samples are 10 ms at 24,000 Hz. The division drops a part frame, so it never counts
        // towards the minimum.
        const int64_t frames = samples->size() / 2 / 240;
        // 1,440,000 bytes are 30 seconds at 48,000 bytes a second.
        if (samples->size() > 1'440'000 || !PartnerStudio::validWave(wave) || frames < needed)
            return fail(QStringLiteral("%1: %2 frames for lines that need %3; fix the row, never the clip")
                            .arg(key)
                            .arg(frames)
                            .arg(needed));
        if (!write(out.filePath(key + QStringLiteral(".wav")), wave))
            return fail(QStringLiteral("%1: cannot write the clip").arg(key));
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(wave, QCryptographicHash::Sha256).toHex());
        // All five values go into one arg() call, so a "%1" inside a question or cue text is not
        // itself filled in.
        manifest.append(QStringLiteral("  {\"id\": %1, \"lang\": %2, \"display\": %3, \"text\": %4, \"sha256\": %5}")
                            .arg(quoted(id), quoted(lang), quoted(questions.value(key)), quoted(text), quoted(digest)));
        std::printf("%s %.2f s, %lld frames (at least %lld)\n", qPrintable(key), samples->size() / 48000.0,
                    static_cast<long long>(frames), static_cast<long long>(needed));
    }
    // Reached after the clips are written: a run that fails here or at a row leaves its finished
    // clips in the folder but no new manifest.
    if (manifest.size() != 72)
        return fail(QStringLiteral("%1 rows, not 72").arg(manifest.size()));
    const QString text = u"[\n"_s + manifest.join(u",\n"_s) + u"\n]\n"_s;
    // The manifest is stored in composed form (NFC), while studio_pins compares its text with the
    // cue row as it stands. A row in cues.tsv must therefore be in NFC already, or the build fails
    // there.
    if (!write(out.filePath(QStringLiteral("manifest.json")), text.normalized(QString::NormalizationForm_C).toUtf8()))
        return fail(QStringLiteral("cannot write manifest.json"));
    return 0;
}
