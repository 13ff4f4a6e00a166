/*
 * Scores a learner's guesses at which title a screen should show when replies come late or twice,
 * and builds the English or Vietnamese lines shown and spoken for them. The round picks a story,
 * the step a card in it, and a choice counts in the same title order as the keys. A card takes
 * pick() and then next(), until the fourth leads to the recap, where restart() begins the other
 * story. The text methods change nothing: they turn round and step into a table row and read that
 * row, so the per-card tables must keep the same order as the keys.
 */
#include "drills/Handover.h"

#include <array>

#include "course/LanguagePack.h"

using namespace Qt::StringLiterals;

namespace {

// titles[round]: Blank, then the two food titles.
const std::array<std::array<Bilingual, 3>, 2> titleLines{{
    {{{u"Blank"_s, u"Trống"_s}, {u"Soup count"_s, u"Số phần súp"_s}, {u"Tea count"_s, u"Số ly trà"_s}}},
    {{{u"Blank"_s, u"Trống"_s}, {u"Bread count"_s, u"Số ổ bánh mì"_s}, {u"Rice count"_s, u"Số phần cơm"_s}}},
}};

// The right title of each card, keys[round][step].
constexpr std::array<std::array<int, 4>, 2> keys{{{0, 0, 0, 2}, {1, 0, 2, 2}}};

// The rows below are indexed round * 4 + step.

// A card's event lines; an empty line ends a card of two.
const std::array<std::array<Bilingual, 3>, 8> factLines{{
    {{{u"At Cedar, request A showed “Soup count” for H-017."_s,
       u"Ở Cedar, yêu cầu A đã hiện “Số phần súp” cho H-017."_s},
      {u"You open H-017 at Lotus with request B. No reply yet."_s,
       u"Bạn mở H-017 ở Lotus bằng yêu cầu B. Chưa có phản hồi."_s},
      {u""_s, u""_s}}},
    {{{u"At Lotus, you’re still waiting for request B for H-017."_s,
       u"Bạn vẫn đang chờ yêu cầu B cho H-017 ở Lotus."_s},
      {u"Cedar’s reply to A for H-017 arrives late with “Soup count”."_s,
       u"Phản hồi A của Cedar cho H-017 đến muộn với tiêu đề “Số phần súp”."_s},
      {u""_s, u""_s}}},
    {{{u"You return to Cedar and reopen H-017 with request C."_s, u"Bạn quay lại Cedar và mở H-017 bằng yêu cầu C."_s},
      {u"While you wait for C, Cedar’s reply to A for H-017 arrives again with “Soup count”."_s,
       u"Trong lúc chờ C, phản hồi A của Cedar cho H-017 lại đến với tiêu đề “Số phần súp”."_s},
      {u""_s, u""_s}}},
    {{{u"At Cedar, you’re waiting for request C for H-017."_s, u"Ở Cedar, bạn đang chờ yêu cầu C cho H-017."_s},
      {u"Cedar replies to C for H-017 with “Tea count”."_s,
       u"Cedar trả lời yêu cầu C cho H-017 với tiêu đề “Số ly trà”."_s},
      {u""_s, u""_s}}},
    {{{u"You open H-031 at Lotus and wait for request D."_s, u"Bạn mở H-031 ở Lotus và chờ yêu cầu D."_s},
      {u"Lotus replies to D for H-031 with “Bread count”."_s,
       u"Lotus trả lời D cho H-031 với tiêu đề “Số ổ bánh mì”."_s},
      {u""_s, u""_s}}},
    {{{u"You reopen H-031 at Lotus with request E."_s, u"Bạn mở lại H-031 ở Lotus bằng yêu cầu E."_s},
      {u"Request E fails."_s, u"Yêu cầu E thất bại."_s},
      {u"Then a reply to E for H-031 at Lotus arrives with “Rice count”."_s,
       u"Sau đó, Lotus trả lời E cho H-031 với tiêu đề “Số phần cơm”."_s}}},
    {{{u"After E fails, you reopen H-031 at Lotus with request F."_s,
       u"Sau khi E thất bại, bạn mở H-031 ở Lotus bằng yêu cầu F."_s},
      {u"While F is pending, Lotus replies to F for H-031 with “Rice count”."_s,
       u"Trong lúc chờ F, Lotus trả lời F cho H-031 với tiêu đề “Số phần cơm”."_s},
      {u""_s, u""_s}}},
    {{{u"At Lotus, request F has already shown “Rice count” for H-031."_s,
       u"Ở Lotus, yêu cầu F đã hiện “Số phần cơm” cho H-031."_s},
      {u"A second reply to the same F at Lotus for H-031 arrives with “Bread count”."_s,
       u"Một phản hồi thứ hai cho cùng yêu cầu F ở Lotus, H-031, mang tiêu đề “Số ổ bánh mì”."_s},
      {u""_s, u""_s}}},
}};

// Used after right and wrong picks alike, and again at the recap for the first miss, so each line
// explains the card without mentioning what the learner chose.
const std::array<Bilingual, 8> reasons{{
    {u"Opening Lotus clears Cedar’s title immediately, before B replies."_s,
     u"Vừa mở Lotus là phải xóa tiêu đề của Cedar ngay, trước khi B trả lời."_s},
    {u"A belongs to Cedar. Lotus is waiting for B, even though the note number matches."_s,
     u"A thuộc Cedar. Lotus đang chờ B dù mã ghi chú giống nhau."_s},
    {u"Cedar and H-017 match, but A is from an earlier visit. Only C is pending."_s,
     u"Cedar và H-017 đều khớp nhưng A thuộc lần mở trước. Chỉ còn chờ C."_s},
    {u"C matches the community, note and waiting request. Its title can appear now."_s,
     u"C khớp cả cộng đồng, ghi chú và yêu cầu đang chờ. Giờ có thể hiện tiêu đề."_s},
    {u"Lotus, H-031 and the waiting request D all match. Show D’s title."_s,
     u"Lotus, H-031 và yêu cầu D đang chờ đều khớp. Hãy hiện tiêu đề của D."_s},
    {u"The failure ended E. A later reply to E cannot fill the blank title."_s,
     u"Lỗi đã kết thúc E. Phản hồi đến sau của E không thể điền tiêu đề còn trống."_s},
    {u"The failure ended E alone. F is a new request and its reply matches."_s,
     u"Chỉ E kết thúc vì lỗi. F là yêu cầu mới và phản hồi đã khớp."_s},
    {u"The first reply completed F. A second reply cannot replace its title."_s,
     u"Phản hồi đầu tiên đã kết thúc F. Phản hồi thứ hai không thể thay tiêu đề đó."_s},
}};

// The verdict for a wrong food title, wrongTitles[row][choice - 1]. The slot
// of the card's own key stays empty: a right pick is never judged wrong.
const std::array<std::array<Bilingual, 2>, 8> wrongTitles{{
    {{{u"That was Cedar’s title."_s, u"Đó là tiêu đề của Cedar."_s},
      {u"B hasn’t sent that title."_s, u"B chưa gửi tiêu đề đó."_s}}},
    {{{u"That title came from Cedar."_s, u"Tiêu đề đó đến từ Cedar."_s},
      {u"No tea title has arrived."_s, u"Chưa có tiêu đề nào về trà."_s}}},
    {{{u"The soup title belongs to A."_s, u"Tiêu đề về súp thuộc A."_s},
      {u"C hasn’t sent a title yet."_s, u"C chưa gửi tiêu đề."_s}}},
    {{{u"The soup title came from A."_s, u"Tiêu đề về súp đến từ A."_s}, {u""_s, u""_s}}},
    {{{u""_s, u""_s}, {u"D didn’t return a rice title."_s, u"D không trả về tiêu đề về cơm."_s}}},
    {{{u"The bread title was from D."_s, u"Tiêu đề về bánh mì thuộc D."_s},
      {u"The rice title came after the failure."_s, u"Tiêu đề về cơm đến sau khi E báo lỗi."_s}}},
    {{{u"The bread title was from D."_s, u"Tiêu đề về bánh mì thuộc D."_s}, {u""_s, u""_s}}},
    {{{u"The bread title came in the duplicate."_s, u"Tiêu đề về bánh mì đến trong phản hồi lặp."_s}, {u""_s, u""_s}}},
}};

// The teach-back question after a first miss on that card.
const std::array<Bilingual, 8> missQuestions{{
    {u"What should a teammate clear as soon as another note opens?"_s,
     u"Khi mở ghi chú khác, đồng đội cần xóa gì ngay?"_s},
    {u"Why can’t a note number alone tell us whose reply this is?"_s,
     u"Vì sao chỉ nhìn mã ghi chú thì chưa biết phản hồi thuộc về ai?"_s},
    {u"How would you tell two visits to the same note apart?"_s,
     u"Bạn phân biệt hai lần mở cùng ghi chú bằng cách nào?"_s},
    {u"Which three facts let a teammate show the new title?"_s,
     u"Ba thông tin nào cho phép đồng đội hiện tiêu đề mới?"_s},
    {u"How could you show that a matching reply still gets through?"_s,
     u"Làm sao chứng minh phản hồi khớp vẫn được hiển thị?"_s},
    {u"After a failure, what would let a new title appear?"_s, u"Sau khi gặp lỗi, cần gì để hiện tiêu đề mới?"_s},
    {u"Why can F succeed even though E failed?"_s, u"Vì sao F vẫn có thể thành công dù E thất bại?"_s},
    {u"Explain why the second reply cannot replace the first."_s,
     u"Hãy giải thích vì sao phản hồi thứ hai không thể thay phản hồi đầu."_s},
}};

// The round's transfer question when no card was missed.
const std::array<Bilingual, 2> transferQuestions{{
    {u"Two classes both have lesson 7. How would you keep the previous class’s lesson off the screen?"_s,
     u"Nếu hai lớp cùng có bài số 7, làm sao tránh hiện bài của lớp trước?"_s},
    {u"A result arrives before a failure for the same request. What stays on screen, and why?"_s,
     u"Một kết quả đến rồi mới có báo lỗi cho cùng yêu cầu. Bạn giữ gì trên màn hình? Vì sao?"_s},
}};

const Bilingual promptLine{u"Which title is on screen right now?"_s, u"Ngay lúc này, màn hình hiện tiêu đề nào?"_s};
const Bilingual rightLine{u"That’s right."_s, u"Đúng rồi."_s};
// The verdict for a wrong Blank. It can come up only where the key is a food title: step 3 of
// round 0, and steps 0, 2 and 3 of round 1.
const Bilingual blankLine{u"Blank would hide a result that already arrived."_s,
                          u"Để trống sẽ bỏ mất kết quả đã nhận."_s};
// Ends in a space because feedback() appends the title straight after it.
const Bilingual screenLine{u"On screen: "_s, u"Màn hình: "_s};
// Chosen when there is no first miss. At a recap reached through pick() and next() that means a
// score of 4, since no card can be passed without its pick.
const Bilingual praiseLine{u"You predicted all four titles correctly."_s, u"Bạn đã dự đoán đúng cả bốn lần."_s};

// Every round other than 0 tells the H-031 story, as note() says.
std::size_t story(int round) {
    // Folds any int onto the two stories, so a round of 7 or -1 reads the second entry of a table
    // and never indexes past it.
    return round == 0 ? 0 : 1;
}

// The table row of a card; nothing off the cards.
std::optional<std::size_t> row(int round, int step) {
    // Checked before the cast below: a step of -1 would become a huge index, and the recap's step
    // 4 in round 0 would read row 4, the first card of the other story.
    if (step < 0 || step > 3)
        return std::nullopt;
    // Round 1, step 2 gives 1 * 4 + 2 = 6, the card where request F gets its reply.
    return story(round) * 4 + std::size_t(step);
}

}  // namespace

QString Handover::note() const {
    return round == 0 ? u"H-017"_s : u"H-031"_s;
}

// Accepts the same steps as row(), so whenever this has a value, row() has one for the same state.
// pick() and next() also use the empty result to refuse a move off the cards.
std::optional<int> Handover::key() const {
    if (step < 0 || step > 3)
        return std::nullopt;
    return keys[story(round)][std::size_t(step)];
}

// Choice, score and first miss are settled in one call, so a card counts once. Picking 1 on the
// first card of round 0, whose key is 0, leaves the score alone and sets firstMiss to 0. A second
// miss on a later card leaves it at 0, because the test is whether a value is present, not whether
// it is nonzero.
void Handover::pick(int index) {
    if (recap() || choice)
        return;
    const std::optional<int> right = key();
    // The missing key also covers steps such as -1 or 5, which recap() does not catch.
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
    // Goes from 3 to 4 after the last card, which is what makes recap() true.
    ++step;
    // A choice carried over would lock the next card, since pick() refuses while one is set.
    choice.reset();
}

// The other round is worked out before the assignment, because that assignment puts round back to
// 0 together with step, choice, score and first miss.
void Handover::restart() {
    if (!recap())
        return;
    // Not 1 - round, which could overflow for a round outside 0...1.
    const int other = round == 0 ? 1 : 0;
    *this = Handover{};
    round = other;
}

// Positions in this list are the values of a choice and of a key: 0 is Blank, 1 and 2 are the
// foods. Reordering a row of titles would change which answer counts as right.
QStringList Handover::titles(const LanguagePack& language) const {
    QStringList list;
    for (const Bilingual& line : titleLines[story(round)])
        list.append(language.text(line));
    return list;
}

QString Handover::prompt(const LanguagePack& language) const {
    return language.text(promptLine);
}

QStringList Handover::facts(const LanguagePack& language) const {
    QStringList list;
    const std::optional<std::size_t> card = row(round, step);
    if (!card)
        return list;
    for (const Bilingual& line : factLines[*card]) {
        // Only the English half decides whether a line exists. With these tables the second card
        // of round 1 gives three lines and the other cards two.
        if (!line.en.isEmpty())
            list.append(language.text(line));
    }
    return list;
}

// The parameter hides the member of the same name. feedback() passes the current card and
// coaching() the first missed one, while the round is the game's own in both cases.
QString Handover::reason(int step, const LanguagePack& language) const {
    const std::optional<std::size_t> card = row(round, step);
    return card ? language.text(reasons[*card]) : QString();
}

// Joins verdict, title on screen and reason. In round 0, step 3, the key is 2; a pick of 1 takes
// wrongTitles[3][0], so the text runs "The soup title came from A. On screen: Tea count." and then
// the reason for row 3. Reading row() without a test is fine there, as key() has already accepted
// the step.
std::optional<QString> Handover::feedback(const LanguagePack& language) const {
    const std::optional<int> right = key();
    // The range is tested again because choice is a public field and can be set without going
    // through pick().
    if (!choice || !right || *choice < 0 || *choice > 2)
        return std::nullopt;
    QString verdict;
    if (*choice == *right)
        verdict = language.text(rightLine);
    else if (*choice == 0)
        verdict = language.text(blankLine);
    else
        verdict = language.text(wrongTitles[*row(round, step)][std::size_t(*choice - 1)]);
    return verdict + u' ' + language.text(screenLine) + titles(language)[*right] + u". "_s + reason(step, language);
}

QString Handover::coaching(const LanguagePack& language) const {
    // Looks up the stored card, not the current step, which is 4 at the recap and has no reason
    // line.
    return firstMiss ? reason(*firstMiss, language) : language.text(praiseLine);
}

QString Handover::teachBack(const LanguagePack& language) const {
    if (!firstMiss)
        return language.text(transferQuestions[story(round)]);
    // A firstMiss outside 0...3, possible only by writing the field directly, gives an empty
    // question.
    const std::optional<std::size_t> card = row(round, *firstMiss);
    return card ? language.text(missQuestions[*card]) : QString();
}

// Speaks one of three states: the recap, a card already answered, or a card still open. The recap
// is tested first, since it has no facts or feedback to read.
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
    // Full stops separate the choices when spoken, as in "Blank. Soup count. Tea count."
    parts.append(titles(language).join(u". "_s) + u'.');
    return parts.join(u' ');
}

QString Handover::counter(const LanguagePack& language) const {
    if (recap())
        return {};
    // Steps count from 0 and the display from 1, so step 3 reads 4 / 4.
    return QStringLiteral(" ·  ") + (language.text(QStringLiteral("Card"), QStringLiteral("Thẻ"))) + QLatin1Char(' ') +
           QString::number(step + 1) + QStringLiteral(" / 4");
}

// Named for where restart() leads: from round 0 to the story not yet played, from any other round
// back to round 0.
QString Handover::restartTitle(const LanguagePack& language) const {
    if (round == 0)
        return language.text(QStringLiteral("Fresh challenge"), QStringLiteral("Thử thách mới"));
    return language.text(QStringLiteral("Replay"), QStringLiteral("Chơi lại"));
}
