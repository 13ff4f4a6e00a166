/*
 * Recognises a line that asks for an example or for simpler words, in English or Vietnamese, and
 * supplies the prepared text for it. Matching first brings the line to one plain form and then
 * compares the whole of it with the patterns of the chosen language. The edge check reuses that
 * same matching on the opening and closing words of a longer line. Looking up a text is separate:
 * it needs only the style, the scene and the index into a fixed bank.
 */
#include "persona/PelRestatement.h"

#include "course/Bilingual.h"
#include "persona/PelCoachText.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The two restatements of one prepared answer, each in English and Vietnamese. The bank holds 18
// of these, six for each of three scenes, and is addressed by position only, so inserting or
// reordering an entry shifts the texts that follow it.
struct Entry {
    // A concrete case with named people and turn numbers, returned for the example style.
    Bilingual example;
    // The same point in one or two short sentences, returned for the simpler style.
    Bilingual simpler;
};

// bank[scene * 6 + index], index = topic * 2 + (deeper ? 1 : 0).
const std::array<Entry, 18> bank{{
    // Restaurant
    {{u"Linh asks for a retry on turn 3, then cancels it and asks for a receipt check on turn 4. The retry’s reply "_s
      u"arrives, every word clear. Keep the receipt check on screen and drop the turn 3 reply."_s,
      u"Linh yêu cầu thử lại ở lượt 3, rồi hủy và yêu cầu kiểm tra hóa đơn ở lượt 4. Phản hồi của yêu cầu thử lại "_s
      u"đến, nghe rõ từng chữ. Giữ đề xuất kiểm tra hóa đơn trên màn hình và bỏ phản hồi của lượt 3."_s},
     {u"Linh cancelled the retry. Drop its reply, however clear."_s,
      u"Linh đã hủy yêu cầu thử lại. Bỏ phản hồi đó, dù nghe rõ đến đâu."_s}},
    {{u"The receipt check of turn 4 appears as a suggestion. It waits until Linh confirms it. No payment is made."_s,
      u"Đề xuất kiểm tra hóa đơn của lượt 4 hiện lên. Đề xuất chờ đến khi Linh xác nhận. Không có giao dịch thanh "_s
      u"toán nào."_s},
     {u"Suggest the receipt check and wait for Linh. No payment."_s,
      u"Đề xuất kiểm tra hóa đơn rồi chờ Linh. Không thanh toán."_s}},
    {{u"The retry has turn 7. The receipt check has turn 8. Just before display, compare 7 with the active 8 and "_s
      u"discard the retry."_s,
      u"Yêu cầu thử lại ở lượt 7. Kiểm tra hóa đơn ở lượt 8. Ngay trước khi hiển thị, so lượt 7 với lượt 8 đang diễn "_s
      u"ra rồi bỏ yêu cầu thử lại."_s},
     {u"Give each attempt a new number. Check it just before display."_s,
      u"Mỗi lần thử có một mã mới. Kiểm tra mã ngay trước khi hiển thị."_s}},
    {{u"Turn 5 is active when its reply starts loading. Linh cancels and turn 6 begins. When the turn 5 reply "_s
      u"arrives, check again: turn 5 is no longer active, so discard it."_s,
      u"Lượt 5 đang diễn ra khi phản hồi của nó bắt đầu tải. Linh hủy và lượt 6 bắt đầu. Khi phản hồi của lượt 5 "_s
      u"đến, hãy kiểm tra lại: lượt 5 không còn hiện hành nên bỏ phản hồi đó."_s},
     {u"A check at the start is not enough. Check again when the reply arrives."_s,
      u"Kiểm tra lúc bắt đầu là chưa đủ. Hãy kiểm tra lại khi phản hồi đến."_s}},
    {{u"The receipt check of turn 8 waits for Linh. Deliver the cancelled turn 7 reply, then deliver it again. The "_s
      u"receipt check stays the same and is still unconfirmed."_s,
      u"Đề xuất kiểm tra hóa đơn của lượt 8 đang chờ Linh. Gửi phản hồi của lượt 7 đã hủy, rồi gửi lại lần nữa. Đề "_s
      u"xuất vẫn giữ nguyên và vẫn chưa được xác nhận."_s},
     {u"Send the old reply twice. Nothing may change."_s, u"Gửi phản hồi cũ hai lần. Không được có gì thay đổi."_s}},
    {{u"With the turn 7 reply blocked, Linh asks for a new receipt check on turn 9. One suggestion appears and waits "_s
      u"for her. The simulated payment count stays at 0."_s,
      u"Khi phản hồi của lượt 7 đã bị chặn, Linh yêu cầu kiểm tra hóa đơn mới ở lượt 9. Một đề xuất hiện lên và chờ "_s
      u"Linh. Số giao dịch giả lập vẫn là 0."_s},
     {u"A new request still works: one suggestion, no payment."_s,
      u"Yêu cầu mới vẫn hoạt động: một đề xuất, không thanh toán."_s}},
    // Trivia
    {{u"Hana wins turn 2 and later wins turn 4. Her answer from turn 2 arrives now. It earns no points on turn 4."_s,
      u"Hana giành lượt 2 rồi giành lượt 4. Bây giờ câu trả lời ở lượt 2 mới đến. Không tính điểm cho câu đó ở lượt "_s
      u"4."_s},
     {u"Same player, different turn. Ignore the old answer."_s,
      u"Cùng người chơi nhưng khác lượt. Bỏ câu trả lời cũ."_s}},
    {{u"Hana wins turn 4. The host asks, “Hana, your answer?” for turn 4. Her reply on turn 4 counts; the late turn 2 "_s
      u"answer does not."_s,
      u"Hana giành lượt 4. Người dẫn mời: “Hana, câu trả lời của bạn?” cho lượt 4. Câu trả lời ở lượt 4 được tính, "_s
      u"còn câu trả lời muộn của lượt 2 thì không."_s},
     {u"Invite Hana again. Count only her new answer."_s, u"Mời lại Hana. Chỉ tính câu trả lời mới."_s}},
    {{u"Two answers from Hana say round 3. One is from turn 5, the other from turn 6. The host is on round 3, turn 6, "_s
      u"so only the turn 6 answer matches."_s,
      u"Hai câu trả lời của Hana đều ghi vòng 3. Một câu thuộc lượt 5, câu kia thuộc lượt 6. Người dẫn đang ở vòng 3, "_s
      u"lượt 6 nên chỉ câu của lượt 6 là khớp."_s},
     {u"Check the round and the turn, not just one."_s, u"Kiểm tra cả vòng lẫn lượt, không chỉ một mã."_s}},
    {{u"Hana’s invitation starts loading its voice. Meanwhile Mai wins turn 8. Check before showing the caption and "_s
      u"again before speaking: turn 8 is Mai’s, so stay silent for Hana."_s,
      u"Lời mời dành cho Hana đang tải giọng đọc. Trong lúc đó Mai giành lượt 8. Kiểm tra trước khi hiện phụ đề và "_s
      u"kiểm tra lại trước khi đọc: lượt 8 là của Mai nên không đọc lời mời cho Hana."_s},
     {u"Check before the caption and again before the voice."_s,
      u"Kiểm tra trước khi hiện phụ đề và lại trước khi đọc."_s}},
    {{u"Hana wins turn 5, Mai wins turn 6, then Hana wins turn 7. Release the turn 5 invitation last. It plays no "_s
      u"sound and shows no caption."_s,
      u"Hana giành lượt 5, Mai giành lượt 6, rồi Hana giành lượt 7. Cho lời mời của lượt 5 đến sau cùng. Lời mời đó "_s
      u"không phát tiếng và không hiện phụ đề."_s},
     {u"Change the winner twice. The first invitation stays silent."_s,
      u"Đổi người thắng hai lần. Lời mời đầu tiên vẫn im lặng."_s}},
    {{u"Deliver the invitation for turn 9 once. One caption appears and Hana is called once. Only her turn 9 answer "_s
      u"is accepted."_s,
      u"Gửi lời mời của lượt 9 một lần. Một phụ đề hiện lên và Hana được gọi một lần. Chỉ nhận câu trả lời ở lượt 9."_s},
     {u"One new invitation: one caption, one call."_s, u"Một lời mời mới: một phụ đề, một lần gọi."_s}},
    // Memories
    {{u"The storyteller asks for privacy, then says “Maybe later.” Keep the interview paused. No speech, recording or "_s
      u"saving."_s,
      u"Người kể muốn nói riêng rồi bảo “Có lẽ để sau.” Vẫn tạm dừng phỏng vấn. Không phát tiếng, ghi âm hay lưu nội "_s
      u"dung."_s},
     {u"“Maybe” leaves the interview paused."_s, u"“Có lẽ” nghĩa là vẫn phải tạm dừng."_s}},
    {{u"The storyteller says, “We can keep talking, but don’t record it or share it.” The conversation goes on. "_s
      u"Recording and sharing stay off."_s,
      u"Người kể nói: “Mình nói tiếp được, nhưng đừng ghi âm hay chia sẻ.” Cuộc trò chuyện tiếp tục. Ghi âm và chia "_s
      u"sẻ vẫn tắt."_s},
     {u"Only the talking continues. No recording or sharing."_s,
      u"Chỉ tiếp tục trò chuyện. Không ghi âm, không chia sẻ."_s}},
    {{u"Question 4 is queued when the storyteller asks for privacy. Stop playback, recording and saving at once. Drop "_s
      u"question 4 so it is never read."_s,
      u"Câu hỏi 4 đang chờ thì người kể muốn nói riêng. Dừng ngay phát tiếng, ghi âm và lưu. Bỏ câu hỏi 4 để câu đó "_s
      u"không bao giờ được đọc."_s},
     {u"On privacy, stop everything and drop the queued question."_s,
      u"Khi người kể muốn nói riêng, dừng mọi thứ và bỏ câu hỏi đang chờ."_s}},
    {{u"Question 4 was queued before the pause. The storyteller now agrees to answer one question about her garden. "_s
      u"Discard question 4 and prepare a new question about the garden."_s,
      u"Câu hỏi 4 được xếp chờ trước khi tạm dừng. Giờ người kể đồng ý trả lời một câu hỏi về khu vườn. Bỏ câu hỏi 4 "_s
      u"và chuẩn bị câu hỏi mới về khu vườn."_s},
     {u"Never reuse the old question. Ask a new one within the consent."_s,
      u"Không dùng lại câu cũ. Hỏi câu mới trong phạm vi đã đồng ý."_s}},
    {{u"In a test, the fictional storyteller asks for a pause, then says “Maybe.” Count the speak, record and save "_s
      u"calls. All three counters stay at 0."_s,
      u"Trong phép thử, người kể giả lập yêu cầu tạm dừng rồi nói “Có lẽ.” Đếm số lần đọc, ghi âm và lưu. Cả ba bộ "_s
      u"đếm vẫn bằng 0."_s},
     {u"Pause, then “maybe”: every counter stays at zero."_s, u"Tạm dừng rồi “có lẽ”: mọi bộ đếm vẫn bằng không."_s}},
    {{u"The storyteller clearly agrees to go on with question 6. Deliver the old question 4 twice. Both copies stay "_s
      u"silent, and only question 6 is read."_s,
      u"Người kể đồng ý rõ ràng để tiếp tục với câu hỏi 6. Gửi câu hỏi cũ số 4 hai lần. Cả hai bản đều im lặng, chỉ "_s
      u"câu hỏi 6 được đọc."_s},
     {u"The old question stays silent. Only the new one plays."_s, u"Câu cũ vẫn im lặng. Chỉ đọc câu mới."_s}},
}};

// The search itself would accept a match anywhere in the text. It covers the whole line only
// because the patterns passed here begin with ^ and end with $, so a new pattern needs both.
bool whole(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

// Expects text that is already in lower case, without accents and with d in place of đ, which is
// why the patterns are spelled in bare letters. “Cho tôi một ví dụ đi” has to arrive as “cho toi
// mot vi du di”, and then gives example.
std::optional<PelRestatement> vietnamese(const QString& s) {
    // The space sits inside the optional group, so a line without this word does not need a
    // leading space. The suffix below does the same with its own leading space.
    static const QString prefix = u"(?:ban )?"_s;
    static const QString suffix = u"(?: di| nhe| duoc khong)?"_s;
    // All that comes before “vi du” is optional, so the two words alone are already a request. The
    // patterns are static and are built once, on the first call.
    static const QRegularExpression example(
        u"^"_s + prefix + u"(?:(?:cho (?:(?:toi|minh) (?:xem )?)?|lay )(?:mot )?)?vi du(?: cu the| thi sao)?"_s +
        suffix + u"$"_s);
    // Kept apart from the pattern above because this form must end in “khong” and takes no suffix.
    // It accepts “ban co the cho toi xem mot vi du khong”.
    static const QRegularExpression question(u"^"_s + prefix +
                                             u"co the cho (?:(?:toi|minh) )?(?:xem )?(?:mot )?vi du khong"_s + u"$"_s);
    // The verbs in the first branch need one of the listed qualifiers, so “noi” alone does not
    // match, while “tom tat” stands on its own. “tom tat giup minh nhe” passes through the second
    // branch and the suffix.
    static const QRegularExpression simpler(
        u"^"_s + prefix + u"(?:"_s +
        u"(?:noi|giai thich) (?:don gian hon|de hieu hon|ngan(?: gon)?|gon lai|lai cho de hieu)"_s +
        u"|tom tat(?: giup (?:toi|minh))?)"_s + suffix + u"$"_s);
    if (whole(example, s) || whole(question, s))
        return PelRestatement::example;
    if (whole(simpler, s))
        return PelRestatement::simpler;
    return std::nullopt;
}

// Takes the line by value because it trims its own copy. Only one edge is trimmed: “please show me
// an example please” keeps its last word and so matches nothing.
std::optional<PelRestatement> english(QString s) {
    // One leading or, failing that, one trailing "please".
    if (s.startsWith(u"please "_s))
        s.remove(0, 7);
    else if (s.endsWith(u" please"_s))
        s.chop(7);
    // Allows a “please” after “can you” or “could you”, which the trimming above does not reach
    // because it stands inside the line.
    static const QString prefix = u"(?:(?:can|could) you (?:please )?)?"_s;
    static const QRegularExpression example(u"^"_s + prefix + u"(?:give|show) me an example"_s + u"$"_s);
    static const QRegularExpression simpler(
        u"^"_s + prefix +
        u"(?:say (?:it|that) simply|simplify (?:it|that)|make (?:it|that) (?:simpler|shorter)|keep it short)"_s +
        u"$"_s);
    // The fixed phrases are compared directly and do not take the “can you” prefix; only the
    // patterns do.
    if (s == u"for example"_s || s == u"can i get an example"_s || s == u"an example"_s || whole(example, s))
        return PelRestatement::example;
    if (s == u"in simpler words"_s || s == u"in plain english"_s || whole(simpler, s))
        return PelRestatement::simpler;
    return std::nullopt;
}

}  // namespace

// Tries the patterns of the given language only, with no fallback to the other one. The order of
// the steps matters, since the patterns know nothing of capitals, accents or punctuation.
std::optional<PelRestatement> PelRestatement::match(const QString& text, bool vi) {
    // The limit is in UTF-8 bytes and is tested first, so a long line is turned away before it is
    // normalised or split. Exactly 512 bytes still pass.
    if (PelText::utf8Size(text) > 512)
        return std::nullopt;
    // Composed form gives a letter and its accent one spelling, however they were typed. Lower
    // case comes before the replacement below, which handles only the small đ.
    QString s = text.normalized(QString::NormalizationForm_C).toLower();
    if (vi) {
        s = PelText::foldMarks(s);
        // Unicode does not break đ into d and a mark, so it is replaced on its own.
        s.replace(QChar(u'đ'), QChar(u'd'));
    }
    // Joining with one space gives the only separator that the patterns accept between words.
    s = PelText::splitAtSpaceOrPunct(s).join(QLatin1Char(' '));
    return vi ? vietnamese(s) : english(s);
}

bool PelRestatement::hasRequestAtEdge(const QString& text) {
    if (PelText::utf8Size(text) > 1024)
        return false;
    // The words are taken from the raw text, because match normalises each piece again.
    const QStringList words = PelText::splitAtSpaceOrPunct(text);
    // The cap keeps the work small: at most 11 lengths, each tried at both ends and in both
    // languages. It also stops mid from asking for more words than the line has.
    const qsizetype longest = std::min<qsizetype>(12, words.size());
    // Only the presence of a result counts here; which of the two styles was asked for is dropped.
    const auto request = [](const QString& line) { return match(line, false) || match(line, true); };
    // Starting at two means that a single word does not count. A line with fewer than two words
    // skips the loop and gives false.
    for (qsizetype n = 2; n <= longest; ++n) {
        if (request(words.mid(0, n).join(QLatin1Char(' '))) ||
            request(words.mid(words.size() - n).join(QLatin1Char(' '))))
            return true;
    }
    return false;
}

// The switch names each style and has no default, so a compiler that checks enum switches can
// point out a style added later.
std::optional<QString> PelRestatement::title(bool vi) const {
    switch (style_) {
        case example: return vi ? u"Cho tôi một ví dụ"_s : u"Give me an example"_s;
        case simpler: return vi ? u"Nói đơn giản hơn"_s : u"Say it simply"_s;
        // These two leave the switch and reach the empty result at the end.
        case original:
        case why: break;
    }
    return std::nullopt;
}

std::optional<QString> PelRestatement::answer(int scene, int index, bool vi) const {
    // Without this test the choice of text further down would treat original and why as simpler,
    // since it compares with example only.
    if (style_ != example && style_ != simpler)
        return std::nullopt;
    // Both numbers are checked on their own, not just the final position: scene 0 with index 6
    // would land on position 6, which belongs to scene 1.
    if (scene < 0 || scene > 2 || index < 0 || index > 5)
        return std::nullopt;
    // Scene 1 with index 3 (topic 1, deeper) gives 1 * 6 + 3 = 9, the entry about the invitation
    // that is still loading its voice. The array access has no bounds check of its own.
    const Entry& entry = bank[std::size_t(scene * 6 + index)];
    const Bilingual& pair = style_ == example ? entry.example : entry.simpler;
    return vi ? pair.vi : pair.en;
}
