/*
 * Checks the learner's own question at the debrief, from typing it to Pel's answer, and the
 * matcher behind it. For each language one session plays all three scenes to the debrief, where a
 * question is found, opened and, in a second round, dictated and abandoned. Two editors are in
 * use, and the partner's draft must stay untouched while the question's own editor is filled and
 * emptied. The tables at the end call the matcher directly, without a session.
 */
#include "checks/PartnerQuestionChecks.h"

#include "checks/Harness.h"
#include "drills/DrillGames.h"
#include "kit/gui/DraftEditor.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "persona/PelFollowUp.h"
#include "persona/PelQuestion.h"

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace PartnerDraftChecks {

namespace {

// The formats the editor would hand out for its whole text, as a copy or a
// drag would take them.
QStringList writableFormats(DraftEditor& editor) {
    // The editor is asked with its whole text selected, since without a selection there would be
    // nothing to copy or drag. The selection is dropped again so that later edits don't replace
    // it.
    editor.selectAll();
    const QStringList formats = editor.writableFormats();
    editor.selectEnd();
    return formats;
}

// Reads the session's game, changes it and writes it back; nothing while
// no game is open.
void changeGame(PartnerSession& session, const std::function<void(LateReplies&)>& change) {
    // Works on a copy, so the change counts only once it is written back.
    std::optional<LateReplies> game = session.cards().lateReplies();
    if (!game)
        return;
    change(*game);
    session.cards().setLateReplies(game);
}

void language(const PartnerPractice& book, const LanguagePack& pack) {
    const bool vi = pack.isVietnamese();
    PartnerSession session(book, pack, QString(), true, PracticeProbe(), nullptr);
    const std::unique_ptr<DraftEditor> draft(DraftEditor::make(true));
    const std::unique_ptr<DraftEditor> view(DraftEditor::make(true));
    session.attach(draft.get());
    session.cards().openLateReplies();
    CHECK_THAT(session.cards().lateReplies().has_value());

    // The game has just opened on its first card, and a question of one's own is refused until the
    // debrief.
    session.cards().myQuestion().beginQuestion();
    CHECK_THAT(!session.cards().myQuestion().questionActive());

    for (int scene = 0; scene < 3; ++scene) {
        // Selecting a scene starts its cards afresh, so the same session can go through all three
        // without reopening the game.
        changeGame(session, [scene](LateReplies& game) { game.select(scene); });
        for (int step = 0; step < 2; ++step) {
            // The right picks are 0 then 1 in scenes 0 and 1, and 2 on both cards of scene 2;
            // anything else would hold next() back and the debrief would not be reached.
            changeGame(session, [scene, step](LateReplies& game) { game.pick(scene == 2 ? 2 : step); });
            changeGame(session, [](LateReplies& game) { game.next(); });
        }
        CHECK_THAT(session.cards().lateReplies() && session.cards().lateReplies()->step() == 2 &&
                   session.cards().lateReplies()->scene() == scene);

        session.cards().myQuestion().beginQuestion();
        CHECK_THAT(session.cards().myQuestion().questionActive());
        // A marker in the partner's draft. It has to survive the attaching, searching and opening
        // below, which would show any mix-up of the two editors.
        draft->setText(u"Workshop"_s);
        session.cards().myQuestion().attachQuestion(draft.get());
        // Attached after the draft, and it must be the one in use: empty, without undo and with
        // nothing to copy out.
        session.cards().myQuestion().attachQuestion(view.get());
        CHECK_THAT(session.cards().myQuestion().questionEditor() == view.get());
        CHECK_THAT(view->text().isEmpty() && !view->isUndoRedoEnabled() && writableFormats(*view).isEmpty());

        for (int k = 0; k < 6; ++k) {
            // k counts topic and depth together: k / 2 is the topic and an odd k the deeper
            // question, so k = 3 is the deeper one of topic 1.
            const PelFollowUp pair = CHECK_VALUE(PelFollowUp::pair(vi, scene, k / 2, k % 2 == 1));
            view->setText(pair.question);
            // From the second round on there is a suggestion from the round before; changing the
            // text must have dropped it, or Open could answer a question no longer on screen.
            CHECK_THAT(!session.cards().myQuestion().suggestion().has_value());
            session.cards().myQuestion().findQuestion();
            // Finding only suggests. Pel's answer stays empty until the question is opened.
            CHECK_THAT(session.cards().myQuestion().suggestion() == k &&
                       !session.cards().pelPane().pelAnswer().has_value());
        }

        // The loop ended on k = 5, a deeper question, which is why Pel's pane must be at the
        // deeper level now. Opening also clears the question's editor and starts no voice.
        session.cards().myQuestion().openQuestion();
        CHECK_THAT(!session.cards().myQuestion().questionActive() && view->text().isEmpty() &&
                   draft->text() == u"Workshop"_s);
        CHECK_THAT(session.cards().pelPane().deeper() && !session.preparingVoice() && !session.speaking());

        session.cards().myQuestion().beginQuestion();
        session.cards().myQuestion().attachQuestion(view.get());
        session.cards().myQuestion().dictateQuestion();
        // Dictation has begun but is still preparing: no sound has been fed, so the microphone
        // does not count as active.
        CHECK_THAT(session.dictating() && !session.micActive());

        // The callback is kept from before the deactivation and called after it. Its words must
        // not land in the closed question's editor.
        const Listener::Text late = session.turns().listener().final;
        session.deactivate();
        late(u"synthetic"_s);
        CHECK_THAT(!session.cards().myQuestion().questionActive() && !session.dictating() && view->text().isEmpty());

        // Removes the marker, so the next scene starts with an empty draft.
        session.clearDraft();
    }
    session.close();
}

// An empty index means that the matcher must find nothing in that scene.
struct Expected {
    const char16_t* text;
    int scene;
    std::optional<int> index;
    bool vi;
};

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to keep up to date.
template <std::size_t N>
void hold(const Expected (&table)[N]) {
    for (const Expected& c : table)
        CHECK_THAT(PelQuestion::match(QString::fromUtf16(c.text), c.scene, c.vi) == c.index);
}

void corpus() {
    // Misheard Vietnamese in capitals still finds its question.
    const Expected misheard[] = {
        {u"CẦN KIỂM TRA MÃ VÒNG HAI MÃ LƯỢT", 1, 2, true},
        {u"KHI NGƯỜI KỂ MUỐN NÓI RIÊNG THÌ CẦN DỪNG DÍ", 2, 2, true},
        {u"LÀM SAO KIỂM TRA LÚC TẠM DỪNG CÓ AIM LẶNG KHÔNG", 2, 4, true},
    };
    // Off topic in scene 0, in English and then in Vietnamese.
    const Expected offTopic[] = {
        {u"How can I confirm my hotel receipt?", 0, std::nullopt, false},
        {u"Can I retry payment twice?", 0, std::nullopt, false},
        {u"Kiểm tra mã hóa đơn tiền điện ở đâu?", 0, std::nullopt, true},
        {u"Nếu Linh hủy vé máy bay trong khi bản đồ đang tải thì sao?", 0, std::nullopt, true},
    };
    // Per scene: two decoy sets, English then Vietnamese, then the related
    // question in both languages.
    const Expected scenes[] = {
        {u"How do I check the ID on my library card?", 0, std::nullopt, false},
        {u"Làm sao kiểm tra mã thẻ thư viện?", 0, std::nullopt, true},
        {u"Why is my old receipt faded?", 0, std::nullopt, false},
        {u"Vì sao hóa đơn cũ bị mờ?", 0, std::nullopt, true},
        {u"How do I check the ID for this attempt?", 0, 2, false},
        {u"Làm sao kiểm tra mã của lượt này?", 0, 2, true},

        {u"Who should answer the door?", 1, std::nullopt, false},
        {u"Ai trả lời điện thoại?", 1, std::nullopt, true},
        {u"Who should the host invite to dinner?", 1, std::nullopt, false},
        {u"Ai mời người dẫn ăn tối?", 1, std::nullopt, true},
        {u"Who should the host invite to answer next?", 1, 1, false},
        {u"Người dẫn nên mời ai trả lời tiếp theo?", 1, 1, true},

        {u"Who can continue the chess match?", 2, std::nullopt, false},
        {u"Ai đồng ý ăn tối?", 2, std::nullopt, true},
        {u"Who can restart the paused printer?", 2, std::nullopt, false},
        {u"Ai có thể tiếp tục trận cờ đang tạm dừng?", 2, std::nullopt, true},
        {u"Who can agree to restart this interview?", 2, 1, false},
        {u"Ai có thể đồng ý tiếp tục buổi phỏng vấn?", 2, 1, true},
    };
    // The tables pull in opposite directions: misheard words must still match, while decoys
    // sharing words with a real question must not. In scene 2, "Who can restart the paused
    // printer?" finds nothing but "Who can agree to restart this interview?" finds 1. A change to
    // the matcher has to hold for all three.
    hold(misheard);
    hold(offTopic);
    hold(scenes);
}

}  // namespace

// The report comes last, after both languages and the tables have been run.
void questions(const PartnerPractice& book) {
    for (const LanguagePack& pack : LanguagePack::all())
        language(book, pack);
    corpus();
    Checks::report(u"PASS My question EN/VI, distinct editors, Find before Open, edit invalidation and cleanup"_s);
}

}  // namespace PartnerDraftChecks
