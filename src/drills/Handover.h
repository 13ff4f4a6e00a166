#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class LanguagePack;

// The handover prediction cards: a teammate moves between the communities
// Cedar and Lotus while late replies for the same note keep arriving. Round 0
// follows note H-017, round 1 note H-031; four cards each, then a recap
// (step 4) with score, coaching on the first miss and a teach-back question.
// A plain value compared field by field; the partner session replaces it
// whole and uses equality to see that a move was refused.
struct Handover {
    int round = 0;  // 0 or 1
    int step = 0;   // card 0...3; 4 is the recap
    std::optional<int> choice;
    int score = 0;  // cards whose one pick matched the key
    std::optional<int> firstMiss;

    bool recap() const { return step == 4; }
    // "H-017" for round 0, "H-031" for any other round.
    QString note() const;

    // The first pick on a card is final; a pick at the recap or outside 0...2
    // changes nothing.
    void pick(int index);
    // To the next card, once this one has its pick.
    void next();
    // At the recap only: a fresh game of the other round.
    void restart();

    // Blank, then the round's two food titles.
    QStringList titles(const LanguagePack& language) const;
    QString prompt(const LanguagePack& language) const;
    // The event lines of the current card; empty at the recap.
    QStringList facts(const LanguagePack& language) const;
    // Nothing until the current card has its pick; then the verdict, what is
    // on screen and why.
    std::optional<QString> feedback(const LanguagePack& language) const;
    // Why the first missed card went as it did, or praise with no miss.
    QString coaching(const LanguagePack& language) const;
    QString teachBack(const LanguagePack& language) const;
    // " ·  Card 1 / 4" on a card; empty at the recap.
    QString counter(const LanguagePack& language) const;
    // The recap's restart control: a fresh challenge, or a replay.
    QString restartTitle(const LanguagePack& language) const;
    // What is read aloud for the current state.
    QString narration(const LanguagePack& language) const;

    bool operator==(const Handover&) const = default;

private:
    // The right title of the current card; nothing off a card.
    std::optional<int> key() const;
    QString reason(int step, const LanguagePack& language) const;
};
