/*
 * Keeps the state of a course page, its question box and search result, and runs reading aloud and
 * one microphone turn. Page changes and new searches go through clear, which reaches deactivate
 * and so ends the turn and the reading first. A microphone turn runs from beginMic through input
 * and preview to finishMic; its callbacks carry the turn's token, which current checks before they
 * act, and trouble on the way ends in failMic. The dictated line lands in the question box, where
 * ask looks it up in the course. Reading and dictating exclude each other: listen and beginMic
 * each refuse while the other runs.
 */
#include "window/QuibReader.h"

#include "course/LanguagePack.h"
#include "voice/Listener.h"
#include "voice/VietDecoder.h"

#include <QPointer>
#include <QTextBoundaryFinder>
#include <array>

namespace {

// The maker's build instructions, and how each language says the address.
const QString buildAddress = QStringLiteral("pellax.example/build");
const QString buildAddressEnglish = QStringLiteral("pellax dot example slash build");
const QString buildAddressVietnamese = QStringLiteral("pellax chấm example gạch chéo build");

// Paths, source files and command lines are never read aloud.
const std::array<QString, 8> refusedFragments = {
    QStringLiteral("/"),
    QStringLiteral("\\"),
    QStringLiteral(".md"),
    QStringLiteral(".pel"),
    QStringLiteral(".json"),
    QStringLiteral("python3"),
    QStringLiteral("community.cli"),
    QStringLiteral("hosted.source."),
};

// The preview is cut twice: first to 160 code points, which bounds the work on a long transcript,
// then to 80 user-visible characters. Eighty letters of two code points each still fit the first
// cut.
constexpr qsizetype previewScalars = 160;
constexpr qsizetype previewCharacters = 80;

QString lastScalars(const QString& text, qsizetype count) {
    const QList<uint> scalars = text.toUcs4();
    if (scalars.size() <= count)
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()), scalars.size());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData() + scalars.size() - count), count);
}

// Walks back from the end by grapheme boundaries, so a letter and its combining marks stay
// together. With "abc" and a count of 2, start goes 3, 2, 1 and "bc" is returned; a shorter text
// comes back whole, as toPreviousBoundary gives -1 at the front.
QString lastGraphemes(const QString& text, qsizetype count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype taken = 0;
    qsizetype start = text.size();
    while (taken < count) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
        ++taken;
    }
    return text.mid(start);
}

QuibReader::Environment completed(QuibReader::Environment environment) {
    if (!environment.available) {
        environment.available = [platform = environment.listener](bool vi) {
            if (vi)
                return VietDecoder::installed();
            return platform ? Listener::canRequest(*platform, LanguagePack::english())
                            : Listener::canRequest(LanguagePack::english());
        };
    }
    if (!environment.capture) {
        environment.capture = [platform = environment.listener](bool vi, QuibReader::Capture::Handlers handlers) {
            return QuibReader::productCapture(vi, std::move(handlers), platform);
        };
    }
    // The clock, the scheduling and the foreground fall back in the
    // environment itself.
    return environment;
}

}  // namespace

QuibReader::QuibReader(QObject* parent) : QuibReader(QuibCourse::embedded(), false, true, {}, parent) {}

QuibReader::QuibReader(std::optional<QuibCourse> course, bool vi, bool allowMic, Environment environment,
                       QObject* parent)
    : Published(parent),
      course_(std::move(course)),
      vi_(vi),
      allowMic_(allowMic),
      environment_(completed(std::move(environment))),
      turn_(environment_.clock, [available = environment_.available] { return available(true); }) {
    // The turn's phase is the reader's.
    connect(&turn_, &SpokenTurn::willChange, this, &QuibReader::willChange);
    connect(&turn_, &SpokenTurn::phaseChanged, this, &QuibReader::micPhaseChanged);
    connect(&turn_, &SpokenTurn::changed, this, &QuibReader::changed);
    SpeechEvents& events = voice_.events();
    const QPointer<QuibReader> self(this);
    events.preparing = [self](bool on) {
        if (self)
            self->publish(self->preparing_, on, &QuibReader::preparingChanged);
    };
    events.activity = [self](bool on) {
        if (!self)
            return;
        // A text that ended without a word being heard.
        if (!on && !self->speaking_)
            self->publish(self->voiceUnavailable_, true, &QuibReader::voiceUnavailableChanged);
        // Published after the test above, which needs the old value: off while speaking_ is still
        // false means nothing was heard, off after on is a normal end.
        self->publish(self->speaking_, on, &QuibReader::speakingChanged);
    };
    events.caption = [self](const QString& text) {
        if (self)
            self->publish(self->caption_, text, &QuibReader::captionChanged);
    };
    events.cue = [self](const QString& text) {
        if (self)
            self->publish(self->cue_, text, &QuibReader::cueChanged);
    };
}

// The QPointer guards do not help here: a QPointer turns null only in ~QObject, after this class's
// destructor body and members. So the callbacks are replaced by empty ones before voice_ is
// destroyed.
QuibReader::~QuibReader() {
    // Nothing the voice or a capture reports may reach a reader on its way out.
    SpeechEvents& events = voice_.events();
    events.preparing = [](bool) {};
    events.activity = [](bool) {};
    events.caption = [](const QString&) {};
    events.cue = [](const QString&) {};
}

// After a search, reading needs a hit; a mere suggestion blocks it until accepted or dismissed.
bool QuibReader::canListen() const {
    return !capturing() && lesson_.has_value() && (!searched_ || hit_.has_value());
}

void QuibReader::setQuery(const QString& text) {
    publish(query_, text, &QuibReader::queryChanged);
    queryDidChange();
}

void QuibReader::queryDidChange() {
    // Typing during a turn ends it; typing after a failed turn clears the issue.
    if (capturing() || micIssue_)
        cancelMic();
    // Must come before dismissSearch. For dictated text, deactivate calls setQuery, which comes
    // back here and may reach deactivate again; dropping the flag first keeps that from going
    // round forever.
    if (query_.isEmpty())
        publish(dictated_, false, &QuibReader::dictatedChanged);
    if (searched_)
        dismissSearch();
    else
        stopReading();
}

void QuibReader::dismissSearch() {
    deactivate();
    publish(searched_, false, &QuibReader::searchedChanged);
    publish(hit_, std::optional<QuibCourse::Hit>(), &QuibReader::hitChanged);
}

void QuibReader::clear() {
    dismissSearch();
    publish(expanded_, std::optional<qint64>(), &QuibReader::expandedChanged);
    setQuery(QString());
}

// A bad index returns before clear, so stepping past either end loses nothing: with five lessons,
// next on index 4 asks for 5, and the page, question and search stay.
void QuibReader::open(qint64 index) {
    if (!course_ || index < 0 || index >= course_->lessons.size())
        return;
    clear();
    publish(lesson_, std::optional<qint64>(index), &QuibReader::lessonChanged);
}

void QuibReader::next() {
    if (lesson_)
        open(*lesson_ + 1);
}

void QuibReader::previous() {
    if (lesson_)
        open(*lesson_ - 1);
}

void QuibReader::home() {
    clear();
    publish(lesson_, std::optional<qint64>(), &QuibReader::lessonChanged);
}

// Choosing the current language again keeps the question and search. On a real change, clear runs
// first, so reading and any turn stop while vi_ still holds the old language.
void QuibReader::select(const LanguagePack& language) {
    const bool vi = language.isVietnamese();
    if (vi == vi_)
        return;
    clear();
    publish(vi_, vi, &QuibReader::viChanged);
}

void QuibReader::setVietnamese(bool vi) {
    select(vi ? LanguagePack::vietnamese() : LanguagePack::english());
}

void QuibReader::toggleFAQ(qint64 index) {
    if (!lesson_ || index < 0 || index > 2)
        return;
    dismissSearch();
    const std::optional<qint64> unfolded = expanded_ == index ? std::nullopt : std::optional<qint64>(index);
    publish(expanded_, unfolded, &QuibReader::expandedChanged);
}

void QuibReader::ask() {
    if (capturing() || !lesson_ || !course_)
        return;
    if (query_.trimmed().isEmpty())
        return;
    // The question is copied and looked up before clear empties the box and drops the previous
    // result. A suggestion is sought only without a hit, so the two are never offered together.
    const QString question = query_;
    const std::optional<QuibCourse::Hit> found = course_->search(question, vi_);
    const std::optional<QuibCourse::Hit> offered = found ? std::nullopt : course_->suggestion(question, vi_);
    clear();
    if (offered)
        editorID_ = QUuid::createUuid();
    publish(hit_, found, &QuibReader::hitChanged);
    publish(suggestion_, offered, &QuibReader::suggestionChanged);
    publish(searched_, true, &QuibReader::searchedChanged);
}

// Turns the offered entry into the hit. searched_ stays true, so canListen now lets the answer be
// read aloud. The offer can be taken only while the box is empty, as ask left it.
void QuibReader::acceptSuggestion() {
    if (!searched_ || !suggestion_)
        return;
    if (hit_ || capturing() || !query_.isEmpty())
        return;
    const std::optional<QuibCourse::Hit> taken = suggestion_;
    publish(suggestion_, std::optional<QuibCourse::Hit>(), &QuibReader::suggestionChanged);
    publish(hit_, taken, &QuibReader::hitChanged);
}

// ---- Reading aloud ----

QString QuibReader::spoken(const QString& text) const {
    // The address is matched only with a space before it and a full stop and space after it.
    // Replacing it also removes its slash, which would otherwise make refused turn the whole text
    // down.
    const QString framed = QLatin1Char(' ') + buildAddress + QStringLiteral(". ");
    const QString words =
        QLatin1Char(' ') + (vi_ ? buildAddressVietnamese : buildAddressEnglish) + QStringLiteral(". ");
    QString result = text;
    result.replace(framed, words, Qt::CaseSensitive);
    return result;
}

// One fragment anywhere is enough, so "and/or" is refused for its slash.
bool QuibReader::refused(const QString& text) {
    for (const QString& fragment : refusedFragments) {
        if (text.contains(fragment, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void QuibReader::listen() {
    if (!canListen() || preparing_ || speaking_)
        return;
    if (!course_ || !lesson_ || *lesson_ < 0 || *lesson_ >= course_->lessons.size())
        return;
    const QuibCourse::Localized& half = course_->lessons[*lesson_].copy(vi_);
    QString text;
    if (hit_) {
        text = hit_->answer;
    } else if (expanded_) {
        // toggleFAQ accepts 0 to 2 without looking at the page, so the index is checked here
        // against the answers this page has.
        if (*expanded_ < 0 || *expanded_ >= half.faqs.size())
            return;
        text = half.faqs[*expanded_].answer;
    } else {
        text = half.overview + QLatin1Char(' ') + half.task + QLatin1Char(' ') + half.proof;
    }
    publish(voiceUnavailable_, false, &QuibReader::voiceUnavailableChanged);
    const QString speech = spoken(text);
    if (refused(speech)) {
        publish(voiceUnavailable_, true, &QuibReader::voiceUnavailableChanged);
        return;
    }
    if (!voice_.say(speech, vi_ ? LanguagePack::vietnamese() : LanguagePack::english()))
        publish(voiceUnavailable_, true, &QuibReader::voiceUnavailableChanged);
}

void QuibReader::stopReading() {
    voice_.interrupt();
    // Cleared after the interrupt, so that an activity end reported on the way, which can set the
    // flag, does not leave it set.
    publish(voiceUnavailable_, false, &QuibReader::voiceUnavailableChanged);
}

// A typed question, an unfolded answer and a found hit stay; a suggestion and dictated text go.
// dismissSearch builds on this and then drops the hit as well.
void QuibReader::deactivate() {
    cancelMic();
    stopReading();
    if (suggestion_) {
        publish(suggestion_, std::optional<QuibCourse::Hit>(), &QuibReader::suggestionChanged);
        publish(searched_, false, &QuibReader::searchedChanged);
    }
    if (dictated_) {
        editorID_ = QUuid::createUuid();
        setQuery(QString());
    }
}

// ---- Microphone turn ----

void QuibReader::beginMic() {
    if (!allowMic_ || !lesson_ || !environment_.inFront())
        return;
    if (!query_.isEmpty() || capturing() || preparing_ || speaking_)
        return;
    if (voice_.playing() || Voice::stopping()) {
        publish(micIssue_, std::optional<MicIssue>(MicIssue::draining), &QuibReader::micIssueChanged);
        return;
    }
    dismissSearch();
    publish(expanded_, std::optional<qint64>(), &QuibReader::expandedChanged);
    if (!environment_.available(vi_)) {
        publish(micIssue_, std::optional<MicIssue>(MicIssue::unavailable), &QuibReader::micIssueChanged);
        return;
    }

    editorID_ = QUuid::createUuid();
    // The token ties the handlers below to this turn. The 20-second deadline covers the time until
    // the capture reports started; input then puts the capture's own deadline in its place.
    const QUuid id = turn_.begin();
    expire(turn_.now() + turnStartLimit);

    const QPointer<QuibReader> self(this);
    Capture::Handlers handlers;
    handlers.input = [self, id](AnswerInputEvent event) {
        if (self)
            self->input(event, id);
    };
    handlers.final = [self, id](const QString& text) {
        if (self)
            self->finishMic(text, id);
    };
    // The capture's reason is not shown; the reader has its own.
    handlers.unavailable = [self, id](const QString&) {
        if (self)
            self->finishMic(std::nullopt, id);
    };
    // Stored before it starts: starting can end the turn at once.
    const std::shared_ptr<Capture> capture = environment_.capture(vi_, std::move(handlers));
    if (!capture) {
        failMic();
        return;
    }
    turn_.hold(capture);
    capture->start();
}

void QuibReader::expire(Instant at) {
    // The turn outlives no reader: it is one of its members.
    turn_.setDeadline(at, [this] { failMic(); });
}

// Tells whether a callback may go on, and may itself end the turn. An old token is ignored, so a
// late report cannot disturb the turn now running; a valid token with a broken condition, such as
// the window no longer being in front, fails the turn. Callers must return at once on false.
bool QuibReader::current(const QUuid& id) {
    if (!turn_.current(id))
        return false;
    const bool holds = environment_.inFront() && query_.isEmpty() && !preparing_ && !speaking_ && !voice_.playing() &&
                       !Voice::stopping() && turn_.inTime();
    if (!holds) {
        failMic();
        return false;
    }
    return true;
}

void QuibReader::input(AnswerInputEvent event, const QUuid& id) {
    if (!current(id))
        return;
    switch (event) {
        case AnswerInputEvent::voice: return;
        case AnswerInputEvent::finishing:
            // Only Done may end the input; a capture that stops on its own fails.
            if (!processing())
                failMic();
            return;
        case AnswerInputEvent::started: break;
    }
    // A capture dropped meanwhile lives until this call has returned.
    Capture* const capture = turn_.capture();
    // started counts once, in the preparing phase; a repeat fails the turn, and so does a capture
    // whose deadline is absent or already reached.
    if (turn_.phase() != SpokenTurn::Phase::preparing || !capture) {
        failMic();
        return;
    }
    const std::optional<Instant> until = capture->deadline();
    if (!until || *until <= turn_.now()) {
        failMic();
        return;
    }
    expire(*until);
    turn_.start(id, *until);
    const QPointer<QuibReader> self(this);
    capture->setPreview([self, id](const QString& text) {
        if (self)
            self->preview(text, id);
    });
}

void QuibReader::preview(const QString& text, const QUuid& id) {
    if (!current(id) || !micActive())
        return;
    publish(heard_, lastGraphemes(singleLine(lastScalars(text, previewScalars)), previewCharacters),
            &QuibReader::heardChanged);
}

void QuibReader::finishMic(const std::optional<QString>& text, const QUuid& id) {
    if (!current(id))
        return;
    if (!processing() || !text) {
        failMic();
        return;
    }
    // The limit is on the UTF-8 bytes of the untrimmed transcript, not on letters: 170 letters of
    // three bytes make 510 and pass, 171 make 513 and fail as too long.
    if (text->toUtf8().size() > maxQuestionBytes) {
        failMic(MicIssue::tooLong);
        return;
    }
    const QString line = singleLine(*text);
    if (line.isEmpty()) {
        failMic();
        return;
    }
    // The turn ends before the box is filled, since current wants query_ empty while it runs.
    // searched_ is false here, as beginMic dismissed the search and ask refuses during a turn;
    // otherwise setQuery would reach deactivate, which throws dictated text away.
    cancelMic();
    publish(dictated_, true, &QuibReader::dictatedChanged);
    setQuery(line);
}

// cancelMic clears micIssue_, so the new issue is published after it. When not in front, the turn
// ends with no issue left behind.
void QuibReader::failMic(MicIssue issue) {
    cancelMic();
    if (environment_.inFront())
        publish(micIssue_, std::optional<MicIssue>(issue), &QuibReader::micIssueChanged);
}

void QuibReader::doneSpeaking() {
    const QUuid id = turn_.token();
    if (!micActive() || !current(id))
        return;
    // Moves the turn on before the capture is told: input and finishMic accept finishing and a
    // final text only while processing() holds, so a capture that answers within the call would
    // otherwise fail the turn.
    turn_.finish(id);
    publish(heard_, QString(), &QuibReader::heardChanged);
    // The turn may have ended while the change was announced.
    if (Capture* capture = turn_.capture())
        capture->doneSpeaking();
}

void QuibReader::cancelMic() {
    publish(heard_, QString(), &QuibReader::heardChanged);
    // A capture ending the turn from its own callback is released once that
    // call has returned.
    turn_.end();
    publish(micIssue_, std::optional<MicIssue>(), &QuibReader::micIssueChanged);
}

QString QuibReader::singleLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    // Works on code points, so a character stored as a surrogate pair stays whole. "\tHi\r\nthere
    // " first becomes " Hi  there ", with two spaces for the line break, and is then trimmed to
    // "Hi  there".
    for (const char32_t scalar : text.toUcs4()) {
        switch (QChar::category(scalar)) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Space:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph: line.append(QLatin1Char(' ')); break;
            default: line.append(QString::fromUcs4(&scalar, 1)); break;
        }
    }
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && line.at(last - 1) == QLatin1Char(' '))
        --last;
    return line.mid(first, last - first);
}
