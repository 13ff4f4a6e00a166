#include "app/TutorApp.h"

int main(int argc, char** argv) {
    TutorApp::main(argc, argv);
    return 0;
}
