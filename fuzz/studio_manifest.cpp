// The studio's pinning rules on any manifest (pinned by its own digest, so
// the rules past the digest are reached) and the bundle folder of any
// executable path.
#include "FuzzInput.h"
#include "partner/PartnerStudio.h"
#include "partner/StudioWave.h"

#include <QCryptographicHash>

namespace {

// A 46-byte clip, the smallest the reader takes.
QByteArray smallest() {
    QByteArray bytes;
    const auto put = [&bytes](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    bytes.append("RIFF");
    put(38);
    bytes.append("WAVEfmt ");
    for (const quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(word);
    bytes.append("data");
    put(2);
    bytes.append(2, '\0');
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    if (input.flag()) {
        const std::string executable = input.rest().toStdString();
        const auto folder = PartnerStudio::bundleFolder(executable);
        if (folder && (executable != *folder + "/Contents/MacOS/pellax-tutor" || folder->size() < 5 ||
                       folder->compare(folder->size() - 4, 4, ".app") != 0))
            __builtin_trap();
        return 0;
    }
    static const char* const ids[] = {"basic-01", "developer-12", "advanced-07"};
    PartnerStudio::Question question{QString::fromLatin1(ids[input.choice(3)]),
                                     input.flag() ? QStringLiteral("vi") : QStringLiteral("en"),
                                     QString::fromUtf8(input.bytes(input.byte()))};
    const QByteArray manifest = input.rest();
    static const QByteArray clip = smallest();
    if (!PartnerStudio::validWave(clip))
        __builtin_trap();
    const QString pin = QString::fromLatin1(QCryptographicHash::hash(manifest, QCryptographicHash::Sha256).toHex());
    const bool pinned = PartnerStudio::matches(question, manifest, clip, pin);
    // Another pin never matches.
    if (PartnerStudio::matches(question, manifest, clip, pin.toUpper()) && pin != pin.toUpper())
        __builtin_trap();
    if (pinned && !manifest.contains(QCryptographicHash::hash(clip, QCryptographicHash::Sha256).toHex()))
        __builtin_trap();
    return 0;
}
