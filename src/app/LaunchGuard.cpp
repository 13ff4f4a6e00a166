/*
 * Turns the arguments into a start mode, and tests the parent's path against the one host path
 * derived from the program's own. A missing path gives no host or a refusal. TutorApp::authorized
 * makes the same tests itself instead of calling allowed, so the two must change together.
 */
#include "app/LaunchGuard.h"

namespace LaunchGuard {

Mode modeFor(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return Mode::Normal;
    if (arguments.size() == 1 && arguments[0] == "--self-test")
        return Mode::SelfTest;
    if (arguments.size() == 1 && arguments[0] == "--qa")
        return Mode::Scripted;
    return Mode::Refused;
}

std::optional<std::string> expectedHost(const std::optional<std::string>& ownPath) {
    static const std::string suffix = "/Contents/MacOS/pellax-tutor";
    if (!ownPath)
        return std::nullopt;
    const std::string& own = *ownPath;
    // The length test comes first, as the subtraction would wrap on a shorter path.
    if (own.size() < suffix.size() || own.compare(own.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // "/a/Contents/MacOS/pellax-tutor" gives "/a/Contents/MacOS/pellax-quib-desktop".
    return own.substr(0, own.size() - std::string("pellax-tutor").size()) + "pellax-quib-desktop";
}

bool allowed(bool standardInputIsPipe, const std::optional<std::string>& ownPath,
             const std::optional<std::string>& parentPath) {
    if (!standardInputIsPipe)
        return false;
    const auto host = expectedHost(ownPath);
    return host && parentPath && *parentPath == *host;
}

}  // namespace LaunchGuard
