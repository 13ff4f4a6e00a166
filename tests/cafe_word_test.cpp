/*
 * Fixes which sentences get a one-word correction from CafeWord::make, where the word lies, and
 * how the correction is applied and taken back. One table of sentences feeds both the proposal
 * test and the apply-and-undo test, each row in composed and decomposed Unicode; the second test
 * skips rows that expect no proposal. Two further tests use literal offsets and hand-made mixed
 * spellings, which a table normalised before use can't cover.
 */
#include "partner/CafeWord.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The same sentence has different lengths in the two forms: "á" is one UTF-16 unit composed and
// two decomposed. Offsets that are right in one form can be wrong in the other.
constexpr QString::NormalizationForm forms[] = {QString::NormalizationForm_C, QString::NormalizationForm_D};

const char* formName(QString::NormalizationForm form) {
    return form == QString::NormalizationForm_C ? "composed" : "decomposed";
}

// Labels are compared exactly as written here, even when the sentence is decomposed: a label
// doesn't follow the form of the text.
const QString machine = "MÁI → MÁY";
const QString copy = "BẢN SAU → BẢN SAO";
const QString trial = "TRẠI THỬ → CHẠY THỬ";

// The heard word keeps the letter case it has in the text. Its first occurrence there must be the
// one to correct, because the expected offset is found with indexOf. Rows without a label leave
// the last two fields empty too.
struct Case {
    const char* name;
    QString text;
    QString label;  // empty: no proposal
    QString heard;
    QString fixedText;
};

const std::vector<Case>& cases() {
    // Many rows differ from a neighbour by one detail that decides the outcome: "Mái tính" after a
    // full stop gets a proposal, after a comma it doesn't. Two correctable words in one sentence
    // give none at all. Add a new rule as such a pair, so that both sides of it are held.
    static const std::vector<Case> list = {
        {"device at sentence start", "Mái tính bị treo", machine, "Mái", "Máy tính bị treo"},
        {"not at sentence start", "Hôm qua mái tính bị treo", {}, {}, {}},
        {"after a full stop", "Xong. Mái tính bị treo", machine, "Mái", "Xong. Máy tính bị treo"},
        {"after an ellipsis", "Xong rồi… mái tính bị treo", machine, "mái", "Xong rồi… máy tính bị treo"},
        {"after a comma", "Xong, mái tính bị treo", {}, {}, {}},
        {"device phrase with a number", "Mái chạy bản 52", machine, "Mái", "Máy chạy bản 52"},
        {"evidence anywhere", "Hôm qua mái của khách đã nhận bản vá.", machine, "mái",
         "Hôm qua máy của khách đã nhận bản vá."},
        {"evidence with another ending", "Hôm nay mái thứ hai vẫn hiển thị số bánh", machine, "mái",
         "Hôm nay máy thứ hai vẫn hiển thị số bánh"},
        {"comma inside the evidence", "Mái, của khách đã nhận bản vá", {}, {}, {}},
        {"roof word", "Mái nhà bị dột", {}, {}, {}},
        {"building phrase", "Thợ đang sửa mái", {}, {}, {}},
        {"building phrase after device words", "Mái tính bị treo, gọi thợ", {}, {}, {}},
        {"underscore joins words", "Mái_tính bị treo", {}, {}, {}},
        {"upper case", "MÁI TÍNH BỊ TREO", machine, "MÁI", "MÁY TÍNH BỊ TREO"},
        {"mixed case", "mÁi tính bị treo", {}, {}, {}},
        {"trial run ends", "Kết thúc trại thử nhé", trial, "trại", "Kết thúc chạy thử nhé"},
        {"trial run starts", "Bắt đầu trại thử lúc chín giờ", trial, "trại", "Bắt đầu chạy thử lúc chín giờ"},
        {"trial exception", "Kết thúc trại thử nghiệm", {}, {}, {}},
        {"copy, whole answer", "Một bản sau trên ổ cứng", copy, "sau", "Một bản sao trên ổ cứng"},
        {"copy after a list number", "1. Một bản sau trên ổ cứng", copy, "sau", "1. Một bản sao trên ổ cứng"},
        {"copy, no verb", "Tôi có một bản sau trên ổ cứng", {}, {}, {}},
        {"copy verb", "Tôi cần một bản sau trên ổ cứng", copy, "sau", "Tôi cần một bản sao trên ổ cứng"},
        {"two-word copy verb", "Tôi muốn có một bản sau trên ổ cứng", copy, "sau",
         "Tôi muốn có một bản sao trên ổ cứng"},
        {"copy marker", "Tôi cần một bản sau để đối chiếu với báo cáo gốc", copy, "sau",
         "Tôi cần một bản sao để đối chiếu với báo cáo gốc"},
        {"copy marker, no verb", "Anh có một bản sau để đối chiếu với tài liệu gốc", copy, "sau",
         "Anh có một bản sao để đối chiếu với tài liệu gốc"},
        {"release tag", "Một bản sau trên ổ cứng cho r52", {}, {}, {}},
        {"release tag with a copy verb", "Tôi cần một bản sau trên ổ cứng cho V2", {}, {}, {}},
        {"word that only starts like a tag", "Tôi cần một bản sau trên ổ cứng cho rạp", copy, "sau",
         "Tôi cần một bản sao trên ổ cứng cho rạp"},
        {"two bản", "Một bản sau, bản trước", {}, {}, {}},
        {"two bản with a copy verb", "Tôi cần một bản sau trên ổ cứng và một bản in", {}, {}, {}},
        {"version word", "Tôi cần một bản sau trên ổ cứng so với hôm qua", {}, {}, {}},
        {"two candidates", "Mái tính bị treo, kết thúc trại thử nhé", {}, {}, {}},
        {"typographic apostrophe", "Mái tính bị ’treo", {}, {}, {}},
    };
    return list;
}

}  // namespace

TEST(CafeWord, Proposals) {
    for (const Case& c : cases())
        for (auto form : forms) {
            SCOPED_TRACE(std::string(c.name) + ", " + formName(form));
            const QString text = c.text.normalized(form);
            const auto word = CafeWord::make(text);
            if (c.label.isEmpty()) {
                EXPECT_FALSE(word.has_value());
                continue;
            }
            // ASSERT leaves the test here, so the empty optional is never dereferenced below.
            ASSERT_TRUE(word.has_value());
            EXPECT_EQ(word->label(), c.label);
            EXPECT_FALSE(word->undo);
            // The heard word needs the text's own form: indexOf compares code units, and a
            // composed "Mái" isn't found in decomposed text.
            const QString heard = c.heard.normalized(form);
            EXPECT_EQ(word->range().location, text.indexOf(heard));
            EXPECT_EQ(word->range().length, heard.size());
        }
}

// Offsets are written out by hand, so an error in counting units can't hide in an expectation
// computed from the same string.
TEST(CafeWord, RangesInUtf16Units) {
    struct Range {
        const char* text;
        CafeWord::Range composed;
        CafeWord::Range decomposed;
    };
    // Composed, "Kết thúc " is 9 units. Decomposed, "ế" takes 3 units and "ú" takes 2, so the word
    // starts at 9 + 2 + 1 = 12, and "trại" grows from 4 to 5. In the last row only the start
    // moves, as "sau" has no accent.
    const Range ranges[] = {
        {"Mái tính bị treo", {0, 3}, {0, 4}},
        {"Kết thúc trại thử nhé", {9, 4}, {12, 5}},
        {"Một bản sau trên ổ cứng", {8, 3}, {11, 3}},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.text);
        for (auto form : forms) {
            const auto word = CafeWord::make(QString(r.text).normalized(form));
            ASSERT_TRUE(word.has_value());
            const CafeWord::Range expected = form == QString::NormalizationForm_C ? r.composed : r.decomposed;
            EXPECT_EQ(word->range().location, expected.location) << formName(form);
            EXPECT_EQ(word->range().length, expected.length) << formName(form);
        }
    }
}

// Each call of replacement() returns the text to write now, flips undo and gives the proposal a
// new id. From then on valid() accepts only the text as it stands after that write, so the calls
// must alternate with the edits.
TEST(CafeWord, ApplyAndUndo) {
    for (const Case& c : cases()) {
        if (c.label.isEmpty())
            continue;
        for (auto form : forms) {
            SCOPED_TRACE(std::string(c.name) + ", " + formName(form));
            const QString text = c.text.normalized(form);
            auto word = CafeWord::make(text);
            ASSERT_TRUE(word.has_value());
            // Taken once and used for both the fix and its undo, which works only because the two
            // words have equal length.
            const auto [location, length] = word->range();

            EXPECT_TRUE(word->valid(text));
            // The twin reads the same on screen but has other offsets, so it must be refused. A
            // text without accents would be its own twin, hence the guard.
            const QString twin = c.text.normalized(form == QString::NormalizationForm_C ? QString::NormalizationForm_D
                                                                                        : QString::NormalizationForm_C);
            if (twin != text) {
                EXPECT_FALSE(word->valid(twin));
            }
            EXPECT_FALSE(word->valid(text + " "));

            // Read before replacement(), which changes it.
            const QUuid before = word->id;
            const QString fix = word->replacement();
            EXPECT_TRUE(word->undo);
            EXPECT_NE(word->id, before);
            // "Máy" is as long as "Mái" in either form; a fix of another length would leave the
            // range wrong for the way back.
            ASSERT_EQ(fix.size(), length);
            QString applied = text;
            applied.replace(location, length, fix);
            EXPECT_EQ(applied, c.fixedText.normalized(form));
            EXPECT_TRUE(word->valid(applied));
            EXPECT_FALSE(word->valid(text));
            QString edited = applied;
            // One unit in front shifts the word, so the stored range would cut into the wrong
            // letters.
            edited.insert(0, u'x');
            EXPECT_FALSE(word->valid(edited));

            const QUuid applyId = word->id;
            const QString back = word->replacement();
            EXPECT_FALSE(word->undo);
            EXPECT_NE(word->id, applyId);
            QString restored = applied;
            restored.replace(location, length, back);
            EXPECT_EQ(restored.toUtf8(), text.toUtf8());
            EXPECT_TRUE(word->valid(restored));
            EXPECT_FALSE(word->valid(applied));

            // And again: the proposal keeps alternating.
            EXPECT_EQ(word->replacement(), fix);
            EXPECT_TRUE(word->valid(applied));
        }
    }
}

// The fix keeps the heard word's own form, so it is written back byte for
// byte even when only that word is decomposed; a form that is neither fully
// composed nor fully decomposed gets no proposal.
TEST(CafeWord, FormOfTheHeardWord) {
    // Only the first word is decomposed, giving M, a, accent, i: 4 units.
    const QString wordOnly = QString::fromUtf8("Ma\u0301i tính bị treo");
    auto word = CafeWord::make(wordOnly);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->range().location, 0);
    EXPECT_EQ(word->range().length, 4);
    EXPECT_TRUE(word->valid(wordOnly));
    QString applied = wordOnly;
    applied.replace(0, 4, word->replacement());
    EXPECT_EQ(applied.toUtf8(), QString::fromUtf8("Ma\u0301y tính bị treo").toUtf8());
    EXPECT_TRUE(word->valid(applied));

    // U+0341 is canonically the acute accent but is neither form's spelling.
    const QString oddMark = QString::fromUtf8("Ma\u0341i tính bị treo");
    // Shows that the text normalises to a sentence that does get a proposal, so the refusal below
    // comes from the odd mark alone.
    ASSERT_EQ(oddMark.normalized(QString::NormalizationForm_C), QString::fromUtf8("Mái tính bị treo"));
    EXPECT_FALSE(CafeWord::make(oddMark).has_value());
}
