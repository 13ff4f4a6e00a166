// The studio's manifest under the pinning rules: a few leading bytes choose
// the question and the clip, the rest is the manifest, pinned by its own
// digest so that the reader always runs. A clip is accepted only when it is
// a studio wave whose digest the manifest names.
#include <QCryptographicHash>

#include "FuzzInput.h"
#include "partner/PartnerStudio.h"
#include "platform/StudioWave.h"

namespace {

QByteArray wave(int samples) {
    QByteArray data(samples * 2, '\x10');
    QByteArray out("RIFF");
    const auto word = [&out](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out.append(char((value >> (8 * i)) & 0xff));
    };
    word(uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    word(16);
    word(0x10001);
    word(24000);
    word(48000);
    word(0x100002);
    out.append("data");
    word(uint32_t(data.size()));
    return out + data;
}

QString digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray clips[] = {wave(240), wave(1), QByteArray("RIFF")};
    FuzzInput input(data, size);
    const int level = input.choice(3);
    const int number = 1 + input.choice(12);
    PartnerStudio::Question question;
    question.id = QStringLiteral("%1-%2")
                      .arg(level == 0   ? "basic"
                           : level == 1 ? "intermediate"
                                        : "advanced")
                      .arg(number, 2, 10, QLatin1Char('0'));
    question.lang = input.flag() ? QStringLiteral("vi") : QStringLiteral("en");
    question.display =
        input.flag() ? QStringLiteral("Can I pay by card?") : QStringLiteral("Tôi trả bằng thẻ được không?");
    const QByteArray& clip = clips[input.choice(3)];
    const QByteArray manifest = input.rest();
    const bool accepted = PartnerStudio::matches(question, manifest, clip, digest(manifest));
    if (accepted && (!PartnerStudio::validWave(clip) || !manifest.contains(digest(clip).toLatin1())))
        __builtin_trap();
    // Pinned by anything else, no manifest passes.
    if (PartnerStudio::matches(question, manifest, clip, digest(manifest + "x")))
        __builtin_trap();
    return 0;
}
