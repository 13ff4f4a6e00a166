#pragma once

#include <QString>
#include <optional>

// One of Pel's prepared debrief questions of the late-replies game and its
// answer. Three scenes (0 Restaurant, 1 Trivia, 2 Memories), three topics each
// (0 "Why", 1 "How", 2 "Break it"), a plain and a deeper question per topic;
// question index within a scene = topic * 2 + (deeper ? 1 : 0).
struct PelFollowUp {
    QString question;
    QString answer;

    // The pair in Vietnamese when vi is set, else in English; nothing for a
    // scene or topic outside 0...2.
    static std::optional<PelFollowUp> pair(bool vi, int scene, int topic, bool deeper);

    // The same pair by question index 0...5.
    static std::optional<PelFollowUp> pair(bool vi, int scene, int index);

    bool operator==(const PelFollowUp&) const = default;
};
