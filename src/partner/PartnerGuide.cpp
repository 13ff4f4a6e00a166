// The guide column's status chip and instruction line.
#include "partner/PartnerSession.h"

#include "partner/PartnerCafe.h"

using namespace Qt::Literals::StringLiterals;

// Follows the dictation phase alone; Studio, speech and rehearsal never alter it.
PelAttention PartnerSession::guideAttention() const {
    switch (turns_->spoken().phase()) {
        case DictationPhase::listening: return PelAttention::listening;
        case DictationPhase::detected: return PelAttention::detected;
        case DictationPhase::processing: return PelAttention::processing;
        // While the microphone is being prepared there is no attention to show yet, although
        // guideStatus() already has a text for that phase.
        case DictationPhase::idle:
        case DictationPhase::preparing: return PelAttention::none;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new phase is left out.
    return PelAttention::none;
}

// The first match wins: a dictation turn, then Studio, then the voice, then rehearsal. With a turn
// listening while Studio is paused, the chip reads “Listening”.
QString PartnerSession::guideStatus() const {
    switch (turns_->spoken().phase()) {
        case DictationPhase::preparing: return language_.text(u"Preparing mic…"_s, u"Đang chuẩn bị mic…"_s);
        case DictationPhase::listening: return text(u"Listening"_s);
        case DictationPhase::detected: return text(u"Voice detected"_s);
        case DictationPhase::processing: return text(u"Finishing on device…"_s);
        // Only the idle phase leaves the switch, so everything below can assume that no turn is
        // running.
        case DictationPhase::idle: break;
    }
    if (playback_->studio() == StudioState::loading)
        return text(u"Loading Studio…"_s);
    if (playback_->studio() == StudioState::paused)
        return language_.text(u"Studio paused"_s, u"Đã tạm dừng Studio"_s);
    if (playback_->studio() == StudioState::playing)
        return text(u"Studio · question"_s);
    // Tested before `speaking_`, so if both are set the chip still says the voice is being
    // prepared.
    if (preparingVoice_)
        return text(u"Preparing voice…"_s);
    if (speaking_)
        return text(u"Speaking"_s);
    if (rehearsing_)
        return text(u"Your turn"_s);
    // Also what an unavailable Studio shows when nothing else is going on; guideLine() is where
    // that state gets its own words.
    return text(u"Ready"_s);
}

// Tests the same states in the same order as guideStatus(), so chip and line describe one
// situation. A state added or moved in one needs the same in the other; the café cases at the end
// refine what the chip calls “Ready”.
QString PartnerSession::guideLine() const {
    switch (turns_->spoken().phase()) {
        case DictationPhase::preparing:
            return language_.text(u"Wait for Listening before you speak."_s, u"Chờ hiện “Đang nghe” rồi hãy nói."_s);
        case DictationPhase::listening:
            return language_.text(u"Mic on. Speak when you’re ready."_s, u"Mic bật. Khi sẵn sàng, bạn cứ nói nhé."_s);
        case DictationPhase::detected:
            return language_.text(u"Mic on. Tap Done speaking when you finish."_s,
                                  u"Mic bật. Bấm “Nói xong” khi bạn trả lời xong."_s);
        case DictationPhase::processing:
            return language_.text(u"Mic off. Wait for the text, then check it."_s,
                                  u"Mic tắt. Chờ chữ hiện ra rồi kiểm tra lại."_s);
        case DictationPhase::idle: break;
    }
    if (playback_->studio() == StudioState::loading)
        return language_.text(u"Getting the recorded question ready."_s, u"Đang chuẩn bị bản thu câu hỏi."_s);
    // Paused shares the branch with playing, so the line stays at the place in the question given
    // by the frame's elapsed time. With no frame, a general line stands in.
    if (playback_->studio() == StudioState::playing || playback_->studio() == StudioState::paused) {
        if (const auto frame = playback_->studioFrame())
            return playback_->studioLine(frame->elapsed, frame->duration);
        return language_.text(u"Follow the question on screen."_s, u"Theo dõi câu hỏi trên màn hình."_s);
    }
    if (preparingVoice_)
        return language_.text(u"Read along when the voice starts."_s, u"Khi nghe giọng đọc, hãy đọc theo."_s);
    // The caption is the text to show during speech; when it is empty the line falls back to a
    // plain “Reading…”.
    if (speaking_)
        return caption_.isEmpty() ? text(u"Reading…"_s) : caption_;
    if (rehearsing_)
        return language_.text(u"Mic off. Practise aloud, then tap Finish turn."_s,
                              u"Mic tắt. Tập nói rồi bấm “Kết thúc lượt”."_s);
    // Goes before the reply check, so if both hold, the learner is told to choose or edit and not
    // to type.
    if (cafe_->cafeReviewing())
        return language_.text(u"Choose the closest reply or tap Edit."_s, u"Chọn câu sát ý nhất hoặc bấm Sửa."_s);
    if (cafe_->cafeReplyActive())
        return language_.text(u"Type or dictate your reply, then tap Review."_s,
                              u"Gõ hoặc dùng mic để trả lời, rồi bấm Xem lại."_s);
    // Past this block the café is known to exist, which the step check below relies on. An
    // unavailable Studio is mentioned only here, so speech, rehearsal and an open café take
    // precedence over it.
    if (!cafe_->cafe()) {
        if (playback_->studio() == StudioState::unavailable)
            return language_.text(u"Studio unavailable. Read the question on screen."_s,
                                  u"Studio chưa sẵn sàng. Hãy đọc câu hỏi trên màn hình."_s);
        return text(u"Speak aloud or draft your answer."_s);
    }
    if (cafe_->cafe()->step() == 2)
        return language_.text(u"Compare your reply with the update for the manager."_s,
                              u"So sánh câu trả lời của bạn với lời nhắn cho quản lý."_s);
    // Covers every café step other than 2 when no reply is being written or reviewed.
    return language_.text(u"Pick a reply or rehearse it first."_s, u"Chọn câu trả lời hoặc tập nói trước."_s);
}
