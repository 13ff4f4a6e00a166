#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

// The failure convention of every self-check suite: the first unmet
// condition stops the process at once with its kind, file and line on
// standard error; nothing is caught, retried or cleaned up.
namespace Checks {

[[noreturn]] void fail(const char* kind, const char* file, int line, const QString& detail = {});

// Prints one result line ("PASS ...", "SKIP ...") and flushes it, so a
// later failure cannot lose it. A line that can't be written stops the run
// as a failed condition does.
void report(const QString& line);

// Turns the main event loop until `deadline` (or for `span`), so timers and
// queued work run on the main thread meanwhile.
void spinUntil(std::chrono::steady_clock::time_point deadline);
void spin(std::chrono::steady_clock::duration span);

// A duration as the result lines write it: "1.23456 seconds".
QString seconds(std::chrono::steady_clock::duration elapsed);

template <typename T>
T& requireValue(std::optional<T>& value, const char* file, int line) {
    if (!value)
        fail("missing value", file, line);
    return *value;
}

template <typename T>
const T& requireValue(const std::optional<T>& value, const char* file, int line) {
    if (!value)
        fail("missing value", file, line);
    return *value;
}

// A temporary: the value is moved out.
template <typename T>
T requireValue(std::optional<T>&& value, const char* file, int line) {
    if (!value)
        fail("missing value", file, line);
    return std::move(*value);
}

template <typename T>
T* requireValue(T* value, const char* file, int line) {
    if (value == nullptr)
        fail("missing value", file, line);
    return value;
}

template <typename T>
std::shared_ptr<T> requireValue(std::shared_ptr<T> value, const char* file, int line) {
    if (value == nullptr)
        fail("missing value", file, line);
    return value;
}

}  // namespace Checks

// A condition that must hold.
#define CHECK_THAT(condition)                                           \
    do {                                                                \
        if (!(condition))                                               \
            ::Checks::fail("precondition failure", __FILE__, __LINE__); \
    } while (false)

// A value the check needs (an optional or a pointer); yields it.
#define CHECK_VALUE(value) (::Checks::requireValue((value), __FILE__, __LINE__))

// An operation the check relies on could not be performed.
#define CHECK_FATAL(detail) ::Checks::fail("fatal error", __FILE__, __LINE__, (detail))
