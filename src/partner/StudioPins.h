#pragma once

// Generated at build time (tools/studio_pins.cpp) from data/partner-studio/:
// the digest of the shipped manifest, which pins every clip, and for each
// clip its cue row. Nothing at run time changes them.
namespace StudioPins {

struct Row {
    const char* key;     // "en-basic-01" …
    const char* digest;  // SHA-256 of the question's on-screen text (UTF-8), then the clip's bytes
    const char* spoken;  // the clip's cue lines joined by "|" (UTF-8)
};

extern const char manifestSha256[];
extern const Row rows[];
extern const int rowCount;

}  // namespace StudioPins
