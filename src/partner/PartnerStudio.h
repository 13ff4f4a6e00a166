#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

class LanguagePack;
class PartnerPractice;
class StudioPlayer;

// The studio's recorded questions: which clip the current case asks for,
// and the clip's bytes only when the manifest is the one the build pinned
// and the clip is the one the manifest pins for that case and language.
// Stateless; runs off the main thread (the loading job, the self-checks).
namespace PartnerStudio {

constexpr qint64 manifestLimit = 131'072;
constexpr qint64 clipLimit = 1'441'024;

struct Question {
    QString id;       // basic-01 … advanced-12
    QString lang;     // "en" or "vi"
    QString display;  // the question exactly as on screen

    // Nothing for a pack other than English or Vietnamese, or a case id
    // outside the pattern.
    static std::optional<Question> make(const PartnerPractice& practice, const LanguagePack& language);
    QString clipName() const { return lang + u'-' + id + QStringLiteral(".wav"); }
};

// The ".app" folder of an executable at "<bundle>/Contents/MacOS/pellax-tutor".
std::optional<std::string> bundleFolder(const std::string& executable);

// The whole regular file at `path`, reached with no symbolic link, with one
// link and 1 … `maximum` bytes; nothing otherwise.
std::optional<QByteArray> read(const std::string& path, qint64 maximum);

// The pinning rules: the manifest's digest is `pin`, one entry for the
// question with its display byte for byte, spoken text, and the clip's
// digest; and the clip is a studio wave.
bool matches(const Question& question, const QByteArray& manifest, const QByteArray& clip, const QString& pin);

// The verified clip of the bundle around `executable`, pinned by `pin`.
std::optional<QByteArray> load(const Question& question, const std::string& executable, const QString& pin,
                               std::stop_token cancel);
// The product's: this program's own bundle and the build's pin.
std::optional<QByteArray> load(const Question& question, std::stop_token cancel = {});

// A player of the clip, prepared; muted sets its volume to 0 and opens no
// device. Nothing when cancelled, or when the clip or the device refuses.
std::unique_ptr<StudioPlayer> prepare(const QByteArray& wave, bool muted, std::stop_token cancel = {});

}  // namespace PartnerStudio
