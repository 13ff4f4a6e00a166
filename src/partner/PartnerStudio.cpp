/*
 * Finds the recorded question for the current case inside the application bundle and hands it out
 * only if it matches a pinned manifest. Question::make() turns the cursor into an id, a language
 * and the text on screen; load() locates the bundle from the executable's path, reads the manifest
 * and the clip under size limits, and passes both to matches(). The chain of digests runs from the
 * pin to the manifest and from the manifest's entry to the clip. prepare() then turns the checked
 * bytes into a player. Each step answers a failure with an empty result and gives no reason.
 */
#include "partner/PartnerStudio.h"

#include "course/LanguagePack.h"
#include "partner/PartnerPractice.h"
#include "partner/StudioPins.h"
#include "partner/StudioPlayer.h"
#include "partner/StudioWave.h"
#include "platform/Process.h"
#include "platform/SafeOpen.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Gives 64 lower-case hex digits. The comparisons below are exact, so a digest written in upper
// case would not match.
QString digestText(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

struct Entry {
    QString id, lang, display, text, sha256;
};

// Every member checked by hand: a missing or non-string member makes the
// whole manifest unreadable.
std::optional<QList<Entry>> entries(const QByteArray& manifest) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(manifest, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Entry> list;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject object = value.toObject();
        QString fields[5];
        // The order must follow Entry's members, because the append below fills them by position.
        const char* names[5] = {"id", "lang", "display", "text", "sha256"};
        for (int i = 0; i < 5; ++i) {
            const QJsonValue member = object.value(QLatin1String(names[i]));
            if (!member.isString())
                return std::nullopt;
            fields[i] = member.toString();
        }
        list.append({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return list;
}

// Closes the file on every return path of read(). Copying is disabled because two owners would
// close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

namespace PartnerStudio {

std::optional<Question> Question::make(const PartnerPractice& practice, const LanguagePack& language) {
    QString lang;
    if (language.isEnglish())
        lang = QStringLiteral("en");
    else if (language.isVietnamese())
        lang = QStringLiteral("vi");
    else
        return std::nullopt;
    // \z, not $: $ would admit a trailing line break.
    static const QRegularExpression pattern(QStringLiteral("^(basic|developer|advanced)-(0[1-9]|1[0-2])\\z"));
    // The whole id must fit: "basic-07" passes, while "basic-7" and "basic-13" do not.
    const QString& id = practice.current().id;
    if (!pattern.match(id).hasMatch())
        return std::nullopt;
    const auto display = practice.visible(PartnerPractice::Part::question, language);
    if (!display)
        return std::nullopt;
    return Question{id, lang, *display};
}

std::optional<std::string> bundleFolder(const std::string& executable) {
    const auto parent = [](const std::string& path) -> std::optional<std::string> {
        const auto slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return std::nullopt;
        return path.substr(0, slash);
    };
    // The first call drops the program's name and the loop drops two more folders:
    // "/Apps/Tutor.app/Contents/MacOS/x" becomes "/Apps/Tutor.app". The full path is then rebuilt
    // and compared, so the folders removed must have had exactly the expected names.
    auto folder = parent(executable);
    for (int i = 0; i < 2 && folder; ++i)
        folder = parent(*folder);
    if (!folder || executable != *folder + "/Contents/MacOS/pellax-tutor")
        return std::nullopt;
    // For a relative path such as "Tutor.app" there is no slash; npos + 1 wraps to 0 and the whole
    // string is taken as the name.
    const auto slash = folder->rfind('/');
    const std::string name = folder->substr(slash + 1);
    // The name needs something before the suffix, so a folder called just ".app" is refused.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".app") != 0)
        return std::nullopt;
    return folder;
}

std::optional<QByteArray> read(const std::string& path, qint64 maximum) {
    if (maximum < 1)
        return std::nullopt;
    // O_NONBLOCK keeps the open from waiting on a named pipe; the fstat check below then refuses
    // anything but a regular file.
    const Descriptor fd(SafeOpen::openNoSymlinks(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat status {};
    // Checked on the open descriptor, not the path, so the answer concerns the very file that is
    // read. A file with a second hard link is refused.
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return std::nullopt;
    const qint64 size = status.st_size;
    if (size < 1 || size > maximum)
        return std::nullopt;
    // One byte past the limit tells a file that grew since fstat.
    QByteArray bytes(qsizetype(maximum + 1), Qt::Uninitialized);
    qint64 filled = 0;
    // A single read may return fewer bytes than asked for, so it repeats until end of file or a
    // full buffer. With a 100-byte file, filled must end at exactly 100; a file that shrank or
    // grew meanwhile fails the comparison after the loop.
    while (filled < maximum + 1) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(maximum + 1 - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled != size)
        return std::nullopt;
    bytes.truncate(qsizetype(filled));
    return bytes;
}

bool matches(const Question& question, const QByteArray& manifest, const QByteArray& clip, const QString& pin) {
    // The digest comes first, so only a manifest with the pinned content is ever parsed.
    if (digestText(manifest) != pin)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Converting to QString is what runs the decoding; the text itself is not used, only the error
    // flag. Stateless makes a sequence cut off at the end an error instead of keeping it for a
    // next call.
    const QString decoded = decoder.decode(manifest);
    Q_UNUSED(decoded);
    if (decoder.hasError())
        return false;
    const auto list = entries(manifest);
    if (!list)
        return false;
    const Entry* found = nullptr;
    for (const Entry& entry : *list) {
        if (entry.id != question.id || entry.lang != question.lang)
            continue;
        // Two entries for the same id and language make the manifest ambiguous, so neither is
        // used.
        if (found)
            return false;
        found = &entry;
    }
    // The manifest's display text must equal the question on screen byte for byte, so a recording
    // of an older wording is not played under a newer one.
    if (!found || found->display.toUtf8() != question.display.toUtf8() || found->text.trimmed().isEmpty())
        return false;
    if (digestText(clip) != found->sha256)
        return false;
    return validWave(clip);
}

std::optional<QByteArray> load(const Question& question, const std::string& executable, const QString& pin,
                               std::stop_token cancel) {
    const auto bundle = bundleFolder(executable);
    if (!bundle)
        return std::nullopt;
    const std::string studio = *bundle + "/Contents/Resources/partner-studio/";
    if (cancel.stop_requested())
        return std::nullopt;
    const auto manifest = read(studio + "manifest.json", manifestLimit);
    if (!manifest)
        return std::nullopt;
    const auto clip = read(studio + question.clipName().toStdString(), clipLimit);
    // Cancellation is asked again after the reads, before the hashing in matches() begins.
    if (!clip || cancel.stop_requested())
        return std::nullopt;
    if (!matches(question, *manifest, *clip, pin))
        return std::nullopt;
    return clip;
}

std::optional<QByteArray> load(const Question& question, std::stop_token cancel) {
    const auto executable = Process::ownExecutablePath();
    if (!executable)
        return std::nullopt;
    // The pin comes from the program itself, not from the bundle's resources, so a replaced
    // manifest does not bring its own digest along.
    return load(question, *executable, QString::fromLatin1(StudioPins::manifestSha256), std::move(cancel));
}

std::unique_ptr<StudioPlayer> prepare(const QByteArray& wave, bool muted, std::stop_token cancel) {
    if (cancel.stop_requested())
        return nullptr;
    auto player = StudioPlayer::make(wave);
    if (!player)
        return nullptr;
    // Muting only lowers the volume; the player is prepared in the same way.
    if (muted)
        player->setVolume(0);
    // A request to cancel may arrive during preparation, so it is checked again and the prepared
    // player is stopped before being dropped.
    if (!player->prepareToPlay() || cancel.stop_requested()) {
        player->stop();
        return nullptr;
    }
    return player;
}

}  // namespace PartnerStudio
