// The case shown part by part, read aloud, rehearsed, and its model answer
// coached: another style, or a prepared follow-up's answer in its place.
#include "partner/PartnerSession.h"

#include "partner/PartnerCafe.h"
#include "persona/PartnerCoaching.h"
#include "persona/PartnerFollowUp.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

void PartnerSession::reveal() {
    if (cafe_->cafe())
        return;
    interrupt();
    // The cursor is changed on a copy and then published, so willChange() goes out while practice_
    // still holds the old stage. Calling reveal() on the field itself would change it unannounced.
    PartnerPractice next = practice_;
    next.reveal();
    write(practice_, std::move(next));
}

void PartnerSession::toggleTurn() {
    // Read before interrupt(), which sets rehearsing_ to false. Read afterwards, the flag would be
    // false every time and the turn could never be toggled off.
    const bool was = rehearsing_;
    interrupt();
    write(rehearsing_, !was && !closed_);
}

bool PartnerSession::coachAvailable() const {
    return practice_.stage() == PartnerPractice::Stage::answer && !cafe_->cafe() && !cardsOpen();
}

void PartnerSession::chooseFollowUp(int index) {
    if (!coachAvailable() || closed_ || dictating() || !inForeground())
        return;
    // An index without a prepared reply for this case is refused before interrupt(), so it neither
    // cuts off speech nor drops the current style.
    if (!PartnerFollowUp::reply(index, practice_.current().id, language_.isVietnamese()))
        return;
    interrupt();
    write(draftNotice_, QString());
    // A follow-up and a style exclude each other: choosing a follow-up puts the style back to
    // original, and coach() clears the index.
    write(coaching_, PelRestatement(PelRestatement::original));
    write(followUpIndex_, std::optional<int>(index));
}

void PartnerSession::coach(PelRestatement style) {
    if (!coachAvailable() || closed_ || dictating())
        return;
    // With a follow-up chosen even the current style goes on: it leaves the
    // follow-up.
    if (style == coaching_ && !followUpIndex_)
        return;
    interrupt();
    write(draftNotice_, QString());
    write(followUpIndex_, std::optional<int>());
    write(coaching_, style);
}

// The stage decides first: a part that is not yet shown yields nothing. Only the answer is ever
// replaced; question, hint and follow-up pass through unchanged.
std::optional<QString> PartnerSession::material(PartnerPractice::Part part) const {
    const std::optional<QString> shown = practice_.visible(part, language_);
    if (!shown)
        return std::nullopt;
    const QString& id = practice_.current().id;
    if (part != PartnerPractice::Part::answer)
        return shown;
    if (followUpIndex_) {
        const std::optional<PartnerFollowUp::Reply> reply =
            PartnerFollowUp::reply(*followUpIndex_, id, language_.isVietnamese());
        // A chosen follow-up without a reply gives no text at all, not the model answer, which
        // would look like the reply.
        if (!reply)
            return std::nullopt;
        return reply->answer;
    }
    switch (coaching_.style()) {
        case PelRestatement::original: return shown;
        // Here and in the two styles below, a case without coaching text falls back to the model
        // answer.
        case PelRestatement::why: return PartnerCoaching::reason(id, language_.isVietnamese()).value_or(*shown);
        case PelRestatement::example:
        case PelRestatement::simpler:
            return PartnerCoaching::text(id, language_.isVietnamese(), coaching_ == PelRestatement::example)
                .value_or(*shown);
    }
    return shown;
}

std::optional<QString> PartnerSession::narration(PartnerPractice::Part part) const {
    std::optional<QString> spoken = material(part);
    if (!spoken)
        return std::nullopt;
    // The voice never spells out a repository path. `\w` is Unicode here as
    // on the platform the rule was written for.
    static const QRegularExpression path(u"[\\w-]+(?:/[\\w-]+)+\\.(?:rs|toml|pel|md)"_s,
                                         QRegularExpression::UseUnicodePropertiesOption);
    // For example, "src/pel/main.rs" is replaced as a whole, while a bare "main.rs" stays because
    // the pattern needs at least one slash.
    spoken->replace(path, text(u"the file shown"_s));
    return spoken;
}

void PartnerSession::read(PartnerPractice::Part part) {
    if (cafe_->cafe())
        return;
    // Stopping comes before the remaining checks, so a read that is then refused has still
    // silenced whatever was playing.
    interrupt();
    if (cardsOpen() || closed_ || voices_.isEmpty())
        return;
    const std::optional<QString> spoken = narration(part);
    if (!spoken)
        return;
    // Set after interrupt(), which clears it. The voice's activity event clears it again when
    // speech ends, and the line below takes it back when say() reports failure.
    write(reading_, std::optional<PartnerPractice::Part>(part));
    if (!voice_.say(*spoken, language_))
        write(reading_, std::optional<PartnerPractice::Part>());
}
