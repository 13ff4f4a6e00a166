#pragma once

#include <QThreadPool>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// A value worked out on a worker ahead of need, for a frame that would
// otherwise wait for it. On a busy machine a worker may not have begun when
// the value is asked for: it is then worked out on the asking thread, never
// queued behind the worker. Asked for while the worker works it out, it waits
// for it. The work runs once, on one thread, and must touch no widget.
template <typename T>
class Ahead {
public:
    Ahead() = default;
    explicit Ahead(std::function<T()> work) : state_(std::make_shared<State>(std::move(work))) {}

    // Starts the work on one of the pool's threads, where Qt fills a picture
    // on that one thread rather than spreading the fill over more.
    void startIn(QThreadPool* pool = QThreadPool::globalInstance()) {
        pool->start([state = state_] { state->run(); });
    }
    // Starts the work on a thread of its own, for a large picture whose
    // fills Qt spreads over the pool's threads; join it before the process
    // ends.
    std::jthread startOnThread() {
        return std::jthread([state = state_] { state->run(); });
    }

    // Whether there is a value to take.
    bool pending() const { return state_ != nullptr; }

    // The value, worked out here when no worker has begun it; the handle is
    // empty afterwards. Handles copied from one share one value, taken once.
    T take() {
        const std::shared_ptr<State> state = std::move(state_);
        state->run();
        return std::move(*state->value);
    }

private:
    struct State {
        explicit State(std::function<T()> work) : work(std::move(work)) {}
        void run() {
            std::call_once(once, [this] {
                value.emplace(work());
                work = nullptr;
            });
        }
        std::function<T()> work;
        std::once_flag once;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};
