/*
 * Keeps two replaceable callbacks and answers each query by calling the current one at that
 * moment, so no result is cached. Setting an empty function brings back the default answer.
 */
#include "platform/AppState.h"

#include <utility>

namespace {

// Never destroyed: a probe may be read while the program ends.
std::function<bool()>& activeProbe() {
    static auto* probe = new std::function<bool()>;
    return *probe;
}

std::function<QObject*()>& keyWindowProbe() {
    static auto* probe = new std::function<QObject*()>;
    return *probe;
}

}  // namespace

namespace AppState {

void setActiveProbe(std::function<bool()> probe) {
    activeProbe() = std::move(probe);
}

void setKeyWindowProbe(std::function<QObject*()> probe) {
    keyWindowProbe() = std::move(probe);
}

bool active() {
    const std::function<bool()>& probe = activeProbe();
    // Tested first because calling an empty std::function throws.
    return probe && probe();
}

QObject* keyWindow() {
    const std::function<QObject*()>& probe = keyWindowProbe();
    return probe ? probe() : nullptr;
}

}  // namespace AppState
