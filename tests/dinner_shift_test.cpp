/*
 * Tests the dinner shift exercise as a state machine: a scene, a count of mistakes, a ticket and a
 * list of incident events, moved on by choose() and ended by stop(). The main test follows the
 * right actions through both orders; before each step it tries the other actions on copies, then
 * checks where the step arrived. Smaller tests fix the tables behind this, such as the options of
 * each scene, the ticket contents and the raw strings of actions and events. The last ones cover
 * the choice of language and the composed form of the texts.
 */
#include "shift/DinnerShift.h"

#include <gtest/gtest.h>
#include <QString>
#include <limits>
#include <ostream>

#include "course/LanguagePack.h"

// GoogleTest finds PrintTo through the namespace of its argument, and QString lives in the global
// one, so this overload has to stay outside the unnamed namespace. It makes failures show readable
// quoted text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;
using IncidentEvent = DinnerShift::IncidentEvent;
using Ticket = DinnerShift::Ticket;
using Status = Ticket::Status;
using Approval = Ticket::Approval;

// List comparison respects order, so a test that compares with this also fixes the sequence in
// which the events are recorded.
const QList<IncidentEvent> allEvents{IncidentEvent::logged, IncidentEvent::alertedMai, IncidentEvent::requestedReview};

std::string name(Action action) {
    return DinnerShift::toString(action).toStdString();
}

// The path through both orders: from, the right action, where it leads.
struct Step {
    Scene from;
    Action action;
    Scene target;
};
// Each target is the next row's starting scene, which the walk asserts as it goes. The last row
// leads back to first instead of intro, so playing again skips the opening.
const Step walk[] = {
    {Scene::intro, Action::start, Scene::first},    {Scene::first, Action::check, Scene::checked},
    {Scene::checked, Action::ask, Scene::pending},  {Scene::pending, Action::reply, Scene::signed_},
    {Scene::signed_, Action::retry, Scene::paid},   {Scene::paid, Action::next, Scene::second},
    {Scene::second, Action::check, Scene::receipt}, {Scene::receipt, Action::close, Scene::done},
    {Scene::done, Action::again, Scene::first},
};

// Checks what must hold on entering a scene, whichever step led there. An ASSERT in this helper
// ends only the helper, and the walk goes on to its next step.
void expectArrival(const DinnerShift& shift) {
    const std::optional<Ticket> ticket = shift.ticket();
    ASSERT_TRUE(ticket);
    switch (shift.scene) {
        case Scene::first:
            EXPECT_EQ(ticket->status, Status::unknown);
            // The scene is entered twice, from intro and again from done; the second time this
            // shows that nothing of the earlier round is left in the incident list.
            EXPECT_TRUE(shift.incident.isEmpty());
            break;
        case Scene::checked:
            EXPECT_EQ(ticket->status, Status::failed);
            EXPECT_EQ(ticket->approval, Approval::notRequested);
            break;
        case Scene::pending:
            EXPECT_EQ(ticket->approval, Approval::pending);
            EXPECT_EQ(shift.incident, allEvents);
            break;
        case Scene::signed_: EXPECT_EQ(ticket->approval, Approval::signed_); break;
        case Scene::paid:
            EXPECT_EQ(ticket->approval, Approval::used);
            EXPECT_EQ(ticket->status, Status::completed);
            // Once the approval is used and the ticket completed, retry is no longer on offer, so
            // the player cannot send the same payment again.
            EXPECT_FALSE(DinnerShift::options(Scene::paid).contains(Action::retry));
            break;
        case Scene::second:
        case Scene::receipt:
            EXPECT_EQ(ticket->number, 85);
            EXPECT_EQ(ticket->total(), 1275);
            // The second order involves no approval at all: the field is empty, which is a
            // different state from notRequested.
            EXPECT_EQ(ticket->approval, std::nullopt);
            EXPECT_TRUE(shift.incident.isEmpty());
            EXPECT_FALSE(DinnerShift::prompt(shift.scene));
            // With no prompt for these two scenes, the caption falls back to the scene's own
            // dialogue and the player gets no hint.
            EXPECT_EQ(shift.caption(), DinnerShift::dialogue(shift.scene));
            EXPECT_EQ(ticket->status, shift.scene == Scene::second ? Status::unknown : Status::completed);
            break;
        case Scene::done:
            EXPECT_TRUE(shift.title().en.contains(QStringLiteral("No duplicate")));
            EXPECT_TRUE(shift.incident.isEmpty());
            break;
        // intro, missed and stopped end up here, since no row of the walk has them as its target.
        default: ADD_FAILURE() << "walk arrived in an unexpected scene";
    }
}

// Every action but the step's own, tried on a copy of the shift.
void probe(const DinnerShift& shift, Action skip) {
    // Expects one of three results for an action other than the right one. If it is not on offer,
    // nothing changes; in a solo scene it ends the round in missed; in a guided scene it only
    // raises the count of mistakes and changes the hint.
    const Scene from = shift.scene;
    const std::optional<Ticket> remembered = shift.ticket();
    for (Action action : DinnerShift::allActions) {
        if (action == skip)
            continue;
        SCOPED_TRACE(name(action));
        // Each action gets its own copy, so a wrong one cannot disturb the real shift or the
        // actions tried after it.
        DinnerShift copy = shift;
        copy.choose(action);
        if (!DinnerShift::options(from).contains(action)) {
            EXPECT_EQ(copy.scene, from);
            EXPECT_EQ(copy.mistakes, 0);
            EXPECT_EQ(copy.ticket(), remembered);
            EXPECT_EQ(copy.incident, shift.incident);
        } else if (DinnerShift::solo(from)) {
            // One wrong choice is enough in a solo scene. From second, for instance, close leads
            // to missed with ticket 85 shown as completed, although its status was unknown a
            // moment before, and the count of mistakes stays at zero.
            EXPECT_EQ(copy.scene, Scene::missed);
            EXPECT_EQ(copy.mistakes, 0);
            EXPECT_EQ(copy.ticket(), (Ticket{85, Status::completed}));
            EXPECT_TRUE(copy.incident.isEmpty());
            EXPECT_EQ(DinnerShift::options(Scene::missed), QList<Action>{Action::again});
            EXPECT_TRUE(copy.title().en.contains(QStringLiteral("Review")));
            // The only option in missed is again, so retry must leave the scene alone, and again
            // then starts over at the first order with a clean ticket.
            copy.choose(Action::retry);
            EXPECT_EQ(copy.scene, Scene::missed);
            copy.choose(Action::again);
            EXPECT_EQ(copy.scene, Scene::first);
            ASSERT_TRUE(copy.ticket());
            EXPECT_EQ(copy.ticket()->approval, std::nullopt);
            EXPECT_TRUE(copy.incident.isEmpty());
        } else {
            EXPECT_EQ(copy.scene, from);
            // The first mistake shows the scene's prompt under a "Try again" title; the second
            // replaces the prompt with a line of the procedure; a third leaves the count at 2.
            EXPECT_EQ(copy.mistakes, 1);
            ASSERT_TRUE(DinnerShift::prompt(from));
            EXPECT_EQ(copy.caption(), *DinnerShift::prompt(from));
            EXPECT_EQ(copy.title(), (Bilingual{QStringLiteral("Try again"), QStringLiteral("Thử lại nhé")}));
            if (from == Scene::first) {
                // The first hint must not give the answer away.
                EXPECT_FALSE(copy.caption().en.contains(QStringLiteral("receipt")));
                EXPECT_FALSE(copy.caption().vi.contains(QStringLiteral("hóa đơn")));
            }
            copy.choose(action);
            EXPECT_EQ(copy.mistakes, 2);
            EXPECT_EQ(copy.caption(), DinnerShift::procedure()[from == Scene::first ? 0 : 2]);
            copy.choose(action);
            EXPECT_EQ(copy.mistakes, 2);
            EXPECT_EQ(copy.ticket(), remembered);
            EXPECT_EQ(copy.incident, shift.incident);
        }
    }

    SCOPED_TRACE("stop");
    DinnerShift stopped = shift;
    // stop() is tried from each scene the walk passes through, intro and done included. It must
    // drop the ticket, the incident and the mistakes, and start must then open the first order
    // again.
    stopped.stop();
    EXPECT_EQ(stopped.ticket(), std::nullopt);
    EXPECT_TRUE(stopped.incident.isEmpty());
    EXPECT_EQ(stopped.mistakes, 0);
    stopped.choose(Action::start);
    EXPECT_EQ(stopped.scene, Scene::first);
    ASSERT_TRUE(stopped.ticket());
    EXPECT_EQ(stopped.ticket()->status, Status::unknown);
}

TEST(DinnerShift, WalkThroughBothOrdersWithEveryProbe) {
    DinnerShift shift;
    ASSERT_EQ(shift.scene, Scene::intro);
    ASSERT_TRUE(shift.ticket());
    EXPECT_EQ(*shift.ticket(), (Ticket{84, Status::ready}));
    EXPECT_EQ(shift.ticket()->total(), 2650);

    for (const Step& step : walk) {
        SCOPED_TRACE("from step " + name(step.action));
        ASSERT_EQ(shift.scene, step.from);
        ASSERT_TRUE(DinnerShift::options(step.from).contains(step.action));
        // The probe runs before the real choice because it needs the scene the step starts from.
        // What it does on its copies must not show in shift, so the mistakes are still zero after
        // the step.
        probe(shift, step.action);
        shift.choose(step.action);
        ASSERT_EQ(shift.scene, step.target);
        EXPECT_EQ(shift.mistakes, 0);
        expectArrival(shift);
    }
}

TEST(DinnerShift, GuidedStartLogsTheIncidentOnAsk) {
    DinnerShift shift;
    shift.choose(Action::start);
    EXPECT_EQ(shift.scene, Scene::first);
    // Comparing the optional with a plain ticket also fails when it is empty, so no separate check
    // is needed. The approval left out of the braces has to be empty as well.
    EXPECT_EQ(shift.ticket(), (Ticket{84, Status::unknown}));

    shift.choose(Action::check);
    shift.choose(Action::ask);
    EXPECT_EQ(shift.scene, Scene::pending);
    EXPECT_EQ(shift.incident, allEvents);
    // Asking changes the approval to pending and leaves the status at failed, as the check had
    // found it.
    EXPECT_EQ(shift.ticket(), (Ticket{84, Status::failed, Approval::pending}));
}

// Order 84 has its own items, while 7 gets the same ones as 85, so they serve as the default for
// other numbers. Varying status and approval shows that neither has a say in the total.
TEST(DinnerShift, TicketItemsDependOnTheNumberAlone) {
    struct Case {
        Ticket ticket;
        int total;
        QString firstItem;
    };
    const Case cases[] = {
        {Ticket{84, Status::ready}, 2650, QStringLiteral("Chicken rice")},
        {Ticket{84, Status::completed, Approval::used}, 2650, QStringLiteral("Chicken rice")},
        {Ticket{85, Status::unknown}, 1275, QStringLiteral("Tofu bánh mì")},
        {Ticket{7, Status::failed, Approval::pending}, 1275, QStringLiteral("Tofu bánh mì")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticket.number);
        EXPECT_EQ(c.ticket.total(), c.total);
        ASSERT_EQ(c.ticket.items().size(), 2);
        EXPECT_EQ(c.ticket.items()[0].name.en, c.firstItem);
    }
    // Takes a copy of the item, so it stays valid after the temporary ticket is gone. Prices are
    // in cents: 2 × 1150 = 2300 of the order's 2650.
    const Ticket::Item rice = Ticket{84, Status::ready}.items()[0];
    EXPECT_EQ(rice.count, 2);
    EXPECT_EQ(rice.cents, 1150);
    EXPECT_EQ(rice.subtotal(), 2300);
}

TEST(DinnerShift, MistakesStayAtTwoEvenFromAnOversizedCount) {
    // Starts with the count at the largest int. Adding one before limiting it would overflow,
    // which is undefined for signed numbers, so the limit of 2 has to be applied without that
    // addition.
    DinnerShift shift{{}, Scene::first, std::numeric_limits<int>::max()};
    shift.choose(Action::retry);
    EXPECT_EQ(shift.mistakes, 2);
    EXPECT_EQ(shift.caption(), DinnerShift::procedure()[0]);
}

// The options are compared in order, so their sequence is fixed too. A prompt exists just where a
// guided scene also offers a wrong action; paid is active but has next as its single option and so
// needs none.
TEST(DinnerShift, SceneTable) {
    struct Case {
        Scene scene;
        QList<Action> options;
        bool solo;
        bool active;
        bool prompt;
    };
    const Case cases[] = {
        {Scene::intro, {Action::start}, false, false, false},
        {Scene::first, {Action::retry, Action::check, Action::close}, false, true, true},
        {Scene::checked, {Action::ask, Action::retry, Action::close}, false, true, true},
        {Scene::pending, {Action::reply, Action::retry}, false, true, true},
        {Scene::signed_, {Action::close, Action::retry}, false, true, true},
        {Scene::paid, {Action::next}, false, true, false},
        {Scene::second, {Action::close, Action::retry, Action::check}, true, true, false},
        {Scene::receipt, {Action::retry, Action::close, Action::ask}, true, true, false},
        {Scene::done, {Action::again}, false, false, false},
        {Scene::missed, {Action::again}, false, false, false},
        {Scene::stopped, {Action::start}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DinnerShift::title(c.scene).en.toStdString());
        EXPECT_EQ(DinnerShift::options(c.scene), c.options);
        EXPECT_EQ(DinnerShift::solo(c.scene), c.solo);
        EXPECT_EQ(DinnerShift::active(c.scene), c.active);
        EXPECT_EQ(DinnerShift::prompt(c.scene).has_value(), c.prompt);
    }
}

TEST(DinnerShift, RawValuesParseExactly) {
    for (Action action : DinnerShift::allActions)
        EXPECT_EQ(DinnerShift::actionFromString(DinnerShift::toString(action)), action);
    // Parsing is exact: a capital letter, a trailing space, an empty string and an unknown word
    // all give no action instead of a near match.
    for (const char* raw : {"Start", "start ", "", "reset"})
        EXPECT_EQ(DinnerShift::actionFromString(QString::fromUtf8(raw)), std::nullopt) << raw;

    const std::pair<IncidentEvent, const char*> events[] = {
        {IncidentEvent::logged, "Incident logged locally"},
        {IncidentEvent::alertedMai, "Mai alerted"},
        {IncidentEvent::requestedReview, "Decision requested"},
    };
    for (const auto& [event, raw] : events) {
        EXPECT_EQ(DinnerShift::toString(event), QString::fromUtf8(raw));
        EXPECT_EQ(DinnerShift::incidentFromString(QString::fromUtf8(raw)), event);
    }
    // The raw value of an event is its full sentence, so the name of the enumerator must not
    // parse.
    EXPECT_EQ(DinnerShift::incidentFromString(QStringLiteral("logged")), std::nullopt);
}

TEST(Bilingual, VietnameseOnlyForTheVietnamesePack) {
    const Bilingual text = DinnerShift::label(Action::close);
    EXPECT_EQ(LanguagePack::english().text(text), QStringLiteral("Hand over the order"));
    EXPECT_EQ(LanguagePack::vietnamese().text(text), QStringLiteral("Giao món cho khách"));
}

TEST(DinnerShift, EveryTextIsStoredComposed) {
    QList<Bilingual> texts = DinnerShift::procedure();
    for (Action action : DinnerShift::allActions)
        texts << DinnerShift::label(action);
    for (Scene scene : DinnerShift::allScenes) {
        texts << DinnerShift::title(scene) << DinnerShift::dialogue(scene);
        if (DinnerShift::prompt(scene))
            texts << *DinnerShift::prompt(scene);
    }
    // These two numbers cover both item lists, since the other numbers tested above share the
    // items of 85.
    for (int number : {84, 85})
        for (const Ticket::Item& item : Ticket{number, Status::ready}.items())
            texts << item.name;
    // The "Try again" title depends on the mistakes and does not come from the per-scene titles,
    // so a shift with one mistake is built to collect it.
    texts << DinnerShift{{}, Scene::first, 1}.title();
    for (const Bilingual& text : texts) {
        EXPECT_EQ(text.en, text.en.normalized(QString::NormalizationForm_C)) << text.en.toStdString();
        EXPECT_EQ(text.vi, text.vi.normalized(QString::NormalizationForm_C)) << text.vi.toStdString();
    }
}

}  // namespace
