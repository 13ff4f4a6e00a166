#pragma once

#include <optional>
#include <string>
#include <vector>

// Start-up decisions, kept free of process state so they can be tested.
namespace LaunchGuard {

enum class Mode { SelfTest, Normal, Scripted, Refused };

// The arguments after the program name, compared exactly.
Mode modeFor(const std::vector<std::string>& arguments);

// The host executable the tutor at this (links resolved) path must be started
// by: "pellax-quib-desktop" in the same folder. Nothing unless the path ends
// in "/Contents/MacOS/pellax-tutor".
std::optional<std::string> expectedHost(const std::optional<std::string>& ownPath);

// The whole host-launch rule over the three values it reads.
bool allowed(bool standardInputIsPipe, const std::optional<std::string>& ownPath,
             const std::optional<std::string>& parentPath);

}  // namespace LaunchGuard
