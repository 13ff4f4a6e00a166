#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// How one of Pel's answers is restated: as written, as one concrete example,
// in simpler words, or by its reason (the last only for a case's model
// answer; it has no heading and no bank text).
class PelRestatement {
public:
    enum Style { original, example, simpler, why };

    constexpr PelRestatement(Style style = original) : style_(style) {}
    constexpr operator Style() const { return style_; }
    constexpr Style style() const { return style_; }

    // example or simpler when the whole line asks for one in the given
    // language; never original or why.
    static std::optional<PelRestatement> match(const QString& text, bool vi);

    // True when the first or the last 2 to 12 words of the line are a
    // request in either language.
    static bool hasRequestAtEdge(const QString& text);

    // The heading above a restated answer; nothing for original and why.
    std::optional<QString> title(bool vi) const;

    // The example or simpler text of Pel's prepared debrief answer `index`
    // (0...5) of late-replies scene `scene` (0...2); nothing for original,
    // why and any index outside the bank.
    std::optional<QString> answer(int scene, int index, bool vi) const;

private:
    Style style_;
};

inline size_t qHash(PelRestatement restatement, size_t seed = 0) noexcept {
    return qHash(int(restatement.style()), seed);
}
