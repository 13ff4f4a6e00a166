// Which clip a case asks for, the bounded reads, and the pinning rules, on
// bundles laid out by the tests with pins of their own.
#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerStudio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

// A third language pack, which the studio has no clips for.
struct LanguagePackPeer {
    // Everything but the id stays English, so a refusal of this pack can only come from the id.
    static LanguagePack other() {
        LanguagePack pack = LanguagePack::english();
        pack.id_ = QStringLiteral("fr-FR");
        return pack;
    }
};

namespace {

using PartnerStudio::Question;

// toHex() writes lower-case digits. The upper-case digest case below relies on that.
QString sha(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// The size field is the 44 header bytes plus the samples, less 8. wave(100, 1) has 244 bytes in
// all, with 236 in the size field and 200 as the data length. Changing the fill gives another
// digest at the same length.
QByteArray wave(int samples, char fill) {
    QByteArray bytes("RIFF");
    put(bytes, quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    for (const quint32 v : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(bytes, v);
    bytes.append("data");
    put(bytes, quint32(2 * samples));
    return bytes + QByteArray(2 * samples, fill);
}

// Written out as text and not through a JSON object, so the tests control the exact bytes that are
// pinned.
QByteArray entry(const QString& id, const QString& lang, const QString& display, const QString& text,
                 const QString& digest) {
    // A JSON document cannot hold a bare string here, so the string is wrapped in an array and the
    // two brackets are cut off. The quotes stay, and line breaks or tabs come out escaped.
    const auto quoted = [](const QString& s) {
        const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
        return a.mid(1, a.size() - 2);
    };
    return "{\"id\": " + quoted(id) + ", \"lang\": " + quoted(lang) + ", \"display\": " + quoted(display) +
           ", \"text\": " + quoted(text) + ", \"sha256\": " + quoted(digest) + "}";
}

// These questions are made up and not taken from the book. Each has to match an entry of the test
// bundle's own manifest.
const Question english{QStringLiteral("basic-01"), QStringLiteral("en"), QStringLiteral("Where should it go?")};
const Question vietnamese{QStringLiteral("basic-01"), QStringLiteral("vi"), QStringLiteral("Nên đặt ở đâu?")};

// X.app with its executable's path and a studio folder holding two clips.
class Bundle {
public:
    Bundle() {
        // The temporary path may itself run through a symbolic link, as on macOS. Since a link in
        // the path refuses the clips, the unresolved path could fail every case that should load.
        root_ = QDir(temp_.path()).canonicalPath();
        app_ = root_ + u"/X.app"_qs;
        studio_ = app_ + u"/Contents/Resources/partner-studio"_qs;
        QDir().mkpath(studio_);
        QDir().mkpath(app_ + u"/Contents/MacOS"_qs);
        // The clips come first because the entries hold their digests, and the manifest comes last
        // because it is joined from the entries.
        clips_[0] = wave(100, 1);
        clips_[1] = wave(120, 2);
        write(u"en-basic-01.wav"_qs, clips_[0]);
        write(u"vi-basic-01.wav"_qs, clips_[1]);
        entries_ = {entry(english.id, english.lang, english.display, u"Where should it go?"_qs, sha(clips_[0])),
                    entry(vietnamese.id, vietnamese.lang, vietnamese.display, u"Nên đặt ở đâu?"_qs, sha(clips_[1]))};
        writeManifest();
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(studio_ + u'/' + name);
        // Removing the old file first means a new one is created, so nothing is written through a
        // link that stood at the name.
        file.remove();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so the bytes are on disk before a later
        // load.
        file.write(bytes);
    }
    // Writes the entries and pins the result again. A case that edits entries and calls this gets
    // past the manifest's digest and is refused by the rule it is about; a case that writes
    // manifest.json directly leaves the old pin in place.
    void writeManifest() {
        manifest_ = "[\n  " + entries_.join(",\n  ") + "\n]\n";
        write(u"manifest.json"_qs, manifest_);
        pin_ = sha(manifest_);
    }
    std::optional<QByteArray> load(const Question& question, std::stop_token cancel = {}) const {
        // The pin is passed in, so the tests do not depend on the digest of the shipped library.
        return PartnerStudio::load(question, executable(), pin_, cancel);
    }
    // A path and no more: the folder exists, but no file is created at this name, and the clips
    // load all the same.
    std::string executable() const { return (app_ + u"/Contents/MacOS/pellax-tutor"_qs).toStdString(); }
    std::string path(const QString& name) const { return (studio_ + u'/' + name).toStdString(); }

    // Deletes the whole bundle when the object goes, so two Bundle objects share nothing on disk.
    QTemporaryDir temp_;
    QString root_, app_, studio_;
    QByteArray clips_[2];
    QList<QByteArray> entries_;
    QByteArray manifest_;
    QString pin_;
};

}  // namespace

TEST(StudioPinning, APinnedBundleGivesEachClip) {
    Bundle bundle;
    // Comparing the optional with the bytes covers both questions at once, since an empty optional
    // equals no array.
    EXPECT_EQ(bundle.load(english), bundle.clips_[0]);
    EXPECT_EQ(bundle.load(vietnamese), bundle.clips_[1]);
    // The same rules applied to bytes in memory, without the reads from disk.
    EXPECT_TRUE(PartnerStudio::matches(english, bundle.manifest_, bundle.clips_[0], bundle.pin_));
}

TEST(StudioPinning, EveryBrokenRuleGivesNoClip) {
    struct Case {
        const char* name;
        std::function<void(Bundle&)> change;
        // Looking at both clips shows how far a defect reaches: one in a single entry or clip
        // leaves the other loading, while one in the manifest as a whole or in the folder's path
        // refuses both.
        bool english, vietnamese;  // which clips still load
    };
    const Case cases[] = {
        {"a manifest one byte off", [](Bundle& b) { b.write(u"manifest.json"_qs, b.manifest_ + ' '); }, false, false},
        {"two entries for one clip",
         [](Bundle& b) {
             // An exact copy of the entry is enough. The clip is refused although both entries
             // agree.
             b.entries_.append(b.entries_[0]);
             b.writeManifest();
         },
         false, true},
        {"a display in NFD",
         [](Bundle& b) {
             // The decomposed text looks the same on screen but has other code points, and the
             // display must match exactly.
             b.entries_[1] =
                 entry(vietnamese.id, vietnamese.lang, vietnamese.display.normalized(QString::NormalizationForm_D),
                       u"x"_qs, sha(b.clips_[1]));
             b.writeManifest();
         },
         true, false},
        {"a display with a trailing space",
         [](Bundle& b) {
             b.entries_[0] = entry(english.id, english.lang, english.display + u' ', u"x"_qs, sha(b.clips_[0]));
             b.writeManifest();
         },
         false, true},
        {"spoken text of blanks and line breaks",
         [](Bundle& b) {
             // The text is not empty, but it holds nothing to say. The digest and the display are
             // right.
             b.entries_[0] = entry(english.id, english.lang, english.display, u" \n\t "_qs, sha(b.clips_[0]));
             b.writeManifest();
         },
         false, true},
        {"an upper-case digest",
         [](Bundle& b) {
             // The same digest value in the other letter case, so the comparison is one of text,
             // not of numbers.
             b.entries_[0] = entry(english.id, english.lang, english.display, u"x"_qs, sha(b.clips_[0]).toUpper());
             b.writeManifest();
         },
         false, true},
        {"a member that is no string",
         [](Bundle& b) {
             // The extra entry belongs to neither question, yet both clips are refused: the
             // manifest is taken as a whole or not at all.
             b.entries_.append("{\"id\": 1, \"lang\": \"en\", \"display\": \"\", \"text\": \"\", \"sha256\": \"\"}");
             b.writeManifest();
         },
         false, false},
        {"invalid UTF-8",
         [](Bundle& b) {
             // The byte 0xff cannot occur in UTF-8. As above, an entry for another id is enough to
             // refuse both clips.
             b.entries_.append(
                 "{\"id\": \"x\", \"lang\": \"en\", \"display\": \"\xff\", \"text\": \"t\", "
                 "\"sha256\": \"\"}");
             b.writeManifest();
         },
         false, false},
        {"a clip that is no studio wave",
         [](Bundle& b) {
             QByteArray odd = b.clips_[0];
             // Offset 24 is the low byte of the sample rate. The entry gets the digest of the
             // altered clip, so the refusal comes from the header and not from the digest.
             odd[24] = 0x44;  // 24,004 Hz
             b.write(u"en-basic-01.wav"_qs, odd);
             b.entries_[0] = entry(english.id, english.lang, english.display, u"x"_qs, sha(odd));
             b.writeManifest();
         },
         false, true},
        {"a clip changed after pinning", [](Bundle& b) { b.write(u"vi-basic-01.wav"_qs, wave(120, 3)); }, true, false},
        {"an empty clip", [](Bundle& b) { b.write(u"en-basic-01.wav"_qs, {}); }, false, true},
        {"no manifest", [](Bundle& b) { QFile::remove(b.studio_ + u"/manifest.json"_qs); }, false, false},
        {"a studio folder reached through a link",
         [](Bundle& b) {
             // The real folder keeps every file under its new name, so a reader that followed the
             // link would still find both clips.
             const QString real = b.root_ + u"/elsewhere"_qs;
             QDir().rename(b.studio_, real);
             QFile::link(real, b.studio_);
         },
         false, false},
        {"a clip with a second hard link",
         [](Bundle& b) {
             // The bytes and the name are untouched; what changes is the link count, now 2.
             ASSERT_EQ(::link(b.path(u"en-basic-01.wav"_qs).c_str(), (b.root_ + u"/copy.wav"_qs).toUtf8().constData()),
                       0);
         },
         false, true},
        {"a clip that is a symbolic link",
         [](Bundle& b) {
             // The link leads to the right bytes, so the digest alone would have accepted the
             // clip.
             const QString real = b.root_ + u"/real.wav"_qs;
             QFile::rename(b.studio_ + u"/en-basic-01.wav"_qs, real);
             QFile::link(real, b.studio_ + u"/en-basic-01.wav"_qs);
         },
         false, true},
        {"a folder at the clip name",
         [](Bundle& b) {
             QFile::remove(b.studio_ + u"/en-basic-01.wav"_qs);
             QDir().mkpath(b.studio_ + u"/en-basic-01.wav"_qs);
         },
         false, true},
        {"a FIFO at the clip name",
         [](Bundle& b) {
             // Opening a FIFO for reading normally waits for a writer, and there is none here. A
             // reader without protection against that would hang this test instead of failing it.
             QFile::remove(b.studio_ + u"/vi-basic-01.wav"_qs);
             ASSERT_EQ(::mkfifo(b.path(u"vi-basic-01.wav"_qs).c_str(), 0600), 0);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bundle for each case, so the changes do not add up.
        Bundle bundle;
        c.change(bundle);
        EXPECT_EQ(bundle.load(english).has_value(), c.english);
        EXPECT_EQ(bundle.load(vietnamese).has_value(), c.vietnamese);
    }
}

TEST(StudioPinning, TheBundleShapeAndCancellation) {
    Bundle bundle;
    const std::string app = bundle.app_.toStdString();
    const std::string root = bundle.root_.toStdString();
    // Paths that miss the expected shape in one place: no .app ending, another executable name, no
    // Contents, another folder than MacOS, a bundle called just ".app", a bare name and an empty
    // string.
    for (const std::string& executable :
         {root + "/X/Contents/MacOS/pellax-tutor", app + "/Contents/MacOS/other", app + "/MacOS/pellax-tutor",
          app + "/Contents/Bin/pellax-tutor", root + "/.app/Contents/MacOS/pellax-tutor", std::string("pellax-tutor"),
          std::string()}) {
        EXPECT_FALSE(PartnerStudio::bundleFolder(executable)) << executable;
        EXPECT_FALSE(PartnerStudio::load(english, executable, bundle.pin_, {})) << executable;
    }
    // The result is the path up to and including X.app.
    EXPECT_EQ(PartnerStudio::bundleFolder(bundle.executable()), app);

    std::stop_source cancelled;
    cancelled.request_stop();
    // The stop is requested before the load starts, so a bundle that would otherwise give its clip
    // gives none.
    EXPECT_FALSE(bundle.load(english, cancelled.get_token()));
    // The token outlives its temporary source, but no stop was requested. The refusal above thus
    // comes from the request and not from passing a token.
    EXPECT_TRUE(bundle.load(english, std::stop_source().get_token()));
}

TEST(StudioPinning, BoundedReads) {
    Bundle bundle;
    // The limit is inclusive: a file of exactly clipLimit bytes is read whole, and one byte more
    // gives nothing, not a shortened clip.
    bundle.write(u"limit"_qs, QByteArray(PartnerStudio::clipLimit, 'x'));
    bundle.write(u"over"_qs, QByteArray(PartnerStudio::clipLimit + 1, 'x'));
    EXPECT_EQ(PartnerStudio::read(bundle.path(u"limit"_qs), PartnerStudio::clipLimit)->size(),
              PartnerStudio::clipLimit);
    EXPECT_FALSE(PartnerStudio::read(bundle.path(u"over"_qs), PartnerStudio::clipLimit));
    // With a limit of 0 even a readable file is refused.
    EXPECT_FALSE(PartnerStudio::read(bundle.path(u"limit"_qs), 0));
    EXPECT_FALSE(PartnerStudio::read(bundle.path(u"missing"_qs), 10));
}

TEST(StudioPinning, QuestionOfTheCurrentCase) {
    const auto& book = PartnerPractice::embedded();
    ASSERT_TRUE(book);
    const auto question = Question::make(*book, LanguagePack::vietnamese());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->id, book->current().id);
    EXPECT_EQ(question->lang, u"vi"_qs);
    EXPECT_EQ(question->display, book->current().vi.q);
    EXPECT_EQ(Question::make(*book, LanguagePack::english())->lang, u"en"_qs);
    // No fallback to English for a language without clips.
    EXPECT_FALSE(Question::make(*book, LanguagePackPeer::other()));

    // The embedded book with its first case renamed.
    QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/data/partner/cases.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // Ids close to a real one: a number too high, a missing zero, a trailing line break, a capital
    // letter and the number zero. The doubled backslash puts the JSON escape \n into the file, and
    // the parser turns it into a line break.
    for (const char* id : {"basic-13", "basic-1", "basic-01\\n", "Basic-01", "basic-00"}) {
        QByteArray renamed = data;
        // The quotes are part of the search, so only a complete JSON string is replaced.
        renamed.replace("\"basic-01\"", "\"" + QByteArray(id) + "\"");
        const auto renamedBook = PartnerPractice::fromData(renamed);
        // The book accepts these ids, so the refusal below is the work of Question::make.
        ASSERT_TRUE(renamedBook) << id;
        // Copied because select() moves the cursor.
        PartnerPractice cursor = *renamedBook;
        cursor.select(PartnerPractice::Level::basic);
        // Confirms that the renaming took effect and that the cursor stands on the renamed case;
        // otherwise the check below would prove nothing about the id.
        ASSERT_EQ(cursor.current().id, QString::fromUtf8(id).replace(u"\\n"_qs, u"\n"_qs));
        EXPECT_FALSE(Question::make(cursor, LanguagePack::english())) << id;
    }
}
