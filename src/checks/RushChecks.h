#pragma once

// The self-check suite of the rush drill: every combination of one order's
// two choices in every slot of the fixed set, its spoken and coached texts in
// both languages, fresh deals, the extra order, the shift session carrying a
// rush (locked presses, language, interruption, Stop and exit) and the
// read-along line. Prints the extra-practice line, then its own.
namespace RushChecks {

void run();

}  // namespace RushChecks
