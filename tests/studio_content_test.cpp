// The committed studio library: the cue rows, the manifest and the clips in
// data/partner-studio/, the bundles' copies of them, and the generator that
// makes them again byte for byte.
#include "partner/PartnerPractice.h"
#include "partner/StudioPins.h"
#include "partner/StudioWave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>

namespace {

const QString studio = QStringLiteral(PELLAX_SOURCE_DIR "/data/partner-studio");

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The finder starts at 0 and returns -1 past the end, so each positive position closes one
// grapheme. A letter with combining marks counts once, and empty text gives 0.
int graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// Text passes when composing it changes nothing: "ế" as one code point does, "e" followed by two
// combining marks does not.
bool nfc(const QString& text) {
    return text.normalized(QString::NormalizationForm_C) == text;
}

// Keys in file order: English then Vietnamese, each in the book's order.
QStringList expectedKeys() {
    QStringList keys;
    // Without a book the list stays empty, and the callers' checks on it fail.
    const auto& book = PartnerPractice::embedded();
    if (!book)
        return keys;
    // A copy, because select() moves the book's cursor and the embedded book is const.
    PartnerPractice walk = *book;
    QList<QString> ids;
    for (const auto level : PartnerPractice::allLevels) {
        walk.select(level);
        for (const auto& c : walk.questions())
            ids.append(c.id);
    }
    // The language is the outer loop, so all English keys come before the first Vietnamese one. 36
    // ids give 72 keys.
    for (const char* lang : {"en", "vi"})
        for (const QString& id : ids)
            keys.append(QLatin1String(lang) + u'-' + id);
    return keys;
}

QHash<QString, QString> bookQuestions() {
    QHash<QString, QString> questions;
    const auto& book = PartnerPractice::embedded();
    PartnerPractice walk = *book;
    for (const auto level : PartnerPractice::allLevels) {
        walk.select(level);
        for (const auto& c : walk.questions()) {
            // The keys have the same form as in the cue rows, such as "en-basic-01", so a row or a
            // manifest entry can be looked up directly.
            questions.insert(u"en-"_qs + c.id, c.en.q);
            questions.insert(u"vi-"_qs + c.id, c.vi.q);
        }
    }
    return questions;
}

// One line of the cue file. The spoken part still holds its "|" marks between the lines to be
// shown.
struct Row {
    QString key;
    QString spoken;
};

QList<Row> rows() {
    QList<Row> list;
    const QString text = QString::fromUtf8(contents(studio + u"/cues.tsv"_qs));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // Split at the first tab: for "en-basic-01" it is at index 11 and the text starts at 12. A
        // line without a tab gives -1, which makes the whole line the key, and the comparison with
        // the expected keys then fails.
        const qsizetype tab = line.indexOf(u'\t');
        list.append({line.left(tab), line.mid(tab + 1)});
    }
    return list;
}

// The 22 rows whose spoken words differ from the book's question, for instance where "SQLite" is
// spelled out as "S Q Lite". Adding or removing one also changes the count of 50 below.
const QSet<QString> spokenRenderings{
    u"en-advanced-04"_qs,  u"en-advanced-05"_qs,  u"en-advanced-11"_qs,  u"en-advanced-12"_qs,  u"en-developer-01"_qs,
    u"en-developer-03"_qs, u"en-developer-05"_qs, u"en-developer-07"_qs, u"en-developer-09"_qs, u"en-developer-12"_qs,
    u"vi-advanced-04"_qs,  u"vi-advanced-05"_qs,  u"vi-advanced-08"_qs,  u"vi-basic-05"_qs,     u"vi-basic-10"_qs,
    u"vi-basic-11"_qs,     u"vi-developer-01"_qs, u"vi-developer-03"_qs, u"vi-developer-05"_qs, u"vi-developer-07"_qs,
    u"vi-developer-09"_qs, u"vi-developer-12"_qs};

}  // namespace

TEST(StudioContent, CueRowsFollowTheirRules) {
    const QByteArray bytes = contents(studio + u"/cues.tsv"_qs);
    ASSERT_FALSE(bytes.isEmpty());
    // Rows are split at the line feed alone, so a carriage return would stay in the last cue line.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(nfc(QString::fromUtf8(bytes)));
    const QList<Row> list = rows();
    QStringList keys;
    for (const Row& row : list)
        keys.append(row.key);
    // An ordered comparison, which catches a missing, repeated or moved row.
    EXPECT_EQ(keys, expectedKeys());

    const QHash<QString, QString> questions = bookQuestions();
    int joined = 0;
    for (const Row& row : list) {
        SCOPED_TRACE(row.key.toStdString());
        // Empty pieces are kept here, so that a doubled or trailing "|" shows up as an empty line
        // and fails.
        const QStringList lines = row.spoken.split(u'|');
        EXPECT_GE(lines.size(), 2);
        EXPECT_LE(lines.size(), 6);
        for (const QString& line : lines) {
            EXPECT_FALSE(line.isEmpty());
            EXPECT_LE(graphemes(line), 42) << line.toStdString();
        }
        const bool same = lines.join(u' ') == questions.value(row.key);
        // Checked in both directions: an unlisted row must match the book, and a listed row that
        // matches it fails as well.
        EXPECT_EQ(same, !spokenRenderings.contains(row.key));
        joined += same;
    }
    // 72 rows less the 22 listed ones.
    EXPECT_EQ(joined, 50);

    // A few rows are fixed word for word, breaks included, so a change to the cue file must be
    // repeated here.
    const QHash<QString, QString> quoted{
        {u"en-basic-01"_qs, u"A new client has a working returns demo.|Where should its code and request list go?"_qs},
        {u"en-basic-02"_qs,
         u"Our partner can push|to the core repository.|Does that cover|a client joining the pilot?"_qs},
        {u"en-developer-03"_qs,
         u"The module tab loads|but still shows the old column.|What can a get request|to slash health establish?"_qs},
        {u"en-developer-07"_qs,
         u"A desktop S Q Lite row is stale|after a relay notice.|Should the notice carry|a replacement record?"_qs},
        {u"en-developer-12"_qs,
         u"A module’s static screen loads,|but its first data request|returns a four oh one error.|Should we embed "
         u"sample account data|in the page to keep it usable?"_qs},
        {u"vi-basic-05"_qs,
         u"Hai tài khoản tác nhân|dùng chung một máy Mac.|Tài khoản thứ hai có thể đánh giá|bản vá do tài khoản thứ "
         u"nhất tạo không?"_qs},
    };
    for (const Row& row : list) {
        if (quoted.contains(row.key)) {
            EXPECT_EQ(row.spoken.toUtf8(), quoted.value(row.key).toUtf8()) << row.key.toStdString();
        }
    }
}

TEST(StudioContent, ManifestListsEveryClipWithTheBooksQuestion) {
    const QByteArray bytes = contents(studio + u"/manifest.json"_qs);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_LT(bytes.size(), 131072);
    EXPECT_FALSE(bytes.contains('\r'));
    // Invalid JSON gives a null document, which is no array, so the next line stops the test.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    ASSERT_TRUE(document.isArray());
    const QHash<QString, QString> questions = bookQuestions();
    QHash<QString, QString> spoken;
    // The manifest's text has blanks where the cue row has "|": "a|b" is expected as "a b".
    for (const Row& row : rows())
        spoken.insert(row.key, row.spoken.split(u'|', Qt::SkipEmptyParts).join(u' '));
    QSet<QString> seen;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QString key = entry[u"lang"_qs].toString() + u'-' + entry[u"id"_qs].toString();
        SCOPED_TRACE(key.toStdString());
        // Repeats are caught here, so the count of 72 after the loop means 72 different keys.
        EXPECT_FALSE(seen.contains(key));
        seen.insert(key);
        EXPECT_EQ(entry[u"display"_qs].toString().toUtf8(), questions.value(key).toUtf8());
        EXPECT_EQ(entry[u"text"_qs].toString(), spoken.value(key));
        // toString() turns a missing or non-string member into an empty string, so the type is
        // checked separately.
        for (const char* name : {"id", "lang", "display", "text", "sha256"})
            EXPECT_TRUE(entry[QLatin1String(name)].isString() && nfc(entry[QLatin1String(name)].toString()));
        const QByteArray clip = contents(studio + u'/' + key + u".wav"_qs);
        EXPECT_EQ(entry[u"sha256"_qs].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(clip, QCryptographicHash::Sha256).toHex()));
    }
    EXPECT_EQ(seen.size(), 72);
    // The pin covers the raw bytes, so even a change of white space in the manifest needs a new
    // constant in StudioPins.
    EXPECT_EQ(QString::fromLatin1(StudioPins::manifestSha256),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(StudioPins::rowCount, 72);
}

TEST(StudioContent, EveryClipIsAStudioWaveWithOurHeader) {
    const QStringList keys = expectedKeys();
    ASSERT_EQ(keys.size(), 72);
    qint64 total = 0;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QByteArray clip = contents(studio + u'/' + key + u".wav"_qs);
        // 44 header bytes and one 16-bit sample. Fatal, because the sizes computed below would
        // wrap around for a shorter file.
        ASSERT_GE(clip.size(), 46);
        EXPECT_LE(clip.size(), 1441024);
        total += clip.size();
        QByteArray header("RIFF");
        // Appends the value with its lowest byte first, as WAV files store it: 24000, or 0x5DC0,
        // becomes C0 5D 00 00.
        const auto put = [&header](quint32 v) {
            for (int i = 0; i < 4; ++i)
                header.append(char(v >> (8 * i)));
        };
        // The RIFF size leaves out its own tag and length, which are 8 bytes.
        put(quint32(clip.size() - 8));
        header.append("WAVEfmt ");
        // The format chunk as five 32-bit words: its length of 16; PCM and one channel packed as
        // 0x10001; 24000 samples a second; 48000 bytes a second; and 2 bytes a frame with 16 bits
        // a sample packed as 0x100002.
        for (const quint32 v : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
            put(v);
        header.append("data");
        put(quint32(clip.size() - 44));
        EXPECT_EQ(clip.left(44), header);
        EXPECT_TRUE(PartnerStudio::validWave(clip));
    }
    // Spread over 72 clips, the bounds allow an average of about 5.8 to 10.4 seconds at 48000
    // bytes a second.
    EXPECT_GT(total, 20'000'000);
    EXPECT_LT(total, 36'000'000);
}

// Copies, never links: the reader refuses a second link and a link in the path.
TEST(StudioContent, BothBundlesHoldCopiesOfTheLibrary) {
    QStringList names = {u"manifest.json"_qs};
    for (const QString& key : expectedKeys())
        names.append(key + u".wav"_qs);
    for (const char* bundle : {PELLAX_BUNDLE_DIR, PELLAX_TEST_BUNDLE_DIR}) {
        const QString folder = QLatin1String(bundle) + u"/Contents/Resources/partner-studio/"_qs;
        for (const QString& name : names) {
            SCOPED_TRACE((folder + name).toStdString());
            struct stat status {};
            // lstat reports on a link itself where stat would follow it, so a symbolic link fails
            // the regular-file check.
            ASSERT_EQ(lstat(QFile::encodeName(folder + name).constData(), &status), 0);
            EXPECT_TRUE(S_ISREG(status.st_mode));
            // A count of 1 means that no other name shares the file, which a build step that
            // hard-links instead of copying would break.
            EXPECT_EQ(status.st_nlink, 1u);
            EXPECT_EQ(contents(folder + name), contents(studio + u'/' + name));
        }
    }
}

TEST(StudioContent, TheGeneratorMakesTheSameBytesTwice) {
    // Two different folders, so output that depended on the target path would show up as a
    // difference.
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess generator;
        generator.start(
            QStringLiteral(PELLAX_STUDIO_CLIPS),
            {studio + u"/cues.tsv"_qs, QStringLiteral(PELLAX_SOURCE_DIR "/data/partner/cases.json"), dir->path()});
        // Also false when the program could not be started. The limit replaces Qt's default of 30
        // seconds.
        ASSERT_TRUE(generator.waitForFinished(120000));
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    }
    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 73);
    // Both lists are sorted by name, and their equality is what lets the loop below walk the first
    // folder alone. The two runs are compared with each other, not with the committed clips.
    EXPECT_EQ(files, QDir(second.path()).entryList(QDir::Files, QDir::Name));
    for (const QString& name : files)
        EXPECT_EQ(contents(first.filePath(name)), contents(second.filePath(name))) << name.toStdString();
}
