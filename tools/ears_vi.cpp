// Stand-in for the Vietnamese recognizer program. It speaks the recognizer's
// wire format exactly but recognizes no speech: it reads 16 kHz 16-bit mono
// PCM on standard input until end of file, writes nothing before then, and
// answers only the pinned recordings (looked up by the SHA-256 of the exact
// payload) with one line of text and status 0. Anything else fails with
// status 1 and no output, so live Vietnamese voice reports itself unavailable.
#include "ears_vi_table.h"

#include <errno.h>
#include <unistd.h>
#include <QByteArray>
#include <QCryptographicHash>
#include <cstring>

namespace {

constexpr qsizetype maximumPayload = 640000;

bool writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main() {
    QByteArray payload;
    char piece[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 1;
        if (n == 0)
            break;
        if (payload.size() + n > maximumPayload)
            return 1;
        payload.append(piece, n);
    }
    const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
    for (const EarsViAnswer& answer : earsViAnswers) {
        if (digest == answer.sha256) {
            const size_t length = std::strlen(answer.text);
            if (!writeAll(answer.text, length) || !writeAll("\n", 1))
                return 1;
            return close(STDOUT_FILENO) == 0 ? 0 : 1;
        }
    }
    return 1;
}
