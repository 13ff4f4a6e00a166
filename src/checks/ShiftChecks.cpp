/*
 * Checks the dinner-shift drill in layers, from its state machine up to the tutor session that
 * hosts it. The walk tries every action in each scene of one full round, then the matcher is
 * tested with repairs, phrases and refusals in both languages. After that, scripted turns drive a
 * shift session through its listener and draft editor with synthetic tones and transcripts. Late
 * results are replayed with a generation token or callback saved before an interruption, so those
 * values must be taken before the turn ends. Opt-in fixtures run last.
 */
#include "checks/ShiftChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PauseChecks.h"
#include "checks/VietChecks.h"
#include "kit/gui/DraftEditor.h"
#include "platform/InputEvent.h"
#include "platform/Speech.h"
#include "shift/ShiftAnswer.h"
#include "tutor/Lesson.h"
#include "tutor/Session.h"
#include "voice/CaptureWindow.h"
#include "voice/Listener.h"
#include "voice/SpeechEvents.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QList>
#include <QString>
#include <QTextCursor>
#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace ShiftChecks {
namespace {

using namespace std::chrono_literals;
using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using Ticket = DinnerShift::Ticket;
using Phase = ShiftSession::InputPhase;
using Clock = std::chrono::steady_clock;

// Stands for a choice or confirmation that carries no key or mouse event. The checks expect it to
// be accepted, while repeated keys, key releases and double clicks are refused, so most scripted
// steps pass this value.
const std::optional<InputEvent> noEvent;

bool offers(Scene scene, Action action) {
    return DinnerShift::options(scene).contains(action);
}

QString labelText(Action action, const LanguagePack& pack) {
    return pack.text(DinnerShift::label(action));
}

using Checks::spin;

// ---- The state-machine walk ----

struct WalkRow {
    Scene from;
    Action action;
    Scene target;
};

// The one correct path through both orders, closed into a loop by the last row. Each row must
// start in the scene where the row before it ended, because walk() carries one shift through the
// table. A new target scene also needs a case in arrival(), whose default is fatal.
constexpr WalkRow walkRows[] = {
    {Scene::intro, Action::start, Scene::first},    {Scene::first, Action::check, Scene::checked},
    {Scene::checked, Action::ask, Scene::pending},  {Scene::pending, Action::reply, Scene::signed_},
    {Scene::signed_, Action::retry, Scene::paid},   {Scene::paid, Action::next, Scene::second},
    {Scene::second, Action::check, Scene::receipt}, {Scene::receipt, Action::close, Scene::done},
    {Scene::done, Action::again, Scene::first},
};

// One action tried on a copy of the current shift; the current shift stays.
void probe(const DinnerShift& current, Action action, const std::optional<Ticket>& remembered) {
    // Taken before choose(), since every expectation below depends on the scene the action was
    // tried in. The action has three possible outcomes: ignored, a missed solo order, or a hint in
    // a guided scene.
    const Scene from = current.scene;
    DinnerShift copy = current;
    copy.choose(action);

    // An action the scene does not offer must be ignored outright, not counted as a mistake. The
    // zero holds because walk() only moves on with a mistake count of zero.
    if (!offers(from, action)) {
        CHECK_THAT(copy.scene == from && copy.mistakes == 0);
        CHECK_THAT(copy.ticket() == remembered && copy.incident == current.incident);
        return;
    }

    if (DinnerShift::solo(from)) {
        // A wrong move in the solo order ends the shift.
        CHECK_THAT(copy.scene == Scene::missed);
        // The ticket is already completed even when the miss happened in the second scene, where
        // it was still unknown. The review scene therefore shows how order 85 really stood.
        const Ticket missed = CHECK_VALUE(copy.ticket());
        CHECK_THAT(missed.number == 85 && missed.status == Ticket::Status::completed);
        CHECK_THAT(copy.incident.isEmpty());
        CHECK_THAT(DinnerShift::options(Scene::missed) == QList<Action>{Action::again});
        CHECK_THAT(copy.title().en.contains(QStringLiteral("Review")));
        // The missed scene offers only the restart, so a retry must leave it in place. The restart
        // then leads to the first scene with a ticket whose approval is unset and with no incident
        // carried over.
        copy.choose(Action::retry);
        CHECK_THAT(copy.scene == Scene::missed);
        copy.choose(Action::again);
        CHECK_THAT(copy.scene == Scene::first);
        CHECK_THAT(!CHECK_VALUE(copy.ticket()).approval.has_value());
        CHECK_THAT(copy.incident.isEmpty());
        return;
    }

    // A guided scene hints first, then states a procedure rule.
    const Bilingual& hint = CHECK_VALUE(DinnerShift::prompt(from));
    // The first wrong choice keeps the scene, counts one mistake and replaces the caption with the
    // scene's prompt.
    CHECK_THAT(copy.scene == from && copy.mistakes == 1 && copy.caption() == hint);
    // In the first scene the right move is to check the receipt, so a hint naming the receipt
    // would give the answer away. Both languages are checked because each has its own text.
    if (from == Scene::first) {
        CHECK_THAT(!copy.caption().en.contains(QStringLiteral("receipt")));
        CHECK_THAT(!copy.caption().vi.contains(QStringLiteral("hóa đơn")));
    }
    // The same wrong action a second time replaces the hint with a rule from the procedure: entry
    // 0 in the first scene, entry 2 in the other guided scenes. Reordering the procedure list
    // breaks this check. Ticket and incident must still be as they were before either mistake.
    copy.choose(action);
    CHECK_THAT(copy.caption() == DinnerShift::procedure().at(from == Scene::first ? 0 : 2));
    CHECK_THAT(copy.ticket() == remembered && copy.incident == current.incident);
}

// Stops a copy of the shift in each scene of the walk. Ticket, incident and mistakes must be gone
// afterwards, and a start from there must lead to the first scene with an unknown ticket, whatever
// had been settled before the stop.
void stopProbe(const DinnerShift& current) {
    DinnerShift copy = current;
    copy.stop();
    CHECK_THAT(!copy.ticket().has_value() && copy.incident.isEmpty() && copy.mistakes == 0);
    copy.choose(Action::start);
    CHECK_THAT(copy.scene == Scene::first);
    CHECK_THAT(copy.ticket() && copy.ticket()->status == Ticket::Status::unknown);
}

// What asking for the lead's review records.
QList<DinnerShift::IncidentEvent> fullIncident() {
    using Event = DinnerShift::IncidentEvent;
    // The order counts, because arrival() compares the whole list for equality.
    return {Event::logged, Event::alertedMai, Event::requestedReview};
}

// States what must be true on entering each target scene of the walk. It runs straight after the
// valid choice, before the next row's probes, so it sees the live shift rather than a copy.
void arrival(const DinnerShift& shift) {
    using Status = Ticket::Status;
    using Approval = Ticket::Approval;
    const std::optional<Ticket> ticket = shift.ticket();
    switch (shift.scene) {
        case Scene::first:
            CHECK_THAT(ticket && ticket->status == Status::unknown);
            CHECK_THAT(shift.incident.isEmpty());
            return;
        case Scene::checked:
            CHECK_THAT(ticket && ticket->status == Status::failed);
            CHECK_THAT(ticket->approval == Approval::notRequested);
            return;
        case Scene::pending:
            CHECK_THAT(ticket && ticket->approval == Approval::pending);
            // A single request for review must have recorded all three events by the time the
            // scene is pending.
            CHECK_THAT(shift.incident == fullIncident());
            return;
        case Scene::signed_: CHECK_THAT(ticket && ticket->approval == Approval::signed_); return;
        case Scene::paid:
            CHECK_THAT(ticket && ticket->approval == Approval::used && ticket->status == Status::completed);
            // Once the approval is used and the payment completed, no second retry may be on
            // offer.
            CHECK_THAT(!offers(Scene::paid, Action::retry));
            return;
        case Scene::second:
        case Scene::receipt:
            CHECK_THAT(ticket && ticket->number == 85 && ticket->total() == 1275);
            CHECK_THAT(!ticket->approval.has_value());
            CHECK_THAT(shift.incident.isEmpty());
            // Solo scenes have no prompt, which is why probe() handles them before it asks for
            // one. The caption is then plain dialogue and gives no help.
            CHECK_THAT(!DinnerShift::prompt(shift.scene).has_value());
            CHECK_THAT(shift.caption() == DinnerShift::dialogue(shift.scene));
            // Checking order 85 is what reveals its status: unknown in the second scene, completed
            // in the receipt scene. The right move from there is to close, not to charge again.
            CHECK_THAT(ticket->status == (shift.scene == Scene::second ? Status::unknown : Status::completed));
            return;
        case Scene::done:
            CHECK_THAT(shift.title().en.contains(QStringLiteral("No duplicate")));
            CHECK_THAT(shift.incident.isEmpty());
            return;
        // Intro, missed and stopped are not targets of any row, so reaching one of them here means
        // the table and this switch no longer agree.
        default: CHECK_FATAL(QStringLiteral("the walk reached a scene it has no arrival for"));
    }
}

// Moves one shift along the table. Before each valid step it tries every other action, and a stop,
// on copies. In the first scene, for example, the check is held back for the real step, while a
// retry gives a hint and an action that is not offered, such as start, does nothing.
void walk() {
    DinnerShift current;
    CHECK_THAT(current.scene == Scene::intro);
    CHECK_THAT(CHECK_VALUE(current.ticket()).total() == 2650);
    for (const WalkRow& row : walkRows) {
        CHECK_THAT(current.scene == row.from && offers(row.from, row.action));
        // Read before the probes so that each copy is compared with the ticket as it stood on
        // entry to the scene.
        const std::optional<Ticket> remembered = current.ticket();
        for (const Action action : DinnerShift::allActions) {
            if (action != row.action)
                probe(current, action, remembered);
        }
        stopProbe(current);
        current.choose(row.action);
        // A correct choice must leave the mistake count at zero. The zero expected by the probes
        // of the next row rests on this.
        CHECK_THAT(current.scene == row.target && current.mistakes == 0);
        arrival(current);
    }
}

// ---- Repairs inside one answer ----

struct RepairWords {
    // The cue is the phrase that takes back what was said before it, and commaCue is the same
    // phrase with a comma inside. The foreign cue belongs to the other language, and must not work
    // in this one.
    QString retry, check, ask, hand, cue, commaCue, foreignCue, negation;
};

// A repair is an answer that names one action, takes it back and names another, such as "Retry
// payment, no, wait, Check receipt." Only the second action may be selected, and only when the
// wording has one of the accepted shapes.
void repairs() {
    for (const LanguagePack& pack : {LanguagePack::english(), LanguagePack::vietnamese()}) {
        const RepairWords w = pack.isVietnamese()
                                  ? RepairWords{QStringLiteral("Thử thanh toán lại"),
                                                QStringLiteral("Kiểm tra hoá đơn"),
                                                QStringLiteral("Hỏi trưởng ca"),
                                                QStringLiteral("Giao món"),
                                                QStringLiteral("à nhầm"),
                                                QStringLiteral("à, nhầm"),
                                                QStringLiteral("no wait"),
                                                QStringLiteral("đừng")}
                                  : RepairWords{QStringLiteral("Retry payment"), QStringLiteral("Check receipt"),
                                                QStringLiteral("Ask the lead"),  QStringLiteral("Hand over the order"),
                                                QStringLiteral("no wait"),       QStringLiteral("no, wait"),
                                                QStringLiteral("à nhầm"),        QStringLiteral("do not")};
        const QString& label = labelText(Action::check, pack);
        const QString comma =
            w.retry + QStringLiteral(", ") + w.commaCue + QStringLiteral(", ") + w.check + QStringLiteral(".");
        // The scene defaults to the first one, which offers retry, check and close. A refusal
        // checked without a scene therefore has to be read against those three actions.
        const auto match = [&pack](const QString& text, Scene scene = Scene::first) {
            return ShiftAnswer::match(text, pack, scene);
        };
        const QString sp = QStringLiteral(" ");

        // Capitals and decomposed accents must not hide the cue or the punctuation around it, so
        // the comma form is tested in its hardest spelling.
        CHECK_THAT(match(comma.toUpper().normalized(QString::NormalizationForm_D)) == Action::check);
        CHECK_THAT(match(w.check + sp + w.cue + sp + w.hand, Scene::second) == Action::close);
        CHECK_THAT(match(w.hand + QStringLiteral(". ") + w.cue + QStringLiteral(". ") + w.ask, Scene::checked) ==
                   Action::ask);
        // Both halves must be on offer. The signed scene offers close but not check, so the repair
        // is refused although its final action would be allowed. In the next check the first scene
        // offers close but not ask, so there the second half is the one that fails.
        CHECK_THAT(!match(w.check + sp + w.cue + sp + w.hand, Scene::signed_));
        CHECK_THAT(!match(w.hand + sp + w.cue + sp + w.ask));

        // Near misses that must select nothing. The first one names two actions the scene does
        // offer, so it is not the scene that rules it out: this repair ends in a retry. Others
        // repeat the same action, negate the correction, use two cues, lose a space, double the
        // punctuation, or wrap the answer in quotes, a question or extra words.
        const QString malformed[] = {
            w.check + sp + w.cue + sp + w.retry,
            w.check + sp + w.cue + sp + label,
            w.retry + sp + w.foreignCue + sp + w.check,
            w.retry + sp + w.cue + sp + w.negation + sp + w.check,
            w.retry + sp + w.cue + sp + w.check + sp + w.cue + sp + w.hand,
            w.retry + w.cue + sp + w.check,
            w.retry + sp + w.cue + w.check,
            w.retry + QStringLiteral(",, ") + w.cue + sp + w.check,
            w.retry + sp + w.cue + QStringLiteral(".. ") + w.check,
            w.retry + sp + w.cue + sp + w.check + QStringLiteral(".."),
            w.retry + QStringLiteral(" , ") + w.cue + sp + w.check,
            w.retry + QStringLiteral("? ") + w.cue + sp + w.check,
            QStringLiteral("“") + comma + QStringLiteral("”"),
            comma + QStringLiteral("?"),
            QStringLiteral("X ") + comma,
            comma + QStringLiteral(" X"),
            w.cue,
        };
        for (const QString& text : malformed)
            CHECK_THAT(!match(text));
    }
}

// ---- Answer phrases ----

struct Phrase {
    QString text;
    Action action;
};

// What each scene that takes an answer in words offers; the others take none.
QList<Action> offeredInAnswerScene(Scene scene) {
    // Written out by hand instead of being read from DinnerShift::options, so that the matcher is
    // held to an independent list. When the offers of an answer scene change, this switch has to
    // change as well. An empty list means that no phrase may be selected there, whatever buttons
    // the scene has.
    switch (scene) {
        case Scene::first: return {Action::retry, Action::check, Action::close};
        case Scene::checked: return {Action::ask, Action::retry, Action::close};
        case Scene::signed_: return {Action::close, Action::retry};
        case Scene::second: return {Action::close, Action::retry, Action::check};
        case Scene::receipt: return {Action::retry, Action::close, Action::ask};
        default: return {};
    }
}

const QList<Phrase>& vietnameseSentences() {
    // The tone mark appears both ways, as in hóa and hoá, and the count appears as a word and as a
    // digit. Entries that look like duplicates test separate spellings, so they should not be
    // merged or normalised.
    static const QList<Phrase> sentences{
        {QStringLiteral("Tôi muốn kiểm tra hóa đơn"), Action::check},
        {QStringLiteral("Tôi muốn hỏi ý kiến của quản lý"), Action::ask},
        {QStringLiteral("Hỏi ý kiến quản lý"), Action::ask},
        {QStringLiteral("Thử thanh toán thêm một lần nữa"), Action::retry},
        {QStringLiteral("Thử thanh toán thêm 1 lần nữa"), Action::retry},
        {QStringLiteral("Tôi sẽ giao món cho khách"), Action::close},
        {QStringLiteral("Giao món ăn cho khách"), Action::close},
        {QStringLiteral("Đối chiếu sổ hoá đơn"), Action::check},
        {QStringLiteral("Kiểm tra hoá đơn"), Action::check},
        {QStringLiteral("Kiểm tra sổ hoá đơn"), Action::check},
        {QStringLiteral("Tôi sẽ kiểm tra hoá đơn"), Action::check},
        {QStringLiteral("Tôi muốn kiểm tra hoá đơn"), Action::check},
        {QStringLiteral("Kiểm tra lại hóa đơn"), Action::check},
        {QStringLiteral("Kiểm tra lại hoá đơn"), Action::check},
        {QStringLiteral("Tôi sẽ hỏi quản lý"), Action::ask},
        {QStringLiteral("Tôi sẽ nhờ quản lý kiểm tra"), Action::ask},
        {QStringLiteral("Tôi muốn thử thanh toán lại"), Action::retry},
        {QStringLiteral("Tôi sẽ thanh toán lại"), Action::retry},
        {QStringLiteral("Cho khách thanh toán lại"), Action::retry},
        {QStringLiteral("Đưa món ăn cho khách"), Action::close},
        {QStringLiteral("Tôi sẽ đưa món ăn cho khách"), Action::close},
        {QStringLiteral("Tôi sẽ đưa thức ăn cho khách"), Action::close},
    };
    return sentences;
}

QList<Phrase> phrases(const LanguagePack& pack) {
    QList<Phrase> list;
    // Takes in the labels of every action, including start, next and again. No answer scene offers
    // those in words, so they serve as phrases that must be refused everywhere.
    for (const Action action : DinnerShift::allActions)
        list.append({labelText(action, pack), action});
    if (pack.isVietnamese()) {
        list.append(vietnameseSentences());
        list.append(QList<Phrase>{{QStringLiteral("Kiểm tra hóa đơn"), Action::check},
                                  {QStringLiteral("Hỏi trưởng ca"), Action::ask},
                                  {QStringLiteral("Giao món"), Action::close}});
    } else {
        list.append(QList<Phrase>{{QStringLiteral("Check the receipt"), Action::check},
                                  {QStringLiteral("I’ll check the receipt log"), Action::check},
                                  {QStringLiteral("Ask the shift lead"), Action::ask},
                                  {QStringLiteral("Retry the payment"), Action::retry}});
    }
    return list;
}

// Capitals, wide gaps, decomposed accents and a trailing exclamation.
QString shouted(const QString& phrase) {
    // Gaps are widened before the outer spaces are added, so only the spaces between words are
    // tripled. "Check the receipt" becomes "CHECK   THE   RECEIPT…!" with blanks at both ends.
    // Decomposition comes last and splits letters from their accents, so a comparison by raw code
    // points would fail.
    QString loud = phrase.toUpper();
    loud.replace(QLatin1Char(' '), QStringLiteral("   "));
    return QStringLiteral("  ") + loud.normalized(QString::NormalizationForm_D) + QStringLiteral("…! ");
}

// A mention, a negation, a quotation, a question or a second action.
QList<QString> wrapped(const QString& phrase) {
    // Every form must be refused in both languages, so a Vietnamese negation before an English
    // phrase counts too. The added second action also makes an answer invalid when it repeats the
    // first one, as with a retry followed by "or retry payment". The last form uses the full-width
    // question mark.
    return {
        QStringLiteral("Khách nói ") + phrase,
        QStringLiteral("Không ") + phrase,
        QStringLiteral("Don't ") + phrase,
        QStringLiteral("“") + phrase + QStringLiteral("”"),
        phrase + QStringLiteral("?"),
        phrase + QStringLiteral(" or retry payment"),
        phrase + QStringLiteral(" hoặc giao món"),
        phrase + QStringLiteral("？"),
    };
}

void phraseChecks() {
    // The first five differ from accepted phrases by a sound or a tone mark, for example trường
    // for trưởng or hoa for hoá. A matcher that strips accents would let most of them through. The
    // rest negate the action or name two of them.
    const QString refusals[] = {
        QStringLiteral("Dao món"),
        QStringLiteral("Hỏi trường ca"),
        QStringLiteral("Nhờ trường ca kiểm tra"),
        QStringLiteral("Kiểm tra lại hoa đơn"),
        QStringLiteral("Kiểm tra lại hoà đơn"),
        QStringLiteral("Tôi sẽ không hỏi quản lý"),
        QStringLiteral("Tôi không kiểm tra lại hoá đơn"),
        QStringLiteral("Đừng đưa món ăn cho khách"),
        QStringLiteral("Tôi sẽ thanh toán lại và giao món"),
        QStringLiteral("Kiểm tra lại hoá đơn rồi giao món"),
        QStringLiteral("Tôi sẽ hỏi quản lý hay giao món?"),
    };
    const LanguagePack& english = LanguagePack::english();
    const LanguagePack& vietnamese = LanguagePack::vietnamese();
    const QList<Phrase> lists[] = {phrases(english), phrases(vietnamese)};
    // Runs parallel to the phrase lists: index 0 is English and index 1 Vietnamese, and the loop
    // below uses one index for both.
    const LanguagePack* packs[] = {&english, &vietnamese};

    for (const Scene scene : DinnerShift::allScenes) {
        for (const QString& refusal : refusals)
            CHECK_THAT(!ShiftAnswer::match(refusal, vietnamese, scene));
        // The Vietnamese sentences must mean nothing to the English pack, in any scene. The
        // language in use decides, not the text alone.
        for (const Phrase& sentence : vietnameseSentences())
            CHECK_THAT(!ShiftAnswer::match(sentence.text, english, scene));

        for (int p = 0; p < 2; ++p) {
            for (const Phrase& phrase : lists[p]) {
                // Only an action the answer scene offers is ever selected.
                const bool selects = offeredInAnswerScene(scene).contains(phrase.action);
                // Where the scene offers the action, the match must be exactly that action.
                // Elsewhere it must be empty, so a match with some other action fails in both
                // cases.
                const auto gives = [&](const QString& text) {
                    const std::optional<Action> got = ShiftAnswer::match(text, *packs[p], scene);
                    return selects ? got == phrase.action : !got.has_value();
                };
                CHECK_THAT(gives(phrase.text));
                CHECK_THAT(gives(shouted(phrase.text)));
                for (const QString& form : wrapped(phrase.text))
                    CHECK_THAT(!ShiftAnswer::match(form, *packs[p], scene));
            }
        }
    }
}

// ---- Answer turns through a scripted shift session ----

// The learner's input method committing `text` at `position`.
void insertText(DraftEditor& editor, const QString& text, int position = 0) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
    // A commit event takes the route of an input method instead of setting the text directly, and
    // sendEvent delivers it before returning. The callers can therefore check right away that
    // typing has discarded a proposal.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&editor, &event);
}

// The input method's composition `text` with the caret at `caret`, at the
// start of an empty draft.
void setMarkedText(DraftEditor& editor, const QString& text, int caret) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(0);
    editor.setTextCursor(cursor);
    // The text goes in as a preedit string and is not committed. The cursor attribute puts the
    // caret inside that string, and its length of 1 makes the caret visible.
    QInputMethodEvent event(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, caret, 1)});
    QCoreApplication::sendEvent(&editor, &event);
}

InputEvent key(InputEvent::Kind kind, int code, bool repeat) {
    InputEvent event;
    event.kind = kind;
    event.keyCode = code;
    event.isRepeat = repeat;
    return event;
}

// Plays one long shift in which each turn builds on the scene left by the one before, so steps
// cannot be reordered freely. It starts in English, switches to Vietnamese at the checked scene
// and stays there until the session is paused.
void turns() {
    Session session(true);
    session.openShift();
    // The shared pointer keeps the shift alive after the session lets go of it, which the checks
    // on a closed shift near the end depend on.
    const std::shared_ptr<ShiftSession> shift = CHECK_VALUE(session.sharedShift());
    Listener& listener = shift->listener();
    const PcmBuffer tone = Checks::tone(0.1f);

    const std::unique_ptr<DraftEditor> editor(DraftEditor::make());
    shift->answer().setEditor(editor.get());
    // The callback holds only a weak pointer, so the editor does not prolong the life of the
    // shift, and an edit after the shift is gone does nothing.
    editor->setEdited([weak = std::weak_ptr<ShiftSession>(shift)] {
        if (const auto held = weak.lock())
            held->edited();
    });

    const auto sceneIs = [&shift](Scene scene) { return shift->state().scene == scene; };
    const auto proposed = [&shift]() -> const ShiftSession::Proposal& { return CHECK_VALUE(shift->proposal()); };
    const auto confirm = [&shift, &proposed] { shift->confirm(proposed().id, noEvent); };
    const auto choose = [&shift](Action action, Scene from) { shift->choose(action, from, noEvent); };
    // One complete spoken turn. The token is read after listen(), because it names the turn that
    // has just begun. The tone matters: a turn that has heard only silence yields no proposal. The
    // partial text must change nothing, and the final text must release the listener and leave the
    // draft empty.
    const auto hear = [&shift, &listener, &editor, &tone](const QString& text) {
        shift->openAnswer();
        shift->listen();
        const QUuid token = listener.generation;
        listener.arm(std::make_shared<CaptureWindow>());
        listener.pcmReceiver(nullptr)(tone);
        listener.transcript(QStringLiteral("Check receipt"), false, token);
        CHECK_THAT(shift->listening() && !shift->proposal() && shift->feedback().isEmpty());
        listener.transcript(text, true, token);
        CHECK_THAT(!shift->listening() && editor->text().isEmpty() && listener.released());
    };

    // The intro takes no answer in words, so opening the panel there must do nothing. The shift
    // has to be started with a choice first.
    shift->openAnswer();
    CHECK_THAT(!shift->answerOpen());
    choose(Action::start, Scene::intro);
    CHECK_THAT(sceneIs(Scene::first));

    // Text that names no action gives a fixed message. The comparison is for equality, so the
    // message cannot repeat what was heard.
    hear(QStringLiteral("minh@example.com"));
    CHECK_THAT(!shift->proposal() && shift->feedback() == QStringLiteral("I couldn’t match that. Please try again."));

    hear(QStringLiteral("Retry payment, no wait, check the receipt."));
    CHECK_THAT(proposed().action == Action::check && proposed().heard);
    // Hearing an answer only proposes an action. Scene and mistakes stay as they are until the
    // proposal is confirmed.
    CHECK_THAT(sceneIs(Scene::first) && shift->state().mistakes == 0);

    shift->dismissAnswer();
    CHECK_THAT(!shift->proposal() && sceneIs(Scene::first));

    // Typing discards a spoken proposal; a checked draft is proposed as typed.
    hear(QStringLiteral("Retry the payment"));
    const QUuid firstStale = proposed().id;
    CHECK_THAT(proposed().heard && shift->state().mistakes == 0);
    insertText(*editor, QStringLiteral("Check receipt"));
    CHECK_THAT(!shift->proposal());
    shift->checkAnswer();
    CHECK_THAT(!proposed().heard && editor->text().isEmpty());
    // The waiting proposal is now the typed check, which would move the shift on if confirmed.
    // Staying in the first scene shows that the old id did not confirm it, and the zero mistakes
    // expected in the key loop below show that the old retry did not run either.
    shift->confirm(firstStale, noEvent);
    CHECK_THAT(sceneIs(Scene::first));

    // Held keys confirm nothing.
    shift->dismissAnswer();
    hear(QStringLiteral("Retry payment"));
    CHECK_THAT(proposed().action == Action::retry);
    // A key still held from an earlier press repeats its key-down event. Such a repeat must
    // neither carry out the proposal nor discard it.
    for (const int code : {InputEvent::returnKey, InputEvent::keypadEnter, InputEvent::space}) {
        shift->confirm(proposed().id, key(InputEvent::Kind::keyDown, code, true));
        CHECK_THAT(shift->state().mistakes == 0 && shift->proposal());
    }

    // A composition discards the proposal and never survives the panel.
    setMarkedText(*editor, QStringLiteral("Kiểm"), 4);
    CHECK_THAT(!shift->proposal());
    shift->dismissAnswer();
    CHECK_THAT(!editor->hasMarkedText() && editor->text().isEmpty());

    // One confirmation per proposal.
    hear(QStringLiteral("Retry payment"));
    const QUuid once = proposed().id;
    shift->confirm(once, noEvent);
    // The second call reuses an id that is already spent. A retry in the first scene is a counted
    // mistake, so a count of 2 would reveal a double confirmation.
    shift->confirm(once, noEvent);
    CHECK_THAT(shift->state().mistakes == 1);
    CHECK_THAT(CHECK_VALUE(shift->state().ticket()).status == Ticket::Status::unknown);

    // A denied microphone falls back to typing.
    shift->openAnswer();
    shift->listen();
    listener.unavailable(
        Listener::status(LanguagePack::english(), QStringLiteral("denied"), QStringLiteral("allowed"), std::nullopt));
    CHECK_THAT(!shift->listening() && shift->feedback().contains(QStringLiteral("use text")));

    editor->setText(QStringLiteral("I’ll check the receipt log"));
    shift->checkAnswer();
    confirm();
    CHECK_THAT(sceneIs(Scene::checked));

    // Results of the turn before a language switch are dropped.
    shift->openAnswer();
    shift->listen();
    // Both ways back into the old turn are saved: the token for transcript() and the final
    // callback itself. The late phrase is valid Vietnamese for this scene, so only its age can be
    // the reason for dropping it.
    const QUuid oldToken = listener.generation;
    const Listener::Text oldFinal = listener.final;
    shift->select(LanguagePack::vietnamese());
    shift->openAnswer();
    shift->listen();
    listener.transcript(QStringLiteral("Hỏi trưởng ca"), true, oldToken);
    oldFinal(QStringLiteral("Hỏi trưởng ca"));
    CHECK_THAT(shift->listening() && !shift->proposal());

    listener.arm(std::make_shared<CaptureWindow>());
    listener.pcmReceiver(nullptr)(tone);
    listener.transcript(QStringLiteral("Tôi muốn hỏi ý kiến của quản lý"), true, listener.generation);
    CHECK_THAT(proposed().action == Action::ask);
    confirm();

    // No answers while the shift lead decides.
    shift->openAnswer();
    shift->listen();
    CHECK_THAT(!shift->answerOpen() && !shift->listening() && sceneIs(Scene::pending));
    CHECK_THAT(shift->narration().contains(QStringLiteral("ghi nhận sự cố và báo cho Mai")));

    choose(Action::reply, Scene::pending);
    hear(QStringLiteral("Thử thanh toán thêm 1 lần nữa"));
    // The scene and the signed approval must hold while the retry is merely proposed. The approval
    // is used up by confirming.
    CHECK_THAT(sceneIs(Scene::signed_));
    CHECK_THAT(CHECK_VALUE(shift->state().ticket()).approval == Ticket::Approval::signed_);
    CHECK_THAT(proposed().action == Action::retry);
    confirm();
    CHECK_THAT(sceneIs(Scene::paid));

    choose(Action::next, Scene::paid);
    CHECK_THAT(sceneIs(Scene::second));
    hear(QStringLiteral("  KIỂM   TRA LẠI  HOÁ   ĐƠN!  ").normalized(QString::NormalizationForm_D));
    const QUuid secondStale = proposed().id;
    CHECK_THAT(proposed().action == Action::check && sceneIs(Scene::second));

    // The edit drops the spoken proposal, and the negated draft then fails to match. The failed
    // check also empties the draft, so the old text cannot be submitted again.
    insertText(*editor, QStringLiteral("Không kiểm tra lại hoá đơn"));
    shift->checkAnswer();
    CHECK_THAT(!shift->proposal() && editor->text().isEmpty());

    hear(QStringLiteral("Kiểm tra lại hoá đơn"));
    // The old and the new proposal name the same action, so comparing actions could not tell them
    // apart. Only the id shows that this confirmation belongs to the discarded one.
    shift->confirm(secondStale, noEvent);
    CHECK_THAT(sceneIs(Scene::second) && proposed().action == Action::check);

    confirm();
    CHECK_THAT(sceneIs(Scene::receipt));
    hear(QStringLiteral("Cho khách thanh toán lại"));
    CHECK_THAT(proposed().action == Action::retry);
    // A wrong proposal in the solo order must not bring up the procedure, as that would warn the
    // learner before confirming.
    CHECK_THAT(sceneIs(Scene::receipt) && !shift->showsProcedure());

    confirm();
    CHECK_THAT(sceneIs(Scene::missed));
    CHECK_THAT(CHECK_VALUE(shift->state().ticket()).status == Ticket::Status::completed);

    choose(Action::again, Scene::missed);
    CHECK_THAT(sceneIs(Scene::first));

    // Every way out of a turn leaves a clean panel, and late results of
    // that turn change nothing.
    const std::function<void()> interruptions[] = {
        [&shift] { shift->dismissAnswer(); },
        [&shift] { shift->interrupt(); },
        [&shift] { shift->choose(Action::retry, Scene::first, noEvent); },
        [&shift] { shift->stop(); },
        [&session] { session.pause(); },
    };
    for (const std::function<void()>& interruption : interruptions) {
        if (sceneIs(Scene::stopped))
            choose(Action::start, Scene::stopped);
        shift->openAnswer();
        shift->listen();
        const QUuid token = shift->listener().generation;
        const Listener::Text final = shift->listener().final;
        editor->setText(QStringLiteral("Synthetic draft"));
        interruption();
        // The phrase is an action the first scene offers, in the language now selected, so it
        // would become a proposal if the ended turn were still open. It is sent through the
        // callback and through the token, since either could arrive late.
        final(QStringLiteral("Giao món"));
        shift->listener().transcript(QStringLiteral("Giao món"), true, token);
        CHECK_THAT(editor->text().isEmpty());
        CHECK_THAT(shift->listener().released() && !shift->listening());
        CHECK_THAT(!shift->answerOpen() && !shift->proposal() && shift->feedback().isEmpty());
    }
    CHECK_THAT(session.shift() == nullptr);
    CHECK_THAT(shift->closed());

    // Stopping the tutor session ends a fresh shift's turn for good.
    session.openShift();
    const std::shared_ptr<ShiftSession> again = CHECK_VALUE(session.sharedShift());
    again->choose(Action::start, Scene::intro, noEvent);
    again->openAnswer();
    again->listen();
    const Listener::Text lateFinal = again->listener().final;
    // The listening turn is ended through the parent, not through the shift. The shared pointer
    // still allows the closed shift to be inspected after the session has dropped it.
    session.stop();
    lateFinal(QStringLiteral("Check receipt"));
    CHECK_THAT(session.shift() == nullptr);
    CHECK_THAT(again->closed() && again->listener().released());
    CHECK_THAT(!again->listening() && !again->proposal());
}

void answers() {
    phraseChecks();
    turns();
    Checks::report(QStringLiteral(
        "PASS EN/VI whole answers, VI hóa/hoá, 9 new phrases, tone and mention rejection, scene gates, typed and "
        "synthetic listener, explicit confirm, held keys, marked text, denial fallback, stale events, interruption, "
        "solo miss and cleanup"));
}

// ---- The end of a spoken answer ----

void endpoints() {
    // Events that must not count as a deliberate press: a repeated key-down and a key release for
    // each of the three keys, plus a double click. These seven are tried against both ending an
    // answer and confirming one.
    QList<InputEvent> heldKeys;
    for (const int code : {InputEvent::space, InputEvent::returnKey, InputEvent::keypadEnter}) {
        heldKeys.append(key(InputEvent::Kind::keyDown, code, true));
        heldKeys.append(key(InputEvent::Kind::keyUp, code, false));
    }
    InputEvent doubleClick;
    doubleClick.kind = InputEvent::Kind::leftMouseUp;
    doubleClick.clickCount = 2;
    QList<InputEvent> notDeliberate = heldKeys;
    notDeliberate.append(doubleClick);

    const PcmBuffer silent = Checks::tone(0.0f);
    const PcmBuffer loud = Checks::tone(0.1f);

    for (const LanguagePack& pack : LanguagePack::all()) {
        ShiftSession session(pack, QString(), true);
        session.choose(Action::start, Scene::intro, noEvent);
        CHECK_THAT(session.state().scene == Scene::first);
        Listener& listener = session.listener();
        const QString& heard = labelText(Action::check, pack);
        int voices = 0;
        int finishings = 0;

        // Brings a turn to the point where the microphone is live and returns its token. Showing
        // the listening text is not enough: until the window is armed and the started event
        // arrives, the phase stays preparing. The early call to doneSpeaking must have no effect,
        // as the microphone still becomes active afterwards.
        const auto start = [&session, &listener, &pack](std::shared_ptr<CaptureWindow> window) {
            session.openAnswer();
            session.listen();
            listener.update(pack(QStringLiteral("Listening · one answer")));
            CHECK_THAT(!session.micActive() && session.inputPhase() == Phase::preparing);
            session.doneSpeaking(noEvent);
            listener.arm(std::move(window));
            listener.inputEvent(AnswerInputEvent::started);
            listener.update(QStringLiteral("synthetic"));
            CHECK_THAT(session.micActive());
            return listener.generation;
        };
        const auto window = [] { return std::make_shared<CaptureWindow>(); };

        // One answer from its first sound to its final text.
        const std::shared_ptr<CaptureWindow> first = window();
        const QUuid t1 = start(first);
        const std::function<void(AnswerInputEvent)> installed = listener.inputEvent;
        // The wrapper counts events and passes each one on to the handler it replaces. Without
        // forwarding, the session would miss the voice and finishing events and its phase would
        // not follow.
        listener.inputEvent = [&voices, &finishings, installed](AnswerInputEvent event) {
            if (event == AnswerInputEvent::voice)
                ++voices;
            if (event == AnswerInputEvent::finishing)
                ++finishings;
            installed(event);
        };
        const Listener::Receiver tap = listener.pcmReceiver(nullptr);
        // Silence and a partial text must leave the phase at listening. The status text must also
        // stay, so partial words are never shown as feedback.
        tap(silent);
        listener.transcript(heard, false, t1);
        CHECK_THAT(session.inputPhase() == Phase::listening && session.feedback() == QStringLiteral("synthetic") &&
                   !session.proposal());
        // Five loud buffers in a row must produce one voice event, because the onset is reported
        // once per answer and not once per buffer.
        for (int i = 0; i < 5; ++i)
            tap(loud);
        waitForInput(session, Phase::detected);
        CHECK_THAT(voices == 1 && session.inputPhase() == Phase::detected);

        for (const InputEvent& event : notDeliberate)
            session.doneSpeaking(event);
        CHECK_THAT(session.micActive());

        // An automatic end is armed just before Done is pressed, so the two compete for the same
        // answer. The finishing count of 1 checked below shows that they do not both finish it.
        listener.armEndpoint(CHECK_VALUE(first->partial(heard)));
        const Clock::time_point before = Clock::now();
        session.doneSpeaking(noEvent);
        const Clock::duration elapsed = Clock::now() - before;
        // Done must return promptly and switch to processing at once, without waiting for the
        // final text.
        CHECK_THAT(elapsed < 150ms);
        CHECK_THAT(!session.micActive() && session.inputPhase() == Phase::processing);
        CHECK_THAT(session.feedback() == pack(QStringLiteral("Finishing on device…")));

        // Pressing Done again, directly or through the listener, and another partial text must not
        // restart or release the turn. It keeps its token and waits for the final text.
        session.doneSpeaking(noEvent);
        listener.doneSpeaking();
        listener.transcript(heard, false, t1);
        spin(20ms);
        CHECK_THAT(!listener.released() && finishings == 1 && !session.proposal() && listener.generation == t1);

        listener.transcript(heard, true, t1);
        const QUuid kept = CHECK_VALUE(session.proposal()).id;
        for (const InputEvent& event : notDeliberate)
            session.confirm(kept, event);
        // Confirming the proposed check would leave the first scene, so staying there shows that
        // none of the seven events was taken as consent. The proposal itself must survive them for
        // a real confirmation.
        CHECK_THAT(session.state().scene == Scene::first && listener.released());
        CHECK_THAT(session.proposal() && session.proposal()->id == kept);

        // Done after silence only.
        session.dismissAnswer();
        const QUuid t2 = start(window());
        // The final text here is a valid label, so its refusal comes from the capture having heard
        // no sound.
        listener.pcmReceiver(nullptr)(silent);
        session.doneSpeaking(noEvent);
        listener.transcript(heard, true, t2);
        CHECK_THAT(!session.proposal() && !session.listening());

        // A broken buffer after a loud one spoils the answer.
        for (const float broken : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            const QUuid token = start(window());
            const Listener::Receiver receiver = listener.pcmReceiver(nullptr);
            receiver(loud);
            receiver(Checks::tone(broken));
            session.doneSpeaking(noEvent);
            listener.transcript(heard, true, token);
            CHECK_THAT(!session.listening() && !session.proposal());
        }

        // A final past the window's maximum is dropped.
        {
            const QUuid token = start(std::make_shared<CaptureWindow>(25ms));
            listener.pcmReceiver(nullptr)(loud);
            session.doneSpeaking(noEvent);
            // The 40 ms pause outlasts the 25 ms limit. It blocks the thread instead of running
            // the event loop, so the final text arrives before any queued event could have cleaned
            // up the turn.
            std::this_thread::sleep_for(40ms);
            listener.transcript(heard, true, token);
            CHECK_THAT(!session.proposal() && !session.listening());
        }

        // Events of an interrupted turn change nothing.
        const std::function<void()> interruptions[] = {
            [&session] { session.dismissAnswer(); },
            [&session] { session.deactivate(); },
            [&session] {
                const LanguagePack other = session.other();
                session.select(other);
            },
            [&session] { session.stop(); },
        };
        for (const std::function<void()>& interruption : interruptions) {
            // The 20 seconds keep the maximum length out of play. With 50 ms as the second
            // argument, the armed endpoint reaches processing without a press of Done, well within
            // the two seconds waitForInput allows.
            const auto stale = std::make_shared<CaptureWindow>(std::chrono::seconds(20), 50ms);
            const QUuid token = start(stale);
            const std::function<void(AnswerInputEvent)> previous = listener.inputEvent;
            listener.pcmReceiver(nullptr)(loud);
            listener.armEndpoint(CHECK_VALUE(stale->partial(heard)));
            waitForInput(session, Phase::processing);
            // Done arrives after the automatic end has already begun processing, the reverse of
            // the race tested with the first answer.
            session.doneSpeaking(noEvent);
            interruption();
            // The handler saved from the old turn is called after the interruption. A late started
            // or voice event must not take the phase away from idle.
            previous(AnswerInputEvent::started);
            previous(AnswerInputEvent::voice);
            listener.transcript(heard, true, token);
            CHECK_THAT(listener.released() && session.inputPhase() == Phase::idle && !session.proposal());
        }

        Checks::report(QStringLiteral("PASS ") + pack.id() + QStringLiteral(" synthetic Apple Done to processing ") +
                       Checks::seconds(elapsed) +
                       QStringLiteral(", onset once, final only, held keys, double-click, silence, race and stale "
                                      "events"));
    }
}

// ---- The shift inside the tutor session ----

void lifecycle() {
    // Prepares a lesson with an accepted practice answer and an open microphone, so that opening,
    // pausing and leaving the shift can be checked for their effect on the lesson behind it.
    Session session(true);
    session.setAloud(false);
    session.start();
    session.setChoice(Reviewer::ana);
    session.check();
    session.setMic(true);
    const QUuid lessonToken = session.listener().generation;

    session.openShift();
    const std::shared_ptr<ShiftSession> shift = CHECK_VALUE(session.sharedShift());
    // Opening the shift must take the microphone away from the lesson. The old token is then
    // replayed into the lesson's listener, and the line count of 1 shows that the late text was
    // not added.
    CHECK_THAT(session.listener().released() && !session.mic());
    CHECK_THAT(!shift->continuous() && !shift->reading());

    session.listener().transcript(QStringLiteral("review"), true, lessonToken);
    CHECK_THAT(session.lesson().lines().size() == 1);

    // Each action is sent with the scene the shift is in at that moment, so it is never dropped as
    // stale. The script can therefore include a wrong move on purpose.
    const auto play = [&shift](std::initializer_list<Action> script) {
        for (const Action action : script)
            shift->choose(action, shift->state().scene, noEvent);
    };
    // Ends in the pending scene with one mistake, because the retry comes before the lead has
    // replied. The language switch below must keep both the ticket and that mistake, and show the
    // same caption in Vietnamese.
    play({Action::start, Action::check, Action::ask, Action::retry});
    const DinnerShift before = shift->state();

    shift->select(LanguagePack::vietnamese());
    CHECK_THAT(shift->state().ticket() == before.ticket() && shift->state().mistakes == 1);
    CHECK_THAT(shift->narration() == before.caption().vi && !shift->reading());

    // The shift is still pending, so this retry claims to come from a scene that is not on screen.
    // It must be ignored instead of being counted as a second mistake.
    shift->choose(Action::retry, Scene::signed_, noEvent);
    CHECK_THAT(shift->state().mistakes == 1);

    shift->showProcedure(true);
    play({Action::reply, Action::retry, Action::next});
    // The procedure was opened during the guided order and is requested again in the solo one. It
    // must be closed by then and must refuse to open, since the second order is played without
    // help.
    shift->showProcedure(true);
    CHECK_THAT(!shift->showsProcedure() && !shift->procedureOpen() && shift->state().incident.isEmpty());
    CHECK_THAT(shift->narration() == DinnerShift::dialogue(Scene::second).vi);

    shift->select(LanguagePack::english());
    CHECK_THAT(shift->narration() == DinnerShift::dialogue(Scene::second).en && !shift->reading());

    shift->choose(Action::check, Scene::second, noEvent);
    CHECK_THAT(!shift->showsProcedure() && shift->narration() == DinnerShift::dialogue(Scene::receipt).en);

    shift->choose(Action::retry, Scene::receipt, noEvent);
    // After the miss the order is over, so the procedure may be shown for the review.
    CHECK_THAT(shift->state().scene == Scene::missed && shift->showsProcedure());

    shift->choose(Action::again, Scene::missed, noEvent);
    CHECK_THAT(shift->state().scene == Scene::first);
    CHECK_THAT(CHECK_VALUE(shift->state().ticket()).status == Ticket::Status::unknown);

    // A speech start that arrives after Stop.
    const SpeechUtterancePtr utterance = std::make_shared<SpeechUtterance>(shift->narration());
    SpeechEvents& events = shift->voice().events();
    // The first prepare and start make this the current utterance. The same start is then repeated
    // after the stop, and must not bring back speech or continuous reading.
    events.prepare(utterance);
    events.start(utterance);
    shift->stop();
    events.start(utterance);
    CHECK_THAT(!shift->speaking() && !shift->continuous() && !shift->state().ticket());

    // The parent's pause closes the shift for good.
    session.pause();
    CHECK_THAT(session.shift() == nullptr && session.lesson().phase() == Lesson::Phase::paused);
    CHECK_THAT(shift->closed());
    // Starting from the stopped scene works on a shift that is merely stopped, as turns() shows.
    // Here it must fail because the parent has closed the shift, and read() must stay silent for
    // the same reason.
    shift->choose(Action::start, Scene::stopped, noEvent);
    shift->read();
    CHECK_THAT(!shift->state().ticket() && !shift->reading());
    // The practice answer accepted before the shift opened must survive it.
    CHECK_THAT(session.lesson().practice().accepted());

    session.resume();
    session.openShift();
    // Reopening must give a shift at the intro, with nothing carried over from the closed one.
    CHECK_THAT(CHECK_VALUE(session.shift())->state().scene == Scene::intro);

    session.stop();
    CHECK_THAT(session.shift() == nullptr && session.lesson().phase() == Lesson::Phase::ready);

    // Covers a shift opened while the lesson is only ready and not started. Pausing must drop it
    // there too.
    session.openShift();
    session.pause();
    CHECK_THAT(session.shift() == nullptr);

    Checks::report(QStringLiteral(
        "PASS shift language, caption isolation, stale events, parent pause/stop, clean reentry and mic off by "
        "default"));
}

}  // namespace

// Runs the event loop in 10 ms steps until the phase is reached or two seconds have passed.
// Spinning rather than sleeping lets queued listener events arrive. A timeout is not reported
// separately: the final check fails on it. The phase must be one that lasts, as a brief one could
// pass between two looks.
void waitForInput(ShiftSession& session, ShiftSession::InputPhase phase) {
    const Clock::time_point deadline = Clock::now() + 2s;
    while (session.inputPhase() != phase && Clock::now() < deadline)
        spin(10ms);
    CHECK_THAT(session.inputPhase() == phase);
}

void run() {
    // The state machine is checked before the matcher and the sessions, which build on its scenes
    // and offers, so a fault in the rules shows up at its source first.
    walk();
    Checks::report(QStringLiteral(
        "PASS Dinner rush 84/85, all valid and invalid actions, guided hints, one retry, solo miss, restart and Stop"));
    repairs();
    answers();
    endpoints();
    PauseChecks::run();
    VietChecks::run();
    lifecycle();
    // The remaining checks run only when their switches are on, after the regular suite.
    if (Checks::switchOn("TUTOR_END_QA"))
        endpointFixtures();
    if (Checks::switchOn("TUTOR_SHIFT_QA")) {
        fixtures();
        playback();
    }
}

}  // namespace ShiftChecks
