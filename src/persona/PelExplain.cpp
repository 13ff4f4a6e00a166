/*
 * Sorts a learner's free-text explanation into one of three routes and supplies the dialogue text
 * that fits the route. route() reduces the explanation to plain lower-case words and looks for
 * phrases from a keyword table chosen by language and round. prompt() turns the route name back
 * into an index and picks the text from the lesson of that round. Neither function keeps state, so
 * the caller has to carry the round, the step and the route from one call to the next.
 */
#include "persona/PelExplain.h"

#include "course/Bilingual.h"
#include "persona/PelCoachText.h"

#include <array>

using namespace Qt::StringLiterals;

namespace PelExplain {

namespace {

// Lists of items separated by “|”, in the form Phrase::has() reads. Items must look like the text
// after route() has prepared it: lower case, single blanks and no punctuation.
struct Keywords {
    const char16_t* unsure;
    const char16_t* context;
    // Indexed by round: the first list is about an earlier or pending request, the second about a
    // repeated reply. “duplicate” is therefore recognised in round 1 but leads to clarify in round
    // 0.
    std::array<const char16_t*, 2> requests;
};

// “don t know” is how “don't know” looks once it is split at the apostrophe; “dont know” covers
// typing without one. Where an item runs over two literals, the blank at the end of the first
// keeps it whole, as in “still waiting”.
constexpr Keywords english{
    u"don t know|dont know|do not know|not sure|unsure|uncertain|maybe|perhaps|no idea|not certain",
    u"restaurant|note|community|cedar|lotus",
    {u"old request|earlier request|previous request|new request|pending request|current request|waiting for c|still "
     u"waiting|old reply|previous reply|earlier reply|old response|waiting on c|request a is old|has ended|expired|no "
     u"longer valid",
     u"first response|first reply|already received|second reply|duplicate|twice|already answered|second response|first "
     u"result|second result|already replied|repeated reply"}};

// Written without accents and with “d” for “đ”, because route() folds Vietnamese input the same
// way. An accented item here would never match.
constexpr Keywords vietnamese{u"khong biet|khong chac|chua chac|khong ro|chua ro|co le|co the la",
                              u"nha hang|ghi chu|cong dong|cedar|lotus",
                              {u"yeu cau truoc|yeu cau cu|yeu cau moi|dang cho|luot cu|luot moi|ket qua cu|phan hoi "
                               u"cu|yeu cau dang cho|cho c|luot truoc|da ket thuc|het hieu luc",
                               u"phan hoi lap|phan hoi dau tien|da nhan|phan hoi thu hai|lap lai|hai lan|trung lap|da "
                               u"hoan tat|ket qua dau tien|ket qua thu hai|da tra loi|phan hoi trung"}};

// Routes index follow and compare: 0 context, 1 request, 2 clarify.
struct Lesson {
    Bilingual opening;
    // The order must agree with the index that prompt() works out from the route name.
    std::array<Bilingual, 3> follow;
    // Shared by the three routes; only the comparison question after it varies.
    Bilingual model;
    std::array<Bilingual, 3> compare;
};

// Indexed by round. Neighbouring literals join into one text, so a comma lost between two of them
// would merge the English with the Vietnamese.
const std::array<Lesson, 2> lessons{{
    {{u"Cedar reopens H-017 and waits for C. A reply from the earlier request A arrives. Why leave the title blank?"_s,
      u"Cedar mở lại H-017 và đang chờ yêu cầu C. Phản hồi của yêu cầu A trước đó vừa đến. Vì sao vẫn để trống tiêu "_s
      u"đề?"_s},
     {{{u"Both requests are for H-017 at Cedar. What tells you which one belongs to this visit?"_s,
        u"Cả hai yêu cầu đều dành cho H-017 tại Cedar. Dựa vào đâu để biết yêu cầu nào thuộc lần mở này?"_s},
       {u"Suppose C now returns “Tea count” for H-017 at Cedar. What should appear, and why can C change the title?"_s,
        u"Giả sử C vừa trả về “Số ly trà” cho H-017 tại Cedar. Màn hình nên hiện gì và vì sao C có thể đổi tiêu đề?"_s},
       {u"A started on the first visit. C started when Cedar reopened the note. Which reply is the screen waiting for, "_s
        u"and how would you tell?"_s,
        u"A bắt đầu từ lần mở đầu tiên. C bắt đầu khi Cedar mở lại ghi chú. Màn hình đang chờ phản hồi nào và làm sao "_s
        u"bạn biết?"_s}}},
     {u"Reopening H-017 at Cedar cleared the title. A belongs to the earlier visit, so its reply leaves the title "_s
      u"blank. Only C is pending."_s,
      u"Khi Cedar mở lại H-017, tiêu đề cũ bị xóa. A thuộc lần mở trước nên khi phản hồi của A đến, tiêu đề vẫn trống. "_s
      u"Chỉ C đang chờ phản hồi."_s},
     {{{u"How did your explanation go beyond the matching restaurant and note to distinguish the two visits?"_s,
        u"Ngoài việc đối chiếu nhà hàng và mã ghi chú, bạn đã phân biệt hai lần mở thế nào trong lời giải thích của "_s
        u"mình?"_s},
       {u"Compare your explanation with mine. Which reply could put “Tea count” on screen now, and why?"_s,
        u"Hãy so sánh hai cách giải thích. Phản hồi nào có thể làm hiện “Số ly trà” lúc này và vì sao?"_s},
       {u"What would you add to your explanation to show when A stopped being the request to wait for?"_s,
        u"Bạn muốn bổ sung gì vào lời giải thích để chỉ rõ từ lúc nào màn hình không còn chờ A?"_s}}}},
    {{u"At Lotus, the first reply to F for H-031 displayed “Rice count”. Another reply to F says “Bread count”. Why "_s
      u"keep the first title?"_s,
      u"Tại Lotus, phản hồi đầu tiên cho F của ghi chú H-031 đã hiển thị “Số phần cơm”. Phản hồi thứ hai cho F ghi “Số "_s
      u"ổ bánh mì”. Vì sao giữ tiêu đề đầu tiên?"_s},
     {{{u"Both replies name Lotus, H-031 and F. Is the same request ID enough to replace the title? Why?"_s,
        u"Cả hai phản hồi đều ghi Lotus, H-031 và F. Cùng mã yêu cầu có đủ để thay tiêu đề không? Vì sao?"_s},
       {u"What would change if Lotus reopened H-031 with a new request G? Which reply could set the next title?"_s,
        u"Nếu Lotus mở lại H-031 bằng yêu cầu mới G thì điều gì thay đổi? Phản hồi nào có thể đặt tiêu đề tiếp theo?"_s},
       {u"Picture the moment just after F first returns “Rice count”. What is the screen still waiting for when the "_s
        u"duplicate arrives?"_s,
        u"Hãy hình dung lúc F vừa trả về “Số phần cơm” lần đầu. Khi phản hồi lặp đến, màn hình còn chờ gì không?"_s}}},
     {u"At Lotus, the first reply to F for H-031 displayed “Rice count” and ended the wait. The duplicate cannot "_s
      u"replace it with “Bread count”. “Rice count” stays visible."_s,
      u"Tại Lotus, phản hồi đầu tiên cho F của ghi chú H-031 đã hiển thị “Số phần cơm” và kết thúc lượt chờ. Phản hồi "_s
      u"lặp không thể thay bằng “Số ổ bánh mì”. Màn hình vẫn hiện “Số phần cơm”."_s},
     {{{u"Compare your explanation with mine. Why does matching the restaurant, note and request ID still leave the "_s
        u"second reply out?"_s,
        u"Hãy so sánh hai cách giải thích. Vì sao phản hồi thứ hai vẫn bị bỏ qua dù khớp cả nhà hàng, ghi chú và mã "_s
        u"yêu cầu?"_s},
       {u"How would you distinguish a new request from another reply to F in your explanation?"_s,
        u"Trong lời giải thích của mình, bạn sẽ phân biệt một yêu cầu mới với một phản hồi nữa cho F như thế nào?"_s},
       {u"Where in your explanation would you point out the moment the screen stopped waiting for F?"_s,
        u"Trong lời giải thích của mình, bạn sẽ chỉ ra thời điểm màn hình ngừng chờ F ở chỗ nào?"_s}}}},
}};

}  // namespace

QString route(const QString& explanation, int round, bool vi) {
    // The round must be checked before it indexes requests. The limit counts UTF-8 bytes of the
    // text as given: 512 still passes and 513 gives clarify, and an accented letter takes more
    // than one byte.
    if ((round != 0 && round != 1) || PelText::utf8Size(explanation) > 512)
        return u"clarify"_s;
    // Lower case comes before the folding below, so “Đ” is already “đ” when that letter is
    // replaced.
    QString s = explanation.normalized(QString::NormalizationForm_C).toLower();
    if (vi) {
        // Unaccented: base characters of the canonical decomposition only.
        const QString decomposed = s.normalized(QString::NormalizationForm_D);
        s.clear();
        for (QChar c : decomposed) {
            if (!PelText::isMark(c.unicode()))
                s.append(c);
        }
        // “đ” has no canonical decomposition, so dropping marks leaves it in place. With this step
        // “đang chờ” becomes “dang cho”, which is in the table.
        s.replace(QChar(u'đ'), QChar(u'd'));
    }
    // Matching is by whole words: “notes” does not match the item “note”.
    const PelText::Phrase phrase(PelText::splitAtSpaceOrPunct(s));
    const Keywords& table = vi ? vietnamese : english;
    // Doubt is tested first and wins over any other match: “Maybe it is the old request” gives
    // clarify although “old request” is listed for round 0.
    if (phrase.has(table.unsure))
        return u"clarify"_s;
    // Comes before the context test, since an explanation of the request often names the setting
    // too. “Yêu cầu cũ của Cedar” in round 0 holds both “yeu cau cu” and “cedar” and gives
    // request.
    if (phrase.has(table.requests[std::size_t(round)]))
        return u"request"_s;
    if (phrase.has(table.context))
        return u"context"_s;
    return u"clarify"_s;
}

std::optional<QString> prompt(int round, int step, const std::optional<QString>& route, bool vi) {
    // Guards the lessons index below, which has no range check of its own.
    if (round != 0 && round != 1)
        return std::nullopt;
    const Lesson& lesson = lessons[std::size_t(round)];
    // An empty optional equals no string, so a missing route, like an unknown name, counts as
    // clarify.
    const std::size_t index = route == u"context"_s ? 0 : route == u"request"_s ? 1 : 2;
    const auto text = [vi](const Bilingual& pair) { return vi ? pair.vi : pair.en; };
    // The opening is the same for each route, so the caller may ask for it before there is an
    // explanation to sort.
    if (step == 0)
        return text(lesson.opening);
    if (step == 1)
        return text(lesson.follow[index]);
    // In round 1 the route “request” gives the model explanation about F, a blank line, then the
    // question on telling a new request from another reply.
    return text(lesson.model) + u"\n\n"_s + text(lesson.compare[index]);
}

}  // namespace PelExplain
