/*
 * Runs a short practice round of two cards with two options each, then scores it and explains the
 * answers. A pick stores the choice for the current card, and next moves on only when the card is
 * locked; step 2 is the result. Score, review and coaching stay empty until then, while scenario
 * has text only before it. Narration joins these same pieces into one text for either phase. The
 * wording comes from fixed tables addressed by round and language.
 */
#include "persona/PelTransfer.h"

#include <array>

#include "course/LanguagePack.h"

using namespace Qt::StringLiterals;

namespace {

// Plain pointers to literals let the table be constexpr; a QString is made only when a text is
// read. Both languages of a round must keep the same meaning in each field, because the expected
// answers do not depend on the language.
struct Texts {
    const char16_t* name;
    // The position of an option is its value: 0 selects this label and 1 the next, on both cards.
    // Swapping the labels would also require changing the expected answers.
    const char16_t* option0;
    const char16_t* option1;
    // Shown on both cards, ahead of the line that belongs to the card.
    const char16_t* opening;
    const char16_t* card1;
    const char16_t* card2;
    const char16_t* question;  // empty where the card lines carry it
    const char16_t* reason1;
    const char16_t* reason2;
};

// texts[round * 2 + (vi ? 1 : 0)]
constexpr std::array<Texts, 4> texts{{
    // round 0, English
    {u"Trivia", u"No point", u"Add one point", u"Hana won turn 5 and then turn 7.",
     u"During turn 7, Hana’s answer for turn 5 arrives late.",
     u"During turn 7, Hana’s answer for turn 7 arrives and is confirmed correct.",
     u"Should Hana get a point for turn 7 now?",
     u"The answer belongs to turn 5. The player is the same, but the turn changed.",
     u"The answer belongs to the active turn 7 and is confirmed correct."},
    // round 0, Vietnamese
    {u"Đố vui", u"Không cộng điểm", u"Cộng một điểm", u"Hana giành quyền trả lời ở lượt 5 rồi đến lượt 7.",
     u"Trong lượt 7, câu trả lời của Hana cho lượt 5 mới đến.",
     u"Trong lượt 7, câu trả lời của Hana cho lượt 7 đến và được xác nhận là đúng.",
     u"Có cộng một điểm cho lượt 7 ngay bây giờ không?",
     u"Câu trả lời thuộc lượt 5. Cùng là Hana nhưng lượt 7 là lượt khác.",
     u"Câu trả lời thuộc lượt 7 đang diễn ra và đã được xác nhận là đúng."},
    // round 1, English
    {u"Memories", u"Stay silent", u"Read once",
     u"The storyteller freely and explicitly agreed to hear just one new question, Q2, once.",
     u"Q2 arrives for the first time and hasn’t been read.\n\nMay Pel read Q2 once?",
     u"Pel has already read Q2 once. A duplicate of Q2 arrives.\n\nMay Pel read Q2 again?", u"",
     u"The first reading of Q2 is permitted. No recording or saving is authorized.",
     u"Q2 has already played once. A duplicate gives no new permission."},
    // round 1, Vietnamese
    {u"Ký ức", u"Giữ im lặng", u"Đọc một lần",
     u"Người kể đã tự nguyện và rõ ràng đồng ý nghe một câu hỏi mới là Q2 đúng một lần.",
     u"Q2 vừa đến lần đầu và chưa được đọc.\n\nPel có được đọc Q2 một lần không?",
     u"Pel đã đọc Q2 một lần. Một bản Q2 trùng lặp vừa đến.\n\nPel có được đọc lại Q2 không?", u"",
     u"Lần đọc đầu tiên của Q2 nằm trong phạm vi đã đồng ý. Không được ghi âm hay lưu.",
     u"Q2 đã được đọc một lần. Bản trùng không cấp thêm quyền đọc."},
}};

// coachingLines[round * 4 + missed], missed: 0 none, 1 card 1, 2 card 2, 3 both.
const std::array<Bilingual, 8> coachingLines{{
    // round 0: none missed, card 1 missed, card 2 missed, both missed
    {u"If Hana wins again, which turn ID would you check before awarding a point?"_s,
     u"Nếu Hana lại thắng, bạn sẽ dùng mã lượt nào để kiểm tra câu trả lời?"_s},
    {u"On card 1, check the turn on the answer instead of relying on Hana’s name."_s,
     u"Ở thẻ 1, hãy xem số lượt của câu trả lời thay vì chỉ nhìn tên Hana."_s},
    {u"On card 2, check both the current turn and the confirmation."_s,
     u"Ở thẻ 2, hãy kiểm tra cả lượt hiện tại và xác nhận đúng."_s},
    {u"Compare the answer’s turn with the active turn before checking correctness."_s,
     u"Đối chiếu lượt của câu trả lời với lượt hiện tại trước khi xét đúng sai."_s},
    // round 1: none missed, card 1 missed, card 2 missed, both missed
    {u"If another copy of Q2 arrives, what would you check before reading?"_s,
     u"Nếu một bản Q2 nữa đến, bạn sẽ kiểm tra điều gì trước khi đọc?"_s},
    {u"On card 1, check which question the storyteller agreed to hear and how often."_s,
     u"Ở thẻ 1, hãy xem người kể đã đồng ý nghe câu hỏi nào và bao nhiêu lần."_s},
    {u"On card 2, count how many times Q2 played before the duplicate arrived."_s,
     u"Ở thẻ 2, hãy đếm số lần Q2 đã được đọc trước khi bản trùng đến."_s},
    {u"Check both what was permitted and how many times Q2 has already played."_s,
     u"Kiểm tra cả phạm vi đồng ý và số lần Q2 đã được đọc."_s},
}};

// Does no range check. Round 1 in Vietnamese gives 1 * 2 + 1 = 3, the last row.
const Texts& textsOf(int round, bool vi) {
    return texts[std::size_t(round * 2 + (vi ? 1 : 0))];
}

}  // namespace

// Refusing other rounds here is what keeps the table lookups in range.
std::optional<PelTransfer> PelTransfer::make(int round) {
    if (round != 0 && round != 1)
        return std::nullopt;
    return PelTransfer(round);
}

// The card must be 0 or 1. In round 0 the late answer earns no point (0) and the current one does
// (1); in round 1 the first reading is allowed (1) and the duplicate is not (0).
int PelTransfer::expected(int card) const {
    static constexpr std::array<int, 2> trivia{0, 1}, memories{1, 0};
    return (round_ == 0 ? trivia : memories)[std::size_t(card)];
}

// An empty result means that the round is not finished, which differs from a score of 0. In round
// 0 the choices 1 and 1 score 1, since only the second card expects 1.
std::optional<int> PelTransfer::score() const {
    if (step_ != 2)
        return std::nullopt;
    int right = 0;
    for (int card = 0; card < choices_.size(); ++card)
        right += choices_[card] == expected(card) ? 1 : 0;
    return right;
}

// A pick on a locked card or after the second card is ignored, so a choice cannot be replaced or
// added twice.
void PelTransfer::pick(int option) {
    if (step_ > 1 || locked())
        return;
    // Other values are dropped without a report. Later code uses the stored choice directly as an
    // index into the two labels.
    if (option == 0 || option == 1)
        choices_.append(option);
}

// Does nothing on a card that is not locked, so a card cannot be skipped.
void PelTransfer::next() {
    if (locked())
        ++step_;
}

QString PelTransfer::name(const LanguagePack& language) const {
    return QString::fromUtf16(textsOf(round_, language.isVietnamese()).name);
}

QStringList PelTransfer::options(const LanguagePack& language) const {
    const Texts& t = textsOf(round_, language.isVietnamese());
    return {QString::fromUtf16(t.option0), QString::fromUtf16(t.option1)};
}

QString PelTransfer::scenario(const LanguagePack& language) const {
    // After the second card there is no scenario left; without this return, step 2 would show the
    // second card again.
    if (step_ > 1)
        return {};
    const Texts& t = textsOf(round_, language.isVietnamese());
    QString text = QString::fromUtf16(t.opening) + u' ' + QString::fromUtf16(step_ == 0 ? t.card1 : t.card2);
    // Only round 0 keeps its question apart; the card lines of round 1 already end with theirs.
    if (round_ == 0)
        text += u"\n\n"_s + QString::fromUtf16(t.question);
    return text;
}

QList<PelTransfer::Review> PelTransfer::review(const LanguagePack& language) const {
    QList<Review> rows;
    // Tests whether a score exists, not its value, so a round with 0 right still gets its rows. It
    // also ensures that both choices are there before they are read below.
    if (!score())
        return rows;
    const Texts& t = textsOf(round_, language.isVietnamese());
    const QStringList labels = options(language);
    for (int card = 0; card < 2; ++card)
        rows.append(
            {labels[choices_[card]], labels[expected(card)], QString::fromUtf16(card == 0 ? t.reason1 : t.reason2)});
    return rows;
}

QString PelTransfer::coaching(const LanguagePack& language) const {
    const std::optional<int> right = score();
    if (!right)
        return {};
    // With one right answer, the first card decides: if it is wrong the value is 1, otherwise the
    // miss was on card 2. In round 1 the choices 1 and 1 score 1 with the first card right, so
    // missed is 2 and the line is 1 * 4 + 2 = 6.
    const int missed = *right == 2 ? 0 : *right == 0 ? 3 : choices_[0] != expected(0) ? 1 : 2;
    return language.text(coachingLines[std::size_t(round_ * 4 + missed)]);
}

QString PelTransfer::narration(const LanguagePack& language) const {
    const QString card = language.text(u"Card"_s, u"Thẻ"_s);
    const QString chose = language.text(u"You chose"_s, u"Bạn đã chọn"_s);
    const QStringList labels = options(language);
    const std::optional<int> right = score();
    // Without a score the text describes the current card and its options; with one it gives the
    // result.
    if (!right) {
        QString text =
            name(language) + u". "_s + card + u' ' + QString::number(step_ + 1) + u". "_s + scenario(language) + u' ';
        text += language.text(u"Options: "_s + labels[0] + u", or "_s + labels[1] + u'.',
                              u"Hai lựa chọn: "_s + labels[0] + u", hoặc "_s + labels[1] + u'.');
        // The choice for this card is read only once the card is locked, because before that the
        // list may have no entry at this position.
        if (locked())
            text += u' ' + chose + u": "_s + labels[choices_[step_]] + u'.';
        return text;
    }
    const QString expectedWord = language.text(u"Expected"_s, u"Cần chọn"_s);
    QStringList parts;
    parts.append(language.text(u"Practice: "_s + QString::number(*right) + u" out of 2."_s,
                               u"Luyện tập: "_s + QString::number(*right) + u" trên 2."_s));
    const QList<Review> rows = review(language);
    // Cards count from 0 in the code and from 1 in the text. The coaching line is added after the
    // rows, so it is the last thing read.
    for (int i = 0; i < rows.size(); ++i)
        parts.append(card + u' ' + QString::number(i + 1) + u". "_s + chose + u": "_s + rows[i].chosen + u". "_s +
                     expectedWord + u": "_s + rows[i].target + u". "_s + rows[i].reason);
    parts.append(coaching(language));
    return parts.join(u' ');
}
