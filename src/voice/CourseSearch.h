#pragma once

#include "platform/SpeechRecognizer.h"

#include <QString>

// What an English turn of the course reader listens for: the course's
// questions (the course grammar among the recognizer's resources), and
// speech that asks none of them gives no text.
inline SpeechSearch courseQuestionSearch() {
    return SpeechSearch::grammar(QStringLiteral("course"), true);
}
