#pragma once
// What the speech benches share: the sentences they take from the tutor's
// texts, the recordings espeak-ng makes of them, and how they sum up times.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "../tests/support/RecordedMicrophone.h"

// Everyday sentences a learner might say to the Mic that ask none of the
// course's questions.
inline const QStringList everydaySentences = {
    QStringLiteral("Where is the nearest train station?"),
    QStringLiteral("What time does the shop open tomorrow?"),
    QStringLiteral("Can you tell me how to get to the airport?"),
    QStringLiteral("I would like a cup of coffee, please."),
    QStringLiteral("My sister is a teacher in a small town."),
    QStringLiteral("How do I cook rice without a rice cooker?"),
    QStringLiteral("What is the weather like today?"),
    QStringLiteral("Where can I find a good restaurant near here?"),
    QStringLiteral("We watched a film at the cinema last night."),
    QStringLiteral("How can I learn to swim faster?"),
    QStringLiteral("Is there a pharmacy open on Sunday?"),
    QStringLiteral("The children are playing football in the garden."),
    QStringLiteral("What is the capital of Australia?"),
    QStringLiteral("How much does this jacket cost?"),
    QStringLiteral("Could you open the window, please?"),
    QStringLiteral("I am going to visit my grandmother next week."),
};

inline QString firstSentence(const QString& text) {
    static const QRegularExpression end(QStringLiteral("(?<=[.?!])\\s"));
    return text.section(end, 0, 0).trimmed();
}

// Only sentences a learner would say as written: no digits or symbols that
// speech spells out differently from the text.
inline bool speakable(const QString& text) {
    static const QRegularExpression odd(QStringLiteral("[0-9/#@&+=_<>\\[\\]{}|*]"));
    return !text.isEmpty() && !text.contains(odd);
}

// The text spoken by espeak-ng's `voice` (at `speed` words a minute, or its
// own), as it writes it (22 050 Hz).
inline std::optional<Recording> spoken(const QTemporaryDir& folder, const QString& voice, const QString& text,
                                       std::optional<int> speed = std::nullopt) {
    const QString wav = folder.filePath(QStringLiteral("spoken.wav"));
    QFile::remove(wav);
    QStringList arguments = {QStringLiteral("-v"), voice};
    if (speed)
        arguments << QStringLiteral("-s") << QString::number(*speed);
    arguments << QStringLiteral("-w") << wav << text;
    if (QProcess::execute(QStringLiteral("espeak-ng"), arguments) != 0) {
        std::fprintf(stderr, "espeak-ng failed for voice %s\n", qPrintable(voice));
        return std::nullopt;
    }
    return readWav(wav);
}

// The nearest-rank percentile of the times.
inline double percentile(std::vector<double> times, int which) {
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<size_t>(std::ceil(static_cast<double>(which) / 100.0 * times.size()));
    return times[std::clamp<size_t>(rank, 1, times.size()) - 1];
}
