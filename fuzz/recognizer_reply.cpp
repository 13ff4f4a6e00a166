// What the recognizer program printed and its exit status, and the helpers
// that read a digest and place the program beside the tutor.
#include "FuzzInput.h"
#include "voice/VietDecoder.h"

#include <sys/stat.h>
#include <QChar>
#include <QList>
#include <QString>
#include <cstring>

// Five leading bytes set the exit status and the file's mode, owner and link count; the rest
// serves in turn as printed output, digest text and a path. A line may come only from status 0 and
// at most 1024 bytes, a digest only from 64.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int32_t status = int32_t(int8_t(input.byte()));
    struct stat file {};
    // High byte first: 0x81 then 0xED gives octal 100755, a regular file.
    file.st_mode = mode_t(input.byte()) << 8;
    file.st_mode |= input.byte();
    file.st_uid = input.byte();
    file.st_nlink = input.byte();
    VietDecoder::eligibleHost(file);
    const QByteArray output = input.rest();
    const std::optional<QString> line = VietDecoder::parse(output, status);
    if (line && (status != 0 || output.size() > 1024))
        __builtin_trap();
    if (line) {
        // Decoding to UCS-4 judges a surrogate pair as one character, not as two halves.
        for (const char32_t point : line->toUcs4()) {
            if (QChar::isNonCharacter(point) || QChar::category(point) == QChar::Other_Control ||
                QChar::category(point) == QChar::Other_Format)
                __builtin_trap();
        }
    }
    const std::string text = output.toStdString();
    const auto digest = RecognizerProgram::digestFromHex(text);
    if (digest && text.size() != 64)
        __builtin_trap();
    VietDecoder::siblingOf(text);
    return 0;
}
