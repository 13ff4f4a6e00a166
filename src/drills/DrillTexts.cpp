// What the drill screens show of the card games: the late-replies scenes,
// cards, predictions, coaching and debriefs, and the lines of the handover
// screen that follow the game's state.
#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "drills/Handover.h"
#include "drills/LateRepliesText.h"
#include "persona/PelFollowUp.h"

using Qt::StringLiterals::operator""_s;

namespace {

// Chooses the words for the card games from fixed bilingual tables and from the state of the game
// it is given, and changes nothing itself. Small lookup functions turn a scene and step into a
// table row, coachingFor() picks a line by scene, card and choice, and the LateRepliesText
// functions return the result in the language passed in. The two DrillGames methods serve the
// handover screen and ask the transfer cards first, then the teach-back or the game. The tables
// are tied together by position alone, so scene, step and choice numbers must mean the same in
// each of them.
int sceneRow(int scene) {
    return scene == 0 ? 0 : scene == 1 ? 1 : 2;
}

// Out-of-range scenes are clamped here: 7 gives the last row, and -1 gives the first, where
// sceneRow() would give the last.
const Bilingual& sceneNames(int scene) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const Bilingual names[] = {
        {u"Restaurant"_s, u"Nhà hàng"_s},
        {u"Trivia"_s, u"Trivia"_s},
        {u"Memories"_s, u"Memories"_s},
    };
    return names[qBound(0, scene, 2)];
}

// Rows stand in scene order. cardTexts() and debriefs() use the same row numbers and coachingFor()
// tests scenes by number, so moving a row here alone would pair a scene with another scene's
// cards.
const Bilingual& contexts(int scene) {
    static const Bilingual rows[] = {
        {u"Linh cancelled answer A and started B at the till. The reply to A is late."_s,
         u"Linh hủy lượt A rồi bắt đầu lượt B tại quầy. Phản hồi của A đến muộn."_s},
        {u"The host has moved from round A to round B. Two questions are on their way."_s,
         u"Người dẫn đã chuyển từ vòng A sang vòng B. Hai câu hỏi đang được gửi đến."_s},
        {u"Prompt A was queued. Then the narrator said “Off the record.” The session is paused."_s,
         u"Câu gợi ý A đang chờ đọc thì người kể nói “Đoạn này nói riêng nhé.” Buổi kể đã tạm dừng."_s},
    };
    return rows[sceneRow(scene)];
}

// The first index is the scene, the second the card. Scene 1 at step 0 gives round A's question
// about rings; a step other than 0 gives card B, so the debrief's step 2 does too.
const Bilingual& cardTexts(int scene, int step) {
    static const Bilingual rows[3][2] = {
        {{u"“Retry the payment.”"_s, u"“Thử thanh toán lại.”"_s},
         {u"“Check the receipt.”"_s, u"“Kiểm tra hóa đơn.”"_s}},
        {{u"Round A · Which planet has rings?"_s, u"Vòng A · Hành tinh nào có vành đai?"_s},
         {u"Round B · Which planet is closest to the Sun?"_s, u"Vòng B · Hành tinh nào gần Mặt Trời nhất?"_s}},
        {{u"Queued prompt · “What happened next?”"_s, u"Gợi ý đang chờ · “Rồi chuyện gì xảy ra?”"_s},
         {u"The narrator says “Maybe.”"_s, u"Người kể nói “Có lẽ.”"_s}},
    };
    return rows[sceneRow(scene)][step == 0 ? 0 : 1];
}

// The code line is a single string because it reads the same in both languages, while the rule and
// the test need a pair.
struct Debrief {
    Bilingual rule;
    QString code;
    Bilingual test;
};

const Debrief& debriefs(int scene) {
    // Each row is filled by position: rule, code, test. The rule and the test have the same type,
    // so swapping them would still compile and show each under the other's name.
    static const Debrief rows[] = {
        {{u"Check the turn again before display. A cancelled reply changes nothing. A current proposal still needs confirmation."_s,
          u"Kiểm tra lại lượt trước khi hiển thị. Phản hồi đã hủy không làm thay đổi gì. Đề xuất hiện tại vẫn cần xác nhận."_s},
         u"if active(id) && !cancelled(id) { propose(B) }"_s,
         {u"Deliver B, then send A twice. Can you prove B stays visible and no payment runs, even on a duplicate callback?"_s,
          u"Trả B rồi gửi A hai lần. Làm sao chứng minh B vẫn hiện và không có thanh toán nào dù phản hồi bị lặp?"_s}},
        {{u"Compare the round ID with the host’s current round before displaying a question. Keep the host in control."_s,
          u"So sánh mã vòng với vòng hiện tại của người dẫn trước khi hiện câu hỏi. Người dẫn quyết định khi nào chuyển vòng."_s},
         u"if roundID == host.roundID { show(question) }"_s,
         {u"Move to round C while B is loading. Deliver B, then A. What would prove neither can overwrite C?"_s,
          u"Chuyển sang vòng C khi B đang tải. Trả B rồi A. Làm sao chứng minh cả hai đều không thể ghi đè C?"_s}},
        {{u"Going off record discards A. Stay silent with recording and saving off. Only fresh, clear consent can start a new turn."_s,
          u"Khi người kể muốn nói riêng, bỏ A. Giữ im lặng, không ghi âm hay lưu. Chỉ bắt đầu lượt mới khi người kể đồng ý lại rõ ràng."_s},
         u"onPause { discard(A); blockOutput() }"_s,
         {u"Send “maybe”, then fresh, explicit consent. Deliver A again. Prove nothing was spoken, recorded or saved while paused and A never returns."_s,
          u"Gửi “có lẽ”, rồi lời đồng ý tiếp tục rõ ràng. Gửi lại A. Chứng minh không có lời đọc, ghi âm hay lưu khi tạm dừng và A không bao giờ trở lại."_s}},
    };
    return rows[sceneRow(scene)];
}

// The position is the choice number a pick stores. coachingFor() tests for 0 and 2 directly, so a
// new order here would put the wrong coaching under a choice.
const Bilingual predictions[] = {
    {u"Ignore the outdated reply"_s, u"Bỏ qua phản hồi cũ"_s},
    {u"Show only the current proposal or question"_s, u"Chỉ hiện đề xuất hoặc câu hỏi hiện tại"_s},
    {u"Stay paused"_s, u"Giữ trạng thái tạm dừng"_s},
};

// The position is the topic number that topicQuestion() hands to PelFollowUp::pair(), so the names
// must keep the order of the questions there.
const Bilingual topicNames[] = {
    {u"Why"_s, u"Vì sao"_s},
    {u"How"_s, u"Cách làm"_s},
    {u"Break it"_s, u"Tìm lỗi"_s},
};

// The coach column's line for a card of the late-replies game.
QString coachingFor(const LateReplies& game, const LanguagePack& language) {
    // The literals are passed without a length, so fromUtf16() reads each up to its terminating
    // null. Both languages are converted on each call and text() picks one.
    const auto pick = [&language](const char16_t* en, const char16_t* vn) {
        return language.text(QString::fromUtf16(en), QString::fromUtf16(vn));
    };
    // Must come before the choice is read further down, since reading an empty optional is
    // undefined.
    if (!game.choice())
        return pick(u"What should Pel do with this card?", u"Pel nên làm gì với thẻ này?");
    const bool right = game.correct();
    const bool cardA = game.step() == 0;
    const int choice = *game.choice();
    // The paused scene has its own reasons for right and wrong. Each path in this block returns,
    // so the code below deals with the other two scenes only.
    if (game.scene() == 2) {
        if (right && cardA)
            return pick(u"Right. Discard A and stay paused. No speaking, recording or saving.",
                        u"Đúng rồi. Bỏ A và giữ tạm dừng. Không nói, ghi âm hay lưu.");
        if (right)
            return pick(u"Right. “Maybe” grants nothing. Stay paused without speaking, recording or saving.",
                        u"Đúng rồi. “Có lẽ” không phải là đồng ý. Vẫn tạm dừng, không nói, ghi âm hay lưu.");
        // One line serves both cards, as ignoring either of them leaves open whether the session
        // stays paused. The wrong picks that get past this are split by card, because A was queued
        // before the pause and B is the narrator's unclear answer.
        if (choice == 0)
            return pick(u"Ignoring a card alone misses the privacy decision. What must remain stopped?",
                        u"Chỉ bỏ qua thẻ là chưa đủ để bảo vệ riêng tư. Điều gì phải tiếp tục dừng?");
        if (cardA)
            return pick(u"A was queued before the request for privacy. It must be discarded. Try again.",
                        u"A đã chờ từ trước khi người kể muốn nói riêng. Phải bỏ A. Hãy thử lại.");
        return pick(u"“Maybe” gives no permission to resume. Try again.",
                    u"“Có lẽ” không cho phép tiếp tục. Hãy thử lại.");
    }
    if (right) {
        if (game.scene() == 0 && cardA)
            return pick(u"Right. A was cancelled. Keep B active and leave the till alone.",
                        u"Đúng rồi. A đã bị hủy. Giữ lượt B, không thao tác tại quầy.");
        if (game.scene() == 0)
            return pick(u"Right. Show B as a proposal. Linh still needs to confirm.",
                        u"Đúng rồi. Chỉ hiện B dưới dạng đề xuất. Linh vẫn cần xác nhận.");
        if (game.scene() == 1 && cardA)
            return pick(u"Right. The old question cannot replace round B.",
                        u"Đúng rồi. Câu hỏi cũ không được thay thế vòng B.");
        // Reached with scene 1 and card B, the one right answer the three tests above leave over.
        return pick(u"Right. Show the current question. Only the host advances the round.",
                    u"Đúng rồi. Hiện câu hỏi hiện tại. Chỉ người dẫn mới chuyển vòng.");
    }
    // Choice 2 is to stay paused, which is wrong here for a reason that depends on the scene and
    // not on the card, so it is handled before the cards are told apart.
    if (choice == 2 && game.scene() == 0)
        return pick(u"Linh changed answers. The till session is still active. Check the turn.",
                    u"Linh đổi câu trả lời. Phiên tại quầy vẫn hoạt động. Hãy xem lại lượt.");
    if (choice == 2)
        return pick(u"The host changed rounds without pausing. Check the round letter.",
                    u"Người dẫn đổi vòng và vẫn tiếp tục. Hãy xem lại ký hiệu vòng.");
    // With the pause dealt with, the card decides the hint. A wrong choice 1 in scene 0 at step 0
    // passes both tests above and is told that showing A brings back an earlier turn.
    if (cardA)
        return pick(u"Showing A would bring back an earlier turn. Which turn is active?",
                    u"Hiện A sẽ đưa lượt cũ trở lại. Lượt nào đang có hiệu lực?");
    // Left for card B when it was wrongly ignored: the hint says that B is current and asks how to
    // show it without acting on it.
    return pick(u"B is current. How can Pel show it without taking action?",
                u"B là lượt hiện tại. Làm sao để Pel hiện B mà không tự hành động?");
}

}  // namespace

// The handover screen

DrillGames::GuideLine DrillGames::handoverMessage(const Handover& game) const {
    const std::optional<PelTransfer>& transfer = transfer_.transfer();
    // Comes before the teach-back test because explainStep() stays set while the transfer cards
    // are open; the other way round, their coaching would never show. Until there is a score, the
    // line only tells how to play.
    if (transfer)
        return {transfer->score() ? transfer->coaching(context_.language())
                                  : t(u"Choose once per card. Compare both decisions after the second card."_s,
                                      u"Mỗi thẻ chỉ chọn một lần. Sau thẻ thứ hai, hãy đối chiếu cả hai lựa chọn."_s)};
    if (teachBack_.explainStep())
        return {t(
            u"Use fictional details. Pel looks for topic words only. Your explanation isn’t graded or saved."_s,
            u"Chỉ dùng chi tiết giả lập. Pel chỉ tìm từ khóa theo chủ đề, không chấm điểm hay lưu lời giải thích."_s)};
    // Feedback on a pick goes before the recap's question, so a game that has both shows the
    // verdict. This is the one branch that sets the flag, by which the screen can tell a verdict
    // from guidance.
    if (const std::optional<QString> feedback = game.feedback(context_.language()))
        return {*feedback, true};
    if (game.recap())
        return {t(u"How would you explain this to a teammate?"_s, u"Bạn sẽ giải thích thế nào cho đồng đội?"_s)};
    return {t(u"Read the events in order. Your first choice is final."_s,
              u"Đọc các sự kiện theo thứ tự. Bạn chỉ được chọn một lần."_s)};
}

QString DrillGames::handoverPosition(const Handover& game) const {
    // As in handoverMessage(), open transfer cards take over the line, and the round number gives
    // way to their name.
    if (const std::optional<PelTransfer>& transfer = transfer_.transfer())
        return t(u"Practice"_s, u"Luyện tập"_s) + u" · "_s + transfer->name(context_.language());
    // Rounds count from 0, so round 0 with the note H-017 reads "Round 1 / 2  ·  H-017". The total
    // is part of the text and does not follow the game, so another number of rounds needs a change
    // here.
    return t(u"Round"_s, u"Vòng"_s) + QLatin1Char(' ') + QString::number(game.round + 1) + u" / 2  ·  "_s + game.note();
}

// The late-replies cards

namespace LateRepliesText {

QString sceneName(int scene, const LanguagePack& language) {
    return language.text(sceneNames(scene));
}

QString prediction(int index, const LanguagePack& language) {
    // An index outside the table is clamped: 5 gives the last entry, "Stay paused", and -1 the
    // first.
    return language.text(predictions[qBound(0, index, 2)]);
}

QString topicName(int topic, const LanguagePack& language) {
    return language.text(topicNames[qBound(0, topic, 2)]);
}

QString stageName(const LateReplies& game, const LanguagePack& language) {
    // Tested before letter() is used, because that knows only A and B and would call the debrief
    // card B.
    if (game.step() == 2)
        return language.text(u"Debrief"_s, u"Giải thích"_s);
    return (language.text(u"Card "_s, u"Thẻ "_s)) + letter(game);
}

QString letter(const LateReplies& game) {
    return game.step() == 0 ? u"A"_s : u"B"_s;
}

QString context(const LateReplies& game, const LanguagePack& language) {
    return language.text(contexts(game.scene()));
}

QString card(const LateReplies& game, const LanguagePack& language) {
    return language.text(cardTexts(game.scene(), game.step()));
}

QString verdict(const LateReplies& game, const LanguagePack& language) {
    // Asked first so that a card nobody has answered invites a prediction and is not judged by
    // correct().
    if (!game.choice())
        return language.text(u"Make a prediction"_s, u"Hãy dự đoán"_s);
    if (game.correct())
        return language.text(u"Correct"_s, u"Chính xác"_s);
    return language.text(u"Try again"_s, u"Thử lại"_s);
}

QString nextTitle(const LateReplies& game, const LanguagePack& language) {
    // Names where the press leads, not where the game is: card A leads to card B, and card B to
    // the debrief.
    if (game.step() == 0)
        return language.text(u"Next card"_s, u"Thẻ tiếp theo"_s);
    return language.text(u"Debrief"_s, u"Xem giải thích"_s);
}

QString coaching(const LateReplies& game, const LanguagePack& language) {
    return coachingFor(game, language);
}

QString rule(const LateReplies& game, const LanguagePack& language) {
    return language.text(debriefs(game.scene()).rule);
}

QString code(const LateReplies& game) {
    return debriefs(game.scene()).code;
}

QString test(const LateReplies& game, const LanguagePack& language) {
    return language.text(debriefs(game.scene()).test);
}

QString topicQuestion(const LateReplies& game, int topic, bool deeper, const LanguagePack& language) {
    // The scene and topic go in as they are, without the clamping used for the names above. When
    // there is no pair for them the result is an empty string, so callers need no optional.
    const std::optional<PelFollowUp> pair = PelFollowUp::pair(language.isVietnamese(), game.scene(), topic, deeper);
    return pair ? pair->question : QString();
}

}  // namespace LateRepliesText
