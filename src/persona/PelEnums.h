/*
 * Defines the enums of the persona's state, with helpers to list, colour, name, parse and hash
 * their values. PelCases holds a hand-written list for each enum, allCases() hands it out, and
 * fromString() searches it by comparing toString() results. A new enumerator therefore has to be
 * added to its list and to any switch over its enum, or it is skipped or falls to the default
 * result.
 */
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

// The persona's state as the models choose it and the drawing reads it.
// Free of Qt Gui so that models can hold poses.

enum class PelPose { idle, listen, speak, paused, retry, solved };
enum class PelAttention { none, listening, detected, processing };
enum class PelAvatar { pel, kite };
enum class PelSky { observatory, aurora, calm };

// Every case in declaration order: allCases<PelPose>().
template <typename E>
struct PelCases;
template <>
struct PelCases<PelPose> {
    // The compiler does not compare this list with the enum, so a pose left out here is silently
    // missing from loops over allCases().
    static constexpr std::array<PelPose, 6> all{PelPose::idle,   PelPose::listen, PelPose::speak,
                                                PelPose::paused, PelPose::retry,  PelPose::solved};
};
template <>
struct PelCases<PelAttention> {
    static constexpr std::array<PelAttention, 4> all{PelAttention::none, PelAttention::listening,
                                                     PelAttention::detected, PelAttention::processing};
};
template <>
struct PelCases<PelAvatar> {
    static constexpr std::array<PelAvatar, 2> all{PelAvatar::pel, PelAvatar::kite};
};
template <>
struct PelCases<PelSky> {
    static constexpr std::array<PelSky, 3> all{PelSky::observatory, PelSky::aurora, PelSky::calm};
};
template <typename E>
constexpr const auto& allCases() {
    // A reference to a static constant, so loops copy no array. An enum without a PelCases
    // specialisation does not compile.
    return PelCases<E>::all;
}

// The pose's accent colour as 0xRRGGBB (the drawing side makes the colour).
constexpr quint32 accent(PelPose pose) {
    switch (pose) {
        case PelPose::idle: return 0xFFCB56;
        case PelPose::listen: return 0x54FFB9;
        case PelPose::speak: return 0x72FFFF;
        case PelPose::paused: return 0xBAB3EF;
        case PelPose::retry: return 0xFFAA79;
        // Same colour as idle, so the colour alone cannot tell these two poses apart.
        case PelPose::solved: return 0xFFCB56;
    }
    return 0xFFCB56;
}

// Raw values, shown by the figure and backdrop pickers. Parsing matches the
// whole text exactly, letter case included.
inline QString toString(PelAvatar avatar) {
    switch (avatar) {
        case PelAvatar::pel: return QStringLiteral("Pel");
        case PelAvatar::kite: return QStringLiteral("Kite");
    }
    // A value outside the enum gives a null string.
    return {};
}

inline QString toString(PelSky sky) {
    switch (sky) {
        case PelSky::observatory: return QStringLiteral("Observatory");
        case PelSky::aurora: return QStringLiteral("Aurora");
        case PelSky::calm: return QStringLiteral("Calm");
    }
    return {};
}

// E needs both a PelCases list and a toString() overload, as the avatar and the sky have here.
// “Aurora” gives PelSky::aurora, while “aurora” and an empty text give nullopt.
template <typename E>
std::optional<E> fromString(const QString& raw) {
    for (E value : allCases<E>())
        if (toString(value) == raw)
            return value;
    return std::nullopt;
}

inline size_t qHash(PelPose pose, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(pose), seed);
}
inline size_t qHash(PelAttention attention, size_t seed = 0) noexcept {
    return ::qHash(static_cast<int>(attention), seed);
}
inline size_t qHash(PelAvatar avatar, size_t seed = 0) noexcept {
    // Hashes the name, where the pose and attention hash their number; equal values still hash
    // alike.
    return ::qHash(toString(avatar), seed);
}
inline size_t qHash(PelSky sky, size_t seed = 0) noexcept {
    return ::qHash(toString(sky), seed);
}

template <>
struct std::hash<PelAvatar> {
    // Lets standard unordered containers use the avatar as a key, through the overload above with
    // seed 0.
    size_t operator()(PelAvatar avatar) const noexcept { return qHash(avatar); }
};
template <>
struct std::hash<PelSky> {
    size_t operator()(PelSky sky) const noexcept { return qHash(sky); }
};
