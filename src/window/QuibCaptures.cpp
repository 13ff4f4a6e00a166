#include "course/LanguagePack.h"
#include "platform/Microphone.h"
#include "voice/CourseSearch.h"
#include "voice/Listener.h"
#include "voice/VoiceTurn.h"
#include "window/QuibReader.h"

std::shared_ptr<QuibReader::Capture> QuibReader::productCapture(bool vi, Capture::Handlers handlers,
                                                                const std::optional<Listener::Platform>& platform) {
    // A Vietnamese question through the recognizer program, ending on Done.
    // The microphone delivers 1024-frame buffers, as the capture expects.
    if (vi)
        return std::make_shared<VietnameseTurn>(true, handlers, std::make_unique<Microphone>(1024));
    // An English question through a one-answer listener that waits for Done;
    // the question box takes questions of the course.
    auto listener = std::make_unique<Listener>(true, platform);
    listener->search = courseQuestionSearch();
    return std::make_shared<EnglishTurn>(std::move(listener), LanguagePack::english(), true, std::move(handlers));
}
