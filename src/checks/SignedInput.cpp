/*
 * Reads raw recorded bytes, computes their digest, supplies the pinned digest to compare with, and
 * converts the bytes into a float buffer. The steps are separate and answer() does not check the
 * digest, so comparing is up to the caller.
 */
#include "checks/SignedInput.h"

#include <unistd.h>
#include <QCryptographicHash>
#include <cerrno>

namespace SignedInput {

QByteArray read(int descriptor) {
    QByteArray bytes(limit, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(descriptor, bytes.data() + filled, static_cast<size_t>(limit - filled));
        // A read may return fewer bytes than asked for, so the loop continues from where the last
        // one ended.
        if (got > 0) {
            filled += got;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    bytes.truncate(filled);
    return bytes;
}

QString digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString pinned(bool longer) {
    return QString::fromLatin1(longer ? longDigest : shortDigest);
}

PcmBuffer answer(const QByteArray& bytes) {
    const qsizetype frames = bytes.size() / 2;
    PcmBuffer buffer;
    buffer.sampleRate = 16000;
    buffer.channels.assign(1, std::vector<float>(static_cast<size_t>(frames)));
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < frames; ++i) {
        // Going through int16_t restores the sign: bytes 00 80 form 0x8000, which becomes -32768
        // and then -1.0.
        const auto sample = static_cast<int16_t>(static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
        buffer.channels[0][static_cast<size_t>(i)] = static_cast<float>(sample) / 32768.0f;
    }
    buffer.frameLength = frames;
    return buffer;
}

}  // namespace SignedInput
