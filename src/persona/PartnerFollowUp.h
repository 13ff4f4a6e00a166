#pragma once

#include <QString>
#include <optional>

// The prepared follow-up questions of the partner cases that carry them
// ("basic-09", "developer-08", "advanced-08"), three per case, and the
// reading of a learner's own question as one of them.
namespace PartnerFollowUp {

struct Reply {
    QString question;
    QString answer;
    bool operator==(const Reply&) const = default;
};

// The follow-up `index` (0...2) of the case in the asked language; nothing for
// any other case or index.
std::optional<Reply> reply(int index, const QString& id, bool vi);

// The index of the case's follow-up that the learner's question asks, or
// nothing when the question is refused, drifts from the case's subject, mixes
// two follow-ups or the case has none.
std::optional<int> match(const QString& text, const QString& id, bool vi);

}  // namespace PartnerFollowUp
