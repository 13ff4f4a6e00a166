/*
 * Proves that the case book reads, counts and steps correctly in both languages. The reader is
 * tried on two empty books first, then the embedded book goes to the oral, draft and Studio suites
 * as a constant. A copy of it is then walked level by level, from question to hint to answer, and
 * the cases visited are compared with the count from the environment. A missing book passes only
 * when that count is absent or zero.
 */
#include "checks/PartnerChecks.h"

#include "checks/Checks.h"
#include "checks/Harness.h"
#include "checks/PartnerDraftChecks.h"
#include "checks/StudioChecks.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerView.h"

#include <QByteArray>
#include <QRegularExpression>

namespace Checks {

// The pattern is stricter than toLongLong, which tolerates surrounding blanks; \z also refuses a
// trailing newline that $ would let through. "+12" gives 12, while "12 " and "" give nothing.
std::optional<qint64> expectedCaseCount(const QString& raw) {
    static const QRegularExpression integer(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!integer.match(raw).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = raw.toLongLong(&ok);
    // Digits alone can still overflow: "99999999999999999999" passes the pattern but does not fit
    // 64 bits, so it asks for nothing.
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

using Part = PartnerPractice::Part;

std::optional<qint64> expectedFromEnvironment() {
    // A value that is set but malformed also comes back empty, which switches the count check off
    // instead of failing it.
    if (!qEnvironmentVariableIsSet("TUTOR_CASE_COUNT"))
        return std::nullopt;
    return expectedCaseCount(qEnvironmentVariable("TUTOR_CASE_COUNT"));
}

// The partner screen over a fresh scripted session on a copy of the cursor,
// only when pictures are asked for.
void partnerSnapshot(const PartnerPractice& cursor, const LanguagePack& pack, const QString& name) {
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
        return;
    // The view points at this local session, so the picture has to be finished before the function
    // returns.
    PartnerSession session(cursor, pack, QString(), true, PracticeProbe(), nullptr);
    snapshotView(new PartnerView(&session), name);
}

}  // namespace

void partnerCases() {
    // An empty list is refused both bare and in its script assignment, so a book that was read
    // holds more than nothing.
    CHECK_THAT(!PartnerPractice::fromData(QByteArrayLiteral("[]")));
    CHECK_THAT(!PartnerPractice::fromData(QByteArrayLiteral("window.PELLAX_PARTNER_CASES = [];")));

    const std::optional<qint64> expected = expectedFromEnvironment();
    const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
    // Absence is an error only when the environment asks for a count other than 0; the remaining
    // suites need a book and are skipped.
    if (!book) {
        CHECK_THAT(!expected || *expected == 0);
        report(QStringLiteral("PASS optional partner data absent"));
        return;
    }

    oralState(*book);
    draftCheck(*book);
    PartnerDraftChecks::run(*book);
    StudioChecks::run(*book);
    if (qEnvironmentVariable("TUTOR_ORAL_QA") == QLatin1String("1"))
        oralPlayback(*book);

    // The walk moves this copy, so the embedded book keeps its own position.
    PartnerPractice p = *book;
    qint64 visited = 0;
    for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
        p.select(level);
        CHECK_THAT(p.index() == 0);
        CHECK_THAT(p.stage() == PartnerPractice::Stage::question);
        // Moving back from the first case must stay there, neither wrapping round nor going
        // negative.
        p.move(-1);
        CHECK_THAT(p.index() == 0);

        const QList<PartnerPractice::Case> qs = p.questions();
        for (const PartnerPractice::Case& c : qs) {
            // The cursor and the list advance side by side; a case that move() skipped or repeated
            // would differ here.
            CHECK_THAT(p.current().id == c.id);
            CHECK_THAT(p.stage() == PartnerPractice::Stage::question);
            for (const LanguagePack& pack : LanguagePack::all()) {
                CHECK_THAT(p.visible(Part::question, pack) == c.prompt(pack).q);
                CHECK_THAT(!p.visible(Part::hint, pack));
                CHECK_THAT(!p.visible(Part::answer, pack));
                CHECK_THAT(!p.visible(Part::followUp, pack));
            }
            CHECK_THAT(c.prompt(LanguagePack::english()).q == c.en.q);
            CHECK_THAT(c.prompt(LanguagePack::vietnamese()).q == c.vi.q);
            CHECK_THAT(c.en.q != c.vi.q);
            CHECK_THAT(c.revision == QLatin1String(PartnerPractice::revisionTag));
            // Comparing addresses finds the first case reliably because the list is const and so
            // never detaches during the loop. One picture is taken at each of three stages, each
            // from a different level.
            if (&c == &qs.first() && level == PartnerPractice::Level::basic)
                partnerSnapshot(p, LanguagePack::english(), QStringLiteral("partner-question"));

            p.reveal();
            CHECK_THAT(p.stage() == PartnerPractice::Stage::hint);
            for (const LanguagePack& pack : LanguagePack::all()) {
                const PartnerPractice::Prompt& own = c.prompt(pack);
                const std::optional<QString> hint = p.visible(Part::hint, pack);
                CHECK_THAT(hint == own.hint);
                // The hint must not give the answer away by quoting it whole.
                CHECK_THAT(!hint->contains(own.answer));
                CHECK_THAT(!p.visible(Part::answer, pack));
                CHECK_THAT(!p.visible(Part::followUp, pack));
            }
            if (&c == &qs.first() && level == PartnerPractice::Level::developer)
                partnerSnapshot(p, LanguagePack::vietnamese(), QStringLiteral("partner-hint"));

            p.reveal();
            CHECK_THAT(p.stage() == PartnerPractice::Stage::answer);
            for (const LanguagePack& pack : LanguagePack::all()) {
                const PartnerPractice::Prompt& own = c.prompt(pack);
                CHECK_THAT(p.visible(Part::answer, pack) == own.answer);
                CHECK_THAT(p.visible(Part::followUp, pack) == own.next);
            }
            if (&c == &qs.first() && level == PartnerPractice::Level::advanced)
                partnerSnapshot(p, LanguagePack::vietnamese(), QStringLiteral("partner-advanced"));

            // Also has to return the stage to the question, which the top of the next round
            // checks. On the last case it stays in place.
            p.move(1);
            ++visited;
        }
        // With 5 cases the index ends at 4. An empty level cannot pass, as it would need −1 here
        // after 0 above.
        CHECK_THAT(p.index() == qs.size() - 1);
        // A level of one case has no earlier one to go back to.
        if (qs.size() > 1) {
            p.move(-1);
            CHECK_THAT(p.index() == qs.size() - 2);
            CHECK_THAT(p.stage() == PartnerPractice::Stage::question);
        }
    }

    CHECK_THAT(!expected || *expected == visited);
    report(
        QStringLiteral("PASS partner preview · %1 bilingual cases, levels, navigation, reveal and reset").arg(visited));
}

}  // namespace Checks
