#pragma once

// The tutor keeps no log: Qt's own messages stay off its output. Fatal
// messages still end the process.
namespace QuietMessages {

void install();

// Between these two, Qt is opening the window system: a fatal message then
// means the display could not be reached, and ends the process with one
// plain line on standard error and status 77 instead of an abort.
void openingDisplay();
void displayOpened();

}  // namespace QuietMessages
