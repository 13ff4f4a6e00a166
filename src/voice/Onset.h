#pragma once

#include "platform/PcmBuffer.h"

#include <cstdint>

// Decides, buffer by buffer, whether speech has begun: consecutive loud
// buffers covering at least 18 ms.
struct Onset {
    int64_t loudFrames = 0;

    bool consume(const PcmBuffer& buffer);
};
