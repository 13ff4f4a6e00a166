#pragma once

#include "voice/ListenerPlatform.h"
#include "voice/ModelClock.h"

#include <functional>
#include <optional>

class QObject;

// What a model needs of time and of the machine, handed to it when it is
// made; tests put their own members in place. An empty member takes the
// product's behaviour.
struct Environment {
    using Clock = ModelClock::Steady;
    using Instant = ModelClock::Instant;
    using Cancel = ModelClock::Cancel;

    // The clock every deadline of the model reads and is timed on.
    ModelClock clock;
    // In front: the application is active and `window` is its key window;
    // with no window named, one of its windows is. Empty: the process's
    // probes of the window system (AppState).
    std::function<bool(const QObject* window)> foreground;
    // The machine the model's listeners run on. None: this machine.
    std::optional<ListenerPlatform> listener;

    // `foreground`, or the process's probes.
    bool inFront(const QObject* window = nullptr) const;
};
