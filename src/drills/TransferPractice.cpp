// The transfer cards after the handover recap's teach-back.
#include "drills/TransferPractice.h"

#include "course/LanguagePack.h"
#include "drills/TeachBack.h"

using namespace Qt::StringLiterals;

TransferPractice::TransferPractice(PartContext& context, const DraftContext& draft, const std::optional<Handover>& game,
                                   const TeachBack& teachBack)
    : context_(context), draft_(draft), game_(game), teachBack_(teachBack) {}

void TransferPractice::beginTransfer() {
    // An empty explainStep() also differs from 2, so this refuses both a teach-back that never
    // began and one still taking explanations.
    if (!game_ || !game_->recap() || teachBack_.explainStep() != 2 || transfer_)
        return;
    if (context_.closed() || !context_.inForeground() || draft_.dictating() || !draft_.listenerReleased())
        return;
    // Made before opening() is sent: when the round has no cards, the teach-back keeps its field
    // and route.
    std::optional<PelTransfer> cards = PelTransfer::make(game_->round);
    if (!cards)
        return;
    emit opening();
    publish(transfer_, std::move(cards));
}

// The change is tried on a copy, and the copy is published only if it differs. A pick that
// PelTransfer turns down therefore leaves the published cards alone and reports nothing.
void TransferPractice::updateTransfer(const std::function<void(PelTransfer&)>& change) {
    if (!transfer_ || context_.closed() || !context_.inForeground())
        return;
    PelTransfer next = *transfer_;
    change(next);
    // A refused pick or an early next cuts no speech.
    if (next == *transfer_)
        return;
    // Speech is cut only once the change is known to be real, and before the new cards are
    // published.
    context_.interrupt();
    publish(transfer_, std::optional<PelTransfer>(std::move(next)));
}

void TransferPractice::pickTransfer(int choice) {
    updateTransfer([choice](PelTransfer& cards) { cards.pick(choice); });
}

void TransferPractice::nextTransfer() {
    updateTransfer([](PelTransfer& cards) { cards.next(); });
}

void TransferPractice::close() {
    publish(transfer_, std::optional<PelTransfer>());
}

QString TransferPractice::transferNote() const {
    if (!transfer_)
        return {};
    const LanguagePack& language = context_.language();
    // Round 0 is noted as fictional practice without points; any other round gets the simulation
    // and permission note.
    if (transfer_->round() != 0)
        return language.text(
            u"Simulation only. Permission covers the question alone. No story playback, recording or saving."_s,
            u"Chỉ mô phỏng. Sự đồng ý chỉ áp dụng cho câu hỏi. Không phát câu chuyện, ghi âm hay lưu."_s);
    return language.text(u"Fictional practice. No game points are awarded."_s,
                         u"Tình huống giả lập. Không cộng điểm vào trò chơi."_s);
}
