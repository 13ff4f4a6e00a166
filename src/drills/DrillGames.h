#pragma once

#include "drills/DrillVoice.h"
#include "drills/Handover.h"
#include "drills/LateReplies.h"
#include "drills/MyQuestion.h"
#include "drills/PelPane.h"
#include "drills/TeachBack.h"
#include "drills/TransferPractice.h"
#include "persona/PelQuestionAI.h"
#include "persona/PelRestatement.h"
#include "persona/PelTransfer.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The card games of partner practice: the handover cards with their
// teach-back and transfer cards, and the late-replies cards with Pel's
// answer pane and My question at the debrief. It holds the two games and
// owns the four parts around them, each with its own state and rules; the
// drill screens render it and send it their presses. Owned by the partner
// session, which is its context, the owner of the draft and the one
// dictation, and its voice, and which leaves its workshop when a game says
// it is opening. Main thread only.
//
// Every published field, its own or a part's, announces itself with
// willChange() before it is assigned and changed() after, also for an equal
// value. A write of either game also says so through cardsChanged(), so a
// screen redraws the game apart from the parts, which say their own.
class DrillGames final : public Published {
    Q_OBJECT

public:
    DrillGames(PartContext& context, DraftContext& draft, DrillVoice& voice, std::shared_ptr<PelQuestionAI> questionAI);
    ~DrillGames() override;

    // The parts; callers and screens read and press them there.
    TeachBack& teachBack() { return teachBack_; }
    const TeachBack& teachBack() const { return teachBack_; }
    TransferPractice& transferPractice() { return transfer_; }
    const TransferPractice& transferPractice() const { return transfer_; }
    PelPane& pelPane() { return pane_; }
    const PelPane& pelPane() const { return pane_; }
    MyQuestion& myQuestion() { return question_; }
    const MyQuestion& myQuestion() const { return question_; }

    // Published.
    const std::optional<Handover>& handover() const { return handover_; }
    const std::optional<LateReplies>& lateReplies() const { return lateReplies_; }
    // The screen and the checks write back a changed copy, or none to close
    // the game; every write runs the game's change rule.
    void setLateReplies(std::optional<LateReplies> game);

    // Not published: the draft's window when a game opened, by which the
    // session tells while a game is open that it is in front or lost it.
    QObject* cardWindow() const { return cardWindow_.data(); }

    // A handover or late-replies game is open.
    bool cardsOpen() const { return handover_ || lateReplies_; }
    // The language switch: an open late-replies game is replayed (and
    // written back in any case), an open handover game starts afresh and
    // its teach-back ends.
    void restartCards();
    // The session's close(): both games go, and the teach-back with them.
    void closeCards();

    // The handover cards.
    bool canOpenLateReplies() const;
    bool canOpenHandover() const { return canOpenLateReplies(); }
    void openHandover();
    void pickHandover(int index);
    void nextHandover();
    void restartHandover();
    void exitHandover();
    void readHandover();
    // The explain dialogue's or transfer practice's text at the recap.
    std::optional<QString> explainPrompt() const;
    // Closes the explain dialogue and the transfer practice of the handover recap.
    void endExplain();

    // The late-replies cards. The screen and the checks move the game by
    // reading it, applying one LateReplies move to the copy and writing it
    // back through setLateReplies(); closing writes none.
    void openLateReplies();

    // ---- What the handover screen shows, in the session's language, beyond
    // the texts of the game's value ----

    // The handover guide's line, and whether it is the verdict on a pick.
    struct GuideLine {
        QString text;
        bool feedback = false;
    };
    GuideLine handoverMessage(const Handover& game) const;
    // "Round 1 / 2  ·  H-017", or the transfer practice's name.
    QString handoverPosition(const Handover& game) const;

signals:
    // A game is about to open: the owner's workshop gives way (its
    // follow-up, answer style and café go, and everything that speaks or
    // listens stops) before the game records the draft's window.
    void opening();
    // The handover or the late-replies game was written.
    void cardsChanged();

private:
    // The text in the practice's language.
    QString t(const QString& english, const QString& vietnamese) const;
    // No draft editor, or one with no text and no marked text.
    bool draftEmpty() const;

    // The one path by which the open handover game changes.
    void updateHandover(const std::function<void(Handover&)>& change);
    PartContext& context_;
    DraftContext& draft_;
    DrillVoice& voice_;
    std::optional<Handover> handover_;
    std::optional<LateReplies> lateReplies_;
    QPointer<QObject> cardWindow_;
    // The parts read the games above; each announces its own changes, which
    // this object passes on as its own.
    PelPane pane_;
    MyQuestion question_;
    TeachBack teachBack_;
    TransferPractice transfer_;
};
