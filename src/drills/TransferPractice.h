#pragma once

#include "drills/Handover.h"
#include "persona/PelTransfer.h"
#include "practice/DraftContext.h"
#include "practice/PartContext.h"
#include "publish/Published.h"

#include <QString>
#include <functional>
#include <optional>

class TeachBack;

// The two transfer cards that follow the teach-back at the handover recap:
// the rule tried on another scene, one pick per card. It reads the teach-back
// its owner holds and says when it opens, on which the owner clears the
// teach-back's field and route. Main thread only.
class TransferPractice final : public Published {
    Q_OBJECT

public:
    TransferPractice(PartContext& context, const DraftContext& draft, const std::optional<Handover>& game,
                     const TeachBack& teachBack);

    // Published: the cards while they run.
    const std::optional<PelTransfer>& transfer() const { return transfer_; }

    // After the second coached explanation only.
    void beginTransfer();
    void pickTransfer(int choice);
    void nextTransfer();
    // The note under the guide's line during the cards; empty otherwise.
    QString transferNote() const;

signals:
    // The cards are about to open: the teach-back's field lets go and its
    // route is forgotten.
    void opening();

private:
    // The cards go with the teach-back, which the owning card games close.
    friend class DrillGames;
    void close();

    void updateTransfer(const std::function<void(PelTransfer&)>& change);

    PartContext& context_;
    const DraftContext& draft_;
    const std::optional<Handover>& game_;
    const TeachBack& teachBack_;
    std::optional<PelTransfer> transfer_;
};
