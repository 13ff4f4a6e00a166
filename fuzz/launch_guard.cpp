// The launch guard's decisions on any arguments and paths: the mode, the
// expected host and whether the start is allowed.
#include "FuzzInput.h"
#include "app/LaunchGuard.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool pipe = input.flag();
    const bool hasOwn = input.flag();
    const bool hasParent = input.flag();
    // Fields separated by NUL bytes: own path, parent path, then arguments.
    const QByteArray rest = input.rest();
    const QList<QByteArray> fields = rest.split('\0');
    const std::optional<std::string> own =
        hasOwn ? std::optional<std::string>(fields.value(0).toStdString()) : std::nullopt;
    const std::optional<std::string> parent =
        hasParent ? std::optional<std::string>(fields.value(1).toStdString()) : std::nullopt;
    std::vector<std::string> arguments;
    for (qsizetype i = 2; i < fields.size(); ++i)
        arguments.push_back(fields[i].toStdString());

    LaunchGuard::modeFor(arguments);
    const std::optional<std::string> host = LaunchGuard::expectedHost(own);
    const bool allowed = LaunchGuard::allowed(pipe, own, parent);
    if (allowed && (!pipe || !host || !parent || *parent != *host))
        __builtin_trap();
    return 0;
}
