/*
 * Builds a synthetic sine buffer and reads on/off environment switches; neither keeps state
 * between calls.
 */
#include "checks/Fixtures.h"

#include <QByteArray>
#include <QtGlobal>
#include <cmath>

namespace Checks {

bool switchOn(const char* name) {
    // An unset variable gives an empty array, so it counts as off.
    return qgetenv(name) == QByteArrayLiteral("1");
}

PcmBuffer tone(float amplitude) {
    PcmBuffer buffer;
    buffer.sampleRate = 16000;
    buffer.channels.assign(1, std::vector<float>(512));
    buffer.frameLength = 512;
    for (int i = 0; i < 512; ++i)
        buffer.channels[0][static_cast<size_t>(i)] = amplitude * std::sin(0.12f * static_cast<float>(i));
    return buffer;
}

}  // namespace Checks
