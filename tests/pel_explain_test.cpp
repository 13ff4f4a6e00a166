/*
 * Pins how a learner's explanation is sorted into a route and which prompt that route leads to.
 * route() reads the text for a given round and language and returns "clarify", "request" or
 * "context". prompt() then takes the round, the step and that route: step 0 asks the opening
 * question, step 1 a follow-up, and step 2 shows a model answer followed by a question about the
 * learner's own. Out-of-range rounds fall back to "clarify" in route() and to no prompt in
 * prompt().
 */
#include "persona/PelExplain.h"

#include <gtest/gtest.h>
#include <QString>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

TEST(PelExplain, RoutesByUncertaintyThenRequestThenSetting) {
    struct Row {
        const char* text;
        int round;
        bool vi;
        const char* route;
    };
    // Several rows match more than one route, which is how the order is tested: "maybe A is old"
    // is still clarify, and a restaurant with a duplicate is request. The words that count as a
    // request depend on the round, so the A and C sentence is request in round 0 but clarify in
    // round 1.
    const Row rows[] = {
        {"I'm not sure, maybe A is old", 0, false, "clarify"},
        {"Request A is old, C is the new request", 0, false, "request"},
        {"Request A is old, C is the new request", 1, false, "clarify"},
        {"The second reply is a duplicate", 1, false, "request"},
        {"It is the same restaurant and note", 0, false, "context"},
        {"It is the same restaurant and note", 1, false, "context"},
        {"The restaurant got a duplicate", 1, false, "request"},
        {"I don't know", 0, false, "clarify"},
        {"Yêu cầu cũ đã kết thúc", 0, true, "request"},
        {"Không biết", 0, true, "clarify"},
        {"Nhà hàng Cedar", 0, true, "context"},
        {"Nhà hàng Cedar", 1, true, "context"},
        {"Phản hồi thứ hai bị trùng lặp", 1, true, "request"},
        // Only the session's language is read.
        {"Nhà hàng", 0, false, "clarify"},
        {"Nha hang", 0, true, "context"},
        {"Request A is old, C is the new request", 2, false, "clarify"},
        {"It is the same restaurant and note", -1, false, "clarify"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PelExplain::route(QString::fromUtf8(row.text), row.round, row.vi), QString::fromUtf8(row.route))
            << row.text << " round " << row.round;

    // Both lines are full of request words, so length alone decides. Twelve characters times 43 is
    // 516, which is refused, while the first 512 are accepted.
    const QString longLine = QStringLiteral("new request ").repeated(43);  // 516 bytes
    EXPECT_EQ(PelExplain::route(longLine, 0, false), QStringLiteral("clarify"));
    EXPECT_EQ(PelExplain::route(longLine.left(512), 0, false), QStringLiteral("request"));
}

TEST(PelExplain, PromptFollowsStepAndRoute) {
    EXPECT_EQ(PelExplain::prompt(1, 1, QStringLiteral("context"), false),
              QStringLiteral("Both replies name Lotus, H-031 and F. Is the same request ID enough to replace the "
                             "title? Why?"));
    EXPECT_EQ(PelExplain::prompt(0, 0, std::nullopt, false),
              QStringLiteral("Cedar reopens H-017 and waits for C. A reply from the earlier request A arrives. Why "
                             "leave the title blank?"));
    EXPECT_EQ(PelExplain::prompt(0, 1, QStringLiteral("request"), true),
              QString::fromUtf8("Giả sử C vừa trả về “Số ly trà” cho H-017 tại Cedar. Màn hình nên hiện gì và vì sao "
                                "C có thể đổi tiêu đề?"));
    // The model answer is the same whatever the route; only the question after the blank line
    // varies.
    const QString model0 = QStringLiteral(
        "Reopening H-017 at Cedar cleared the title. A belongs to the earlier visit, so its reply leaves the title "
        "blank. Only C is pending.");
    EXPECT_EQ(PelExplain::prompt(0, 2, std::nullopt, false),
              model0 + QStringLiteral("\n\nWhat would you add to your explanation to show when A stopped being the "
                                      "request to wait for?"));
    // A missing route at step 2 has to read exactly like "clarify".
    EXPECT_EQ(PelExplain::prompt(0, 2, QStringLiteral("clarify"), false),
              PelExplain::prompt(0, 2, std::nullopt, false));
    EXPECT_EQ(PelExplain::prompt(1, 2, QStringLiteral("request"), false),
              QString::fromUtf8("At Lotus, the first reply to F for H-031 displayed “Rice count” and ended the wait. "
                                "The duplicate cannot replace it with “Bread count”. “Rice count” stays visible.\n\n"
                                "How would you distinguish a new request from another reply to F in your "
                                "explanation?"));
    // Rounds 0 and 1 exist, so these two probe just past each end.
    EXPECT_EQ(PelExplain::prompt(2, 0, std::nullopt, false), std::nullopt);
    EXPECT_EQ(PelExplain::prompt(-1, 1, QStringLiteral("request"), true), std::nullopt);
}

}  // namespace
