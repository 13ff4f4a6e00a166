#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "course/Bilingual.h"

// The dinner shift at the till: guided order 84 (no payment reply, the log
// shows a failure, the lead signs off one retry), then the learner's solo
// order 85 (the receipt shows it paid). A pure value; the shift session
// holds one and changes it only through choose() and stop().
struct DinnerShift {
    enum class Action { start, check, retry, close, ask, reply, next, again };
    static constexpr std::array<Action, 8> allActions{Action::start, Action::check, Action::retry, Action::close,
                                                      Action::ask,   Action::reply, Action::next,  Action::again};
    // Raw values are the case names.
    static QString toString(Action action);
    static std::optional<Action> actionFromString(const QString& raw);
    // The button text.
    static const Bilingual& label(Action action);

    enum class Scene { intro, first, checked, pending, signed_, paid, second, receipt, done, missed, stopped };
    static constexpr std::array<Scene, 11> allScenes{Scene::intro,   Scene::first,  Scene::checked, Scene::pending,
                                                     Scene::signed_, Scene::paid,   Scene::second,  Scene::receipt,
                                                     Scene::done,    Scene::missed, Scene::stopped};
    // The actions offered, in button order.
    static const QList<Action>& options(Scene scene);
    static bool solo(Scene scene);
    static bool active(Scene scene);
    static const Bilingual& title(Scene scene);
    static const Bilingual& dialogue(Scene scene);
    // The hint question of the guided scenes that count mistakes.
    static const std::optional<Bilingual>& prompt(Scene scene);

    // Raw values are the receipt's English texts.
    enum class IncidentEvent { logged, alertedMai, requestedReview };
    static QString toString(IncidentEvent event);
    static std::optional<IncidentEvent> incidentFromString(const QString& raw);

    struct Ticket {
        enum class Status { ready, unknown, failed, completed };
        enum class Approval { notRequested, pending, signed_, used };

        struct Item {
            int count = 0;
            Bilingual name;
            int cents = 0;  // unit price
            int subtotal() const { return count * cents; }
        };

        int number = 0;  // 84 or 85
        Status status = Status::ready;
        // The shift lead's retry approval; none when no approval is in play.
        std::optional<Approval> approval;

        // Order 84's items for number 84, order 85's for any other number.
        const QList<Item>& items() const;
        // In cents.
        int total() const;

        bool operator==(const Ticket&) const = default;
    };

    // The three procedure rules of the procedure card.
    static const QList<Bilingual>& procedure();

    QList<IncidentEvent> incident;
    Scene scene = Scene::intro;
    int mistakes = 0;  // wrong offered moves in this scene, 0 to 2

    // Absent once stopped.
    std::optional<Ticket> ticket() const;
    const Bilingual& title() const;
    // The line the persona says.
    const Bilingual& caption() const;

    // One move; an action the scene does not offer changes nothing.
    void choose(Action action);
    void stop();
};
