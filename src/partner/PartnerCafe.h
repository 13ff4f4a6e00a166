#pragma once

#include "partner/CafeWord.h"
#include "persona/PelCafe.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class LanguagePack;
class PartnerPractice;

// The café role-play of workshop 12 and the learner's own reply to it:
// rehearsed in a private editor, fixed word by word, then frozen by Review,
// whose digest the pick of a reply option checks.
class PartnerCafe final : public Published {
    Q_OBJECT

public:
    // What the café asks of the practice beyond its part and draft contexts:
    // the page it runs on and whether a card game holds the screen.
    class Stage {
    public:
        virtual const PartnerPractice& practice() const = 0;
        virtual bool cardsOpen() const = 0;

    protected:
        ~Stage() = default;
    };

    PartnerCafe(PartContext& context, DraftContext& draft, Stage& stage);
    ~PartnerCafe() override;

    // Published.
    const std::optional<PelCafe>& cafe() const { return cafe_; }
    const std::optional<QUuid>& cafeReplyID() const { return cafeReplyID_; }
    const std::optional<CafeWord>& cafeWord() const { return cafeWord_; }
    const std::optional<QByteArray>& reviewedReply() const { return reviewedReply_; }

    // Not published.
    const QUuid& replyVersion() const { return replyVersion_; }
    TextTarget* replyEditor() const { return replyEditor_.get(); }

    bool cafeReplyActive() const { return cafeReplyID_.has_value(); }
    bool cafeReviewing() const { return reviewedReply_.has_value(); }
    std::optional<int> cafeStep() const;
    std::optional<QString> cafeText() const;
    QStringList cafeOptions() const;
    // `view` is the reply editor or shows its document.
    bool holds(TextTarget* view) const;

    void beginCafe();
    void chooseCafe(int index, int step);
    void endCafe();
    void readCafe();
    void cancelCafeReply();

    void beginCafeReply();
    void attachCafeReply(TextTarget* view);
    // `id` is that of the proposal the button showed; an older one is stale.
    void applyCafeWord(const QUuid& id);
    void editCafeReply();
    void dictateCafeReply();
    bool canReviewCafeReply() const;
    void reviewCafeReply();

signals:
    // A role-play began: the answer pane goes back to the model answer.
    void opened();
    // The learner asked to hear the café's line.
    void lineRequested(const QString& line);

private:
    // What the owning session does with the café behind its own rules:
    // ending it with the case, where a dictation's text goes, the word fix
    // after one.
    friend class PartnerSession;

    // Every assignment ends an open reply first.
    void setCafe(std::optional<PelCafe> cafe);
    // The reply editor while it may take text, none otherwise.
    TextTarget* replyField() const;
    // A dictation's final text was written into `field`: a Vietnamese
    // reply that filled the empty reply field is offered its word fix.
    void offerWord(TextTarget* field, const QString& text);
    void replyChanged();

    PartContext& context_;
    DraftContext& draft_;
    Stage& stage_;
    std::optional<PelCafe> cafe_;
    std::optional<QUuid> cafeReplyID_;
    std::optional<CafeWord> cafeWord_;
    std::optional<QByteArray> reviewedReply_;
    QUuid replyVersion_ = QUuid::createUuid();
    TextTargetRef replyEditor_;
    QPointer<QObject> replyStorage_;
    QMetaObject::Connection replyObserver_;
};
