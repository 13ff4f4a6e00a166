/*
 * Looks up a question with its answer in a fixed table, by language, scene, topic and depth. The
 * table is flat: each scene takes six entries in a row, two for each of its three topics, and each
 * entry holds both languages. The two lookups differ only in how the place inside a scene is
 * given. The one that takes a single index splits it into topic and depth and passes these to the
 * other, which alone reads the table. Numbers out of range give an empty result.
 */
#include "persona/PelFollowUp.h"

#include <array>

namespace {

// One question and its answer in one language. The pointers refer to string literals, so nothing
// here is owned or freed, and pair() makes QStrings from them.
struct Texts {
    // Plain text without a speaker's name or any other prefix; the lookup adds nothing to it.
    const char16_t* question;
    // Belongs to the question beside it. Both are read from the same Texts, so a question cannot
    // be returned with the answer of another entry.
    const char16_t* answer;
};

// The same exchange in both languages. The position in the table carries the meaning, so entries
// cannot be sorted or inserted freely. One left out would still compile: those after it would move
// down one place and the last would hold null pointers.
struct Entry {
    // Comes first in each initialiser. The two members have the same type, so swapped texts would
    // compile and show the wrong language.
    Texts en;
    Texts vi;
};

// bank[scene * 6 + topic * 2 + variant]
constexpr std::array<Entry, 18> bank{{
    {{u"Why drop a perfectly clear reply?",
      u"Linh cancelled that turn. Even perfect words can belong to an old decision. Keep her current receipt check on "
      u"screen."},
     {u"Sao bỏ câu trả lời nghe rất rõ?",
      u"Linh đã hủy lượt đó. Dù nghe đúng từng chữ, đó vẫn là quyết định cũ. Hãy giữ đề xuất kiểm tra hóa đơn của lượt "
      u"hiện tại."}},
    {{u"Can I act on the new reply now?",
      u"Show the receipt check as a suggestion. Wait for Linh to confirm it. Nothing in this exercise moves money."},
     {u"Có thể làm theo câu mới ngay không?",
      u"Hãy hiện đề xuất kiểm tra hóa đơn và chờ Linh xác nhận. Bài tập này không thực hiện giao dịch."}},
    {{u"Where should I check the turn?",
      u"Give each attempt a new identifier. Compare it with the active one just before showing a suggestion."},
     {u"Nên kiểm tra lượt ở đâu?",
      u"Gán mã mới cho mỗi lần trả lời. Ngay trước khi hiện đề xuất, hãy so mã đó với mã của lượt đang diễn ra."}},
    {{u"Is checking at the start enough?",
      u"Linh can cancel while the answer loads. Check again at display time and discard anything that belongs to the "
      u"cancelled turn."},
     {u"Kiểm tra lúc bắt đầu đã đủ chưa?",
      u"Linh có thể hủy trong khi chờ kết quả. Hãy kiểm tra lại ngay lúc hiển thị và bỏ kết quả của lượt đã hủy."}},
    {{u"How could a duplicate fool us?",
      u"Show the new suggestion first. Deliver the cancelled reply twice. Both copies must leave the suggestion and "
      u"its confirmation state untouched."},
     {u"Phản hồi lặp có thể gây lỗi gì?",
      u"Hiện đề xuất mới trước. Gửi kết quả của lượt đã hủy hai lần. Cả hai lần đều phải giữ nguyên đề xuất và trạng "
      u"thái xác nhận."}},
    {{u"What if my fix rejects every reply?",
      u"Send a fresh receipt check. It should appear once and wait for confirmation. Check that the simulated payment "
      u"count stays at zero."},
     {u"Nếu bản sửa chặn mọi phản hồi thì sao?",
      u"Gửi yêu cầu kiểm tra hóa đơn ở lượt mới. Đề xuất phải hiện một lần và chờ xác nhận. Số giao dịch giả lập vẫn "
      u"phải bằng không."}},
    {{u"Hana won again. Why ignore her answer?",
      u"Hana has a new turn. An answer from her first turn can arrive after she wins again. Her name alone cannot tell "
      u"them apart."},
     {u"Hana lại thắng. Sao bỏ câu trả lời của bạn ấy?",
      u"Hana vừa giành lượt mới. Câu trả lời của lượt đầu có thể đến muộn. Chỉ nhìn tên thì không phân biệt được hai "
      u"lượt."}},
    {{u"What should the host do instead?",
      u"Invite Hana to answer on her new turn. Keep the old answer out of the score and give her a fair chance to "
      u"speak."},
     {u"Người dẫn nên làm gì?",
      u"Mời Hana trả lời ở lượt mới. Đừng tính điểm cho câu trả lời cũ. Hãy để Hana có cơ hội trả lời ở lượt này."}},
    {{u"Which identifiers do I compare?",
      u"Match the round and the unique turn against the host’s current state. A player can have two turns in the same "
      u"round."},
     {u"Cần so những mã nào?",
      u"So mã vòng và mã riêng của lượt với trạng thái hiện tại của người dẫn. Một người chơi có thể có hai lượt trong "
      u"cùng một vòng."}},
    {{u"When should I check the caption?",
      u"Check just before showing the caption and again before playing audio. A new winner can take over while the "
      u"voice is loading."},
     {u"Kiểm tra phụ đề lúc nào?",
      u"Kiểm tra ngay trước khi hiện phụ đề và kiểm tra lại trước khi phát tiếng. Người khác có thể giành lượt khi "
      u"giọng đọc đang tải."}},
    {{u"How do I test a change of winner?",
      u"Let Hana win, lose the turn and win again. Release her first invitation late. Neither its sound nor its "
      u"caption should appear."},
     {u"Làm sao thử tình huống đổi người thắng?",
      u"Cho Hana giành lượt, mất lượt rồi giành lại. Cho lời mời đầu đến muộn. Không được phát tiếng hay hiện phụ đề "
      u"của lời mời cũ."}},
    {{u"What proves the new turn still works?",
      u"Deliver the new invitation once. Expect one current caption and one call to Hana. Accept only the answer tied "
      u"to her new turn."},
     {u"Làm sao biết lượt mới vẫn hoạt động?",
      u"Gửi lời mời mới một lần. Phải có một phụ đề mới và một lần gọi Hana. Chỉ nhận câu trả lời gắn với lượt mới."}},
    {{u"Why is a hesitant reply insufficient?",
      u"The storyteller asked for privacy. Uncertainty leaves the interview paused. Keep speech, recording and saving "
      u"off."},
     {u"Vì sao câu trả lời do dự chưa đủ?",
      u"Người kể đã yêu cầu được nói riêng. Khi chưa rõ ý, hãy tiếp tục tạm dừng. Không đọc, ghi âm hay lưu nội "
      u"dung."}},
    {{u"Who can restart the interview?",
      u"Only the storyteller can clearly agree to resume the specific activity. Permission to continue does not grant "
      u"permission to share."},
     {u"Ai có thể cho phép tiếp tục?",
      u"Chỉ người kể mới có thể đồng ý rõ ràng cho tiếp tục từng hoạt động cụ thể. Cho phép tiếp tục không có nghĩa là "
      u"cho phép chia sẻ."}},
    {{u"What should the pause handler do?",
      u"Stop playback, recording and saving. Discard queued prompts and retire the current turn so a late callback "
      u"cannot speak."},
     {u"Khi tạm dừng, mã phải làm gì?",
      u"Dừng phát tiếng, ghi âm và lưu nội dung. Bỏ các câu hỏi đang chờ và kết thúc lượt hiện tại để kết quả muộn "
      u"không phát ra tiếng."}},
    {{u"Can I reuse the old prompt after consent?",
      u"Discard it permanently. Fresh, explicit permission starts a new turn within the agreed scope. Prepare a new "
      u"prompt for that turn."},
     {u"Được dùng lại câu cũ khi đã có sự đồng ý không?",
      u"Bỏ hẳn câu cũ. Khi người kể đồng ý lại một cách rõ ràng, hãy mở lượt mới trong phạm vi cho phép và chuẩn bị "
      u"câu hỏi mới."}},
    {{u"How can I test privacy without real audio?",
      u"Use fictional events. Count speech, recording and save calls during the pause. All three counts must stay at "
      u"zero, even after a vague reply."},
     {u"Kiểm tra quyền riêng tư mà không dùng tiếng thật?",
      u"Dùng sự kiện giả lập. Đếm số lần phát tiếng, ghi âm và lưu khi tạm dừng. Cả ba phải bằng không, kể cả sau câu "
      u"trả lời mơ hồ."}},
    {{u"What if a delayed prompt arrives after a restart?",
      u"Resume with clear, specific permission. Deliver the old prompt twice. It must stay silent. Only a new, "
      u"permitted prompt can play."},
     {u"Nếu câu cũ đến sau khi tiếp tục thì sao?",
      u"Chỉ tiếp tục khi có sự đồng ý rõ ràng, cụ thể. Gửi câu cũ hai lần. Câu đó vẫn phải im lặng. Chỉ được đọc câu "
      u"mới trong phạm vi cho phép."}},
}};

}  // namespace

// deeper picks the second entry of a topic. In scene 0, topic 1, the first asks where to check the
// turn and the second whether checking at the start is enough.
std::optional<PelFollowUp> PelFollowUp::pair(bool vi, int scene, int topic, bool deeper) {
    // Each number needs its own check, because a bad one can still land inside the table: scene 0
    // with topic 3 would give 6, the first entry of scene 1.
    if (scene < 0 || scene > 2 || topic < 0 || topic > 2)
        return std::nullopt;
    // The largest index is 2 * 6 + 2 * 2 + 1 = 17, the last of the 18 entries.
    const Entry& entry = bank[std::size_t(scene * 6 + topic * 2 + (deeper ? 1 : 0))];
    // Both languages share one index, so switching the language keeps the same exchange.
    const Texts& texts = vi ? entry.vi : entry.en;
    // The order in the braces matters: question first, answer second. fromUtf16() gets no length
    // and reads up to the literal's closing zero.
    return PelFollowUp{QString::fromUtf16(texts.question), QString::fromUtf16(texts.answer)};
}

// Numbers the six entries of a scene from 0 to 5 in table order, so counting up gives both entries
// of a topic before the next topic.
std::optional<PelFollowUp> PelFollowUp::pair(bool vi, int scene, int index) {
    // The lower bound cannot be left to the other lookup: -1 / 2 is 0 and -1 % 2 is -1, so -1
    // would pass as topic 0. The scene is not tested here because the call below does that.
    if (index < 0 || index > 5)
        return std::nullopt;
    // Index 3 becomes topic 1 with deeper set. In scene 1 that is entry 6 + 2 + 1 = 9, the
    // question about when to check the caption. The fourth argument selects the other overload, so
    // this is not a recursion.
    return pair(vi, scene, index / 2, index % 2 == 1);
}
