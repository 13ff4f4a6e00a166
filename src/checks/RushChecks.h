#pragma once

// The self-check suite of the rush drill: every combination of one order's
// two choices in every slot of the fixed set, its spoken and coached texts in
// both languages, fresh deals, the extra order, the shift session carrying a
// rush (locked presses, language, interruption, Stop and exit) and the
// read-along line. Prints the extra-practice line, then its own; under
// TUTOR_RUSH_QA=1 it also renders the rush screen.
namespace RushChecks {

void run();

// The rush screen in every state of the fixed set and its extra order, in
// both languages at 850 x 680 and 960 x 710 (56 snapshots); run() calls it
// when TUTOR_RUSH_QA is "1".
void renders();

}  // namespace RushChecks
