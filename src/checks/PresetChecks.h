#pragma once

// The lesson-preset suite of the self-check run: rotation of the prepared
// replies, their citations, "repeat", refusal of personal details, a reset,
// and the mean time of a warm ask.
namespace Checks {

void presetChecks();

}  // namespace Checks
