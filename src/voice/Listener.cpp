#include "voice/Listener.h"

#include "platform/AppProperties.h"

bool Listener::configured() {
    for (const char* key : {"NSMicrophoneUsageDescription", "NSSpeechRecognitionUsageDescription"}) {
        const auto value = AppProperties::string(QString::fromLatin1(key));
        if (!value || value->isEmpty())
            return false;
    }
    return true;
}
