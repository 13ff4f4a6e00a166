#pragma once

// The moments of a spoken turn that the captures report to the models.
enum class AnswerInputEvent {
    started,    // the capture of a turn that expects one answer is running
    voice,      // speech was first heard in the turn
    finishing,  // the input has ended and the final text is being produced
};
