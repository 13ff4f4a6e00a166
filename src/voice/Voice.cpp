/*
 * Chooses an installed voice for a language and speaks one reply at a time through a
 * SpeechPlayback. say() first interrupts the old reply, picks a voice from choices(), prepares the
 * events and then leaves the submission to a MainTask, which backs off while interrupted
 * synthesizers are still stopping. interrupt() either keeps the synthesizer for the next reply or
 * lets the cancelled playback drain. The list of recent voices is shared by all Voice objects and
 * has no lock, so everything here relies on running on the main thread.
 */
#include "voice/Voice.h"

#include "course/LanguagePack.h"
#include "voice/MainTask.h"

#include <algorithm>

namespace {

// The last installed voices taken from the platform, already reduced to
// those that suit at least one pack.
QList<SpeechVoice>& recentVoices() {
    // Allocated once and never freed, so no destructor runs on it at program exit.
    static auto* voices = new QList<SpeechVoice>;
    return *voices;
}

int qualityScore(SpeechVoiceQuality quality) {
    switch (quality) {
        case SpeechVoiceQuality::Premium: return 2;
        case SpeechVoiceQuality::Enhanced: return 1;
        default: return 0;
    }
}

// The deferred submission of one reply: it waits, through the back-off
// delays, for interrupted synthesizers to fall silent.
struct Submission {
    // Weak, so a waiting retry does not keep a dropped playback alive; step() then ends without
    // submitting.
    std::weak_ptr<SpeechPlayback> playback;
    bool deferred = false;
    LanguagePack language;
    SpeechVoice voice;
    SpeechUtterancePtr utterance;

    // Each retry carries a copy of the whole submission, so nothing has to outlive the timer. Once
    // the delays are used up, a reply that was not deferred is submitted regardless, while a
    // deferred one is reported unavailable if synthesizers are still stopping.
    void step(size_t attempt) const {
        const auto current = playback.lock();
        if (!current)
            return;
        if (attempt < SpeechPlayback::backoff.size() && SpeechPlayback::stopping()) {
            MainTask::after(std::chrono::milliseconds(SpeechPlayback::backoff[attempt]),
                            [self = *this, attempt] { self.step(attempt + 1); });
            return;
        }
        if (!deferred) {
            current->submit(utterance);
            return;
        }
        if (SpeechPlayback::stopping()) {
            current->unavailable(utterance);
            return;
        }
        // The catalogue taken in say() was the cached one.
        for (const SpeechVoice& fresh : Voice::choices(language)) {
            if (fresh.identifier == voice.identifier) {
                // The utterance is shared with the events that were prepared for it, so its voice
                // is replaced in place instead of building a new utterance.
                utterance->voice = fresh;
                current->submit(utterance);
                return;
            }
        }
        current->unavailable(utterance);
    }
};

}  // namespace

Voice::Voice() : events_(std::make_shared<SpeechEvents>()) {}

// Dropping the playback releases its synthesizer, which falls silent at once;
// no callback reaches an owner that is going away.
Voice::~Voice() = default;

bool Voice::compatible(const SpeechVoice& voice, const LanguagePack& language) {
    // Only the English pack accepts other regions: "en-GB" suits it whatever its own id is, while
    // other packs need an exact match.
    const bool speaks =
        voice.language == language.id() || (language.isEnglish() && voice.language.startsWith(QLatin1String("en-")));
    return speaks && voice.identifier.startsWith(QLatin1String(SpeechVoices::prefix)) &&
           !(voice.traits & SpeechVoice::Personal) && !(voice.traits & SpeechVoice::Novelty);
}

// While a synthesizer is stopping, the platform is not asked and the last stored list is used,
// which is empty if no earlier call filled it.
QList<SpeechVoice> Voice::choices(const LanguagePack& language) {
    if (!stopping()) {
        QList<SpeechVoice> usable;
        for (const SpeechVoice& voice : SpeechVoices::installed()) {
            const auto& packs = LanguagePack::all();
            if (std::any_of(packs.begin(), packs.end(), [&](const LanguagePack& p) { return compatible(voice, p); }))
                usable.push_back(voice);
        }
        recentVoices() = usable;
    }
    QList<SpeechVoice> voices;
    for (const SpeechVoice& voice : recentVoices()) {
        if (compatible(voice, language))
            voices.push_back(voice);
    }
    const QString& id = language.id();
    // Orders by the pack's own locale first, then language tag, name and falling quality. The pass
    // below keeps the first voice of each name, so this order also decides which duplicate
    // survives: the pack's locale beats another region, and Premium beats Enhanced within one
    // language.
    std::stable_sort(voices.begin(), voices.end(), [&id](const SpeechVoice& a, const SpeechVoice& b) {
        if (a.language == b.language) {
            if (a.name == b.name)
                return static_cast<int>(a.quality) > static_cast<int>(b.quality);
            return a.name < b.name;
        }
        if (a.language == id)
            return true;
        if (b.language == id)
            return false;
        return a.language < b.language;
    });
    QList<SpeechVoice> unique;
    QStringList names;
    for (const SpeechVoice& voice : voices) {
        if (names.contains(voice.name))
            continue;
        names.push_back(voice.name);
        unique.push_back(voice);
    }
    return unique;
}

// The name only breaks ties in locale and quality: for Vietnamese, "Linh" at the lowest quality
// scores (1, 0, 4) and loses to an Enhanced voice at (1, 1, 0). "Fred" is tested before the system
// voice, so it gets -1 even when the platform prefers it.
Voice::Rank Voice::rank(const LanguagePack& language, const QString& locale, SpeechVoiceQuality quality,
                        const QString& name, bool system) {
    const QString& id = language.id();
    int nameScore = 0;
    if (language.isVietnamese() && name == QLatin1String("Linh"))
        nameScore = 4;
    else if (language.isEnglish() && name == QLatin1String("Fred"))
        nameScore = -1;
    else if (system)
        nameScore = 3;
    else if (language.isEnglish() && name == QLatin1String("Samantha"))
        nameScore = 2;
    return {locale == id ? 1 : 0, qualityScore(quality), nameScore};
}

std::optional<SpeechVoice> Voice::defaultVoice(const LanguagePack& language, const QList<SpeechVoice>& installed) {
    const std::optional<SpeechVoice> platformVoice = SpeechVoices::forLanguage(language.id());
    const std::optional<QString> systemIdentifier =
        platformVoice ? std::optional<QString>(platformVoice->identifier) : std::nullopt;
    const auto priority = [&](const SpeechVoice& voice) {
        return rank(language, voice.language, voice.quality, voice.name,
                    systemIdentifier && voice.identifier == *systemIdentifier);
    };
    std::optional<SpeechVoice> best;
    Rank bestRank;
    for (const SpeechVoice& voice : installed) {
        if (!compatible(voice, language))
            continue;
        const Rank candidate = priority(voice);
        // Strictly greater, so among equal ranks the earliest in the given list wins.
        if (!best || candidate > bestRank) {
            best = voice;
            bestRank = candidate;
        }
    }
    return best;
}

bool Voice::say(const QString& text, const LanguagePack& language) {
    // Comes before every check, so even a call that returns false has stopped the previous reply.
    interrupt();
    // Read after interrupt(), which may itself leave a synthesizer stopping, and before choices(),
    // so it records whether the catalogue came from the stored list.
    const bool deferred = stopping();
    const QList<SpeechVoice> catalogue = choices(language);
    if (text.isEmpty())
        return false;
    std::optional<SpeechVoice> chosen;
    // A chosen voice counts only if the catalogue for this language has it. Otherwise the default
    // speaks and selected is left as it is.
    if (selected) {
        for (const SpeechVoice& voice : catalogue) {
            if (voice.identifier == selected->identifier) {
                chosen = voice;
                break;
            }
        }
    }
    if (!chosen)
        chosen = defaultVoice(language, catalogue);
    if (!chosen)
        return false;

    const auto utterance = std::make_shared<SpeechUtterance>(text);
    utterance->voice = chosen;
    utterance->rate = 0.49f;

    std::shared_ptr<SpeechSynthesizer> synth = idle_ ? std::move(idle_) : std::make_shared<SpeechSynthesizer>();
    idle_.reset();
    playback_ = SpeechPlayback::create(events_, std::move(synth));
    events_->prepare(utterance);

    const Submission submission{playback_, deferred, language, *chosen, utterance};
    // From here on true means scheduled, not spoken: a deferred reply whose voice has vanished is
    // reported through unavailable().
    MainTask::after(std::chrono::milliseconds(0), [submission] { submission.step(0); });
    return true;
}

void Voice::interrupt() {
    // The member is emptied first, so anything that cancel() sets off finds no current reply here.
    const std::shared_ptr<SpeechPlayback> playback = std::move(playback_);
    playback_.reset();
    events_->reset();
    if (!playback)
        return;
    if (playback->reusable()) {
        idle_ = playback->synth();
    } else {
        // Held weakly: playing() can still report the fading reply, but this object does not
        // prolong it. Only the latest interrupted playback is remembered here.
        draining_ = playback;
        playback->cancel();
    }
}

bool Voice::playing() const {
    if (playback_ && playback_->playing())
        return true;
    if (const auto draining = draining_.lock())
        return draining->playing();
    return false;
}

bool Voice::stopping() {
    return SpeechPlayback::stopping();
}
