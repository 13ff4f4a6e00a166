/*
 * Pins the two language packs to literal expectations: table lookup, identifiers, copying, phrase
 * matching and Unicode form. The tests reach the packs through en() and vi(), which hand out
 * references, so a pack's address can serve as its identity. Lookup is exact, and a text with no
 * row comes back as it went in. Phrase tests read the private table through a peer and send each
 * key back through match(), so table and matcher are checked against each other. No test alters a
 * shared pack, so they can run in any order.
 */
#include "course/LanguagePack.h"
#include "tutor/Lesson.h"

#include <gtest/gtest.h>
#include <algorithm>

// Reads the packs' private phrase tables.
struct LanguagePackPeer {
    // Hands out a reference to the pack's own table, so the pack must outlive the result. Renaming
    // this struct or phrases_ breaks access to the private member.
    static const QHash<QString, LanguagePack::Intent>& phrases(const LanguagePack& pack) { return pack.phrases_; }
};

namespace {

// Returns a reference rather than a copy, because tests below compare &en() and &vi() to tell
// which pack a row means.
const LanguagePack& en() {
    return LanguagePack::english();
}
const LanguagePack& vi() {
    return LanguagePack::vietnamese();
}

}  // namespace

TEST(LanguagePackLookup, ExactComparison) {
    // The pack is held by reference, so a row copies no table. Rows can be copy-constructed into
    // the vector but not assigned.
    struct Case {
        const LanguagePack& pack;
        QString text;
        QString expected;
    };
    // Near misses differ from a real key by one detail: letter case, a trailing space, a full stop
    // or the number of spaces. Each must come back untouched, so callers have to pass a key
    // exactly as the table spells it. "Pause" and "Paused" share one translation, so a translated
    // text can't be mapped back to its key.
    const std::vector<Case> cases = {
        {en(), "Listen", "Listen"},
        {vi(), "Listen", "Nghe"},
        {vi(), "listen", "listen"},
        {vi(), "Listen ", "Listen "},
        {vi(), "Listen.", "Listen."},
        {vi(), "Mic ", "Mic "},
        {vi(), "Mic", "Mic"},
        {vi(), " · use text", " · hãy nhập chữ"},
        {vi(), "· use text", "· use text"},
        {vi(), "Topic  ·  ", "Chủ đề  ·  "},
        {vi(), "Topic · ", "Topic · "},
        {vi(), "Paused", "Tạm dừng"},
        {vi(), "Pause", "Tạm dừng"},
        {vi(), "Can't review", "Can't review"},
        {en(), "", ""},
        {vi(), "", ""},
        // The passage, the citation and the sample stay English in both packs.
        {vi(), Lesson::passage(), Lesson::passage()},
        {vi(), Lesson::citation(), Lesson::citation()},
        {vi(), Lesson::sample(), Lesson::sample()},
    };
    // The message quotes the text so that a leading or trailing space shows when a row fails.
    for (const Case& c : cases)
        EXPECT_EQ(c.pack(c.text), c.expected) << c.pack.id().toStdString() << " '" << c.text.toStdString() << "'";
}

TEST(LanguagePackLookup, TellingRowsOfTheVietnameseTable) {
    // Keys that begin or end with a space keep it in the translation, as in "Avatar, ", so
    // neighbouring text stays separated. Some rows quote others: "Wait for Done" repeats the
    // translation of "Done speaking", not that of "Done", and "Choose a reviewer, then check your
    // choice." ends with the one for "Check choice". Change such rows together.
    const std::vector<std::pair<QString, QString>> rows = {
        {"Ask in English…", "Hỏi bằng tiếng Việt…"},
        {"Done", "Đóng"},
        {"Done speaking", "Nói xong"},
        {"Wait for Done", "Chờ Nói xong"},
        {"Check choice", "Kiểm tra"},
        {"s left", "giây còn lại"},
        {"Avatar, ", "Nhân vật, "},
        {"Background, ", "Phông nền, "},
        {" · Speech ", " · Nhận dạng "},
        {"Off · ", "Tắt · "},
        {"Mic requested · ", "Yêu cầu mic · "},
        {" This local practice grants no credit. I can’t verify lab completion.",
         " Bài thực hành trên máy không tính điểm. Tôi không thể xác nhận bạn đã hoàn thành bài thực hành."},
        {"Input redacted", "Đã ẩn nội dung"},
        {"Review rule", "Quy tắc duyệt"},
        {"Can I review my own change?", "Tôi có thể tự duyệt không?"},
        {"Choose a reviewer", "Chọn người duyệt"},
        {"The judge", "Bộ kiểm tra"},
        {"Greeting", "Lời chào"},
        {"Lesson help", "Trợ giúp"},
        {"Joke", "Chuyện cười"},
        {"Let me try", "Để tôi thử"},
        {"Repeat", "Nhắc lại"},
        {"My progress", "Tiến độ"},
        {"Tutor identity", "Giới thiệu gia sư"},
        {"Practice", "Thực hành"},
        {"Sandbox · No credit", "Luyện tập · Không tính điểm"},
        {"Sandbox · No real payments", "Mô phỏng · Không thu tiền thật"},
        {"trainer  /  Local rehearsal · No live agent", "Luyện tập trên máy · Không kết nối trợ lý trực tuyến"},
        {"01 / Pel · AI coach", "01 / Pel · AI hướng dẫn"},
        {"Build with Pellax", "Học cùng Pellax"},
        {"I’m Pellax Tutor, an AI. Minh built a change. Who should review it?",
         "Tôi là Pellax Tutor, một AI. Minh đã thực hiện một thay đổi. Ai nên duyệt?"},
        {"I’m Pellax Tutor, an AI. This rehearsal uses local course excerpts. No live agent is connected.",
         "Tôi là Pellax Tutor, một AI. Bài tập dùng trích đoạn khóa học trên máy. Không có kết nối với trợ lý trực "
         "tuyến."},
        {"Keeps the mic on through pauses for up to 20 seconds.",
         "Khi chọn, mic vẫn bật lúc bạn ngừng nói, tối đa 20 giây."},
        {"I couldn’t match a lesson question. Delete any personal details. Try a suggested question or ask the "
         "course steward via Ask. Nothing was sent.",
         "Tôi chưa nhận ra câu hỏi trong bài học. Hãy xóa thông tin cá nhân và thử câu hỏi gợi ý hoặc liên hệ người "
         "phụ trách qua Ask. Chưa gửi gì cả."},
        {"Choose a reviewer, then check your choice.", "Chọn người duyệt rồi bấm Kiểm tra."},
        {"Correct. Ana and Minh are different seats.", "Đúng rồi. Ana và Minh đảm nhiệm hai vai trò độc lập."},
        {"Try again. Minh built this change and can’t review it.",
         "Thử lại nhé. Không được tự duyệt. Hãy chọn vai trò độc lập với Minh."},
        {"Reviewer", "Người duyệt"},
        {"Minh · Engineering", "Minh · Kỹ thuật"},
        {"Ana · QA", "Ana · Kiểm thử"},
        {"Your turn. Choose a reviewer in Practice.", "Đến lượt bạn. Hãy chọn người duyệt trong phần Thực hành."},
        {"No choice checked yet.", "Bạn chưa kiểm tra lựa chọn nào."},
    };
    for (const auto& [english, vietnamese] : rows) {
        EXPECT_EQ(vi()(english), vietnamese) << english.toStdString();
        EXPECT_EQ(en()(english), english);
    }
    // The rows above are only a sample, so the total catches a row added or lost elsewhere. Update
    // it whenever the table grows or shrinks.
    EXPECT_EQ(LanguagePack::vietnameseText().size(), 180);
    EXPECT_EQ(vi().translations(), LanguagePack::vietnameseText());
}

TEST(LanguagePackLookup, EnglishPackReturnsEveryKeyUnchanged) {
    // With an empty table every English lookup is a miss, and the fallback to the input supplies
    // the text.
    EXPECT_TRUE(en().translations().isEmpty());
    // The keys come from the Vietnamese table because the English pack has none of its own to
    // walk.
    for (auto it = LanguagePack::vietnameseText().constBegin(); it != LanguagePack::vietnameseText().constEnd(); ++it)
        EXPECT_EQ(en()(it.key()), it.key());
}

TEST(LanguagePackList, OrderAndIdentifiers) {
    const QList<LanguagePack>& all = LanguagePack::all();
    // Must stop the test on failure, since the lines below index both elements.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id(), "en-US");
    EXPECT_EQ(all[0].name(), "English");
    EXPECT_EQ(all[1].id(), "vi-VN");
    EXPECT_EQ(all[1].name(), "Tiếng Việt");

    // A null expected pack means that find() must miss.
    struct Case {
        QString id;
        const LanguagePack* expected;
    };
    // "vi" and "VI-VN" must both miss: an identifier matches neither by its language part alone
    // nor with different letter case.
    for (const Case& c : {Case{"vi-VN", &vi()}, Case{"en-US", &en()}, Case{"vi", nullptr}, Case{"en", nullptr},
                          Case{"VI-VN", nullptr}}) {
        const LanguagePack* found = LanguagePack::find(c.id);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << c.id.toStdString();
        } else {
            // Guards the dereferences below. A failure here leaves the whole test, so later
            // identifiers go untried.
            ASSERT_NE(found, nullptr) << c.id.toStdString();
            // Contents are compared instead of addresses, so find() may return a different object
            // from the one vi() refers to.
            EXPECT_EQ(found->name(), c.expected->name());
            EXPECT_EQ(found->translations(), c.expected->translations());
            EXPECT_EQ(found->isVietnamese(), c.expected == &vi()) << c.id.toStdString();
            EXPECT_EQ(found->isEnglish(), c.expected == &en()) << c.id.toStdString();
        }
    }
}

TEST(LanguagePackFields, HintsAndExamples) {
    EXPECT_EQ(en().hints(), QStringList({"reviewer", "judge", "Minh", "Ana"}));
    EXPECT_EQ(vi().hints(), QStringList({"người duyệt", "đánh giá", "Minh", "Ana"}));
    // Both sizes are asserted because the loop below indexes examples 0 to 2 in each pack.
    ASSERT_EQ(en().examples().size(), 3);
    ASSERT_EQ(vi().examples().size(), 3);
    EXPECT_EQ(en().examples().first(), Lesson::sample());

    // Every example is a phrase of its own pack.
    using Intent = LanguagePack::Intent;
    // Paired with the examples by position: the first must match selfReview, the second practice,
    // the third progress. Reordering the examples of one pack alone fails here.
    const std::vector<Intent> intents = {Intent::selfReview, Intent::practice, Intent::progress};
    for (const LanguagePack* pack : {&en(), &vi()}) {
        for (int i = 0; i < 3; ++i) {
            const LanguagePack::Match m = pack->match(pack->examples()[i]);
            EXPECT_EQ(m.intent, intents[size_t(i)]) << pack->examples()[i].toStdString();
            // The caption must equal the text passed in, whatever form the matcher used to find
            // the phrase.
            EXPECT_EQ(m.caption, pack->examples()[i]);
        }
    }
    EXPECT_EQ(Presets::bank(en()), Presets::bank());
    EXPECT_EQ(Presets::bank(vi()), Presets::vietnamese());
}

TEST(LanguagePackFields, CopyIsAnEqualIndependentValue) {
    LanguagePack copy = vi();
    EXPECT_TRUE(copy.isVietnamese());
    EXPECT_FALSE(copy.isEnglish());
    // text() takes the English wording first and the Vietnamese second, and returns the one for
    // its pack. It needs no table row.
    EXPECT_EQ(copy.text("Listen", "Nghe"), "Nghe");
    // Assignment must replace the identity along with the texts, so the same call to text() now
    // gives the other wording.
    copy = en();
    EXPECT_EQ(copy.id(), "en-US");
    EXPECT_TRUE(copy.isEnglish());
    EXPECT_FALSE(copy.isVietnamese());
    EXPECT_EQ(copy.text("Listen", "Nghe"), "Listen");
    // The shared pack must still be Vietnamese after its copy was overwritten.
    EXPECT_EQ(vi().id(), "vi-VN");
    EXPECT_EQ(vi()("Listen"), "Nghe");
}

// Phrases must survive the matcher's own rules, or they could never be matched.
TEST(LanguagePackPhrases, EveryPhraseMatchesItsIntent) {
    for (const LanguagePack* pack : {&en(), &vi()}) {
        const auto& phrases = LanguagePackPeer::phrases(*pack);
        // An empty table would let the loop below pass without checking anything.
        EXPECT_FALSE(phrases.isEmpty());
        for (auto it = phrases.constBegin(); it != phrases.constEnd(); ++it) {
            const QString& phrase = it.key();
            // Keys must be stored already lower-case, trimmed and without a closing full stop,
            // question mark or exclamation mark. Add new phrases in that form.
            EXPECT_EQ(phrase, phrase.toLower()) << phrase.toStdString();
            EXPECT_FALSE(phrase.endsWith('.') || phrase.endsWith('?') || phrase.endsWith('!')) << phrase.toStdString();
            EXPECT_EQ(phrase, phrase.trimmed()) << phrase.toStdString();
            const LanguagePack::Match m = pack->match(phrase);
            EXPECT_EQ(m.intent, it.value()) << phrase.toStdString();
            EXPECT_EQ(m.caption, phrase);
        }
    }
}

TEST(LanguagePackText, EveryTableStringIsPrecomposed) {
    // An accented letter such as "ế" can be one code point or a base letter with combining marks.
    // QString compares code units, so the two spellings look alike yet are unequal, and a lookup
    // would miss.
    QStringList texts;
    for (const LanguagePack& pack : LanguagePack::all()) {
        texts << pack.id() << pack.name() << pack.hints() << pack.examples();
        for (auto it = pack.translations().constBegin(); it != pack.translations().constEnd(); ++it)
            texts << it.key() << it.value();
        for (const QString& phrase : LanguagePackPeer::phrases(pack).keys())
            texts << phrase;
        for (const QList<Reply>& replies : Presets::bank(pack)) {
            for (const Reply& reply : replies) {
                texts << reply.text() << reply.spoken();
                // Source and narration are optional, so each is read only when set.
                if (reply.source)
                    texts << *reply.source;
                if (reply.narration)
                    texts << *reply.narration;
            }
        }
    }
    // Lesson texts and reviewer names belong to no pack, so they are added separately.
    texts << Lesson::passage() << Lesson::citation() << Lesson::sample() << Lesson::welcome();
    for (Reviewer reviewer : allReviewers())
        texts << toString(reviewer);
    // Shows that the collecting loops really ran. The Vietnamese table alone gives 360 strings,
    // 180 keys and 180 values, so phrases and replies are needed to pass 400.
    ASSERT_GT(texts.size(), 400);
    for (const QString& text : texts)
        EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << text.toStdString();
}
