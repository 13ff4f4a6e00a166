#pragma once

// The built-in self-check run (--self-test): every suite in a fixed order,
// one "PASS " line per suite, the process stopped at the first failed
// condition.
namespace Checks {

void run();

}  // namespace Checks
