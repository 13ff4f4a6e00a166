#pragma once

#include "partner/StudioPlayer.h"

#include <functional>

// The studio player's delegate, owned by the partner session: the end of a
// clip reaches `finish` on the main thread, true only for a clip played to
// its end.
class StudioCompletion final : public StudioPlayerDelegate {
public:
    explicit StudioCompletion(std::function<void(bool)> finish) : finish_(std::move(finish)) {}

    void didFinishPlaying(bool successfully) override { call(successfully); }
    void decodeErrorDidOccur() override { call(false); }

private:
    void call(bool success) {
        // A copy: the call may end the studio, which drops this object.
        const std::function<void(bool)> finish = finish_;
        if (finish)
            finish(success);
    }

    std::function<void(bool)> finish_;
};
