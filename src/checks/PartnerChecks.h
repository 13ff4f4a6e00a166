#pragma once

#include <QString>
#include <optional>

class PartnerPractice;

// The partner case book's suite of the self-check run: the reader refuses
// malformed books, the embedded book holds the expected number of cases,
// and every case of every level walks through reveal and navigation in both
// languages.
namespace Checks {

void partnerCases();

// A partner session opened from the tutor session: the tutor's microphone
// silenced, nothing hidden read aloud, the private draft kept through
// reveals and dropped by navigation, level and language, stale speech
// ignored, narration free of private and source texts, and the practice
// closed by the parent's pause and stop.
void oralState(const PartnerPractice& book);

// With TUTOR_QA_OUTPUT set: two rendered partner screens, the second typed
// into through its own private draft editor (no undo, never narrated,
// Escape and a lost keyboard end a dictation and keep the text, Escape
// without one closes the practice and empties the draft).
void draftCheck(const PartnerPractice& book);

// The machine's real voices (TUTOR_ORAL_QA=1): a case part read with the
// default voice and interrupted, and a model answer read with a voice
// chosen by hand and interrupted by the parent's pause.
void oralPlayback(const PartnerPractice& book);

// The case count "TUTOR_CASE_COUNT" asks for: an optional sign and digits
// only; anything else (unset, empty, "x", out of range) asks for nothing.
std::optional<qint64> expectedCaseCount(const QString& raw);

}  // namespace Checks
