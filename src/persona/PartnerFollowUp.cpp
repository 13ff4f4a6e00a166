/*
 * Holds nine prepared questions with their answers, in English and Vietnamese, and finds them in
 * two steps. A learner's text goes to match, which parses it into a Question and lets the matcher
 * for the case and language pick an index. That index, with the same case id and language flag, is
 * what reply takes to fetch the texts. Both functions return nullopt where nothing fits.
 */
#include "persona/PartnerFollowUp.h"

#include "persona/PartnerFollowUpQuestion.h"

#include <array>

namespace PartnerFollowUp {

namespace {

struct Texts {
    const char16_t* question;
    const char16_t* answer;
};

// The pair of id and index is the key. The lookup stops at the first row that has both, so a
// second row with the same pair would never be returned.
struct Row {
    const char16_t* id;
    int index;
    Texts en;
    Texts vi;
};

// The size is written out: a tenth row needs the 9 raised or the code won't compile, while taking
// a row out and leaving the 9 still compiles, with an empty row at the end. The two languages of a
// row share a subject, not a wording: the third row asks about sharing a screenshot in English and
// about what to hide on it in Vietnamese.
constexpr std::array<Row, 9> table{{
    {u"basic-09",
     0,
     {u"What details should I record?",
      u"Note the app version, device and sample text. What did you expect to see on reopening, what actually appeared "
      u"and who was affected?"},
     {u"Cần ghi lại thông tin gì?",
      u"Ghi phiên bản ứng dụng, thiết bị và nội dung mẫu ban đầu. Khi mở lại, bạn mong thấy gì, thực tế thấy gì và ai "
      u"bị ảnh hưởng?"}},
    {u"basic-09",
     1,
     {u"How can I reproduce the missing note?",
      u"On a disposable copy, type “Morning shift”, save, close and reopen the same note. If the text vanishes, record "
      u"the shortest steps that reproduce it."},
     {u"Làm sao tái hiện lỗi mất ghi chú?",
      u"Trên bản sao dùng để thử, nhập “Ca sáng”, lưu, đóng rồi mở lại đúng ghi chú. Nếu chữ biến mất, ghi lại các "
      u"bước ngắn nhất gây ra lỗi."}},
    {u"basic-09",
     2,
     {u"Can I share a customer screenshot?",
      u"Use fictional data if possible. For a real screenshot, get permission first, hide names, IDs and private "
      u"details, and share only with authorized reviewers."},
     {u"Tôi nên che gì trên ảnh chụp màn hình?",
      u"Ưu tiên dùng dữ liệu giả. Nếu cần ảnh thật, hãy xin phép trước, che tên, mã và thông tin riêng tư rồi chỉ gửi "
      u"cho người được phép xem."}},
    {u"developer-08",
     0,
     {u"What should my test assert?",
      u"Reopen from storage. Check that you reached the intended draft and that its title exactly matches what you "
      u"saved, even after leaving the editor."},
     {u"Cần kiểm tra gì sau khi mở lại?",
      u"Mở lại từ nơi lưu, kiểm tra đúng bản nháp và so tiêu đề với giá trị đã nhập. Đừng chỉ đọc lại chữ còn trong ô "
      u"nhập."}},
    {u"developer-08",
     1,
     {u"How do I simulate a failed save?",
      u"Use a disposable test store that drops the write. The test must fail on reopening. Restore writes and check "
      u"that the saved title now survives."},
     {u"Làm sao mô phỏng lỗi lưu?",
      u"Dùng bộ dữ liệu thử có thể bỏ đi. Cho bộ lưu giả bỏ qua lần ghi. Khi mở lại, phép thử phải báo lỗi. Bật ghi "
      u"lại và kiểm tra tiêu đề còn nguyên."}},
    {u"developer-08",
     2,
     {u"Why is closing the editor not enough?",
      u"The window can close even when nothing was saved. A test that stops there can pass by mistake. Reopen the "
      u"intended draft and compare its contents."},
     {u"Vì sao chỉ đóng cửa sổ là chưa đủ?",
      u"Cửa sổ vẫn có thể đóng dù dữ liệu chưa được ghi. Nếu dừng ở đó, phép thử sẽ báo đạt nhầm. Hãy mở lại đúng bản "
      u"nháp và so nội dung."}},
    {u"advanced-08",
     0,
     {u"What if the receipt is from another store?",
      u"That receipt tells you nothing about this submission. Keep it unresolved and match both the store and the "
      u"original request ID in records you’re allowed to check."},
     {u"Nếu biên nhận ở quán khác thì sao?",
      u"Biên nhận đó không xác nhận lần gửi ở quán này. Giữ trạng thái chưa rõ, đối chiếu đúng quán và mã yêu cầu "
      u"trong hồ sơ bạn được phép xem."}},
    {u"advanced-08",
     1,
     {u"What if there is no receipt?",
      u"A missing receipt doesn’t prove failure. Put the request on hold and ask an authorized person to check the "
      u"original submission. If it’s still unclear, don’t resend."},
     {u"Nếu chưa có biên nhận thì sao?",
      u"Thiếu biên nhận chưa có nghĩa là gửi thất bại. Tạm dừng, nhờ người có quyền kiểm tra lần gửi ban đầu. Nếu vẫn "
      u"chưa rõ thì đừng gửi lại."}},
    {u"advanced-08",
     2,
     {u"Can I retry after a timeout?",
      u"A timeout leaves the outcome unknown. Check the original request first. Only consider a retry if you’re "
      u"authorized and can confirm the first attempt had no effect."},
     {u"Khi nào được gửi lại?",
      u"Hết thời gian chờ không cho biết kết quả. Chỉ cân nhắc gửi lại khi đã đối chiếu, xác nhận lần đầu chưa có hiệu "
      u"lực và bạn được phép gửi lại."}},
}};

}  // namespace

std::optional<Reply> reply(int index, const QString& id, bool vi) {
    for (const Row& row : table) {
        if (row.index == index && id == QStringView(row.id)) {
            const Texts& texts = vi ? row.vi : row.en;
            // With no length given, fromUtf16 reads up to the terminating zero and copies, so the
            // Reply owns its strings.
            return Reply{QString::fromUtf16(texts.question), QString::fromUtf16(texts.answer)};
        }
    }
    return std::nullopt;
}

std::optional<int> match(const QString& text, const QString& id, bool vi) {
    // Parsing depends on the language: Vietnamese text loses its marks, English text doesn't. The
    // same flag must therefore choose the matcher below.
    const std::optional<Question> question = Question::read(text, vi);
    if (!question)
        return std::nullopt;
    if (id == u"basic-09")
        return vi ? question->baoLoi() : question->report();
    if (id == u"developer-08")
        return vi ? question->luu() : question->persistence();
    if (id == u"advanced-08")
        return vi ? question->bienNhan() : question->receipt();
    return std::nullopt;
}

}  // namespace PartnerFollowUp
