#pragma once

#include <QString>
#include <optional>

// The partner case book's suite of the self-check run: the reader refuses
// malformed books, the embedded book holds the expected number of cases,
// and every case of every level walks through reveal and navigation in both
// languages.
namespace Checks {

void partnerCases();

// The case count "TUTOR_CASE_COUNT" asks for: an optional sign and digits
// only; anything else (unset, empty, "x", out of range) asks for nothing.
std::optional<qint64> expectedCaseCount(const QString& raw);

}  // namespace Checks
