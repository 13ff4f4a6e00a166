#pragma once

// The SHA-256 digest, as 64 lowercase hexadecimal characters, that the
// recognizer program beside the tutor must have. It is generated at build
// time (from the built stand-in, or from the cache setting that names a real
// recognizer's digest); nothing at run time changes it.
namespace RecognizerPin {

extern const char sha256[];

}  // namespace RecognizerPin
