#include "drills/Handover.h"

#include <array>

#include "course/LanguagePack.h"

using namespace Qt::StringLiterals;

namespace {

struct Line {
    const char16_t* en;
    const char16_t* vi;
};

QString text(const Line& line, const LanguagePack& language) {
    return language.text(QString::fromUtf16(line.en), QString::fromUtf16(line.vi));
}

// titles[round]: Blank, then the two food titles.
constexpr std::array<std::array<Line, 3>, 2> titleLines{{
    {{{u"Blank", u"Trống"}, {u"Soup count", u"Số phần súp"}, {u"Tea count", u"Số ly trà"}}},
    {{{u"Blank", u"Trống"}, {u"Bread count", u"Số ổ bánh mì"}, {u"Rice count", u"Số phần cơm"}}},
}};

// The right title of each card, keys[round][step].
constexpr std::array<std::array<int, 4>, 2> keys{{{0, 0, 0, 2}, {1, 0, 2, 2}}};

// The rows below are indexed round * 4 + step.

// A card's event lines; an empty line ends a card of two.
constexpr std::array<std::array<Line, 3>, 8> factLines{{
    {{{u"At Cedar, request A showed “Soup count” for H-017.", u"Ở Cedar, yêu cầu A đã hiện “Số phần súp” cho H-017."},
      {u"You open H-017 at Lotus with request B. No reply yet.",
       u"Bạn mở H-017 ở Lotus bằng yêu cầu B. Chưa có phản hồi."},
      {u"", u""}}},
    {{{u"At Lotus, you’re still waiting for request B for H-017.", u"Bạn vẫn đang chờ yêu cầu B cho H-017 ở Lotus."},
      {u"Cedar’s reply to A for H-017 arrives late with “Soup count”.",
       u"Phản hồi A của Cedar cho H-017 đến muộn với tiêu đề “Số phần súp”."},
      {u"", u""}}},
    {{{u"You return to Cedar and reopen H-017 with request C.", u"Bạn quay lại Cedar và mở H-017 bằng yêu cầu C."},
      {u"While you wait for C, Cedar’s reply to A for H-017 arrives again with “Soup count”.",
       u"Trong lúc chờ C, phản hồi A của Cedar cho H-017 lại đến với tiêu đề “Số phần súp”."},
      {u"", u""}}},
    {{{u"At Cedar, you’re waiting for request C for H-017.", u"Ở Cedar, bạn đang chờ yêu cầu C cho H-017."},
      {u"Cedar replies to C for H-017 with “Tea count”.",
       u"Cedar trả lời yêu cầu C cho H-017 với tiêu đề “Số ly trà”."},
      {u"", u""}}},
    {{{u"You open H-031 at Lotus and wait for request D.", u"Bạn mở H-031 ở Lotus và chờ yêu cầu D."},
      {u"Lotus replies to D for H-031 with “Bread count”.", u"Lotus trả lời D cho H-031 với tiêu đề “Số ổ bánh mì”."},
      {u"", u""}}},
    {{{u"You reopen H-031 at Lotus with request E.", u"Bạn mở lại H-031 ở Lotus bằng yêu cầu E."},
      {u"Request E fails.", u"Yêu cầu E thất bại."},
      {u"Then a reply to E for H-031 at Lotus arrives with “Rice count”.",
       u"Sau đó, Lotus trả lời E cho H-031 với tiêu đề “Số phần cơm”."}}},
    {{{u"After E fails, you reopen H-031 at Lotus with request F.",
       u"Sau khi E thất bại, bạn mở H-031 ở Lotus bằng yêu cầu F."},
      {u"While F is pending, Lotus replies to F for H-031 with “Rice count”.",
       u"Trong lúc chờ F, Lotus trả lời F cho H-031 với tiêu đề “Số phần cơm”."},
      {u"", u""}}},
    {{{u"At Lotus, request F has already shown “Rice count” for H-031.",
       u"Ở Lotus, yêu cầu F đã hiện “Số phần cơm” cho H-031."},
      {u"A second reply to the same F at Lotus for H-031 arrives with “Bread count”.",
       u"Một phản hồi thứ hai cho cùng yêu cầu F ở Lotus, H-031, mang tiêu đề “Số ổ bánh mì”."},
      {u"", u""}}},
}};

constexpr std::array<Line, 8> reasons{{
    {u"Opening Lotus clears Cedar’s title immediately, before B replies.",
     u"Vừa mở Lotus là phải xóa tiêu đề của Cedar ngay, trước khi B trả lời."},
    {u"A belongs to Cedar. Lotus is waiting for B, even though the note number matches.",
     u"A thuộc Cedar. Lotus đang chờ B dù mã ghi chú giống nhau."},
    {u"Cedar and H-017 match, but A is from an earlier visit. Only C is pending.",
     u"Cedar và H-017 đều khớp nhưng A thuộc lần mở trước. Chỉ còn chờ C."},
    {u"C matches the community, note and waiting request. Its title can appear now.",
     u"C khớp cả cộng đồng, ghi chú và yêu cầu đang chờ. Giờ có thể hiện tiêu đề."},
    {u"Lotus, H-031 and the waiting request D all match. Show D’s title.",
     u"Lotus, H-031 và yêu cầu D đang chờ đều khớp. Hãy hiện tiêu đề của D."},
    {u"The failure ended E. A later reply to E cannot fill the blank title.",
     u"Lỗi đã kết thúc E. Phản hồi đến sau của E không thể điền tiêu đề còn trống."},
    {u"The failure ended E alone. F is a new request and its reply matches.",
     u"Chỉ E kết thúc vì lỗi. F là yêu cầu mới và phản hồi đã khớp."},
    {u"The first reply completed F. A second reply cannot replace its title.",
     u"Phản hồi đầu tiên đã kết thúc F. Phản hồi thứ hai không thể thay tiêu đề đó."},
}};

// The verdict for a wrong food title, wrongTitles[row][choice - 1]. The slot
// of the card's own key stays empty: a right pick is never judged wrong.
constexpr std::array<std::array<Line, 2>, 8> wrongTitles{{
    {{{u"That was Cedar’s title.", u"Đó là tiêu đề của Cedar."},
      {u"B hasn’t sent that title.", u"B chưa gửi tiêu đề đó."}}},
    {{{u"That title came from Cedar.", u"Tiêu đề đó đến từ Cedar."},
      {u"No tea title has arrived.", u"Chưa có tiêu đề nào về trà."}}},
    {{{u"The soup title belongs to A.", u"Tiêu đề về súp thuộc A."},
      {u"C hasn’t sent a title yet.", u"C chưa gửi tiêu đề."}}},
    {{{u"The soup title came from A.", u"Tiêu đề về súp đến từ A."}, {u"", u""}}},
    {{{u"", u""}, {u"D didn’t return a rice title.", u"D không trả về tiêu đề về cơm."}}},
    {{{u"The bread title was from D.", u"Tiêu đề về bánh mì thuộc D."},
      {u"The rice title came after the failure.", u"Tiêu đề về cơm đến sau khi E báo lỗi."}}},
    {{{u"The bread title was from D.", u"Tiêu đề về bánh mì thuộc D."}, {u"", u""}}},
    {{{u"The bread title came in the duplicate.", u"Tiêu đề về bánh mì đến trong phản hồi lặp."}, {u"", u""}}},
}};

// The teach-back question after a first miss on that card.
constexpr std::array<Line, 8> missQuestions{{
    {u"What should a teammate clear as soon as another note opens?", u"Khi mở ghi chú khác, đồng đội cần xóa gì ngay?"},
    {u"Why can’t a note number alone tell us whose reply this is?",
     u"Vì sao chỉ nhìn mã ghi chú thì chưa biết phản hồi thuộc về ai?"},
    {u"How would you tell two visits to the same note apart?", u"Bạn phân biệt hai lần mở cùng ghi chú bằng cách nào?"},
    {u"Which three facts let a teammate show the new title?", u"Ba thông tin nào cho phép đồng đội hiện tiêu đề mới?"},
    {u"How could you show that a matching reply still gets through?",
     u"Làm sao chứng minh phản hồi khớp vẫn được hiển thị?"},
    {u"After a failure, what would let a new title appear?", u"Sau khi gặp lỗi, cần gì để hiện tiêu đề mới?"},
    {u"Why can F succeed even though E failed?", u"Vì sao F vẫn có thể thành công dù E thất bại?"},
    {u"Explain why the second reply cannot replace the first.",
     u"Hãy giải thích vì sao phản hồi thứ hai không thể thay phản hồi đầu."},
}};

// The round's transfer question when no card was missed.
constexpr std::array<Line, 2> transferQuestions{{
    {u"Two classes both have lesson 7. How would you keep the previous class’s lesson off the screen?",
     u"Nếu hai lớp cùng có bài số 7, làm sao tránh hiện bài của lớp trước?"},
    {u"A result arrives before a failure for the same request. What stays on screen, and why?",
     u"Một kết quả đến rồi mới có báo lỗi cho cùng yêu cầu. Bạn giữ gì trên màn hình? Vì sao?"},
}};

constexpr Line promptLine{u"Which title is on screen right now?", u"Ngay lúc này, màn hình hiện tiêu đề nào?"};
constexpr Line rightLine{u"That’s right.", u"Đúng rồi."};
constexpr Line blankLine{u"Blank would hide a result that already arrived.", u"Để trống sẽ bỏ mất kết quả đã nhận."};
constexpr Line screenLine{u"On screen: ", u"Màn hình: "};
constexpr Line praiseLine{u"You predicted all four titles correctly.", u"Bạn đã dự đoán đúng cả bốn lần."};

// Every round other than 0 tells the H-031 story, as note() says.
std::size_t story(int round) {
    return round == 0 ? 0 : 1;
}

// The table row of a card; nothing off the cards.
std::optional<std::size_t> row(int round, int step) {
    if (step < 0 || step > 3)
        return std::nullopt;
    return story(round) * 4 + std::size_t(step);
}

}  // namespace

QString Handover::note() const {
    return round == 0 ? u"H-017"_s : u"H-031"_s;
}

std::optional<int> Handover::key() const {
    if (step < 0 || step > 3)
        return std::nullopt;
    return keys[story(round)][std::size_t(step)];
}

void Handover::pick(int index) {
    if (recap() || choice)
        return;
    const std::optional<int> right = key();
    if (index < 0 || index > 2 || !right)
        return;
    choice = index;
    if (index == *right)
        ++score;
    else if (!firstMiss)
        firstMiss = step;
}

void Handover::next() {
    if (!choice || !key())
        return;
    ++step;
    choice.reset();
}

void Handover::restart() {
    if (!recap())
        return;
    // Not 1 - round, which could overflow for a round outside 0...1.
    const int other = round == 0 ? 1 : 0;
    *this = Handover{};
    round = other;
}

QStringList Handover::titles(const LanguagePack& language) const {
    QStringList list;
    for (const Line& line : titleLines[story(round)])
        list.append(text(line, language));
    return list;
}

QString Handover::prompt(const LanguagePack& language) const {
    return text(promptLine, language);
}

QStringList Handover::facts(const LanguagePack& language) const {
    QStringList list;
    const std::optional<std::size_t> card = row(round, step);
    if (!card)
        return list;
    for (const Line& line : factLines[*card]) {
        if (*line.en)
            list.append(text(line, language));
    }
    return list;
}

QString Handover::reason(int step, const LanguagePack& language) const {
    const std::optional<std::size_t> card = row(round, step);
    return card ? text(reasons[*card], language) : QString();
}

std::optional<QString> Handover::feedback(const LanguagePack& language) const {
    const std::optional<int> right = key();
    if (!choice || !right || *choice < 0 || *choice > 2)
        return std::nullopt;
    QString verdict;
    if (*choice == *right)
        verdict = text(rightLine, language);
    else if (*choice == 0)
        verdict = text(blankLine, language);
    else
        verdict = text(wrongTitles[*row(round, step)][std::size_t(*choice - 1)], language);
    return verdict + u' ' + text(screenLine, language) + titles(language)[*right] + u". "_s + reason(step, language);
}

QString Handover::coaching(const LanguagePack& language) const {
    return firstMiss ? reason(*firstMiss, language) : text(praiseLine, language);
}

QString Handover::teachBack(const LanguagePack& language) const {
    if (!firstMiss)
        return text(transferQuestions[story(round)], language);
    const std::optional<std::size_t> card = row(round, *firstMiss);
    return card ? text(missQuestions[*card], language) : QString();
}

QString Handover::narration(const LanguagePack& language) const {
    if (recap()) {
        const QString count = QString::number(score);
        const QString line = language.text(count + u" out of four on the first try."_s,
                                           u"Đúng "_s + count + u" trên bốn lần chọn đầu."_s);
        return QStringList{line, coaching(language), teachBack(language)}.join(u' ');
    }
    if (choice)
        return feedback(language).value_or(QString());
    QStringList parts = facts(language);
    parts.append(prompt(language));
    parts.append(titles(language).join(u". "_s) + u'.');
    return parts.join(u' ');
}

QString Handover::counter(const LanguagePack& language) const {
    if (recap())
        return {};
    return QStringLiteral(" ·  ") + (language.text(QStringLiteral("Card"), QStringLiteral("Thẻ"))) + QLatin1Char(' ') +
           QString::number(step + 1) + QStringLiteral(" / 4");
}

QString Handover::restartTitle(const LanguagePack& language) const {
    if (round == 0)
        return language.text(QStringLiteral("Fresh challenge"), QStringLiteral("Thử thách mới"));
    return language.text(QStringLiteral("Replay"), QStringLiteral("Chơi lại"));
}
