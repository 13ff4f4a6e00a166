// Mean time of one call of the persona's question matchers over their
// example questions. Each must stay under 20 µs.
#include "persona/PartnerFollowUp.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestion.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <vector>

namespace {

// One input for PelQuestion::match. The scene runs from 0 to 2, and vi is true where the text is
// Vietnamese, with or without its accents. No expected answer is kept, because the benchmark
// measures time and does not check what was matched.
struct Asked {
    QString text;
    int scene;
    bool vi;
};

// One input for PartnerFollowUp::match. It differs from Asked in that the context is a string id
// rather than a scene number, so the two corpora cannot share a type.
struct ToCoach {
    QString text;
    QString id;
    bool vi;
};

// Builds the corpus on the first call and returns the same vector by reference afterwards. It
// holds 35 written questions and 36 generated ones, 71 in all. The written ones mix questions
// close to the scenes' topics with others that share words but ask about something else, such as a
// library card, a chess match or a paused printer, so the mean covers both kinds of input. Adding
// or removing entries shifts that mean, so times taken with different corpora are not directly
// comparable.
const std::vector<Asked>& debriefQuestions() {
    static const std::vector<Asked> corpus = [] {
        std::vector<Asked> out{
            {QString::fromUtf8("sao bo cau tra loi nghe rat ro"), 0, true},
            {QString::fromUtf8("CẦN KIỂM TRA MÃ VÒNG HAI MÃ LƯỢT"), 1, true},
            {QString::fromUtf8("KHI NGƯỜI KỂ MUỐN NÓI RIÊNG THÌ CẦN DỪNG DÍ"), 2, true},
            {QString::fromUtf8("LÀM SAO KIỂM TRA LÚC TẠM DỪNG CÓ AIM LẶNG KHÔNG"), 2, true},
            {QString::fromUtf8("How do I check the ID for this attempt?"), 0, false},
            {QString::fromUtf8("Làm sao kiểm tra mã của lượt này?"), 0, true},
            {QString::fromUtf8("Who should the host invite to answer next?"), 1, false},
            {QString::fromUtf8("Người dẫn nên mời ai trả lời tiếp theo?"), 1, true},
            {QString::fromUtf8("Who can agree to restart this interview?"), 2, false},
            {QString::fromUtf8("Ai có thể đồng ý tiếp tục buổi phỏng vấn?"), 2, true},
            {QString::fromUtf8("How do I check the ID on my library card?"), 0, false},
            {QString::fromUtf8("Làm sao kiểm tra mã thẻ thư viện?"), 0, true},
            {QString::fromUtf8("Why is my old receipt faded?"), 0, false},
            {QString::fromUtf8("Vì sao hóa đơn cũ bị mờ?"), 0, true},
            {QString::fromUtf8("How can I confirm my hotel receipt?"), 0, false},
            {QString::fromUtf8("Can I retry payment twice?"), 0, false},
            {QString::fromUtf8("Kiểm tra mã hóa đơn tiền điện ở đâu?"), 0, true},
            {QString::fromUtf8("Nếu Linh hủy vé máy bay trong khi bản đồ đang tải thì sao?"), 0, true},
            {QString::fromUtf8("Who should answer the door?"), 1, false},
            {QString::fromUtf8("Ai trả lời điện thoại?"), 1, true},
            {QString::fromUtf8("Who should the host invite to dinner?"), 1, false},
            {QString::fromUtf8("Ai mời người dẫn ăn tối?"), 1, true},
            {QString::fromUtf8("Who can continue the chess match?"), 2, false},
            {QString::fromUtf8("Ai đồng ý ăn tối?"), 2, true},
            {QString::fromUtf8("Who can restart the paused printer?"), 2, false},
            {QString::fromUtf8("Ai có thể tiếp tục trận cờ đang tạm dừng?"), 2, true},
            {QString::fromUtf8("KIỂM TRA HÓA ĐƠN"), 0, true},
            {QString::fromUtf8("Why ignore the old answer?"), 1, false},
            {QString::fromUtf8("Hey Pel, why ignore the old answer?"), 0, false},
            {QString::fromUtf8("Why ignore the old answer? And what about the new one?"), 0, false},
            {QString::fromUtf8("Hana won again. Why ignore her answer?"), 1, false},
            {QString::fromUtf8("Can you tell me why the old reply is ignored?"), 0, false},
            {QString::fromUtf8("Why is the old reply ignored and what should I test?"), 0, false},
            {QString::fromUtf8("Does maybe count as consent to reuse the old prompt?"), 2, false},
            {QString::fromUtf8("Why should I ignore the old reply twice?"), 0, false},
        };
        // Adds the stored question for each language, scene and index: 2 × 3 × 6 = 36 entries.
        // Each combination must have a pair, since the result is dereferenced straight away; if
        // the number of scenes or of pairs per scene changes, these bounds must change with it.
        for (bool vi : {false, true})
            for (int scene = 0; scene < 3; ++scene)
                for (int index = 0; index < 6; ++index)
                    out.push_back({PelFollowUp::pair(vi, scene, index)->question, scene, vi});
        return out;
    }();
    return corpus;
}

// Works like debriefQuestions, with one vector built on first use and then shared. It holds 34
// written questions and 18 generated ones, 52 in all. Several written entries are near twins that
// differ in a word or a clause, such as the missing and the empty kitchen note, or a receipt from
// another shop and from the wrong branch.
const std::vector<ToCoach>& coachQuestions() {
    static const std::vector<ToCoach> corpus = [] {
        // The ids are named once because the written entries and the loops below both use them; a
        // changed id then reaches both.
        const QString basic = QStringLiteral("basic-09"), developer = QStringLiteral("developer-08"),
                      advanced = QStringLiteral("advanced-08");
        std::vector<ToCoach> out{
            {QString::fromUtf8("What details should I record to reproduce the bug?"), basic, false},
            {QString::fromUtf8("What details should I record, how can I reproduce the bug?"), basic, false},
            {QString::fromUtf8("Cần ghi lại thông tin gì để tái hiện lỗi?"), basic, true},
            {QString::fromUtf8("Cần ghi lại thông tin gì, làm sao tái hiện lỗi?"), basic, true},
            {QString::fromUtf8("What should I hide in a screenshot?"), basic, false},
            {QString::fromUtf8("Can I send a screenshot?"), basic, false},
            {QString::fromUtf8("Can you hide the screenshot for me?"), basic, false},
            {QString::fromUtf8("Can I send a screenshot to the customer?"), basic, false},
            {QString::fromUtf8("Ảnh chụp màn hình cần che gì?"), basic, true},
            {QString::fromUtf8("Gửi ảnh chụp màn hình được không?"), basic, true},
            {QString::fromUtf8("How can I reproduce the missing kitchen note?"), basic, false},
            {QString::fromUtf8("How can I reproduce the empty kitchen note?"), basic, false},
            {QString::fromUtf8("How can I reproduce the missing note in Safari?"), basic, false},
            {QString::fromUtf8("How can I reproduce the missing note from yesterday again?"), basic, false},
            {QString::fromUtf8("Is closing the editor enough?"), developer, false},
            {QString::fromUtf8("Is closing the browser window enough?"), developer, false},
            {QString::fromUtf8("How do I simulate a failed save in my test?"), developer, false},
            {QString::fromUtf8("Should I assert a failed save?"), developer, false},
            {QString::fromUtf8("Will the store open again?"), developer, false},
            {QString::fromUtf8("Làm sao giả lập lỗi lưu?"), developer, true},
            {QString::fromUtf8("Đóng cửa sổ có đủ chứng minh đã lưu không?"), developer, true},
            {QString::fromUtf8("What if the receipt is from another shop?"), advanced, false},
            {QString::fromUtf8("What if the receipt is from the wrong branch?"), advanced, false},
            {QString::fromUtf8("What if I never got a receipt?"), advanced, false},
            {QString::fromUtf8("What if the receipt is missing the date?"), advanced, false},
            {QString::fromUtf8("When can I resend the request?"), advanced, false},
            {QString::fromUtf8("Can I try to resend after a timeout?"), advanced, false},
            {QString::fromUtf8("Nếu biên nhận ở chi nhánh khác thì sao?"), advanced, true},
            {QString::fromUtf8("Khi nào được gửi lại sau khi hết thời gian chờ?"), advanced, true},
            {QString::fromUtf8("Có được đổi biên nhận không?"), advanced, true},
            {QString::fromUtf8("Nếu thiếu ngày trên biên nhận thì sao?"), advanced, true},
            {QString::fromUtf8("I don't know what to record?"), basic, false},
            {QString::fromUtf8("My teammate asked what details to record?"), basic, false},
            {QString::fromUtf8("Khách hỏi khi nào được gửi lại?"), advanced, true},
        };
        // Adds the stored question for each id, language and index: 3 × 2 × 3 = 18 entries. Here
        // too a reply must exist for each combination, as its question is read at once. Note that
        // the index comes first in this call, while PelFollowUp::pair takes it last.
        for (const QString& id : {basic, developer, advanced})
            for (bool vi : {false, true})
                for (int index = 0; index < 3; ++index)
                    out.push_back({PartnerFollowUp::reply(index, id, vi)->question, id, vi});
        return out;
    }();
    return corpus;
}

// Times one match per iteration, going round the corpus so that the result is a mean over its
// questions. A single slow question is therefore averaged out and can exceed the limit without
// showing. The corpus is fetched before the loop, which keeps the cost of building it out of the
// timing.
void BM_PelQuestionMatch(benchmark::State& state) {
    const auto& corpus = debriefQuestions();
    std::size_t next = 0;
    for (auto _ : state) {
        // The index wraps by remainder: after question 70 the counter is 71, and 71 % 71 starts
        // again at 0. The corpus must not be empty, or the remainder would divide by zero.
        const Asked& q = corpus[next++ % corpus.size()];
        // Handing over the result keeps the compiler from dropping a call whose value is otherwise
        // unused.
        benchmark::DoNotOptimize(PelQuestion::match(q.text, q.scene, q.vi));
    }
    // Reports the corpus size beside the time, so a changed mean can be told apart from a changed
    // set of questions.
    state.counters["questions"] = double(corpus.size());
}
// Reported in microseconds, the unit of the limit; nothing here fails the run when a mean goes
// over it.
BENCHMARK(BM_PelQuestionMatch)->Unit(benchmark::kMicrosecond);

// The same round-robin timing for the other matcher, kept as its own benchmark so that each mean
// can be held against the limit separately.
void BM_PartnerFollowUpMatch(benchmark::State& state) {
    const auto& corpus = coachQuestions();
    std::size_t next = 0;
    for (auto _ : state) {
        const ToCoach& q = corpus[next++ % corpus.size()];
        benchmark::DoNotOptimize(PartnerFollowUp::match(q.text, q.id, q.vi));
    }
    state.counters["questions"] = double(corpus.size());
}
BENCHMARK(BM_PartnerFollowUpMatch)->Unit(benchmark::kMicrosecond);

}  // namespace
