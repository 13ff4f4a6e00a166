#pragma once

class LanguagePack;
class PartnerPractice;

// The studio suite of the self-check run: a synthetic clip read exactly,
// scripted sessions walked through every studio state with stale, failed
// and finished clips, and fourteen actions that each cancel a loading or
// playing clip. With TUTOR_STUDIO_QA=1 it then loads and mutes-prepares
// every pinned clip of the running bundle.
namespace StudioChecks {

void run(const PartnerPractice& book);

// With TUTOR_STUDIO_QA=1: the partner screen at 820 × 636 with the studio
// playing and unavailable, named studio-<language>-<state>.
void render(const PartnerPractice& book, const LanguagePack& pack);

// Waits, turning the event loop, for prepareLibrary on a worker.
void library(const PartnerPractice& book);
// Loads and prepares, muted, every clip in walk order, refuses damaged
// copies and prints the timing line; off the main thread.
void prepareLibrary(const PartnerPractice& book);

}  // namespace StudioChecks
