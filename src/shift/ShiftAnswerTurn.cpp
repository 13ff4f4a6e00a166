/*
 * Carries one answer from the open panel to a proposal that waits for confirmation. A typed draft
 * enters through check(), a spoken one through prepare() followed by capture() or refuse(), and
 * both end in propose(), which matches the words against the scene given to show(). The handlers
 * of a spoken turn hold its token, so a report that arrives after edited() or reset() has ended
 * the turn finds itself outdated. No action is applied here: confirmation() hands it back to the
 * caller, which makes the move.
 */
#include "shift/ShiftAnswerTurn.h"

#include "course/LanguagePack.h"
#include "shift/ShiftAnswer.h"

#include <QPointer>

namespace {

const QString noMatch = QStringLiteral("I couldn’t match that. Please try again.");
const QString localUnavailable = QStringLiteral("Local recognition unavailable · use text");

}  // namespace

ShiftAnswerTurn::ShiftAnswerTurn(PartContext& context, bool qa, QObject* parent)
    : Published(parent), context_(context), qa_(qa), environment_(context.environment()) {
    // A spoken answer is one of the shift's answers, never free dictation.
    listener_.search = SpeechSearch::grammar(QStringLiteral("shift"));
    // The phase lives in spoken_, so its announcements are passed on; otherwise a watcher of this
    // object would miss a change from listening to processing.
    connect(&spoken_, &Published::willChange, this, &Published::willChange);
    connect(&spoken_, &Published::changed, this, &Published::changed);
}

ShiftAnswerTurn::~ShiftAnswerTurn() {
    spoken_.dropCapture();
    listener_.stop();
}

QString ShiftAnswerTurn::text(const QString& english) const {
    return context_.language()(english);
}

bool ShiftAnswerTurn::localVI() const {
    return context_.language().isVietnamese() && spoken_.vietnameseAvailable();
}

// The scene is set before open_ is published, so whoever reacts to the opening already finds the
// scene that answers are matched against.
void ShiftAnswerTurn::show(DinnerShift::Scene scene) {
    scene_ = scene;
    publish(open_, true);
}

void ShiftAnswerTurn::dismiss() {
    reset();
    publish(open_, false);
}

void ShiftAnswerTurn::edited() {
    // waitForDone_ is the learner's switch for the next turn, waitingForDone_ the mode of the turn
    // under way; both fall back to off here.
    publish(waitForDone_, false);
    waitingForDone_ = false;
    listener_.stop();
    // A new token, no deadline, no capture: whatever the ended turn still
    // reports is dropped.
    spoken_.end();
    publish(feedback_, QString());
    publish(proposal_, std::nullopt);
}

void ShiftAnswerTurn::reset() {
    edited();
    if (TextTarget* target = editor_.get()) {
        // An unfinished input-method composition is ended first, so that the draft is then emptied
        // as a whole.
        target->unmarkText();
        target->setText(QString());
    }
}

// The switch moves only between turns: prepare() copies it once, so a later change would not reach
// the running turn.
void ShiftAnswerTurn::setWaitForDone(bool on) {
    if (!open_ || spoken_.active() || proposal_)
        return;
    publish(waitForDone_, on);
}

// Marked text is a composition the input method has not settled yet, so such a draft is not
// matched.
void ShiftAnswerTurn::check() {
    TextTarget* target = editor_.get();
    if (!open_ || spoken_.active() || target == nullptr || target->hasMarkedText())
        return;
    propose(target->text(), false);
}

void ShiftAnswerTurn::propose(const QString& answer, bool heard) {
    // Clears the old feedback and proposal first, so an answer leaves either a proposal or the
    // no-match line, not both. It also ends the spoken turn, so a second final result from it is
    // dropped.
    reset();
    const auto action = ShiftAnswer::match(answer, context_.language(), scene_);
    if (!action) {
        publish(feedback_, text(noMatch));
        return;
    }
    // The id is left to its default initializer, which makes a new one here, so a press meant for
    // an earlier proposal fails the id test in confirmation().
    publish(proposal_, Proposal{.action = *action, .heard = heard});
}

std::optional<DinnerShift::Action> ShiftAnswerTurn::confirmation(const QUuid& id,
                                                                 const std::optional<InputEvent>& event) const {
    if (!deliberate(event) || !open_)
        return std::nullopt;
    if (!proposal_ || proposal_->id != id)
        return std::nullopt;
    // propose() emptied the draft, so text found here was entered after the proposal, and the
    // proposal no longer stands for what the panel shows.
    if (TextTarget* target = editor_.get(); target != nullptr && (!target->text().isEmpty() || target->hasMarkedText()))
        return std::nullopt;
    return proposal_->action;
}

void ShiftAnswerTurn::doneSpeaking(const std::optional<InputEvent>& event) {
    if (!spoken_.micActive() || !deliberate(event))
        return;
    // A local capture, when there is one, is what is recording, so Done goes to it and not to the
    // listener.
    if (VietnameseTurn* local = spoken_.vietnamese())
        local->doneSpeaking();
    else
        listener_.doneSpeaking();
}

void ShiftAnswerTurn::prepare() {
    // Read before reset(), which turns the switch off. The mode comes back only as
    // waitingForDone_, so the learner must choose it again for the next turn.
    const bool mode = waitForDone_;
    reset();
    waitingForDone_ = mode;
    // Must come before handlers(), which copies the token; handlers made earlier would hold the
    // ended turn's token and be ignored.
    spoken_.begin();

    // The old turn is destroyed before the new one is built. Assignment alone would build the new
    // one first, with both on the same listener for a moment.
    listenerTurn_.reset();
    listenerTurn_ = std::make_unique<EnglishTurn>(listener_, context_.language(), mode, handlers());
}

void ShiftAnswerTurn::capture() {
    if (localVI())
        makeLocalCapture().start();
    else if (listenerTurn_)
        listenerTurn_->start();
}

void ShiftAnswerTurn::refuse() {
    // Goes through the handler, so the turn begun by prepare() is reset as well as reported.
    if (listenerTurn_)
        listenerTurn_->handlers().unavailable(text(QStringLiteral("Voice input unavailable · use text")));
}

// Made after the turn began, so each handler holds that turn's token.
VoiceTurn::Handlers ShiftAnswerTurn::handlers() {
    const QUuid id = spoken_.token();
    const QPointer<ShiftAnswerTurn> self(this);

    VoiceTurn::Handlers handlers;
    // Yields null once the object is gone or another turn has begun, which makes a late callback
    // do nothing.
    const auto current = [self, id]() -> ShiftAnswerTurn* {
        return self && self->spoken_.current(id) ? self.data() : nullptr;
    };
    handlers.input = [current, id](AnswerInputEvent event) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        switch (event) {
            case AnswerInputEvent::started:
                // The limit is the local capture's when it has one, else the listener's.
                if (turn->spoken_.start(id, turn->listener_.deadline()))
                    turn->publish(turn->feedback_, turn->text(QStringLiteral("Listening · one answer")));
                break;
            case AnswerInputEvent::voice: turn->spoken_.hear(id); break;
            case AnswerInputEvent::finishing:
                if (turn->spoken_.finish(id))
                    turn->publish(turn->feedback_, turn->text(QStringLiteral("Finishing on device…")));
                break;
        }
    };
    handlers.update = [current](const QString& line) {
        if (ShiftAnswerTurn* turn = current())
            turn->publish(turn->feedback_, line);
    };
    handlers.unavailable = [current](const QString& line) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        // reset() empties the feedback, so the message has to be published after it.
        turn->reset();
        turn->publish(turn->feedback_, turn->text(line));
    };
    handlers.final = [current](const QString& line) {
        ShiftAnswerTurn* turn = current();
        if (turn == nullptr)
            return;
        // The order of the tests matters: a late answer is refused even if its words would match.
        // Next, in wait-for-Done mode, a result that arrives before the processing phase means
        // speech ended too soon, and its text is discarded. What remains is proposed.
        if (turn->spoken_.overdue()) {
            turn->reset();
            turn->publish(turn->feedback_, turn->text(noMatch));
        } else if (turn->waitingForDone_ && !turn->spoken_.processing()) {
            turn->reset();
            turn->publish(turn->feedback_, turn->text(QStringLiteral("Speech ended before Done. Please try again.")));
        } else {
            turn->propose(line, true);
        }
    };
    return handlers;
}

std::function<void(const std::optional<QString>&)> ShiftAnswerTurn::localCompletion() {
    // The local capture reports through the listener turn's own handlers, so the same token test
    // covers both. Without a prepared turn it gets empty handlers.
    return VietnameseTurn::completion(listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                                      text(localUnavailable));
}

VietnameseTurn& ShiftAnswerTurn::makeLocalCapture() {
    return spoken_.captureVietnamese(waitingForDone_, listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                                     text(localUnavailable));
}

void ShiftAnswerTurn::syntheticVI(const PcmBuffer& buffer) {
    if (!qa_ || !context_.language().isVietnamese())
        return;
    spoken_.syntheticVI(buffer, waitingForDone_, listenerTurn_ ? listenerTurn_->handlers() : VoiceTurn::Handlers(),
                        text(localUnavailable));
}
