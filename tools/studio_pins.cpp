// Pins the studio's clips at build time: reads data/partner-studio/'s
// manifest, cue rows and clips and writes a source holding the manifest's
// digest and each clip's cue row with the digest of its on-screen question
// and its bytes. A missing or second clip, row or entry fails the build.
//
//   pellax-studio-pins STUDIO-FOLDER OUTPUT.cpp

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "pellax-studio-pins: %s\n", qPrintable(message));
    return 1;
}

// An empty optional means the file could not be opened; an empty file gives an empty array
// instead.
std::optional<QByteArray> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A C string literal: printable ASCII as it is, every other byte in octal,
// which never runs on into the next character.
QByteArray literal(const QByteArray& bytes) {
    QByteArray out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // The question mark goes out in octal as well, so that no two of them can begin a
        // trigraph. The unsigned copy keeps bytes from 0x80 up positive: "é" becomes \303\251.
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?')
            out += c;
        else
            out += "\\" + QByteArray::number(u, 8).rightJustified(3, '0');
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: pellax-studio-pins STUDIO-FOLDER OUTPUT.cpp"));
    const QDir folder(args[1]);

    const auto manifestBytes = read(folder.filePath(QStringLiteral("manifest.json")));
    if (!manifestBytes)
        return fail(QStringLiteral("no manifest.json"));
    const QJsonDocument manifest = QJsonDocument::fromJson(*manifestBytes);
    if (!manifest.isArray())
        return fail(QStringLiteral("manifest.json is not an array"));

    // What the manifest says of one clip: text is checked against the cue row and sha256 against
    // the clip, while display goes into the row's digest.
    struct Entry {
        QString display, text, sha256;
    };
    QHash<QString, Entry> entries;
    for (const QJsonValue& value : manifest.array()) {
        const QJsonObject object = value.toObject();
        // Joins again what studio_clips split at the first dash, giving the cue row's key and the
        // clip's file name.
        const QString key =
            object.value(QLatin1String("lang")).toString() + u'-' + object.value(QLatin1String("id")).toString();
        // Checked before the insert, which would silently replace the first entry.
        if (entries.contains(key))
            return fail(QStringLiteral("a second manifest entry for %1").arg(key));
        entries.insert(
            key, {object.value(QLatin1String("display")).toString(), object.value(QLatin1String("text")).toString(),
                  object.value(QLatin1String("sha256")).toString()});
    }

    const auto cuesBytes = read(folder.filePath(QStringLiteral("cues.tsv")));
    if (!cuesBytes)
        return fail(QStringLiteral("no cues.tsv"));
    QByteArray rows;
    QSet<QString> keys;
    // The rows are split as bytes, so the cue field reaches the generated source exactly as it
    // stands in the file, bars included.
    for (const QByteArray& line : cuesBytes->split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2)
            return fail(QStringLiteral("a cue row is not KEY<tab>LINES"));
        const QString key = QString::fromUtf8(fields[0]);
        if (keys.contains(key) || !entries.contains(key))
            return fail(QStringLiteral("cue row %1 is a second row or has no manifest entry").arg(key));
        keys.insert(key);
        const Entry& entry = entries[key];
        // Must split and join just as studio_clips does, empty parts skipped, or the comparison
        // with the manifest's text fails.
        const QStringList lines = QString::fromUtf8(fields[1]).split(u'|', Qt::SkipEmptyParts);
        if (lines.join(u' ') != entry.text)
            return fail(QStringLiteral("%1: the manifest's text is not the row's lines").arg(key));
        const auto clip = read(folder.filePath(key + QStringLiteral(".wav")));
        if (!clip)
            return fail(QStringLiteral("no clip %1.wav").arg(key));
        // The digest covers the whole file, header included, and the comparison expects lower-case
        // hex.
        if (QString::fromLatin1(hex(*clip)) != entry.sha256)
            return fail(QStringLiteral("%1.wav is not the clip the manifest pins").arg(key));
        // One digest binds question and sound: the question's UTF-8 bytes run straight into the
        // clip's, with nothing between. Whoever checks a row must hash them in this order.
        rows += "    {" + literal(key.toUtf8()) + ", " + literal(hex(entry.display.toUtf8() + *clip)) + ",\n     " +
                literal(fields[1]) + "},\n";
    }
    // Each key is distinct and has an entry, so equal counts mean that no manifest entry lacks its
    // row.
    if (keys.size() != entries.size() || keys.size() != 72)
        return fail(QStringLiteral("%1 cue rows for %2 manifest entries, not 72").arg(keys.size()).arg(entries.size()));
    // The loop has read a clip for each of the 72 keys, so a higher count means a stray one.
    // QDir::System makes the listing include broken links as well.
    const QStringList wavs = folder.entryList({QStringLiteral("*.wav")}, QDir::Files | QDir::System);
    if (wavs.size() != 72)
        return fail(QStringLiteral("%1 clips in the folder, not 72").arg(wavs.size()));

    QByteArray text =
        "// Generated at build time by pellax-studio-pins from data/partner-studio/.\n"
        "#include \"partner/StudioPins.h\"\n\nnamespace StudioPins {\n\n";
    // Taken over the manifest's bytes as read, so even a change of spacing gives another digest.
    // The extern matters: a const at namespace scope is otherwise private to its source file in
    // C++, and other code could not link to it.
    text += "extern const char manifestSha256[] = " + literal(hex(*manifestBytes)) + ";\n\n";
    text += "extern const Row rows[] = {\n" + rows + "};\n\n";
    text += "extern const int rowCount = " + QByteArray::number(keys.size()) + ";\n\n}  // namespace StudioPins\n";
    // The source appears under its name only after a full write, so a failed run leaves no
    // half-written file to compile.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
