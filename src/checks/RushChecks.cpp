/*
 * Plays the rush challenge through all choices and compares its narration, coaching, verdicts,
 * score and advice with texts rebuilt here. run() first works on plain RushChallenge values
 * through accept() and refuse(), then lifecycle() and followRead() put the challenge into a
 * ShiftSession and feed its speech events by hand. An order goes through evidence, action and
 * next; after three orders come the summary, one optional extra order and replay. Much of the code
 * relies on the fixed set of RushChallenge::fixture(), its order and its ids.
 */
#include "checks/RushChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/ShiftChecks.h"
#include "persona/PelEnums.h"
#include "platform/InputEvent.h"
#include "platform/Speech.h"
#include "platform/Text.h"
#include "shift/DinnerShift.h"
#include "shift/RushChallenge.h"
#include "shift/ShiftSession.h"
#include "shift/gui/ShiftView.h"
#include "tutor/Session.h"
#include "voice/SpeechEvents.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>

namespace RushChecks {
namespace {

using namespace Qt::StringLiterals;
using Evidence = RushChallenge::Evidence;
using Action = RushChallenge::Action;
using Outcome = RushChallenge::Outcome;
using Order = RushChallenge::Order;
using Row = RushChallenge::Row;
using Input = RushChallenge::Input;

// Vietnamese letters can be stored composed or decomposed. Composing the literals keeps a
// comparison from failing over two spellings of the same letter.
QString u8(const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_C);
}

// The pack's text of two raw literals, composed.
QString pick(const LanguagePack& language, const char* english, const char* vietnamese) {
    return language.text(u8(english), u8(vietnamese));
}

// An accepted input; a refused one must leave the value exactly as it was.
bool accept(RushChallenge& challenge, const Input& input) {
    return challenge.apply(input);
}

// False has two causes: the input was accepted, or it was rejected but altered the value. The copy
// is taken before apply() so that both show.
bool refuse(RushChallenge& challenge, const Input& input) {
    const RushChallenge before = challenge;
    return !challenge.apply(input) && challenge == before;
}

// Exchanges the last two digits: 318 gives 300 + 80 + 1 = 381. An id whose last two digits are
// equal comes back unchanged, which is why extraPractice() also checks that the result differs.
int swapped(int n) {
    return (n / 100) * 100 + (n % 10) * 10 + (n / 10) % 10;
}

// Any value other than `one` selects the second row, so callers must rule out `neither` first.
const Row& rowOf(const Order& order, Evidence evidence) {
    return order.rows[evidence == Evidence::one ? 0 : 1];
}

// Ids are spoken digit by digit. Just the ids in this table are known and any other ends the
// check, so callers must stay with the fixed set and not pass an order from a fresh one.
QString spokenID(int id, const LanguagePack& language) {
    struct Entry {
        int id;
        Bilingual spoken;
    };
    static const Entry table[] = {
        {318, {u"three one eight"_s, u"ba một tám"_s}}, {381, {u"three eight one"_s, u"ba tám một"_s}},
        {527, {u"five two seven"_s, u"năm hai bảy"_s}}, {572, {u"five seven two"_s, u"năm bảy hai"_s}},
        {528, {u"five two eight"_s, u"năm hai tám"_s}}, {694, {u"six nine four"_s, u"sáu chín bốn"_s}},
        {649, {u"six four nine"_s, u"sáu bốn chín"_s}},
    };
    for (const Entry& entry : table)
        if (entry.id == id)
            return language.text(entry.spoken);
    CHECK_FATAL(QStringLiteral("no spoken form for %1").arg(id));
}

// A receipt is spoken with its row and the id on that row, which may differ from the order's own
// id. "No match" has no id to name.
QString spokenChoice(const Order& order, Evidence evidence, const LanguagePack& language) {
    switch (evidence) {
        case Evidence::one: return pick(language, "Row one, ", "Dòng một, ") + spokenID(order.rows[0].id, language);
        case Evidence::two: return pick(language, "Row two, ", "Dòng hai, ") + spokenID(order.rows[1].id, language);
        case Evidence::neither: break;
    }
    return pick(language, "No match", "Không khớp");
}

// No digit, numeral or written sign may reach the voice.
bool speakable(const QString& text, const QString& refused) {
    // Going by code point keeps a character outside the basic plane in one piece. isNumber() also
    // covers numerals and fractions, not just the digits 0 to 9.
    for (const char32_t point : text.toUcs4())
        if (QChar::isNumber(point) || refused.contains(QString::fromUcs4(&point, 1)))
            return false;
    return true;
}

// The prompt, correction and summary checks take the narration through here, so each text is also
// tested for being speakable before it is compared.
QString read(const RushChallenge& challenge, const LanguagePack& language) {
    const QString text = challenge.narration(language);
    CHECK_THAT(!text.contains(QLatin1String("ACK")));
    CHECK_THAT(speakable(text, u8("#·→/")));
    return text;
}

// Covers three situations: an order still waiting for a choice, an order with both choices made,
// and the summary with no current order. The coaching must differ from the narration in all of
// them.
void checkCoach(const RushChallenge& challenge, const LanguagePack& language) {
    const QString coaching = challenge.coaching(language);
    CHECK_THAT(!coaching.isEmpty() && coaching != challenge.narration(language));
    CHECK_THAT(speakable(coaching, u8("#·→")));
    CHECK_THAT(!coaching.contains(QLatin1String("Retry")) && !coaching.contains(u8("Thử lại")));
    const QString extra = language.text(RushChallenge::extraLabel());
    if (challenge.practicingExtra())
        CHECK_THAT(coaching.startsWith(extra));

    if (const std::optional<Order> order = challenge.current()) {
        if (!order->action) {
            CHECK_THAT(coaching.endsWith(QLatin1Char('?')));
            // While a choice is open the coaching ends in a question and must not give away the
            // status of either receipt.
            for (const Row& row : order->rows)
                CHECK_THAT(!coaching.contains(language.text(row.status())));
            // Extra orders are left out because their ids need not be in the spokenID() table,
            // which would end the check.
            if (!order->evidence && !challenge.practicingExtra())
                CHECK_THAT(coaching.contains(spokenID(order->id, language)));
        } else {
            static const std::array<std::array<const char*, 2>, 4> verdicts{{
                {"Let's revisit both choices.", "Mình cùng xem lại cả hai lựa chọn nhé."},
                {"You handled it well, but check the receipt again.", "Bạn xử lý đúng rồi, nhưng hãy xem lại hóa đơn."},
                {"You read the receipts correctly. Try a different action.",
                 "Bạn đối chiếu đúng rồi. Hãy chọn cách xử lý khác."},
                {"You got both right.", "Bạn chọn đúng cả hai rồi."},
            }};
            // The index adds 2 for the right receipt and 1 for the right action. A right receipt
            // with a wrong action gives 2, the text that praises the reading and asks for a
            // different action.
            const int k = (order->evidence == order->match() ? 2 : 0) +
                          (order->action == RushChallenge::required(order->outcome()) ? 1 : 0);
            const QString prefix = challenge.practicingExtra() ? extra + QStringLiteral(". ") : QString();
            CHECK_THAT(coaching.startsWith(prefix + pick(language, verdicts[k][0], verdicts[k][1])));
            QString sentence;
            // The sentence names the true match, whichever row was chosen, so a wrong answer is
            // corrected and a right one confirmed.
            switch (order->match()) {
                case Evidence::one: sentence = pick(language, "Row one matches.", "Dòng một khớp."); break;
                case Evidence::two: sentence = pick(language, "Row two matches.", "Dòng hai khớp."); break;
                case Evidence::neither:
                    sentence = pick(language, "Neither receipt matches.", "Không hóa đơn nào khớp.");
                    break;
            }
            CHECK_THAT(coaching.contains(sentence));
        }
    } else {
        CHECK_THAT(coaching.startsWith(challenge.narration(language).section(QLatin1Char('\n'), 0, 0)));
        // At the summary the extra label must appear exactly when an extra order exists.
        CHECK_THAT(coaching.contains(extra) == challenge.extraOrder().has_value());
    }
}

// Rebuilds the whole prompt and compares it line by line, so a missing, added or moved line fails.
// The current order must still lack its action and must have an id known to spokenID().
void checkPrompt(const RushChallenge& challenge) {
    const Order order = CHECK_VALUE(challenge.current());
    CHECK_THAT(!order.action);
    for (const LanguagePack& language : LanguagePack::all()) {
        const QStringList lines = read(challenge, language).split(QLatin1Char('\n'));
        checkCoach(challenge, language);
        const QString orderLine = pick(language, "Order ", "Đơn ") + spokenID(order.id, language) + QLatin1Char('.');
        // The status is added for a real row only, since rowOf() would answer `neither` with the
        // second row. A choice of `neither` is therefore read as the bare "No match".
        const auto receipt = [&](Evidence evidence) {
            QString spoken = spokenChoice(order, evidence, language);
            if (evidence != Evidence::neither)
                spoken += QStringLiteral(", ") + language.text(rowOf(order, evidence).status());
            return spoken;
        };
        QStringList expected;
        if (!order.evidence) {
            expected = {
                pick(language, "Guest: ", "Khách: ") + language.text(order.guest),
                orderLine,
                language.text(challenge.guide()),
                pick(language, "Which receipt matches?", "Hóa đơn nào khớp?"),
                receipt(Evidence::one) + QLatin1Char('.'),
                receipt(Evidence::two) + QLatin1Char('.'),
                pick(language, "Or choose: Neither receipt matches.", "Hoặc chọn: Không hóa đơn nào khớp."),
                pick(language, "Both choices lock immediately.", "Mỗi lựa chọn được chốt ngay."),
            };
        } else {
            // Once the receipt is locked the prompt drops the guest and the receipts, and reads
            // back the locked choice before the lettered actions.
            expected = {
                orderLine,
                pick(language, "Locked: ", "Đã chốt: ") + receipt(*order.evidence) + QLatin1Char('.'),
                pick(language, "What will you do?", "Bạn sẽ làm gì?"),
            };
            // Letters follow the order of allActions, so this array needs an entry for each action
            // in it.
            const char letters[] = {'A', 'B', 'C', 'D'};
            for (size_t i = 0; i < RushChallenge::allActions.size(); ++i)
                expected << QString(QChar(QLatin1Char(letters[i]))) + QStringLiteral(". ") +
                                language.text(RushChallenge::label(RushChallenge::allActions[i])) + QLatin1Char('.');
        }
        CHECK_THAT(lines == expected);
    }
}

// The marker "You chose" has to stand directly after the heading of a wrong verdict and must be
// absent from a right one. Both choices must have been made, because feedback() stays empty until
// then.
void checkCorrections(const RushChallenge& challenge, const LanguagePack& language) {
    const Order order = CHECK_VALUE(challenge.current());
    CHECK_THAT(order.evidence && order.action);
    const QString spoken = read(challenge, language);
    const QString marker = pick(language, "You chose ", "Bạn chọn ");
    for (const RushChallenge::Feedback& row : order.feedback()) {
        const QString heading = language.text(row.heading) + QStringLiteral(". ");
        CHECK_THAT(spoken.contains(heading));
        CHECK_THAT(spoken.contains(heading + marker) == !row.correct);
        CHECK_THAT(language.text(row.detail).contains(marker) == !row.correct);
    }
    if (*order.action != RushChallenge::required(order.outcome()))
        CHECK_THAT(spoken.contains(marker + language.text(RushChallenge::label(*order.action))));
    CHECK_THAT(spoken.contains(language.text(RushChallenge::why(order.outcome()))));
}

// For a finished round. The lines are the score, three orders, the advice and the closing offer,
// hence advice + 5: one piece of advice gives six lines, with the advice at index 4.
void checkSummary(const RushChallenge& challenge) {
    for (const LanguagePack& language : LanguagePack::all()) {
        const QStringList lines = read(challenge, language).split(QLatin1Char('\n'));
        checkCoach(challenge, language);
        const int score = CHECK_VALUE(challenge.score());
        CHECK_THAT(score >= 0 && score <= 3);
        static const std::array<std::array<const char*, 2>, 4> words{{
            {"zero", "không"},
            {"one", "một"},
            {"two", "hai"},
            {"three", "ba"},
        }};
        const QList<Bilingual> advice = challenge.advice();
        CHECK_THAT(challenge.orders().size() == 3);
        CHECK_THAT(lines.size() == advice.size() + 5);
        CHECK_THAT(lines[0] == pick(language, "First try: ", "Lần đầu: ") +
                                   pick(language, words[score][0], words[score][1]) +
                                   pick(language, " out of three.", " trên ba."));
        for (int i = 0; i < 3; ++i) {
            const Order& order = challenge.orders()[i];
            const QString verdict =
                order.clean() ? pick(language, "Correct", "Đúng") : pick(language, "Review", "Ôn lại");
            CHECK_THAT(lines[1 + i] == pick(language, "Order ", "Đơn ") + spokenID(order.id, language) +
                                           QStringLiteral(": ") + verdict + QLatin1Char('.'));
        }
        CHECK_THAT(lines.last().startsWith(language.text(RushChallenge::offer())));
        for (qsizetype k = 0; k < advice.size(); ++k) {
            QString line = language.text(advice[k]);
            // Written advice may hold an arrow and the digit 3, neither of which may reach the
            // voice, so the expected line is turned into its spoken form first. The spoken line
            // may go on after it, hence startsWith().
            line.replace(u8(" → "), QStringLiteral(": "));
            line.replace(QStringLiteral("3 "), pick(language, "Three ", "Ba "));
            CHECK_THAT(lines[4 + k].startsWith(line));
        }
    }
}

std::optional<Order> paidOrder(const RushChallenge& challenge) {
    for (const Order& order : challenge.orders())
        if (order.outcome() == Outcome::paid)
            return order;
    return std::nullopt;
}

QList<Outcome> outcomes(const RushChallenge& challenge) {
    QList<Outcome> sequence;
    for (const Order& order : challenge.orders())
        sequence << order.outcome();
    return sequence;
}

// `previous` must be the round directly before `fresh`. The new one has to share no id with it,
// bring its outcomes in another order and carry a new token, so that answers and presses from the
// old round do not fit.
void verifyFresh(const RushChallenge& fresh, const RushChallenge& previous) {
    const QSet<int> ids = fresh.ids();
    // Seven ids agree with one order for each kind of match: two ids for an order whose receipt is
    // listed, three for the one without, so 2 + 2 + 3.
    CHECK_THAT(ids.size() == 7 && !ids.intersects(previous.ids()));
    CHECK_THAT(fresh.index() == 0 && !fresh.score() && fresh.token() != previous.token());

    std::set<QString> guests;
    std::set<Evidence> matches;
    for (const Order& order : fresh.orders()) {
        guests.insert(order.guest.en);
        matches.insert(order.match());
    }
    CHECK_THAT(fresh.orders().size() == 3 && guests.size() == 3);
    const QList<Outcome> sequence = outcomes(fresh);
    CHECK_THAT(sequence != outcomes(previous));
    // Three orders cover all three kinds of match, so each kind occurs once in a round.
    CHECK_THAT(matches == std::set<Evidence>(RushChallenge::allEvidence.begin(), RushChallenge::allEvidence.end()));
    CHECK_THAT(std::set<Outcome>(sequence.begin(), sequence.end()) ==
               std::set<Outcome>(RushChallenge::allOutcomes.begin(), RushChallenge::allOutcomes.end()));

    const std::optional<Order> paid = paidOrder(fresh);
    const std::optional<Order> paidBefore = paidOrder(previous);
    // The paid order must also match differently from last time, so a remembered row does not
    // carry over.
    CHECK_THAT(paid && paidBefore && paid->match() != paidBefore->match());

    // Two rows per order is fixed by the type.
    for (const Order& order : fresh.orders()) {
        CHECK_THAT(!order.evidence && !order.action);
        // Exactly one row of an order is paid, including the order that neither row matches.
        CHECK_THAT(order.rows[0].paid != order.rows[1].paid);
        CHECK_THAT(order.rows[0].id != order.rows[1].id);
    }
}

// Plays twelve rounds without a mistake and takes the extra order after each. The same challenge
// goes on through replay(), so the later cycles run on freshly dealt sets and not on the fixed
// one.
void extraPractice() {
    RushChallenge challenge = RushChallenge::fixture();
    QSet<int> previousIDs;
    for (int cycle = 0; cycle < 12; ++cycle) {
        for (int step = 0; step < 3; ++step) {
            const Order order = CHECK_VALUE(challenge.current());
            // The extra order is refused as long as one of the three regular orders is unfinished.
            CHECK_THAT(refuse(challenge, Input::extra()));
            CHECK_THAT(accept(challenge, Input::evidence(order.match())));
            CHECK_THAT(accept(challenge, Input::action(RushChallenge::required(order.outcome()))));
            CHECK_THAT(accept(challenge, Input::next()));
        }
        // Copied at the summary, to prove later that the extra order left the round itself
        // untouched.
        const RushChallenge before = challenge;

        CHECK_THAT(accept(challenge, Input::extra()));
        CHECK_THAT(challenge.practicingExtra() && challenge.score() == 3);
        const Order extra = CHECK_VALUE(challenge.current());
        for (const LanguagePack& language : LanguagePack::all())
            checkCoach(challenge, language);

        // One of the two receipts must carry the order's id with its last two digits exchanged, so
        // that the order cannot be matched at a glance.
        const int nearMiss = swapped(extra.id);
        CHECK_THAT(nearMiss != extra.id && (extra.rows[0].id == nearMiss || extra.rows[1].id == nearMiss));
        // previousIDs is empty in the first cycle, so this has something to compare from the
        // second cycle on.
        CHECK_THAT(!previousIDs.intersects(challenge.ids()));
        // Neither way out is open until both choices of the extra order are made.
        CHECK_THAT(refuse(challenge, Input::returnSummary()));
        CHECK_THAT(refuse(challenge, Input::replay()));

        CHECK_THAT(accept(challenge, Input::evidence(extra.match())));
        // Refused even when row one is the right answer: a lock also turns down the same choice
        // again.
        CHECK_THAT(refuse(challenge, Input::evidence(Evidence::one)));
        for (const LanguagePack& language : LanguagePack::all()) {
            const QString text = read(challenge, language);
            CHECK_THAT(text.startsWith(language.text(RushChallenge::extraLabel())));
            CHECK_THAT(!text.contains(pick(language, "First try", "Lần đầu")));
        }

        // `retry` is expected to be the wrong action whatever the outcome, so the verdicts are
        // right for the receipt and wrong for the action in each cycle.
        CHECK_THAT(accept(challenge, Input::action(Action::retry)));
        // An extra order is left through returnSummary(), not through next().
        CHECK_THAT(refuse(challenge, Input::next()));
        const QList<RushChallenge::Feedback> verdicts = CHECK_VALUE(challenge.current()).feedback();
        CHECK_THAT(verdicts.size() == 2 && verdicts[0].correct && !verdicts[1].correct);
        for (const LanguagePack& language : LanguagePack::all()) {
            checkCorrections(challenge, language);
            checkCoach(challenge, language);
        }

        CHECK_THAT(accept(challenge, Input::returnSummary()));
        // One extra order per round. Its mistake stays apart: orders, score and advice equal the
        // copy taken before it.
        CHECK_THAT(refuse(challenge, Input::extra()));
        CHECK_THAT(challenge.extraResult() && challenge.orders() == before.orders());
        CHECK_THAT(challenge.score() == before.score() && challenge.advice() == before.advice());
        for (const LanguagePack& language : LanguagePack::all()) {
            checkCoach(challenge, language);
            const QString text = read(challenge, language);
            // The summary now names the extra practice in place of offering it.
            CHECK_THAT(text.contains(language.text(RushChallenge::extraLabel())));
            CHECK_THAT(!text.contains(language.text(RushChallenge::offer())));
        }

        // Taken before replay() deals a new set, so the next cycle is compared with the one just
        // left.
        previousIDs = challenge.ids();
        CHECK_THAT(accept(challenge, Input::replay()));
        CHECK_THAT(!challenge.extraOrder() && !challenge.score());
    }
    Checks::report(
        QStringLiteral("PASS independent practice, swapped digits, locked choices, separate verdicts and replay"));
}

// Takes one session through a whole rush, a restart, a stop and a close. No voice runs: the speech
// events are sent by hand, which allows late reports for utterances the session has already
// dropped.
void lifecycle() {
    ShiftSession session(LanguagePack::english(), QString(), true);
    SpeechEvents& hub = session.voice().events();

    // Reports the narration as spoken up to its first two characters.
    const auto speak = [&] {
        // The events come in the order a real voice would send them. The utterance is returned so
        // that a caller can report on it again after it has become stale.
        const auto utterance = std::make_shared<SpeechUtterance>(session.narration());
        hub.prepare(utterance);
        hub.start(utterance);
        hub.word(utterance, TextRange{0, 2});
        CHECK_THAT(session.speaking() && !session.cue().isEmpty());
        return utterance;
    };
    // A deliberate press of the current step.
    const auto choose = [&](const Input& input) {
        // The token is read at the time of the press, since one taken before an earlier choice is
        // out of date.
        const QUuid token = CHECK_VALUE(session.rush()).token();
        session.rushChoose(input, token, std::nullopt);
    };
    const auto rush = [&]() -> const RushChallenge& { return CHECK_VALUE(session.rush()); };

    // Coaching belongs to a rush and cannot be switched on before one has started.
    session.setCoaching(true);
    CHECK_THAT(!session.coaching() && !session.reading());

    const SpeechUtterancePtr first = speak();
    CHECK_THAT(session.readAlong().isEmpty());

    session.startRush(RushChallenge::fixture(), std::nullopt);
    // A late start report for speech from before the rush must not make the session speak again.
    hub.start(first);
    CHECK_THAT(!session.speaking() && session.cue().isEmpty() && !session.continuous());
    CHECK_THAT(!session.coaching() && !session.reading());

    // During a rush the ordinary shift controls have no effect: not continuous listening, an
    // answer action, the procedure, nor the microphone.
    session.setContinuous(true);
    session.choose(DinnerShift::Action::start, DinnerShift::Scene::intro, std::nullopt);
    session.showProcedure(true);
    session.openAnswer();
    session.listen();
    CHECK_THAT(!session.answerOpen() && !session.listening() && !session.continuous() && !session.procedureOpen());
    CHECK_THAT(session.state().scene == DinnerShift::Scene::intro && session.listener().released());

    // Kept from before the first choice, for presses that arrive too late.
    const QUuid stale = rush().token();
    speak();
    choose(Input::evidence(Evidence::one));
    // A copy, so the session's rush can be compared with it after the rejected presses and the
    // language change.
    const RushChallenge r1 = rush();
    // The receipt alone is not judged yet; the pose stays idle and so gives nothing away before
    // the action is chosen.
    CHECK_THAT(session.pose() == PelPose::idle);
    CHECK_THAT(!session.speaking() && session.cue().isEmpty());

    // None of the following may choose an action: a double click, a held key that repeats, a key
    // release, or a press with an old token. The comparison with r1 further down proves it for all
    // of them together.
    const InputEvent doubleClick{InputEvent::Kind::leftMouseUp, 2, false, 0};
    session.rushChoose(Input::action(Action::retry), r1.token(), doubleClick);
    for (const int key : {InputEvent::returnKey, InputEvent::space, InputEvent::keypadEnter}) {
        session.rushChoose(Input::action(Action::retry), r1.token(),
                           InputEvent{InputEvent::Kind::keyDown, 0, true, key});
        session.rushChoose(Input::action(Action::retry), r1.token(),
                           InputEvent{InputEvent::Kind::keyUp, 0, false, key});
    }
    session.rushChoose(Input::action(Action::retry), stale, std::nullopt);

    const QString before = session.narration();
    const SpeechUtterancePtr second = speak();
    // Changing the language in mid-speech stops the voice and changes the narration, while the
    // locked choice stays. The finish report for the stopped utterance must be ignored.
    session.select(LanguagePack::vietnamese());
    hub.finish(second);
    CHECK_THAT(session.rush() == r1 && session.narration() != before && !session.speaking());
    CHECK_THAT(CHECK_VALUE(rush().current()).feedback().isEmpty() && !rush().score());

    // `log` is the right action for the first order, but row one was the wrong receipt, and one
    // mistake is enough for the retry pose.
    choose(Input::action(Action::log));
    CHECK_THAT(session.pose() == PelPose::retry);
    // The second click of a double click must not skip the feedback; the order is still 318 below.
    session.rushChoose(Input::next(), rush().token(), doubleClick);
    {
        const Order order = CHECK_VALUE(rush().current());
        const QList<RushChallenge::Feedback> verdicts = order.feedback();
        CHECK_THAT(order.id == 318);
        CHECK_THAT(verdicts.size() == 2 && !verdicts[0].correct && verdicts[1].correct);
    }

    // Both choices for the second order are right, so its pose is solved.
    choose(Input::next());
    choose(Input::evidence(Evidence::neither));
    CHECK_THAT(session.pose() == PelPose::idle);
    choose(Input::action(Action::pause));
    CHECK_THAT(session.pose() == PelPose::solved);

    choose(Input::next());
    choose(Input::evidence(Evidence::one));
    choose(Input::action(Action::hand));
    choose(Input::next());
    session.select(LanguagePack::english());
    // The first order was not clean, so the score is 2 and the summary keeps the retry pose. The
    // clean round further down ends with 3 and the solved pose.
    CHECK_THAT(rush().score() == 2 && session.pose() == PelPose::retry);

    speak();
    // Losing focus silences the voice and keeps the rush, as does interrupt() after the replay.
    session.deactivate();
    CHECK_THAT(!session.speaking() && rush().score() == 2);

    choose(Input::replay());
    speak();
    session.interrupt();
    CHECK_THAT(!session.speaking() && !rush().score());

    speak();
    // Stop ends the rush and puts the shift back at its intro. A press that arrives afterwards
    // must not bring the rush back.
    session.stop();
    session.rushChoose(Input::evidence(Evidence::one), stale, std::nullopt);
    CHECK_THAT(!session.rush() && !session.speaking() && session.state().scene == DinnerShift::Scene::intro);

    QList<DinnerShift::Action> script;
    for (const DinnerShift::Action action : ShiftChecks::solo)
        script << action;
    script << DinnerShift::Action::check << DinnerShift::Action::close;
    // Each action is given with the scene the session has reached by then. The script has to end
    // in Scene::done, from where a rush can be started as well.
    for (const DinnerShift::Action action : script)
        session.choose(action, session.state().scene, std::nullopt);
    CHECK_THAT(session.state().scene == DinnerShift::Scene::done && session.canStartRush());

    session.startRush(std::nullopt, std::nullopt);
    CHECK_THAT(session.rush() && session.pose() == PelPose::idle);
    // No set was handed in this time, so the right answers are taken from each order and not from
    // the fixed positions.
    for (int step = 0; step < 3; ++step) {
        const Order order = CHECK_VALUE(rush().current());
        choose(Input::evidence(order.match()));
        CHECK_THAT(session.pose() == PelPose::idle);
        choose(Input::action(RushChallenge::required(order.outcome())));
        CHECK_THAT(session.pose() == PelPose::solved);
        choose(Input::next());
    }
    CHECK_THAT(rush().score() == 3 && session.pose() == PelPose::solved);

    session.close();
    // A closed session must refuse to start another rush.
    session.startRush(std::nullopt, std::nullopt);
    CHECK_THAT(session.closed() && !session.rush());

    // Pausing the tutor session closes its shift session for good.
    Session parent(true);
    parent.openShift();
    // The shared pointer keeps the shift session alive after its parent has let go, so its closed
    // state can still be read.
    const std::shared_ptr<ShiftSession> shift = CHECK_VALUE(parent.sharedShift());
    shift->startRush(std::nullopt, std::nullopt);
    CHECK_THAT(shift->rush().has_value());
    parent.pause();
    CHECK_THAT(parent.shift() == nullptr);
    CHECK_THAT(shift->closed() && !shift->rush());
}

struct Word {
    QString text;
    TextRange range;
};

// Splits at white space and keeps the position of each word in UTF-16 units: "ab cd" gives the
// ranges {0, 2} and {3, 2}. Several spaces in a row produce no empty word.
QList<Word> words(const QString& text) {
    QList<Word> found;
    qsizetype start = -1;
    // The loop runs one step past the end so that a word touching the end is stored too; the size
    // test comes first and keeps at() in range.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i).isSpace()) {
            if (start >= 0)
                found.push_back({text.mid(start, i - start), TextRange{start, i - start}});
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return found;
}

// The nine inputs that play the fixed set through: a wrong receipt with the
// right action on the first order, the other two right (score 2).
const std::array<Input, 9>& fixtureScript() {
    static const std::array<Input, 9> script{
        Input::evidence(Evidence::one),     Input::action(Action::log),   Input::next(),
        Input::evidence(Evidence::neither), Input::action(Action::pause), Input::next(),
        Input::evidence(Evidence::one),     Input::action(Action::hand),  Input::next(),
    };
    return script;
}

// The dinner-shift screen over the session, written as "<name>.png". The
// screen is made only when it will be rendered; snapshotView owns it then.
void render(ShiftSession& session, const QString& name, QSize size) {
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
        return;
    Checks::snapshotView(new ShiftView(&session, [] {}), name, size);
}

// One input with the running rush's current token; a rush must be running.
void choose(ShiftSession& session, const Input& input) {
    const QUuid token = CHECK_VALUE(session.rush()).token();
    session.rushChoose(input, token, std::nullopt);
}

// Checks the read-along line, which shows up to seven words ending at the one reported. It must
// stay empty before the first valid report and after the reading ends, and reading must not change
// the rush.
void followRead(const LanguagePack& language) {
    ShiftSession shift(language, QString(), true);
    SpeechEvents& events = shift.voice().events();

    shift.startRush(RushChallenge::fixture(), std::nullopt);
    const QUuid token = CHECK_VALUE(shift.rush()).token();
    shift.rushChoose(Input::evidence(Evidence::two), token, std::nullopt);
    // A copy for the comparison at the end.
    const RushChallenge kept = CHECK_VALUE(shift.rush());
    // The rush screen after each stage, under the rush fixtures' switch.
    const auto shot = [&shift, &language](const char* stage) {
        if (qEnvironmentVariable("TUTOR_RUSH_QA") != QLatin1String("1"))
            return;
        render(shift, QStringLiteral("rush-%1-850-follow-%2").arg(language.id(), QLatin1String(stage)),
               QSize(850, 680));
    };
    shot("idle");

    const SpeechUtterancePtr spoken = shift.prepareRushReadForQA();
    CHECK_VALUE(spoken.get());
    const QList<Word> narration = words(spoken->text());
    CHECK_THAT(!narration.isEmpty());
    const TextRange firstWord = narration.front().range;

    // A word reported before the start counts for nothing: the session is reading, but neither the
    // pose nor the line shows it yet.
    events.word(spoken, firstWord);
    CHECK_THAT(shift.reading() && shift.pose() != PelPose::speak && shift.readAlong().isEmpty());
    shot("preparing");
    // The start brings the speaking pose; the line still waits for a word.
    events.start(spoken);
    CHECK_THAT(shift.reading() && shift.pose() == PelPose::speak && shift.readAlong().isEmpty());
    shot("started");
    events.word(spoken, firstWord);
    CHECK_THAT(shift.readAlong() == narration.front().text);
    shot("word");

    CHECK_THAT(narration.size() >= 7);
    qsizetype longest = -1;
    QString window;
    TextRange longWord;
    // Looks for the widest line the screen must hold. n is the last of seven words, so it starts
    // at 6; width is counted in graphemes, because an accented letter may take several code units.
    // On a tie the earlier window stays.
    for (qsizetype n = 6; n < narration.size(); ++n) {
        QStringList seven;
        for (qsizetype i = n - 6; i <= n; ++i)
            seven << narration[i].text;
        const QString joined = seven.join(QLatin1Char(' '));
        const qsizetype length = Text::graphemeCount(joined);
        if (length > longest) {
            longest = length;
            window = joined;
            longWord = narration[n].range;
        }
    }
    // The report jumps straight to this word, so the line must be built from the position in the
    // text and not from the words reported so far.
    events.word(spoken, longWord);
    CHECK_THAT(shift.readAlong() == window);
    shot("long");

    shift.interrupt();
    // Reports for an interrupted utterance arrive late and must not revive the reading.
    events.start(spoken);
    events.word(spoken, firstWord);
    CHECK_THAT(!shift.reading() && !shift.speaking() && shift.readAlong().isEmpty());
    shot("interrupt");

    const SpeechUtterancePtr again = shift.prepareRushReadForQA();
    CHECK_VALUE(again.get());
    events.start(again);
    events.word(again, firstWord);
    // The old utterance finishes while the new one is being read. This must not clear the new
    // line; the finish of the new one must.
    events.finish(spoken);
    CHECK_THAT(!shift.readAlong().isEmpty());
    events.finish(again);
    CHECK_THAT(!shift.reading() && !shift.speaking() && shift.readAlong().isEmpty());

    CHECK_THAT(shift.rush() == kept && !shift.listening() && shift.listener().released());
    shot("finish");
    shift.close();
}

}  // namespace

// Plays the screens to be pictured: an extra order in five states and nine states of the normal
// course, for every language and both sizes. The inputs and their checks run even when no output
// folder is set, since render() then simply returns.
void renders() {
    RushChallenge extraPractice = RushChallenge::fixture();
    for (const Input& input : fixtureScript())
        CHECK_THAT(extraPractice.apply(input));
    CHECK_THAT(extraPractice.apply(Input::extra()));

    struct Step {
        const char* name;
        std::optional<Input> input;
    };
    struct State {
        const char* name;
        bool rush;
        bool shiftDone;
        int inputs;
    };
    // `inputs` is how many steps of fixtureScript() are played first: 1 leaves the first order
    // waiting for its action, 2 shows its feedback, 3 opens the second order and 9 reaches the
    // summary.
    static const std::array<State, 9> states{{
        {"intro", false, false, 0},
        {"receipt", true, false, 0},
        {"action", true, false, 1},
        {"feedback", true, false, 2},
        {"missing", true, false, 3},
        {"neither", true, false, 4},
        {"solved", true, false, 5},
        {"summary", true, false, 9},
        {"complete", false, true, 0},
    }};
    const std::array<QSize, 2> sizes{QSize(850, 680), QSize(960, 710)};

    for (const LanguagePack& language : LanguagePack::all()) {
        for (const QSize size : sizes) {
            const QString prefix = QStringLiteral("rush-%1-%2-").arg(language.id(), QString::number(size.width()));

            {
                ShiftSession session(language, QString(), true);
                session.startRush(extraPractice, std::nullopt);
                const Order extra = CHECK_VALUE(CHECK_VALUE(session.rush()).current());
                // Row two when row one matches, otherwise row one, which is wrong for a match on
                // row two and for no match alike.
                const Evidence wrong = extra.match() == Evidence::one ? Evidence::two : Evidence::one;
                const std::array<Step, 4> steps{{
                    {"extra", std::nullopt},
                    {"extra-action", Input::evidence(wrong)},
                    {"extra-feedback", Input::action(RushChallenge::required(extra.outcome()))},
                    {"extra-result", Input::returnSummary()},
                }};
                // The steps share one session and build on each other, so their order in the array
                // matters.
                for (const Step& step : steps) {
                    if (step.input)
                        choose(session, *step.input);
                    render(session, prefix + QLatin1String(step.name), size);
                }
                session.close();
            }

            {
                // A copy, so the shared value stays at the undecided extra order for the next
                // language and size. The choices are made on the value, and the session starts
                // with them already in place.
                RushChallenge correct = extraPractice;
                const Order extra = CHECK_VALUE(correct.current());
                CHECK_THAT(correct.apply(Input::evidence(extra.match())));
                CHECK_THAT(correct.apply(Input::action(RushChallenge::required(extra.outcome()))));
                checkCorrections(correct, language);
                ShiftSession session(language, QString(), true);
                session.startRush(correct, std::nullopt);
                render(session, prefix + QStringLiteral("extra-correct"), size);
                session.close();
            }

            for (const State& state : states) {
                // Each state begins with a new session and plays its inputs from the start, so no
                // picture depends on the one before.
                ShiftSession session(language, QString(), true);
                if (state.shiftDone) {
                    for (const DinnerShift::Action action : ShiftChecks::solo)
                        session.choose(action, session.state().scene, std::nullopt);
                    for (const DinnerShift::Action action : {DinnerShift::Action::check, DinnerShift::Action::close})
                        session.choose(action, session.state().scene, std::nullopt);
                } else if (state.rush) {
                    session.startRush(RushChallenge::fixture(), std::nullopt);
                }
                for (int i = 0; i < state.inputs; ++i)
                    choose(session, fixtureScript()[static_cast<std::size_t>(i)]);
                CHECK_THAT(session.rush().has_value() == state.rush);
                if (state.shiftDone)
                    CHECK_THAT(session.state().scene == DinnerShift::Scene::done);
                render(session, prefix + QLatin1String(state.name), size);
                session.close();
            }
        }
    }
}

void run() {
    {
        // Ids with zeros and a repeated digit, outside the fixed set: 100 must be read as "one
        // zero zero" and not as a hundred. The expected text is written out because spokenID()
        // does not know these ids.
        const RushChallenge digits({Order{100, {Row{100, true}, Row{909, false}}, RushChallenge::guests()[0]}});
        CHECK_THAT(read(digits, LanguagePack::english()).contains(QStringLiteral("Order one zero zero.")));
        CHECK_THAT(read(digits, LanguagePack::vietnamese()).contains(u8("Dòng hai, chín không chín, Thất bại.")));
    }

    // Indexed by the position of the order in the fixed set.
    constexpr std::array<Evidence, 3> rightEvidence{Evidence::two, Evidence::neither, Evidence::one};
    constexpr std::array<Action, 3> rightAction{Action::log, Action::pause, Action::hand};
    int combinations = 0;
    // `position` picks one of the three fixed orders and `slot` the step at which it is played.
    // With position 2 and slot 0 the third order comes first and the first one third. The right
    // answers stay tied to the position.
    for (int slot = 0; slot < 3; ++slot) {
        for (int position = 0; position < 3; ++position) {
            for (const Evidence chosenEvidence : RushChallenge::allEvidence) {
                for (const Action chosenAction : RushChallenge::allActions) {
                    QList<Order> orders = RushChallenge::fixture().orders();
                    const Order underCheck = orders[position];
                    orders.swapItemsAt(position, slot);
                    RushChallenge challenge(orders);
                    const bool evidenceRight = chosenEvidence == rightEvidence[position];
                    const bool actionRight = chosenAction == rightAction[position];

                    for (int step = 0; step < 3; ++step) {
                        const Order order = CHECK_VALUE(challenge.current());
                        // Nothing about right or wrong may show before both choices are made, and
                        // no score before the round is complete.
                        CHECK_THAT(!challenge.score() && challenge.advice().isEmpty() && order.feedback().isEmpty());
                        CHECK_THAT(refuse(challenge, Input::next()));
                        // An action is refused until a receipt has been chosen, as are moving on
                        // and replaying.
                        CHECK_THAT(refuse(challenge, Input::action(chosenAction)));
                        CHECK_THAT(refuse(challenge, Input::replay()));
                        checkPrompt(challenge);

                        // The other two orders are answered correctly, so score and advice depend
                        // on the checked order alone.
                        const Evidence evidence = step == slot ? chosenEvidence : order.match();
                        CHECK_THAT(accept(challenge, Input::evidence(evidence)));
                        CHECK_THAT(CHECK_VALUE(challenge.current()).feedback().isEmpty());
                        CHECK_THAT(refuse(challenge, Input::evidence(Evidence::two)));
                        checkPrompt(challenge);

                        const Action action = step == slot ? chosenAction : RushChallenge::required(order.outcome());
                        CHECK_THAT(accept(challenge, Input::action(action)));
                        CHECK_THAT(refuse(challenge, Input::action(Action::retry)));
                        CHECK_THAT(refuse(challenge, Input::evidence(Evidence::one)));

                        if (step == slot) {
                            const Order decided = CHECK_VALUE(challenge.current());
                            const QList<RushChallenge::Feedback> verdicts = decided.feedback();
                            // Confirms that the exchange put the intended order into this slot
                            // before its verdicts are judged.
                            CHECK_THAT(decided.id == underCheck.id);
                            CHECK_THAT(verdicts.size() == 2 && verdicts[0].correct == evidenceRight &&
                                       verdicts[1].correct == actionRight);
                            for (const LanguagePack& language : LanguagePack::all()) {
                                const QString spoken = read(challenge, language);
                                checkCorrections(challenge, language);
                                checkCoach(challenge, language);
                                const QString id = spokenID(underCheck.id, language);
                                // A wrong choice of receipt must be read back by name, next to the
                                // correct one checked below.
                                if (!evidenceRight)
                                    CHECK_THAT(spoken.contains(spokenChoice(underCheck, chosenEvidence, language)));
                                CHECK_THAT(spoken.contains(id));
                                const Evidence right = rightEvidence[position];
                                // An order without a match is explained by its own id and the
                                // missing reply, since there is no row to point to.
                                if (right == Evidence::neither) {
                                    CHECK_THAT(spoken.contains(pick(language, "Neither receipt is for ",
                                                                    "Cả hai hóa đơn đều không phải của đơn ") +
                                                               id));
                                    CHECK_THAT(spoken.contains(pick(language, "missing reply", "Thiếu phản hồi")));
                                } else {
                                    CHECK_THAT(spoken.contains(spokenChoice(underCheck, right, language)));
                                    CHECK_THAT(spoken.contains(language.text(rowOf(underCheck, right).status())));
                                }
                            }
                        }
                        CHECK_THAT(accept(challenge, Input::next()));
                    }

                    // The score counts clean orders. Two mistakes in one order cost the same
                    // single point as one mistake, so the result is 3 or 2.
                    CHECK_THAT(challenge.score() == (evidenceRight && actionRight ? 3 : 2));
                    checkSummary(challenge);
                    QString advice;
                    for (const Bilingual& line : challenge.advice())
                        advice += line.en;
                    // Each piece of advice has to appear for its own kind of mistake and stay away
                    // otherwise: reading every digit for a wrong receipt, practicing the action
                    // for a wrong action.
                    CHECK_THAT(advice.contains(QStringLiteral("every digit")) == !evidenceRight);
                    CHECK_THAT(advice.contains(QStringLiteral("Practice the action")) == !actionRight);
                    CHECK_THAT(refuse(challenge, Input::next()));
                    CHECK_THAT(refuse(challenge, Input::action(Action::retry)));
                    CHECK_THAT(refuse(challenge, Input::evidence(Evidence::neither)));

                    // Copied before the replay, because verifyFresh() needs the finished round to
                    // compare the new one with.
                    const RushChallenge finished = challenge;
                    CHECK_THAT(accept(challenge, Input::replay()));
                    verifyFresh(challenge, finished);
                    ++combinations;
                }
            }
        }
    }
    // 3 slots * 3 positions * 3 receipt choices * 4 actions = 108. A loop that was cut short would
    // show here.
    CHECK_THAT(combinations == 108);

    RushChallenge previous = RushChallenge::fixture();
    // Eighty deals in a chain, each compared with the one directly before it. Ids may come back
    // later, just not in the next round.
    for (int deal = 0; deal < 80; ++deal) {
        const RushChallenge fresh = RushChallenge::fresh(previous);
        verifyFresh(fresh, previous);
        previous = fresh;
    }

    extraPractice();
    lifecycle();
    for (const LanguagePack& language : LanguagePack::all())
        followRead(language);

    Checks::report(QStringLiteral(
        "PASS Rush challenge 108 combinations EN/VI, feedback, score, advice, fresh sets, locked choices, "
        "language, interruption, Stop and exit"));
    if (qEnvironmentVariable("TUTOR_RUSH_QA") == QLatin1String("1"))
        renders();
}

}  // namespace RushChecks
