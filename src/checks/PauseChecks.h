#pragma once

class LanguagePack;

// The self-check suite of how a pause ends, or does not end, one spoken
// answer: the Vietnamese end point of an utterance, the listener's automatic
// answer and the dinner-shift session's wait-for-Done turns. All audio and
// transcripts are fed by hand; no microphone, recognizer or voice is used.
namespace PauseChecks {

// Every step in order, English turns before Vietnamese ones.
void run();

// Vietnamese end-pointing and the complete PCM of a waited answer.
void buffers();
// The automatic answer of a one-answer listener.
void automaticAnswer();
// The wait-for-Done answer turns of a dinner-shift session in one language.
void turns(const LanguagePack& pack);
// Under TUTOR_PAUSE_QA: the shift screen in six pause states, both
// languages, both sizes.
void fixtures();

}  // namespace PauseChecks
