// The signed fixture's standard input: any bytes through a pipe into the
// bounded read, its digest and the answer buffer.
#include "checks/SignedInput.h"

#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return 0;
    // Fuzz inputs stay far below what a pipe holds, so one write suffices.
    const ssize_t put = size == 0 ? 0 : write(ends[1], data, size);
    close(ends[1]);
    const QByteArray bytes = SignedInput::read(ends[0]);
    close(ends[0]);
    if (put != ssize_t(size) || bytes != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        __builtin_trap();
    if (SignedInput::digest(bytes).size() != 64)
        __builtin_trap();
    const PcmBuffer buffer = SignedInput::answer(bytes);
    if (buffer.channels.size() != 1 || buffer.frameLength != bytes.size() / 2 ||
        qsizetype(buffer.channels[0].size()) != buffer.frameLength || buffer.sampleRate != 16000)
        __builtin_trap();
    for (const float sample : buffer.channels[0])
        if (!(sample >= -1.0f && sample < 1.0f))
            __builtin_trap();
    return 0;
}
