#pragma once

// The tutor keeps no log: Qt's own messages stay off its output. Fatal
// messages still end the process.
namespace QuietMessages {

void install();

}  // namespace QuietMessages
