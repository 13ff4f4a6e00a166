#pragma once

#include "platform/SpeechRecognizer.h"

#include <QString>
#include <functional>
#include <memory>

// Where a listener gets its on-device recognizer: the one place that knows
// which engine recognizes which language on this machine, so no code above
// the platform names an engine. A factory answers a locale identifier
// ("en-US") with its recognizer, or none for a locale it cannot recognize.
namespace Recognizers {

using Factory = std::function<std::shared_ptr<SpeechRecognizer>(const QString& locale)>;

// This machine's: English over the recognizer's resources beside the running
// program (PocketSphinx), no other locale.
Factory machine();
// The same over the resources in `folder`, for a program outside the bundle
// or a recognizer of its own that has heard nothing yet.
Factory over(const QString& folder);
// One recognizer made elsewhere, for its own locale alone.
Factory only(std::shared_ptr<SpeechRecognizer> recognizer);

// Whether the model this machine's recognizers load is installed.
bool modelInstalled();

}  // namespace Recognizers
