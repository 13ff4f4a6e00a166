/*
 * Answers a fixed set of keys with texts for the user, from a hash built on the first call and
 * shared by later ones; keys must match exactly, case included.
 */
#include "platform/AppProperties.h"

#include <QHash>

namespace AppProperties {

std::optional<QString> string(const QString& key) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("NSMicrophoneUsageDescription"),
         QStringLiteral("Pellax Tutor listens to one spoken answer at a time, on this computer. Nothing is recorded, "
                        "stored or sent.")},
        {QStringLiteral("NSSpeechRecognitionUsageDescription"),
         QStringLiteral("Pellax Tutor turns your spoken answer into text on this computer. Nothing is sent.")},
        {QStringLiteral("NSCameraUsageDescription"), QStringLiteral("Pellax Tutor does not use the camera.")},
        {QStringLiteral("NSLocalNetworkUsageDescription"),
         QStringLiteral("Pellax Tutor does not use the network; everything stays on this computer.")},
    };
    const auto found = table.constFind(key);
    // Checked through the iterator so that an unknown key gives nullopt; value() would give an
    // empty string instead.
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

}  // namespace AppProperties
