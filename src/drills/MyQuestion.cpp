// My question at the late-replies debrief: the learner's own question is
// read as a restatement of the open answer, then by the keyword matcher,
// then, on request, by the on-device classifier within 8 seconds. Every
// result is tied to the exact text, scene and language it was found for.
#include "drills/DrillSearch.h"

#include "course/LanguagePack.h"
#include "drills/DraftField.h"
#include "drills/PelPane.h"
#include "persona/PelCoachText.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestion.h"
#include "platform/Text.h"
#include "voice/Environment.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr auto questionDeadline = std::chrono::seconds(8);
// Counted in UTF-8 bytes, not characters: a letter such as "ế" takes three, so 170 of them fit and
// 171 do not.
constexpr qsizetype questionBytes = 512;

}  // namespace

// The classifier may be null; findQuestion() then never offers it.
MyQuestion::MyQuestion(PartContext& context, DraftContext& draft, const std::optional<LateReplies>& game, PelPane& pane,
                       std::shared_ptr<PelQuestionAI> questionAI)
    : context_(context), draft_(draft), game_(game), pane_(pane), questionAI_(std::move(questionAI)) {}

QString MyQuestion::t(const QString& english, const QString& vietnamese) const {
    return context_.language().text(english, vietnamese);
}

MyQuestion::Instant MyQuestion::now() const {
    return context_.environment().clock.instant();
}

// The text watcher goes first, then the search, while the other members still exist. reset()
// empties search_ before it deletes the record, so a callback run during that deletion finds no
// search and does nothing.
MyQuestion::~MyQuestion() {
    disconnect(questionObserver_);
    search_.reset();
}

// Clears what ties a suggestion to a search, but leaves suggestion_ and noMatch_ to the caller,
// which either clears them or sets new ones.
void MyQuestion::resetSearch() {
    publish(suggestedRestatement_, std::optional<PelRestatement>());
    // Dropping the record drops its request and deadline unreported.
    search_.reset();
    publish(aiPhase_, AIPhase::idle);
}

// Does nothing without an open question, so it may be called repeatedly. The active flag falls
// last, once the search, field, suggestion, notice and remembered answer are gone.
void MyQuestion::endQuestion() {
    if (!questionActive_)
        return;
    resetSearch();
    context_.interrupt();
    // Both edit hooks, this watcher and the field's own callback, are removed before the text is
    // emptied; otherwise the emptying could come back through questionEdited().
    if (questionObserver_) {
        disconnect(questionObserver_);
        questionObserver_ = {};
    }
    if (TextTarget* field = questionEditor_.get()) {
        field->setEdited({});
        field->unmarkText();
        field->setText(QString());
    }
    questionEditor_.reset();
    publish(suggestion_, std::optional<int>());
    publish(noMatch_, false);
    draft_.setNotice(QString());
    publish(questionContext_, std::optional<int>());
    publish(questionActive_, false);
}

void MyQuestion::beginQuestion() {
    if (context_.closed() || questionActive_ || !atDebrief() || draft_.dictating())
        return;
    // Read before the pane is dismissed. This is the answer a request such as "Say it simply" will
    // refer to, and findQuestion() proposes it again.
    publish(questionContext_, pane_.answerIndex());
    pane_.dismissPel();
    context_.interrupt();
    draft_.setNotice(QString());
    publish(questionActive_, true);
}

// Takes one field per question; a second one is refused until endQuestion() lets the first go. A
// field belonging to the draft is refused too, so the two texts never share storage.
void MyQuestion::attachQuestion(TextTarget* view) {
    if (!questionActive_ || questionEditor_ || view == nullptr)
        return;
    QObject* storage = view->storage();
    if (storage == nullptr || isDraftField(draft_, view, storage))
        return;
    // Emptied before the hooks below are installed, so this change is not taken for an edit.
    view->setText(QString());
    questionEditor_ = TextTargetRef(view);

    const QPointer<MyQuestion> self(this);
    const QPointer<QObject> object(view->object());
    // The field is compared again when the callback runs, so a late call from a field that is no
    // longer attached does nothing.
    view->setEdited([self, object] {
        if (self && !object.isNull() && self->questionEditor_.object() == object.data())
            self->questionEdited();
    });
    if (questionObserver_)
        disconnect(questionObserver_);
    const QPointer<QObject> watched(storage);
    // A second route to the same reset, watching the storage as well as the field. It checks that
    // the attached field still uses that storage.
    questionObserver_ = view->watchText(this, [self, watched] {
        if (!self || watched.isNull())
            return;
        TextTarget* field = self->questionEditor_.get();
        if (field != nullptr && field->storage() == watched.data())
            self->questionEdited();
    });
}

// Each edit drops everything derived from the earlier text, so a suggestion does not outlive the
// words it was found for.
void MyQuestion::questionEdited() {
    resetSearch();
    draft_.cancelDictation();
    publish(suggestion_, std::optional<int>());
    publish(noMatch_, false);
    draft_.setNotice(QString());
}

void MyQuestion::dictateQuestion() {
    TextTarget* field = questionEditor_.get();
    if (!questionActive_ || draft_.dictating() || field == nullptr)
        return;
    // A new dictation starts over, as any edit does.
    questionEdited();
    // Has to follow questionEdited(), whose cancelDictation() would otherwise hit the dictation
    // just started.
    draft_.dictateInto(field);
}

// The examples ask for a restatement, so they appear only if an answer was open when the question
// began.
std::optional<QString> MyQuestion::questionCue() const {
    if (!questionContext_)
        return std::nullopt;
    return t(u"Try “Give me an example” or “Say it simply”."_s,
             u"Hãy thử “Cho tôi một ví dụ” hoặc “Nói đơn giản hơn”."_s);
}

std::optional<QString> MyQuestion::suggestedQuestion() const {
    if (!suggestion_ || !game_)
        return std::nullopt;
    // A restatement without a title falls through to the question of the answer it refers to.
    if (suggestedRestatement_)
        if (std::optional<QString> title = suggestedRestatement_->title(context_.language().isVietnamese()))
            return title;
    // A suggestion packs topic and depth into one number: half of it is the topic, and an odd
    // value means the deeper question. So 4 is topic 2 and 5 is topic 2, deeper.
    const std::optional<PelFollowUp> pair =
        PelFollowUp::pair(context_.language().isVietnamese(), game_->scene(), *suggestion_ / 2, *suggestion_ % 2 == 1);
    if (!pair)
        return std::nullopt;
    return pair->question;
}

// Changes nothing, so openQuestion() can run it again to confirm a suggestion. Marked text is
// still being composed by an input method and is not matched yet.
std::optional<int> MyQuestion::matchQuestion() const {
    if (!questionActive_ || draft_.dictating() || !atDebrief())
        return std::nullopt;
    TextTarget* field = questionEditor_.get();
    if (field == nullptr || field->hasMarkedText())
        return std::nullopt;
    return PelQuestion::match(field->text(), game_->scene(), context_.language().isVietnamese());
}

void MyQuestion::findQuestion() {
    TextTarget* field = questionEditor_.get();
    if (!questionActive_ || draft_.dictating() || field == nullptr || field->hasMarkedText())
        return;
    resetSearch();
    draft_.setNotice(QString());
    const QString question = field->text();

    // A request to restate the answer that was open.
    if (questionContext_ && game_) {
        if (const std::optional<PelRestatement> request =
                PelRestatement::match(question, context_.language().isVietnamese())) {
            // No classifier runs for a restatement. The record is kept so that openQuestion() can
            // check that text, scene and language are still the same.
            search_ = std::make_unique<QuestionSearch>(field, game_->scene(), context_.language().id());
            publish(suggestedRestatement_, request);
            publish(suggestion_, questionContext_);
            publish(noMatch_, false);
            return;
        }
    }
    // The same request with no answer to restate: neither the keywords nor
    // the model are asked.
    if (PelRestatement::hasRequestAtEdge(question)) {
        publish(suggestion_, std::optional<int>());
        publish(noMatch_, true);
        return;
    }
    const std::optional<int> match = matchQuestion();
    publish(suggestion_, match);
    publish(noMatch_, !match.has_value());

    // Only offers the classifier; it starts in tryQuestionAI(). The size limit matches the one in
    // currentSearch(), so a longer text is not offered a search that would be refused at once.
    if (noMatch_ && atDebrief() && PelText::utf8Size(question) <= questionBytes && !Text::isWhiteSpace(question) &&
        questionAI_ && questionAI_->available(context_.language().isVietnamese())) {
        search_ = std::make_unique<QuestionSearch>(field, game_->scene(), context_.language().id());
        publish(aiPhase_, AIPhase::offered);
    }
}

// Decides whether a search still describes what is on screen. It is asked before the classifier
// starts, when its result arrives and when a suggestion is opened, because text, language, scene
// or focus can change in between.
bool MyQuestion::currentSearch(const QuestionSearch* search) const {
    if (search == nullptr || search_.get() != search || !questionActive_)
        return false;
    if (context_.closed() || draft_.dictating() || !context_.inForeground())
        return false;
    TextTarget* field = questionEditor_.get();
    TextTarget* draft = draft_.draft();
    // The field must be the one searched and must not be the draft's; the storage is compared
    // next, since a field could have been given another one.
    if (field == nullptr || !search->field.is(field) || TextTargetRef(draft).is(field))
        return false;
    QObject* storage = field->storage();
    if (storage == nullptr || search->storage.isNull() || storage != search->storage.data() ||
        (draft != nullptr && draft->storage() == storage))
        return false;
    if (field->hasMarkedText())
        return false;
    const QByteArray bytes = field->text().toUtf8();
    // The size is checked before anything is hashed.
    if (bytes.size() > questionBytes ||
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != search->fingerprint)
        return false;
    if (context_.language().id() != search->locale)
        return false;
    return atDebrief() && game_->scene() == search->scene;
}

// Returns the text only after currentSearch() has matched its fingerprint, so the caller gets the
// words the search was made for.
std::optional<QString> MyQuestion::pendingQuestion(const QuestionSearch* search) const {
    if (search == nullptr || aiPhase_ != AIPhase::loading || !currentSearch(search))
        return std::nullopt;
    TextTarget* field = search->field.get();
    if (field == nullptr)
        return std::nullopt;
    return field->text();
}

// Moves the phase from offered to loading; finishSearch() then ends it as proposed or failed. A
// second call while loading is refused by the first test.
void MyQuestion::tryQuestionAI() {
    QuestionSearch* search = search_.get();
    if (aiPhase_ != AIPhase::offered || search == nullptr || !currentSearch(search) || !questionAI_)
        return;
    // Fixed before the availability check and the setup, so the time they take counts against the
    // 8 seconds.
    const Instant deadline = now() + questionDeadline;
    const bool inVietnamese = context_.language().isVietnamese();
    const int scene = search->scene;
    // Asked again because availability may have changed since the offer.
    if (!questionAI_->available(inVietnamese)) {
        search_.reset();
        publish(aiPhase_, AIPhase::failed);
        return;
    }
    publish(aiPhase_, AIPhase::loading);

    // Both the watcher and the request name the search by its serial and
    // the panel weakly: once either is gone they do nothing.
    const QPointer<MyQuestion> self(this);
    // A number is compared, not an address, since a later record could be allocated where this one
    // was.
    const quint64 serial = search->serial;
    const auto find = [self, serial]() -> QuestionSearch* {
        if (!self || !self->search_ || self->search_->serial != serial)
            return nullptr;
        return self->search_.get();
    };

    // The timer belongs to the search, and to the panel should it outlive
    // an event loop after being dropped.
    auto timer = std::make_unique<QTimer>(this);
    timer->setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, about 400 ms over 8 seconds.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer.get(), &QTimer::timeout, timer.get(), [self, find] {
        QuestionSearch* current = find();
        if (current == nullptr)
            return;
        if (current->request)
            current->request->cancel();
        // Cancelling may have reported and ended the search already.
        if (QuestionSearch* still = find())
            self->finishSearch(still, std::nullopt);
    });
    // If setup took 30 ms the timer waits 7970 ms. A deadline already passed gives a negative
    // wait, raised to 0, so the timer fires from the event loop and not inside this call.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
    timer->start(std::max(wait, std::chrono::milliseconds(0)));
    // Stored before the classifier starts, so a reply given during suggest() already finds the
    // timer to stop.
    search->timeout = std::move(timer);

    // The model receives exactly the fingerprinted text; without it the
    // watcher ends the search at the deadline.
    const std::optional<QString> text = pendingQuestion(search);
    if (!text || now() >= deadline)
        return;
    // This local share keeps the classifier alive through the call, even if its callback leads to
    // the panel being destroyed.
    const std::shared_ptr<PelQuestionAI> model = questionAI_;
    std::unique_ptr<PelQuestionAI::Task> request =
        model->suggest(*text, scene, inVietnamese, [self, find, deadline](const PelQuestionAI::Outcome& outcome) {
            QuestionSearch* current = find();
            if (current == nullptr)
                return;
            // The timer may run late, so the reply checks the clock itself: one arriving at 8.1
            // seconds counts as a failure even if the timer has not fired yet.
            const bool inTime = self->now() < deadline;
            self->finishSearch(current, !outcome.failed() && inTime ? outcome.index : std::nullopt);
        });
    // The search may have ended while the classifier started.
    if (QuestionSearch* current = find(); current == search && aiPhase_ == AIPhase::loading)
        current->request = std::move(request);
}

// Runs inside the request's own `done` as well: the request is dropped
// here, which every PelQuestionAI allows.
void MyQuestion::finishSearch(QuestionSearch* search, std::optional<int> result) {
    // The first caller to get here ends the search. The phase then leaves loading, so a timeout
    // and a reply that meet cannot both report.
    if (search == nullptr || search_.get() != search || aiPhase_ != AIPhase::loading)
        return;
    if (QTimer* timer = search->timeout.release()) {
        // Possibly the very timer whose timeout runs this.
        timer->stop();
        timer->deleteLater();
    }
    search->request.reset();
    // Three topics with two depths give 0...5. The search is checked once more because the learner
    // may have typed or switched language while waiting.
    if (result && *result >= 0 && *result <= 5 && currentSearch(search)) {
        // On success the record stays, as openQuestion() checks it again; on failure it is dropped
        // and noMatch_ keeps its value.
        publish(aiPhase_, AIPhase::proposed);
        publish(noMatch_, false);
        publish(suggestion_, result);
        return;
    }
    search_.reset();
    publish(aiPhase_, AIPhase::failed);
}

void MyQuestion::openQuestion() {
    const std::optional<int> chosen = suggestion_;
    if (!chosen)
        return;
    // Copied, like the suggestion above, so the pane calls below work from fixed values even if
    // they lead to a reset here.
    const std::optional<PelRestatement> restated = suggestedRestatement_;
    // Classifier results and restatements are confirmed through their search record. A keyword
    // match has none, so it is matched again and must give the same number.
    if (aiPhase_ == AIPhase::proposed || restated) {
        if (!search_ || !currentSearch(search_.get()))
            return;
    } else if (matchQuestion() != chosen) {
        return;
    }
    // A suggestion of 3 asks topic 1 and then its deeper question. A restatement comes last, so it
    // applies to the answer these calls have chosen.
    pane_.askPel(*chosen / 2);
    if (*chosen % 2 == 1)
        pane_.askDeeper();
    if (restated)
        pane_.restate(*restated);
}
