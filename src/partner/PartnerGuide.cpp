// The guide column's status chip and instruction line, and the caption
// phrases of the recorded question.
#include "partner/PartnerSession.h"

#include "platform/Text.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

PelAttention PartnerSession::guideAttention() const {
    switch (dictation_) {
        case DictationPhase::listening: return PelAttention::listening;
        case DictationPhase::detected: return PelAttention::detected;
        case DictationPhase::processing: return PelAttention::processing;
        case DictationPhase::idle:
        case DictationPhase::preparing: return PelAttention::none;
    }
    return PelAttention::none;
}

QString PartnerSession::guideStatus() const {
    switch (dictation_) {
        case DictationPhase::preparing: return language_.text(u"Preparing mic…"_s, u"Đang chuẩn bị mic…"_s);
        case DictationPhase::listening: return text(u"Listening"_s);
        case DictationPhase::detected: return text(u"Voice detected"_s);
        case DictationPhase::processing: return text(u"Finishing on device…"_s);
        case DictationPhase::idle: break;
    }
    if (studio_ == StudioState::loading)
        return text(u"Loading Studio…"_s);
    if (studio_ == StudioState::paused)
        return language_.text(u"Studio paused"_s, u"Đã tạm dừng Studio"_s);
    if (studio_ == StudioState::playing)
        return text(u"Studio · question"_s);
    if (preparingVoice_)
        return text(u"Preparing voice…"_s);
    if (speaking_)
        return text(u"Speaking"_s);
    if (rehearsing_)
        return text(u"Your turn"_s);
    return text(u"Ready"_s);
}

QString PartnerSession::guideLine() const {
    switch (dictation_) {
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
    if (studio_ == StudioState::loading)
        return language_.text(u"Getting the recorded question ready."_s, u"Đang chuẩn bị bản thu câu hỏi."_s);
    if (studio_ == StudioState::playing || studio_ == StudioState::paused) {
        if (const auto frame = studioFrame())
            return studioLine(frame->elapsed, frame->duration);
        return language_.text(u"Follow the question on screen."_s, u"Theo dõi câu hỏi trên màn hình."_s);
    }
    if (preparingVoice_)
        return language_.text(u"Read along when the voice starts."_s, u"Khi nghe giọng đọc, hãy đọc theo."_s);
    if (speaking_)
        return caption_.isEmpty() ? text(u"Reading…"_s) : caption_;
    if (rehearsing_)
        return language_.text(u"Mic off. Practise aloud, then tap Finish turn."_s,
                              u"Mic tắt. Tập nói rồi bấm “Kết thúc lượt”."_s);
    if (cafeReviewing())
        return language_.text(u"Choose the closest reply or tap Edit."_s, u"Chọn câu sát ý nhất hoặc bấm Sửa."_s);
    if (cafeReplyActive())
        return language_.text(u"Type or dictate your reply, then tap Review."_s,
                              u"Gõ hoặc dùng mic để trả lời, rồi bấm Xem lại."_s);
    if (!cafe_) {
        if (studio_ == StudioState::unavailable)
            return language_.text(u"Studio unavailable. Read the question on screen."_s,
                                  u"Studio chưa sẵn sàng. Hãy đọc câu hỏi trên màn hình."_s);
        return text(u"Speak aloud or draft your answer."_s);
    }
    if (cafe_->step() == 2)
        return language_.text(u"Compare your reply with the update for the manager."_s,
                              u"So sánh câu trả lời của bạn với lời nhắn cho quản lý."_s);
    return language_.text(u"Pick a reply or rehearse it first."_s, u"Chọn câu trả lời hoặc tập nói trước."_s);
}

QString PartnerSession::studioLine(double elapsed, double duration) const {
    if (studio_ != StudioState::playing && studio_ != StudioState::paused)
        return {};
    if (!std::isfinite(elapsed) || !std::isfinite(duration) || duration <= 0 || elapsed < 0 || elapsed > duration)
        return {};
    if (studioPhrases_.isEmpty())
        return {};
    const double position = elapsed / duration * studioPhrases_.last().end;
    for (const Phrase& phrase : studioPhrases_) {
        if (phrase.end > position)
            return phrase.line;
    }
    return studioPhrases_.last().line;
}

QList<PartnerSession::Phrase> PartnerSession::phrases(const QString& text) {
    constexpr qsizetype width = 42;
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    if (words.isEmpty())
        return {};

    QList<qsizetype> lengths;
    qsizetype left = -1;
    for (const QString& w : std::as_const(words)) {
        lengths << Text::graphemeCount(w);
        left += lengths.last() + 1;
    }

    static const QString marks = u".?!,:;"_s;
    QList<Phrase> out;
    qsizetype cursor = 0;
    qsizetype first = 0;
    while (first < words.size()) {
        const qsizetype n = std::max<qsizetype>(1, (left + width - 1) / width);
        const qsizetype target = left / n;
        qsizetype running = 0;
        qsizetype bestCount = 1;
        qsizetype bestScore = 0;
        bool scored = false;
        for (qsizetype i = first; i < words.size(); ++i) {
            running += lengths[i] + (i == first ? 0 : 1);
            if (running > width)
                break;
            qsizetype score = std::abs(running - target);
            const QString last = Text::lastGrapheme(words[i]);
            if (n > 1 && last.size() == 1 && marks.contains(last.front()))
                score -= 9;
            if (!scored || score < bestScore) {
                scored = true;
                bestScore = score;
                bestCount = i - first + 1;
            }
        }
        const QString phrase = words.mid(first, bestCount).join(u' ');
        const qsizetype length = Text::graphemeCount(phrase);
        cursor += length + 1;
        out.append(Phrase{phrase, int(cursor)});
        first += bestCount;
        left -= length + 1;
    }
    return out;
}
