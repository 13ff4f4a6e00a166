/*
 * Finds the sample bytes of a clip by walking its RIFF chunks and turns down any layout but the
 * one the studio plays. samples() checks the length, then the fixed header, then chunk after chunk
 * up to "data"; validWave() runs the same walk and drops the range.
 */
#include "partner/StudioWave.h"

#include <cstring>

namespace {

// 36 bytes of RIFF and format header, 8 of data chunk header and one 2-byte sample.
constexpr int64_t smallest = 46;
constexpr int64_t largest = 1'441'024;
// 30 s at 48,000 bytes a second; the file limit leaves 1,024 bytes more for headers and other
// chunks.
constexpr int64_t largestData = 1'440'000;

// Little-endian and unaligned, so a header at any offset reads the same.
uint32_t word(const QByteArray& bytes, int64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool tag(const QByteArray& bytes, int64_t at, const char* text) {
    return std::memcmp(bytes.constData() + at, text, std::strlen(text)) == 0;
}

}  // namespace

namespace PartnerStudio {

std::optional<std::pair<int64_t, int64_t>> samples(const QByteArray& wave) {
    const int64_t length = wave.size();
    // word() and tag() check no bounds, so this must come before the fixed header is read.
    if (length < smallest || length > largest)
        return std::nullopt;
    if (!tag(wave, 0, "RIFF") || int64_t(word(wave, 4)) + 8 != length || !tag(wave, 8, "WAVEfmt "))
        return std::nullopt;
    if (word(wave, 16) != 16 || word(wave, 20) != 0x10001 || word(wave, 24) != 24000 || word(wave, 28) != 48000 ||
        word(wave, 32) != 0x100002)
        return std::nullopt;
    // 64-bit offsets: a size near 2^32 cannot wrap back into the file.
    int64_t offset = 36;
    while (true) {
        if (length - offset < 8)
            return std::nullopt;
        const int64_t size = word(wave, offset + 4);
        const int64_t body = offset + 8;
        if (tag(wave, offset, "data")) {
            if (size % 2 == 0 && size >= 2 && size <= largestData && body + size == length)
                return std::pair{body, body + size};
            return std::nullopt;
        }
        if (!tag(wave, offset, "LIST") && !tag(wave, offset, "JUNK"))
            return std::nullopt;
        // An odd body has a pad byte after it: a LIST at 36 with size 5 has its body at 44 and the
        // next chunk at 50.
        offset = body + size + size % 2;
    }
}

bool validWave(const QByteArray& wave) {
    return samples(wave).has_value();
}

}  // namespace PartnerStudio
