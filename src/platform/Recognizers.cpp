#include "platform/Recognizers.h"

#include "platform/PocketSphinx.h"

namespace {

const QString english = QStringLiteral("en-US");

// A recognizer may name its locale with an underscore ("en_US").
QString normalized(QString locale) {
    return locale.replace(QLatin1Char('_'), QLatin1Char('-'));
}

}  // namespace

Recognizers::Factory Recognizers::machine() {
    // The folder is read at each request, as the running program's place.
    return [](const QString& locale) -> std::shared_ptr<SpeechRecognizer> {
        return locale == english ? PocketSphinx::english() : nullptr;
    };
}

Recognizers::Factory Recognizers::over(const QString& folder) {
    return [folder](const QString& locale) -> std::shared_ptr<SpeechRecognizer> {
        return locale == english ? PocketSphinx::english(folder) : nullptr;
    };
}

Recognizers::Factory Recognizers::only(std::shared_ptr<SpeechRecognizer> recognizer) {
    return [recognizer = std::move(recognizer)](const QString& locale) -> std::shared_ptr<SpeechRecognizer> {
        if (!recognizer || normalized(recognizer->localeIdentifier()) != locale)
            return nullptr;
        return recognizer;
    };
}

bool Recognizers::modelInstalled() {
    return PocketSphinx::modelInstalled();
}
