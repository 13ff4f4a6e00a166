#pragma once

// The caption suite of the self-check run: a scripted session's ephemeral
// input captions and labels, redaction of personal details, Stop, and the
// refusal of an unknown voice.
namespace Checks {

void subtitles();

}  // namespace Checks
