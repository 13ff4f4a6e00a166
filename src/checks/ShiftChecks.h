#pragma once

#include "shift/DinnerShift.h"
#include "shift/ShiftSession.h"

#include <array>
#include <cstddef>

// The dinner-shift self-check suite: the state-machine walk of both orders,
// the answer matcher's phrases and repairs, answer turns through a scripted
// shift session with a real private editor, the end of a spoken answer, and
// the shift inside the tutor session. The two voice suites run in its order.
namespace ShiftChecks {

// From a fresh shift to `paid`: order 84 with its one approved retry.
inline constexpr std::array<DinnerShift::Action, 5> guided{DinnerShift::Action::start, DinnerShift::Action::check,
                                                           DinnerShift::Action::ask, DinnerShift::Action::reply,
                                                           DinnerShift::Action::retry};

// From a fresh shift to `second`: the guest's solo order 85.
inline constexpr std::array<DinnerShift::Action, guided.size() + 1> solo = [] {
    std::array<DinnerShift::Action, guided.size() + 1> script{};
    for (std::size_t i = 0; i < guided.size(); ++i)
        script[i] = guided[i];
    script[guided.size()] = DinnerShift::Action::next;
    return script;
}();

void run();

// Under TUTOR_END_QA: the shift screen at each stage of a spoken answer.
void endpointFixtures();
// Under TUTOR_SHIFT_QA: the course window, the procedure card, the answer
// turns and the scenes as snapshots; then the real voice reading the shift.
void fixtures();
void playback();

// Spins the main event loop in 10 ms slices until the session's answer turn
// is in `phase`, for at most 2 s; stops the run when it never gets there.
void waitForInput(ShiftSession& session, ShiftSession::InputPhase phase);

}  // namespace ShiftChecks
