#pragma once

#include "course/QuibCourse.h"
#include "publish/Published.h"
#include "voice/AnswerInputEvent.h"
#include "voice/Environment.h"
#include "voice/SpokenTurn.h"
#include "voice/Voice.h"
#include "voice/VoiceTurn.h"

#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class LanguagePack;

// The model behind the course window: the open lesson page, the reading
// language, the unfolded answer, the question box and the last search, one
// microphone turn that can dictate into the question box, and reading aloud.
// Main thread only. Every observable field announces itself with
// willChange() before each assignment and emits its own signal and changed()
// after, also for an equal value.
class QuibReader final : public Published {
    Q_OBJECT

public:
    // One microphone turn's capture as the reader drives it: the English
    // listener or the Vietnamese capture.
    using Capture = VoiceTurn;

    // What the reader needs of time and the machine, and the captures of its
    // turns; tests put their own in place. In front is the machine's one
    // meaning: the application is active and one of its windows is key.
    struct Environment : ::Environment {
        // A recognizer for a turn's language (Vietnamese or English) is
        // there, and the capture of a turn. Empty: the installed recognizer
        // program for Vietnamese, the listener's for English, and the
        // product's captures.
        std::function<bool(bool vi)> available;
        std::function<std::shared_ptr<Capture>(bool vi, Capture::Handlers)> capture;
    };

    using Clock = Environment::Clock;
    using Instant = Environment::Instant;

    enum class MicIssue { unavailable, tooLong, draining };

    static constexpr qsizetype maxQuestionBytes = 512;
    static constexpr std::chrono::seconds turnStartLimit{20};

    // The embedded course, English, microphone allowed.
    explicit QuibReader(QObject* parent = nullptr);
    QuibReader(std::optional<QuibCourse> course, bool vi = false, bool allowMic = true, Environment environment = {},
               QObject* parent = nullptr);
    ~QuibReader() override;

    const std::optional<QuibCourse>& course() const { return course_; }
    std::optional<qint64> lesson() const { return lesson_; }
    bool vi() const { return vi_; }
    std::optional<qint64> expanded() const { return expanded_; }
    const std::optional<QuibCourse::Hit>& hit() const { return hit_; }
    const std::optional<QuibCourse::Hit>& suggestion() const { return suggestion_; }
    bool searched() const { return searched_; }
    const QString& query() const { return query_; }
    const QString& heard() const { return heard_; }
    std::optional<MicIssue> micIssue() const { return micIssue_; }
    bool dictated() const { return dictated_; }
    const QUuid& editorID() const { return editorID_; }
    bool preparing() const { return preparing_; }
    bool speaking() const { return speaking_; }
    const QString& caption() const { return caption_; }
    const QString& cue() const { return cue_; }
    bool voiceUnavailable() const { return voiceUnavailable_; }

    // A turn runs; the learner is speaking; the final text is being made.
    bool capturing() const { return turn_.active(); }
    bool micActive() const { return turn_.micActive(); }
    bool processing() const { return turn_.processing(); }

    // Reading aloud may be offered now.
    bool canListen() const;

    // The question bar writes the box as the learner types.
    void setQuery(const QString& text);

    void open(qint64 index);
    void next();
    void previous();
    void home();
    // The reading language; a change closes the page's answer and search.
    void select(const LanguagePack& language);
    void setVietnamese(bool vi);
    void toggleFAQ(qint64 index);
    void ask();
    void acceptSuggestion();
    void dismissSearch();

    void listen();
    void stopReading();
    // Drops what must not outlive the window being in front.
    void deactivate();

    void beginMic();
    void doneSpeaking();
    void cancelMic();

    // A transcript as one line: control, format and white-space characters
    // each become one space; the ends are trimmed, runs are kept.
    static QString singleLine(const QString& text);

    // The product's capture of a turn: the Vietnamese capture for `vi`, else
    // the English one-answer listener on `platform` (none: this machine's),
    // listening for the course's questions (`courseQuestionSearch`).
    static std::shared_ptr<Capture> productCapture(bool vi, Capture::Handlers handlers,
                                                   const std::optional<Listener::Platform>& platform = std::nullopt);

signals:
    void lessonChanged();
    void viChanged();
    void expandedChanged();
    void hitChanged();
    void suggestionChanged();
    void searchedChanged();
    void queryChanged();
    void micPhaseChanged();
    void heardChanged();
    void micIssueChanged();
    void dictatedChanged();
    void preparingChanged();
    void speakingChanged();
    void captionChanged();
    void cueChanged();
    void voiceUnavailableChanged();

private:
    void clear();
    void queryDidChange();
    QString spoken(const QString& text) const;
    static bool refused(const QString& text);

    void expire(Instant at);
    void input(AnswerInputEvent event, const QUuid& id);
    void preview(const QString& text, const QUuid& id);
    void finishMic(const std::optional<QString>& text, const QUuid& id);
    void failMic(MicIssue issue = MicIssue::unavailable);
    bool current(const QUuid& id);

    const std::optional<QuibCourse> course_;
    std::optional<qint64> lesson_;
    bool vi_ = false;
    std::optional<qint64> expanded_;
    std::optional<QuibCourse::Hit> hit_;
    std::optional<QuibCourse::Hit> suggestion_;
    bool searched_ = false;
    QString query_;
    QString heard_;
    std::optional<MicIssue> micIssue_;
    bool dictated_ = false;
    QUuid editorID_ = QUuid::createUuid();
    const bool allowMic_;
    Voice voice_;
    bool preparing_ = false;
    bool speaking_ = false;
    QString caption_;
    QString cue_;
    bool voiceUnavailable_ = false;
    const Environment environment_;
    // Last, so that it goes first: its capture stops while the rest is there.
    SpokenTurn turn_;

    friend struct QuibReaderPeer;
};
