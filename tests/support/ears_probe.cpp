// A stand-in for the tutor's own use of its recognizer: placed as
// "pellax-tutor" in a bundle, it reports whether the product finds the
// recognizer beside it and decodes the PCM on its standard input with the
// product's location and build-time pin.
#include "voice/VietDecoder.h"

#include <unistd.h>
#include <QByteArray>
#include <cstdio>
#include <thread>

int main() {
    QByteArray payload;
    char piece[65536];
    ssize_t n = 0;
    while ((n = read(STDIN_FILENO, piece, sizeof piece)) > 0 && payload.size() <= VietDecoder::maximumBytes)
        payload.append(piece, n);
    std::optional<QString> text;
    std::thread([&] { text = VietDecoder::decode(payload); }).join();
    std::printf("installed=%d\n%s\n", VietDecoder::installed() ? 1 : 0, text ? text->toUtf8().constData() : "none");
    return 0;
}
