// Draws the handover and late-replies screens in the states a learner meets,
// at 820 × 636 in both languages, into an empty folder, and holds each to the
// layout rules. drill-shots FOLDER; exits 1 on a layout fault.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <functional>

#include "drills/DrillGames.h"
#include "persona/PelQuestionModel.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"
#include "support/DrillScreens.h"
#include "support/PacedOutput.h"

namespace {

using namespace DrillScreens;
using Qt::StringLiterals::operator""_s;

// Describes one picture: its file name, which of the two drill screens it needs, its palette, and
// the steps that lead to the state. The table below lists the pictures, and main draws each in
// every language with a fresh session and frame. For each one it opens the drill, builds the
// screen, runs the arranger, refreshes, lets the layout settle, collects layout faults and saves
// the image. The late flag must agree with the arranger, because arrangers cast the plain widget
// to the concrete screen without a check.
struct Shot {
    QString name;
    bool late = false;
    bool dark = false;
    // Brings the session (and the screen) to the state to draw.
    std::function<void(PartnerSession&, QWidget& view)> arrange;
};

// The cast is unchecked, so this may be called just for shots whose late flag is false.
DraftEditor* explanation(QWidget& view) {
    return static_cast<HandoverView&>(view).explanation();
}

// From the recap through both teach-back steps, each with a typed note.
void explained(PartnerSession& s, QWidget& view) {
    handoverRecap(s);
    s.cards().teachBack().beginExplain();
    for (int step = 0; step < 2; ++step) {
        // The session has moved to a new step, so the screen is refreshed before its editor is
        // fetched. The editor is looked up again in each pass instead of being kept across the
        // refresh.
        static_cast<HandoverView&>(view).refresh();
        commit(explanation(view), u"the newest note sets the title"_s);
        s.cards().teachBack().coachExplain();
    }
}

std::shared_ptr<PelQuestionAI> model() {
    return std::make_shared<LocalPelQuestionAI>(std::make_shared<ScriptedPelModel>());
}

const QList<Shot>& shots() {
    // Built once, on first use. Names must stay unique because they become file names: a repeated
    // one would overwrite the earlier picture in the same run.
    static const QList<Shot> table{
        {u"handover-card"_s, false, false, [](PartnerSession& s, QWidget&) { s.cards().openHandover(); }},
        {u"handover-picked"_s, false, false,
         [](PartnerSession& s, QWidget&) {
             s.cards().openHandover();
             s.cards().pickHandover(1);
         }},
        {u"handover-recap"_s, false, false, [](PartnerSession& s, QWidget&) { handoverRecap(s); }},
        {u"handover-explain-typed"_s, false, false,
         [](PartnerSession& s, QWidget& view) {
             handoverRecap(s);
             s.cards().teachBack().beginExplain();
             static_cast<HandoverView&>(view).refresh();
             // The typed text follows the session's language, so the Vietnamese picture also shows
             // accented letters in the editor.
             commit(explanation(view), s.language().isVietnamese()
                                           ? u"Tiêu đề đổi khi bản ghi mới nhất đến."_s
                                           : u"The title changes only when the newest note arrives."_s);
         }},
        {u"handover-explain-listening"_s, false, false,
         [](PartnerSession& s, QWidget& view) {
             handoverRecap(s);
             s.cards().teachBack().beginExplain();
             static_cast<HandoverView&>(view).refresh();
             // The dictation has to be started before listen can bring it to the listening phase.
             s.cards().teachBack().dictateExplain();
             listen(s);
         }},
        {u"handover-compare"_s, false, false, [](PartnerSession& s, QWidget& view) { explained(s, view); }},
        {u"handover-transfer"_s, false, false,
         [](PartnerSession& s, QWidget& view) {
             explained(s, view);
             // The pick is left without a following nextTransfer, so the picture shows the round
             // just after an answer.
             s.cards().transferPractice().beginTransfer();
             s.cards().transferPractice().pickTransfer(1);
         }},
        {u"handover-transfer-results"_s, false, false,
         [](PartnerSession& s, QWidget& view) {
             explained(s, view);
             s.cards().transferPractice().beginTransfer();
             // Two rounds of pick and next run through the practice to its results; stopping after
             // the second pick would leave the round on screen.
             s.cards().transferPractice().pickTransfer(0);
             s.cards().transferPractice().nextTransfer();
             s.cards().transferPractice().pickTransfer(0);
             s.cards().transferPractice().nextTransfer();
         }},
        {u"handover-card-dark"_s, false, true,
         [](PartnerSession& s, QWidget&) {
             s.cards().openHandover();
             s.cards().pickHandover(2);
         }},
        {u"late-card-a"_s, true, false, [](PartnerSession& s, QWidget&) { s.cards().openLateReplies(); }},
        {u"late-card-b-right"_s, true, false,
         [](PartnerSession& s, QWidget&) {
             s.cards().openLateReplies();
             // This is a copy of the game. The picks change the copy alone, and the session sees
             // them when setLateReplies puts it back. Here card one is answered with 0 and passed,
             // then card two is answered with 1 and left open.
             std::optional<LateReplies> game = s.cards().lateReplies();
             game->pick(0);
             game->next();
             game->pick(1);
             s.cards().setLateReplies(game);
         }},
        {u"late-wrong"_s, true, false,
         [](PartnerSession& s, QWidget&) {
             s.cards().openLateReplies();
             std::optional<LateReplies> game = s.cards().lateReplies();
             game->select(1);
             game->pick(2);
             s.cards().setLateReplies(game);
         }},
        {u"late-debrief"_s, true, false, [](PartnerSession& s, QWidget&) { lateDebrief(s, 0); }},
        {u"late-answer-example"_s, true, false,
         [](PartnerSession& s, QWidget&) {
             lateDebrief(s, 0);
             s.cards().pelPane().askPel(0);
             s.cards().pelPane().restate(PelRestatement::example);
         }},
        {u"late-answer-deeper"_s, true, false,
         [](PartnerSession& s, QWidget&) {
             lateDebrief(s, 2);
             s.cards().pelPane().askPel(2);
             s.cards().pelPane().askDeeper();
         }},
        {u"late-question-suggestion"_s, true, false,
         [](PartnerSession& s, QWidget& view) {
             lateDebrief(s, 0);
             s.cards().myQuestion().beginQuestion();
             // The refresh comes between opening the question and typing, so that the editor is
             // fetched from a screen that knows the question is open. The search runs last, on the
             // committed text.
             static_cast<LateRepliesView&>(view).refresh();
             commit(static_cast<LateRepliesView&>(view).questionEditor(),
                    s.language().isVietnamese() ? u"Kiểm tra lượt ở đâu?"_s : u"Where should I check the turn?"_s);
             s.cards().myQuestion().findQuestion();
         }},
        {u"late-question-listening"_s, true, false,
         [](PartnerSession& s, QWidget& view) {
             lateDebrief(s, 0);
             s.cards().myQuestion().beginQuestion();
             static_cast<LateRepliesView&>(view).refresh();
             s.cards().myQuestion().dictateQuestion();
             listen(s);
         }},
        {u"late-question-no-match"_s, true, false,
         [](PartnerSession& s, QWidget& view) {
             lateDebrief(s, 1);
             s.cards().myQuestion().beginQuestion();
             static_cast<LateRepliesView&>(view).refresh();
             // A question unrelated to the drill, typed in English in both languages, to reach the
             // state without a suggestion.
             commit(static_cast<LateRepliesView&>(view).questionEditor(), u"How can I confirm my hotel receipt?"_s);
             s.cards().myQuestion().findQuestion();
         }},
        {u"late-debrief-dark"_s, true, true, [](PartnerSession& s, QWidget&) { lateDebrief(s, 2); }},
    };
    return table;
}

// Lets nested layouts finish: each pass may post another layout request.
void settle() {
    // The fixed number of passes also bounds the work: a layout that kept posting requests could
    // not hang the run.
    for (int pass = 0; pass < 6; ++pass) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, since Qt picks its platform plugin there. A value
    // already in the environment wins, so a caller can still draw on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Fonts::usePrivateConfiguration();
    RecordingApplication application(argc, argv);
    // Qt has already removed the options it knows, so "-platform offscreen FOLDER" still leaves
    // two entries: the program and the folder.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: drill-shots FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!folder.exists() || !folder.isEmpty()) {
        std::fprintf(stderr, "drill-shots: the folder must exist and be empty\n");
        return 2;
    }
    AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    // A fixed voice for each of two languages keeps the pictures independent of the voices
    // installed on the machine.
    SpeechVoices::replaceInstalled([] {
        return QList<SpeechVoice>{{u"en-US"_s, u"espeak-ng.test/en"_s, u"Anna"_s},
                                  {u"vi-VN"_s, u"espeak-ng.test/vi"_s, u"Lan"_s}};
    });
    AppState::setActiveProbe({});
    AppState::setKeyWindowProbe({});

    int faults = 0;
    for (const Shot& shot : shots()) {
        for (const LanguagePack& language : LanguagePack::all()) {
            // A new session for each picture and language keeps one arranger's steps from leaking
            // into the next. Handover shots get no question model.
            const std::unique_ptr<PartnerSession> session = scripted(language, shot.late ? model() : nullptr);
            Frame frame(shot.dark ? Theme::darkPalette() : lightPalette());
            if (shot.late)
                session->cards().openLateReplies();
            else
                session->cards().openHandover();
            QWidget* view = shot.late ? static_cast<QWidget*>(partnerDrillScreen<LateRepliesView>(session.get()))
                                      : static_cast<QWidget*>(partnerDrillScreen<HandoverView>(session.get()));
            frame.hold(view);
            shot.arrange(*session, *view);
            // Arrangers often end with a session change, so the screen is refreshed once more
            // before the layout is settled and measured.
            if (shot.late)
                static_cast<LateRepliesView*>(view)->refresh();
            else
                static_cast<HandoverView*>(view)->refresh();
            settle();
            const QString name = shot.name + QLatin1Char('-') + language.id();
            // A fault is reported and counted but does not stop the run, so the faulty picture is
            // still saved for viewing.
            for (const QString& fault : layoutFaults(&frame.host, view)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(fault));
                ++faults;
            }
            const QString path = folder.filePath(name + QStringLiteral(".png"));
            // A failed save ends the run at once with 2, which keeps it distinct from the 1 for
            // layout faults.
            if (!frame.host.grab().save(path, "PNG")) {
                std::fprintf(stderr, "drill-shots: cannot write %s\n", qPrintable(path));
                return 2;
            }
            session->close();
        }
    }
    SpeechVoices::replaceInstalled({});
    AudioOutput::replaceFactory({});
    // The count is folded to 1 because an exit status keeps just eight bits: 256 faults returned
    // as they are would read as success.
    return faults == 0 ? 0 : 1;
}
