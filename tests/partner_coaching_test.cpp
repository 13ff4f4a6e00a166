/*
 * Pins down how a learner's words become a request for a restatement, and which prepared texts
 * belong to each case. Requests are matched against a table of phrases in English and Vietnamese,
 * with a language flag choosing the set, and then against a size limit. The text lookups are
 * checked twice: a few exact strings, then a sweep over all three levels and twelve numbers for
 * presence and difference. The lookups return optionals, so an unknown id shows as nullopt rather
 * than as an empty text.
 */
#include "persona/PartnerCoaching.h"

#include <gtest/gtest.h>
#include <QString>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it stays in the global namespace
// beside QString. Without it a failed comparison would not print the text in readable form.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Style = std::optional<PelRestatement>;
// An empty optional means that the words were not taken as a request.
const Style none;
const Style why = PelRestatement::why;
const Style simpler = PelRestatement::simpler;
const Style example = PelRestatement::example;

TEST(PartnerCoaching, RequestNamesTheStyleAsked) {
    struct Row {
        const char* text;
        bool vi;
        Style expected;
    };
    const Row rows[] = {
        {"Why?", false, why},
        {"why is that", false, why},
        {"Why does that matter.", false, why},
        {"  What could go wrong?  ", false, why},
        {"Why, though?", false, none},
        {"Why??", false, none},
        {"Can you explain that again, please?", false, simpler},
        {"Explain it", false, simpler},
        {"Give me an example!", false, example},
        {"Say it simply", false, simpler},
        {"Vì sao?", true, why},
        {"vi sao", true, why},
        {"Có rủi ro gì?", true, why},
        {"Giải thích lại được không?", true, simpler},
        {"Bạn có thể giải thích lại không?", true, simpler},
        {"Giải thích lại được không", true, none},
        {"Có rủi ro không?", true, none},
        {"Vì sao, bạn?", true, none},
        {"Cho tôi một ví dụ nhé", true, example},
        {"Giải thích lại giúp mình nhé", true, simpler},
        // Characters outside letters, whitespace and ".,!?…".
        {"Why: because?", false, none},
        {"Why 2?", false, none},
        {"\"Why?\"", false, none},
        {"Vì sao: vậy?", true, none},
        {"Vì sao 2?", true, none},
        {"“Vì sao?”", true, none},
        {"Why…", false, why},
        // Languages are not mixed.
        {"vì sao", false, none},
        {"why", true, none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PartnerCoaching::request(QString::fromUtf8(row.text), row.vi), row.expected) << row.text;
}

TEST(PartnerCoaching, RequestRefusesMoreThan512Bytes) {
    const QString base = QStringLiteral("Why?");
    for (bool vi : {false, true}) {
        // "Why?" is 4 bytes, so 508 spaces make exactly 512 and are still accepted, while 509 make
        // 513 and are refused. With the Vietnamese flag both give none, because the English phrase
        // is not matched there.
        EXPECT_EQ(PartnerCoaching::request(base + QString(508, QLatin1Char(' ')), vi), vi ? none : why);
        EXPECT_EQ(PartnerCoaching::request(base + QString(509, QLatin1Char(' ')), vi), none);
    }
}

TEST(PartnerCoaching, TablesGiveTheCaseTexts) {
    EXPECT_EQ(PartnerCoaching::reason(QStringLiteral("developer-08"), true),
              QString::fromUtf8("Cửa sổ có thể đóng dù lưu thất bại. Mở lại đúng bản ghi giúp phát hiện cả trường hợp "
                                "mất chữ lẫn lưu nhầm chỗ."));
    EXPECT_EQ(PartnerCoaching::text(QStringLiteral("advanced-08"), false, false),
              QStringLiteral("A timeout leaves the result unknown. Check the original operation before considering "
                             "another send."));
    EXPECT_EQ(PartnerCoaching::text(QStringLiteral("advanced-08"), false, true),
              QString::fromUtf8("The screen stops responding after Send. Look up that submission’s receipt. If it "
                                "arrived, don’t send again. If you still can’t tell, keep the result unknown."));
    EXPECT_EQ(PartnerCoaching::text(QStringLiteral("basic-09"), true, true),
              QString::fromUtf8("Trên máy thử, lưu ghi chú mẫu ‘Hai khay’ rồi mở lại. Ô trống nên ca sau không biết số "
                                "khay. Ghi rõ bản cài và kèm ảnh màn hình thử."));
    // Ids must match exactly: number 13 is past the last case, and a capital letter, a missing
    // leading zero or a trailing space is not forgiven.
    for (const char* id : {"basic-13", "Basic-01", "", "basic-1", "developer-08 "}) {
        EXPECT_EQ(PartnerCoaching::reason(QString::fromUtf8(id), false), std::nullopt) << id;
        EXPECT_EQ(PartnerCoaching::text(QString::fromUtf8(id), true, false), std::nullopt) << id;
        EXPECT_EQ(PartnerCoaching::text(QString::fromUtf8(id), false, true), std::nullopt) << id;
    }
}

TEST(PartnerCoaching, EveryCaseHasThreeDistinctTextsInBothLanguages) {
    for (const char* level : {"basic", "developer", "advanced"}) {
        for (int n = 1; n <= 12; ++n) {
            // The number is padded to two digits, so n = 1 gives "basic-01" and n = 12 gives
            // "basic-12".
            const QString id = QStringLiteral("%1-%2").arg(QLatin1String(level)).arg(n, 2, 10, QLatin1Char('0'));
            for (bool vi : {false, true}) {
                const auto reason = PartnerCoaching::reason(id, vi);
                const auto principle = PartnerCoaching::text(id, vi, false);
                const auto worked = PartnerCoaching::text(id, vi, true);
                // Must stay a fatal assertion, because the next lines dereference all three
                // optionals.
                ASSERT_TRUE(reason && principle && worked) << id.toStdString();
                EXPECT_FALSE(reason->isEmpty() || principle->isEmpty() || worked->isEmpty()) << id.toStdString();
                EXPECT_TRUE(*reason != *principle && *principle != *worked && *reason != *worked) << id.toStdString();
            }
            // Compares the optionals themselves. The loop above has already shown that both hold a
            // text, so a difference here is a difference in wording.
            EXPECT_NE(PartnerCoaching::reason(id, false), PartnerCoaching::reason(id, true)) << id.toStdString();
        }
    }
}

}  // namespace
