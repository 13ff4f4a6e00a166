#pragma once

#include "drills/Handover.h"
#include "platform/TextTarget.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QPointer>
#include <QString>
#include <optional>

class MyQuestion;

// The handover recap's teach-back: two explanations, typed or dictated into
// an editor of their own and each coached, then the comparison with Pel. It
// reads the game its owner holds and never takes the private draft's or My
// question's field. Main thread only.
class TeachBack final : public Published {
    Q_OBJECT

public:
    TeachBack(PartContext& context, DraftContext& draft, const std::optional<Handover>& game,
              const MyQuestion& question);

    // Published: 0 and 1 while an explanation is taken, 2 after the second
    // coaching; the route of the last coached explanation.
    const std::optional<int>& explainStep() const { return explainStep_; }
    const std::optional<QString>& explainRoute() const { return explainRoute_; }

    // Not published.
    TextTarget* explainEditor() const { return explainEditor_.get(); }
    // The explanation field while the teach-back step takes an answer.
    TextTarget* responseField() const;

    void beginExplain();
    void attachExplain(TextTarget* view);
    bool canCoachExplain() const;
    void dictateExplain();
    void coachExplain();

private:
    // The owning card games end the dialogue and, when the transfer cards
    // open, take the field and the route from it.
    friend class DrillGames;

    // The explanation field lets go (emptied when it shows no other text),
    // the route is forgotten, the dialogue closes.
    void clearResponse();
    void forgetRoute();
    void close();
    // The private draft's or My question's editor shows `storage`: it is
    // never the explanation's to take or empty.
    bool shownElsewhere(const QObject* storage) const;

    PartContext& context_;
    DraftContext& draft_;
    const std::optional<Handover>& game_;
    const MyQuestion& question_;
    std::optional<int> explainStep_;
    std::optional<QString> explainRoute_;
    TextTargetRef explainEditor_;
    QPointer<QObject> explainStorage_;
};
