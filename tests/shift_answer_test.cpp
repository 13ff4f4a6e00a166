/*
 * Checks which sentences ShiftAnswer::match turns into an action and which it refuses, with
 * std::nullopt standing for a refusal. A hand-written table fixes single answers and
 * self-corrections, then a larger corpus is run through the scenes in DinnerShift::allScenes, its
 * expected results worked out from ShiftAnswer::available and DinnerShift::options. The remaining
 * tests cover the scenes that take an answer, labels that must not match, and the stored form of
 * the phrases. The helpers at the top build QStrings from UTF-8 literals and make failures
 * readable.
 */
#include "shift/ShiftAnswer.h"

#include <gtest/gtest.h>
#include <QString>
#include <ostream>

#include "course/LanguagePack.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in QString's own
// namespace and not in the unnamed one below. Without it a failed comparison would not print the
// text as a readable sentence.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Gives the last test its way to the phrase table. It stays outside the unnamed namespace because
// a type declared in there would be distinct from a global ShiftAnswerPeer named elsewhere, for
// instance in a friend declaration.
struct ShiftAnswerPeer {
    static const auto& variants() { return ShiftAnswer::variants(); }
};

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;

const LanguagePack& en = LanguagePack::english();
const LanguagePack& vi = LanguagePack::vietnamese();

// The literals carry Vietnamese accents and curly quotes, which a Latin-1 conversion would garble.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The scene is named by its English title whichever pack is under test, so failure messages read
// alike.
std::string show(const QString& text, Scene scene) {
    return text.toStdString() + " in " + DinnerShift::title(scene).en.toStdString();
}

TEST(ShiftAnswer, WholeAnswersAndCorrections) {
    struct Case {
        const char* text;
        bool vietnamese;
        Scene scene;
        // Holds std::nullopt when the text must select nothing, so a wrong action and an unwanted
        // match both fail the same comparison.
        std::optional<Action> expected;
    };
    // The same words can give different results by scene: "check the receipt" selects check in
    // first but nothing in checked or pending. Tone marks count, so "hoá" matches while "hoa" and
    // "hoà" do not. In a self-correction the part after the marker decides: "Retry payment, no
    // wait, check the receipt." gives check. Corrections are stricter about their ending than
    // plain answers: one final full stop passes, but "!" or ".." is refused. Naming the same
    // action on both sides, or leaving one side empty, is refused too.
    const Case cases[] = {
        // Case, spacing, a trailing "!" and the older "hoá" all normalise away.
        {"  KIỂM   TRA LẠI  HOÁ   ĐƠN!  ", true, Scene::first, Action::check},
        {"Kiểm tra lại hoa đơn", true, Scene::first, std::nullopt},
        {"Kiểm tra lại hoà đơn", true, Scene::first, std::nullopt},
        {"I’ll check the receipt log", false, Scene::first, Action::check},
        {"Check the receipt log", false, Scene::first, Action::check},
        {"Giao món cho khách", true, Scene::receipt, Action::close},
        {"check the receipt", false, Scene::checked, std::nullopt},
        {"check the receipt", false, Scene::pending, std::nullopt},
        {"Hand over the order\n", false, Scene::signed_, Action::close},
        {"", false, Scene::first, std::nullopt},
        {" \t\n ", true, Scene::first, std::nullopt},
        {"Tôi sẽ hỏi quản lý hay giao món?", true, Scene::receipt, std::nullopt},
        {"Tôi sẽ hỏi quản lý hay giao món？", true, Scene::receipt, std::nullopt},
        {"Tôi sẽ không hỏi quản lý", true, Scene::receipt, std::nullopt},
        {"Kiểm tra lại hoá đơn rồi giao món", true, Scene::first, std::nullopt},
        {"Hỏi trường ca", true, Scene::checked, std::nullopt},
        {"Giao món…,.", true, Scene::first, Action::close},
        {"Giao món?", true, Scene::first, std::nullopt},
        // Self-corrections.
        {"Retry payment, no wait, check the receipt.", false, Scene::first, Action::check},
        {"Retry payment, no wait, check the receipt!", false, Scene::first, std::nullopt},
        {"Retry payment, no wait, check the receipt..", false, Scene::first, std::nullopt},
        {"retry payment. no wait. check the receipt", false, Scene::first, Action::check},
        {"Retry payment, no wait, check the receipt.", false, Scene::checked, std::nullopt},
        {"Retry payment no wait ask the lead", false, Scene::checked, Action::ask},
        {"Check the receipt, no wait, retry the payment", false, Scene::first, std::nullopt},
        {"check the receipt no wait check the receipt", false, Scene::first, std::nullopt},
        {"no wait, check the receipt", false, Scene::first, std::nullopt},
        {"retry the payment no wait", false, Scene::first, std::nullopt},
        {"retry the payment, no, check the receipt", false, Scene::first, std::nullopt},
        {"retry the payment, no, no wait, check the receipt", false, Scene::first, std::nullopt},
        {"retry the payment no,, wait check the receipt", false, Scene::first, std::nullopt},
        {"thử thanh toán lại, à nhầm, giao món", true, Scene::first, Action::close},
        {"thử thanh toán lại, à, nhầm, giao món", true, Scene::first, Action::close},
        {"thử thanh toán lại à nhầm kiểm tra lại hoá đơn.", true, Scene::first, Action::check},
        {"giao món, à nhầm, thử thanh toán lại", true, Scene::first, std::nullopt},
        {"thử thanh toán lại, no wait, giao món", true, Scene::first, std::nullopt},
        // Each pack reads only its own words.
        {"Giao món", false, Scene::first, std::nullopt},
        {"Hand over the order", true, Scene::first, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = u8(c.text);
        EXPECT_EQ(ShiftAnswer::match(text, c.vietnamese ? vi : en, c.scene), c.expected) << show(text, c.scene);
    }
}

// Walks allScenes and not just the five named ones, so it also proves that the others report
// false. A scene added to that list is expected to be unavailable until it is named here.
TEST(ShiftAnswer, AvailableOnlyWhereAMoveIsAsked) {
    for (Scene scene : DinnerShift::allScenes) {
        const bool expected = scene == Scene::first || scene == Scene::checked || scene == Scene::signed_ ||
                              scene == Scene::second || scene == Scene::receipt;
        EXPECT_EQ(ShiftAnswer::available(scene), expected) << DinnerShift::title(scene).en.toStdString();
    }
}

// Capitals, three spaces between words, decomposed accents, padding and a
// trailing "…! ".
QString shouted(const QString& phrase) {
    // "Giao món" becomes "  GIAO   MÓN…! ", with the Ó split into O and a combining accent.
    // Matching it requires folding case, composing accents and collapsing spaces together.
    QString loud = phrase.toUpper();
    loud.replace(QLatin1Char(' '), QStringLiteral("   "));
    return QStringLiteral("  ") + loud.normalized(QString::NormalizationForm_D) + QStringLiteral("…! ");
}

// Each form keeps the phrase intact but reports, negates, quotes or questions it, or adds an
// alternative. A matcher that merely searched for a known phrase inside the text would accept
// them, for example "Don't " before "Check the receipt".
QStringList wrapped(const QString& t) {
    return {u8("Khách nói ") + t,         u8("Không ") + t,
            QStringLiteral("Don't ") + t, u8("“") + t + u8("”"),
            t + QStringLiteral("?"),      t + QStringLiteral(" or retry payment"),
            t + u8(" hoặc giao món"),     t + u8("？")};
}

// Crosses phrases, packs and scenes, trying each phrase plain, shouted and wrapped.
TEST(ShiftAnswer, CorpusSelectsOnlyOfferedActionsInEveryScene) {
    using Pair = std::pair<const char*, Action>;
    QList<Pair> english;
    QList<Pair> vietnamese;
    // A null text stands for the pack's own label for the action, looked up in the loop below, so
    // reworded labels are tested without editing this corpus.
    for (Action action : DinnerShift::allActions) {
        english << Pair{nullptr, action};
        vietnamese << Pair{nullptr, action};
    }
    english << Pair{"Check the receipt", Action::check} << Pair{"I’ll check the receipt log", Action::check}
            << Pair{"Ask the shift lead", Action::ask} << Pair{"Retry the payment", Action::retry};
    // Used twice: as phrases the Vietnamese pack must accept and as text the English pack must
    // refuse. Both "hóa" and "hoá" spellings appear.
    const Pair sentences[] = {
        {"Tôi muốn kiểm tra hóa đơn", Action::check},
        {"Tôi muốn hỏi ý kiến của quản lý", Action::ask},
        {"Hỏi ý kiến quản lý", Action::ask},
        {"Thử thanh toán thêm một lần nữa", Action::retry},
        {"Thử thanh toán thêm 1 lần nữa", Action::retry},
        {"Tôi sẽ giao món cho khách", Action::close},
        {"Giao món ăn cho khách", Action::close},
        {"Đối chiếu sổ hoá đơn", Action::check},
        {"Kiểm tra hoá đơn", Action::check},
        {"Kiểm tra sổ hoá đơn", Action::check},
        {"Tôi sẽ kiểm tra hoá đơn", Action::check},
        {"Tôi muốn kiểm tra hoá đơn", Action::check},
        {"Kiểm tra lại hóa đơn", Action::check},
        {"Kiểm tra lại hoá đơn", Action::check},
        {"Tôi sẽ hỏi quản lý", Action::ask},
        {"Tôi sẽ nhờ quản lý kiểm tra", Action::ask},
        {"Tôi muốn thử thanh toán lại", Action::retry},
        {"Tôi sẽ thanh toán lại", Action::retry},
        {"Cho khách thanh toán lại", Action::retry},
        {"Đưa món ăn cho khách", Action::close},
        {"Tôi sẽ đưa món ăn cho khách", Action::close},
        {"Tôi sẽ đưa thức ăn cho khách", Action::close},
    };
    for (const Pair& sentence : sentences)
        vietnamese << sentence;
    vietnamese << Pair{"Kiểm tra hóa đơn", Action::check} << Pair{"Hỏi trưởng ca", Action::ask}
               << Pair{"Giao món", Action::close};
    // Near misses and compound answers, refused even in scenes that offer the action. "Hỏi trường
    // ca" differs from the accepted "Hỏi trưởng ca" by one tone mark.
    const char* refusals[] = {
        "Dao món",
        "Hỏi trường ca",
        "Nhờ trường ca kiểm tra",
        "Kiểm tra lại hoa đơn",
        "Kiểm tra lại hoà đơn",
        "Tôi sẽ không hỏi quản lý",
        "Tôi không kiểm tra lại hoá đơn",
        "Đừng đưa món ăn cho khách",
        "Tôi sẽ thanh toán lại và giao món",
        "Kiểm tra lại hoá đơn rồi giao món",
        "Tôi sẽ hỏi quản lý hay giao món?",
    };

    const std::pair<const LanguagePack*, QList<Pair>> packs[] = {{&en, english}, {&vi, vietnamese}};
    for (Scene scene : DinnerShift::allScenes) {
        for (const char* refusal : refusals)
            EXPECT_EQ(ShiftAnswer::match(u8(refusal), vi, scene), std::nullopt) << show(u8(refusal), scene);
        for (const Pair& sentence : sentences)
            EXPECT_EQ(ShiftAnswer::match(u8(sentence.first), en, scene), std::nullopt)
                << show(u8(sentence.first), scene);
        for (const auto& [pack, phrases] : packs) {
            for (const Pair& pair : phrases) {
                // Choosing the label here keeps a null pointer from reaching u8().
                const QString phrase = pair.first ? u8(pair.first) : pack->text(DinnerShift::label(pair.second));
                // Both conditions are needed: where available() is false, no match is expected
                // whatever options() lists. The explicit std::optional<Action> gives the two
                // branches of the conditional a common type.
                const std::optional<Action> expected =
                    ShiftAnswer::available(scene) && DinnerShift::options(scene).contains(pair.second)
                        ? std::optional<Action>(pair.second)
                        : std::nullopt;
                EXPECT_EQ(ShiftAnswer::match(phrase, *pack, scene), expected) << show(phrase, scene);
                EXPECT_EQ(ShiftAnswer::match(shouted(phrase), *pack, scene), expected) << show(shouted(phrase), scene);
                // Refused even where the plain phrase has just matched.
                for (const QString& form : wrapped(phrase))
                    EXPECT_EQ(ShiftAnswer::match(form, *pack, scene), std::nullopt) << show(form, scene);
            }
        }
    }
}

// Having a label is not enough to be selectable by answer; these four actions must stay unmatched
// in both packs.
TEST(ShiftAnswer, LabelsWithoutPhrasesNeverMatch) {
    for (Action action : {Action::start, Action::reply, Action::next, Action::again})
        for (Scene scene : DinnerShift::allScenes)
            for (const LanguagePack* pack : {&en, &vi})
                EXPECT_EQ(ShiftAnswer::match(pack->text(DinnerShift::label(action)), *pack, scene), std::nullopt);
}

TEST(ShiftAnswer, PhrasesAreStoredLowerCaseComposed) {
    const auto& table = ShiftAnswerPeer::variants();
    // Adding or removing an entry in the table means changing this count.
    EXPECT_EQ(table.size(), 4);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        for (const QStringList* list : {&it->en, &it->vi}) {
            // An empty list would otherwise pass, since the loop below would check nothing.
            EXPECT_FALSE(list->isEmpty());
            for (const QString& phrase : *list) {
                // A capital letter, or an accent stored as a separate combining mark, makes the
                // two sides differ.
                EXPECT_EQ(phrase, phrase.normalized(QString::NormalizationForm_C).toLower()) << phrase.toStdString();
                EXPECT_FALSE(phrase.contains(QChar(0x2019))) << phrase.toStdString();
                EXPECT_EQ(phrase, phrase.trimmed()) << phrase.toStdString();
            }
        }
    }
}

}  // namespace
