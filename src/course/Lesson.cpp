/*
 * Runs the first-lesson chat as a small state machine around a reviewer practice. Questions go
 * through the language pack's match to an intent, and each intent leads to a fixed or rotating
 * reply; a checked reviewer gets feedback from Practice. Both paths end in record, which appends
 * the line and hands back its reply. The language lives inside the practice, so the chat and the
 * feedback cannot differ in language.
 */
#include "course/Lesson.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- Reviewer

QString toString(Reviewer reviewer) {
    // These strings are also lookup keys, for reviewerFromString and for the translation in check,
    // so they stay untranslated here. A new seat needs a case, since running past the switch is
    // undefined behaviour.
    switch (reviewer) {
        case Reviewer::minh: return QStringLiteral("Minh · Engineering");
        case Reviewer::ana: return QStringLiteral("Ana · QA");
    }
    Q_UNREACHABLE();
}

std::optional<Reviewer> reviewerFromString(const QString& display) {
    for (Reviewer reviewer : allReviewers())
        if (toString(reviewer) == display)
            return reviewer;
    return std::nullopt;
}

const QList<Reviewer>& allReviewers() {
    // reviewerFromString searches this list, so a seat left out of it could not be read back from
    // its display text.
    static const QList<Reviewer> reviewers{Reviewer::minh, Reviewer::ana};
    return reviewers;
}

// ---------------------------------------------------------------- Practice

Practice::Practice(LanguagePack language, std::optional<Reviewer> checked)
    : language(std::move(language)), checked_(checked) {}

QString Practice::result() const {
    // The missing choice is handled first because accepted() is false for it as well. After that,
    // false can only mean Minh, the builder, was picked.
    if (!checked_)
        return language(QStringLiteral("Choose a reviewer, then check your choice."));
    if (accepted())
        return language(QStringLiteral("Correct. Ana and Minh are different seats."));
    return language(QStringLiteral("Try again. Minh built this change and can’t review it."));
}

// ---------------------------------------------------------------- Lesson

Lesson::Line::Line(QString question, Reply reply)
    : id(QUuid::createUuid()), question(std::move(question)), reply(std::move(reply)) {}

const QString& Lesson::passage() {
    static const QString text = QStringLiteral("No self-approval. Builder and reviewer are always different seats.");
    return text;
}

const QString& Lesson::citation() {
    static const QString text = QStringLiteral("CORVEL.md § Review — proportional");
    return text;
}

const QString& Lesson::sample() {
    static const QString text = QStringLiteral("Can the builder and reviewer be the same person?");
    return text;
}

const QString& Lesson::welcome() {
    static const QString text = QStringLiteral("I’m Pellax Tutor, an AI. Minh built a change. Who should review it?");
    return text;
}

void Lesson::start() {
    // Each of the three phase changes has one starting phase and does nothing in any other, so
    // start() does not wake a paused lesson; only resume() does.
    if (phase_ == Phase::ready)
        phase_ = Phase::active;
}

void Lesson::pause() {
    if (phase_ == Phase::active)
        phase_ = Phase::paused;
}

void Lesson::resume() {
    if (phase_ == Phase::paused)
        phase_ = Phase::active;
}

void Lesson::stop() {
    // Has to be a copy: language() refers into practice_, which the assignment below overwrites.
    const LanguagePack pack = language();
    *this = Lesson();
    // A fresh lesson is English, so this returns at once for English and otherwise puts the old
    // language back. The lesson is left in the ready phase.
    select(pack);
}

void Lesson::select(const LanguagePack& pack) {
    // Choosing the current language again must not cost the learner the chat.
    if (pack.id() == language().id())
        return;
    // Only the language is replaced. The checked reviewer and the phase stay, so result() now
    // words the same choice in the new language.
    practice_.language = pack;
    lines_.clear();
    presets_ = Presets();
}

std::optional<Reply> Lesson::check(Reviewer reviewer) {
    if (!active())
        return std::nullopt;
    // The choice is stored before result() is read, as the feedback describes the stored one. A
    // later check overwrites it.
    practice_.check(reviewer);
    const LanguagePack& pack = language();
    const QString question = pack(QStringLiteral("Reviewer")) + QStringLiteral(" · ") + pack(toString(reviewer));
    const QString result = practice_.result();
    // A Vietnamese reply speaks the feedback alone, not the English source.
    std::optional<QString> narration;
    if (pack.id() != LanguagePack::english().id())
        narration = result;
    return record(question, Reply(result, citation(), true, narration));
}

std::optional<Reply> Lesson::ask(const QString& text) {
    // Nothing is recorded while the lesson is ready or paused, and the same holds for an empty or
    // blank line.
    if (!active())
        return std::nullopt;
    // Only U+0020 counts as blank here; a line of tabs reaches the matcher.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; }))
        return std::nullopt;

    const LanguagePack& pack = language();
    // Only the intent is taken; the caption, which can hold the typed words, is dropped here.
    // Without the partial flag, a missing intent means the line was redacted.
    const std::optional<LanguagePack::Intent> intent = pack.match(text).intent;
    if (!intent) {
        return record(pack(QStringLiteral("Input redacted")),
                      Reply(pack(QStringLiteral("I couldn’t match a lesson question. Delete any personal details. "
                                                "Try a suggested question or ask the course steward via Ask. Nothing "
                                                "was sent."))));
    }

    using Intent = LanguagePack::Intent;
    switch (*intent) {
        case Intent::interrupt:
            return record(
                pack(QStringLiteral("Let me try")),
                Reply(pack(QStringLiteral("Your turn. Choose a reviewer in Practice.")), std::nullopt, false));
        // The sentence after the status starts with a space that separates the two, and that space
        // is part of its translation key.
        case Intent::progress: {
            const QString status =
                practice_.checked() ? practice_.result() : pack(QStringLiteral("No choice checked yet."));
            return record(
                pack(QStringLiteral("My progress")),
                Reply(status +
                      pack(QStringLiteral(" This local practice grants no credit. I can’t verify lab completion."))));
        }
        case Intent::identity:
            return record(
                pack(QStringLiteral("Tutor identity")),
                Reply(pack(QStringLiteral("I’m Pellax Tutor, an AI. This rehearsal uses local course excerpts. "
                                          "No live agent is connected."))));
        case Intent::practice: return preset(Presets::Intent::practice);
        case Intent::selfReview: return preset(Presets::Intent::selfReview);
        case Intent::rule: return preset(Presets::Intent::rule);
        case Intent::judge: return preset(Presets::Intent::judge);
        case Intent::greeting: return preset(Presets::Intent::greeting);
        case Intent::help: return preset(Presets::Intent::help);
        case Intent::joke: return preset(Presets::Intent::joke);
        case Intent::again: {
            // Copies the reply before record appends to the same list. Asking twice repeats the
            // same reply, since the last line is then the first repeat; after a redacted line, the
            // redaction notice is repeated.
            Reply again = lines_.isEmpty() ? Reply(pack(welcome())) : lines_.last().reply;
            return record(pack(QStringLiteral("Repeat")), std::move(again));
        }
    }
    // Each intent returns above, so a new one needs its own case.
    Q_UNREACHABLE();
}

// The reply is copied into the line and then returned, so the caller's value stays valid when the
// list later grows or is cleared.
Reply Lesson::record(const QString& question, Reply reply) {
    lines_.append(Line(question, reply));
    return reply;
}

// The rotation lives in presets_ and carries on from question to question until stop() or a change
// of language replaces it.
Reply Lesson::preset(Presets::Intent intent) {
    Reply reply = presets_.next(intent, language());
    return record(language()(Presets::toString(intent)), std::move(reply));
}
