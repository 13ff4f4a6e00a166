#include "app/TutorApp.h"
#include "platform/Process.h"
#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
    Process::shareHeaps();
    // Before anything is opened: the display connection must not take 1 or 2.
    if (!StandardStreams::fillClosed())
        return 77;
    TutorApp::main(argc, argv);
    return 0;
}
