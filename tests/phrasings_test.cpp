#include "course/Phrasings.h"

#include <gtest/gtest.h>

namespace {

using Asked = Phrasings::Asked;

const Asked findAgents{0, 0, "Where do I find Agents?"};
const Asked knowRunning{5, 2, "How do I know the agent is running?"};

// A few texts for two questions and for none, written the way the sets are.
Phrasings fixture() {
    Phrasings p;
    for (const char* text :
         {"where are the agents in the sidebar", "i cant find the agents list anywhere", "where do agents live in quib",
          "where can i find agents", "agents section where", "Mục Agents ở đâu vậy?"})
        p.add(QString::fromUtf8(text), findAgents);
    for (const char* text :
         {"how can i tell my agent is running", "is the agent running or not", "check agent running status",
          "how do i see that the agent works", "Làm sao biết tác nhân đang chạy?", "tác nhân có đang chạy không",
          "mình dùng tác nhân này, làm sao biết nó đang chạy"})
        p.add(QString::fromUtf8(text), knowRunning);
    for (const char* text : {"where is the train station", "how do i cook rice", "is the shop open today",
                             "where can i buy a ticket", "how can i tell the weather", "Làm sao dùng máy giặt?"})
        p.add(QString::fromUtf8(text), Asked{});
    return p;
}

// What the counts name, read back from their own bytes as the tutor reads
// them: the same as before writing, and nothing for any text with a word
// never typed for the question it leans to.
TEST(Phrasings, NamesOnlyWhatEveryWordWasTypedFor) {
    const auto read = Phrasings::fromData(fixture().toData());
    ASSERT_TRUE(read.has_value());
    struct Case {
        const char* text;
        std::optional<Asked> asked;
    };
    const std::vector<Case> cases = {
        {"where can i find the agents in the sidebar", findAgents},
        {"is my agent running or not", knowRunning},
        // as near the weather as the agent
        {"how can i tell the agent is running", std::nullopt},
        {"Tác nhân có đang chạy không?", knowRunning},
        // an invisible soft hyphen splits no word
        {"Tác nhân có đang ch\u00ADạy không?", knowRunning},
        // "kitchen" was never typed for either
        {"where can i find the agents in the kitchen", std::nullopt},
        // "dừng" (stop) folds to the "dung" of "dùng" (use), typed for the
        // question only with those other marks
        {"Làm sao dừng tác nhân đang chạy?", std::nullopt},
        // "thật" (really) folds to the "that" typed for it without marks,
        // which says nothing of which marks
        {"Tác nhân có đang chạy thật không?", knowRunning},
        // in a story "nhận" (received) is one word new to the question, as
        // "rồi" is, among the few a story may bring
        {"mình nhận tác nhân này rồi, làm sao biết nó có đang chạy không", knowRunning},
        {"where is the train station", std::nullopt},
        {"", std::nullopt},
        {"?!", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = read->likeliest(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.asked.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.asked);
            EXPECT_EQ(got->question, c.asked->question);
        }
    }
}

// A lone accent is a word with marks that folds to nothing; the counts of
// it still read back.
TEST(Phrasings, ALoneAccentReadsBack) {
    Phrasings p;
    p.add(QString::fromUtf8("tác nhân \u0301 đang chạy"), knowRunning);
    EXPECT_TRUE(Phrasings::fromData(p.toData()).has_value());
}

// Words typed as often for two questions leave the choice in doubt.
TEST(Phrasings, DoubtNamesNothing) {
    Phrasings p;
    p.add("where is the agent", findAgents);
    p.add("where is the agent", knowRunning);
    EXPECT_FALSE(p.likeliest("where is the agent").has_value());
    p.add("where is the agent", findAgents);
    p.add("where is the agent", findAgents);
    EXPECT_FALSE(p.likeliest("where is the agent").has_value()) << "three to one is still doubt";
}

TEST(Phrasings, RefusesBytesInAnyOtherShape) {
    const QByteArray good = fixture().toData();
    ASSERT_TRUE(Phrasings::fromData(good).has_value());
    const QByteArray classLine = "class\t0\t0\t3\t9\tWhere do I find Agents?\n";
    struct Case {
        const char* why;
        QByteArray data;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"no header", good.mid(good.indexOf('\n') + 1)},
        {"another version", "phrasings 2\n" + good.mid(good.indexOf('\n') + 1)},
        {"no class", "phrasings 1\nw:agents\t0:3\n"},
        {"class of five fields", "phrasings 1\nclass\t0\t0\t3\t9\n"},
        {"class not a number", "phrasings 1\nclass\t0\tx\t3\t9\tq\n"},
        {"class twice", "phrasings 1\n" + classLine + classLine},
        {"class after a word", "phrasings 1\n" + classLine + "w:agents\t0:3\n" + classLine},
        {"count of a class not listed", "phrasings 1\n" + classLine + "w:agents\t1:3\n"},
        {"count of nothing", "phrasings 1\n" + classLine + "w:agents\t0:0\n"},
        {"count without a colon", "phrasings 1\n" + classLine + "w:agents\t03\n"},
        {"count too large", "phrasings 1\n" + classLine + "w:agents\t0:4294967296\n"},
        {"a class counted twice for a word", "phrasings 1\n" + classLine + "w:agents\t0:3\t0:1\n"},
        {"a word twice", "phrasings 1\n" + classLine + "w:agents\t0:3\nw:agents\t0:1\n"},
        {"an unknown kind", "phrasings 1\n" + classLine + "x:agents\t0:3\n"},
        {"a word with no counts", "phrasings 1\n" + classLine + "w:agents\n"},
        {"too large", "phrasings 1\n" + QByteArray(Phrasings::maxDataBytes, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Phrasings::fromData(c.data).has_value()) << c.why;
}

// The counts the tutor carries are the ones made from the typed sets, for
// this course.
TEST(Phrasings, TheEmbeddedCountsRead) {
    const auto& embedded = Phrasings::embedded();
    ASSERT_TRUE(embedded.has_value());
    EXPECT_FALSE(embedded->likeliest("where is the train station").has_value());
}

}  // namespace
