/*
 * Exercises CaptureWindow against the real clock: how partial texts, voice and Done move or fix
 * its cutoff, and when it stops running deliveries. Short sleeps make instants differ or let a
 * deadline pass, so expectations compare instants with each other rather than with exact times.
 * The last test adds a second thread to check that closing and delivering exclude each other.
 */
#include "voice/CaptureWindow.h"

#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = CaptureWindow::Clock;

// A function that returns a value can't use ASSERT, so a missing cutoff is recorded as a failure
// and the clock's epoch stands in for it. Asking is not a plain read: pendingCutoff() closes a
// window whose cutoff has passed.
CaptureWindow::Instant cutoffOf(CaptureWindow& window) {
    const auto cutoff = window.pendingCutoff();
    EXPECT_TRUE(cutoff.has_value());
    return cutoff.value_or(Clock::time_point{});
}

}  // namespace

TEST(CaptureWindow, ClosesAtItsLimitAndRunsNoLaterDelivery) {
    CaptureWindow window(100ms);
    int runs = 0;
    window.deliver([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // 60 ms beyond the limit, so that the window has surely run out.
    std::this_thread::sleep_for(160ms);
    window.deliver([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.partial(std::nullopt));
}

TEST(CaptureWindow, AutomaticAnswerMovesOnlyOnNewWordedPartials) {
    CaptureWindow window;
    window.enableAutomaticAnswer();
    ASSERT_TRUE(window.automaticAnswer());
    EXPECT_FALSE(window.partial(QStringLiteral("  ")));
    EXPECT_FALSE(window.partial(QStringLiteral("...")));
    // Blank or punctuation-only texts leave the cutoff at the limit; the first text with words
    // brings it forward.
    EXPECT_EQ(cutoffOf(window), window.limit());

    const auto first = window.partial(QStringLiteral("Giao món"));
    ASSERT_TRUE(first);
    EXPECT_LT(*first, window.limit());
    // The same words with the accent decomposed, and padded: no progress.
    EXPECT_FALSE(window.partial(QStringLiteral(" Giao mo\u0301n\n")));
    // Lets the clock advance, so that the strict comparison below can't fail on two equal
    // instants.
    std::this_thread::sleep_for(2ms);
    const auto second = window.partial(QStringLiteral("Không giao món"));
    ASSERT_TRUE(second);
    EXPECT_GT(*second, *first);
    std::this_thread::sleep_for(2ms);
    // Added punctuation counts as progress once there are words, though "..." alone did not.
    const auto third = window.partial(QStringLiteral("Không giao món?"));
    ASSERT_TRUE(third);
    EXPECT_GT(*third, *second);
    EXPECT_FALSE(window.partial(QStringLiteral("Không giao món?")));
    EXPECT_EQ(cutoffOf(window), *third);
}

TEST(CaptureWindow, VoicePushesTheCutoffOnlyAfterAnAcceptedPartial) {
    CaptureWindow window;
    window.enableAutomaticAnswer();
    // Voice is remembered at once, but it moves nothing until a partial has been accepted.
    window.deliver(true, [] {});
    EXPECT_TRUE(window.hasVoice());
    EXPECT_EQ(cutoffOf(window), window.limit());

    const auto accepted = window.partial(QStringLiteral("Giao món"));
    ASSERT_TRUE(accepted);
    std::this_thread::sleep_for(2ms);
    window.deliver(true, [] {});
    EXPECT_GT(cutoffOf(window), *accepted);
}

TEST(CaptureWindow, WithoutAutomaticAnswerEveryPartialMovesAndVoiceDoesNot) {
    CaptureWindow window;
    // In this mode no text, blank text and bare dots all count.
    for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  ")),
                                               std::optional<QString>(QStringLiteral("..."))})
        EXPECT_TRUE(window.partial(text));
    const auto cutoff = cutoffOf(window);
    std::this_thread::sleep_for(2ms);
    window.deliver(true, [] {});
    EXPECT_EQ(cutoffOf(window), cutoff);
}

TEST(CaptureWindow, CutoffNeverPassesTheLimit) {
    // 1150 ms after the partial would lie far past the 100 ms limit, so the limit is returned.
    CaptureWindow window(100ms, 1150ms);
    const auto cutoff = window.partial(std::nullopt);
    ASSERT_TRUE(cutoff);
    EXPECT_EQ(*cutoff, window.limit());
}

TEST(CaptureWindow, DoneRules) {
    // With the third argument true the window waits for Done: automatic answering stays off, and a
    // partial sets no cutoff but leaves the preview open.
    CaptureWindow waiting(20s, 1150ms, true);
    waiting.enableAutomaticAnswer();
    EXPECT_FALSE(waiting.automaticAnswer());
    EXPECT_FALSE(waiting.partial(QStringLiteral("Giao món")));
    EXPECT_TRUE(waiting.previewOpen());

    // A final before Done spoils the turn for good.
    EXPECT_FALSE(waiting.receiveFinal(Clock::now()));
    EXPECT_TRUE(waiting.premature());
    EXPECT_FALSE(waiting.previewOpen());
    int runs = 0;
    waiting.deliver([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // Done comes too late here: even a final stamped a second later is refused.
    waiting.markDone();
    EXPECT_FALSE(waiting.receiveFinal(Clock::now() + 1s));

    CaptureWindow done(20s, 1150ms, true);
    done.markDone();
    const auto pressed = done.doneAt();
    ASSERT_TRUE(pressed);
    std::this_thread::sleep_for(2ms);
    done.markDone();
    // A second press keeps the first instant, or it would shift the line that finals are measured
    // against.
    EXPECT_EQ(done.doneAt(), pressed);
    // A final must be strictly later than Done; the same instant is refused, while one nanosecond
    // more is enough below.
    EXPECT_FALSE(done.receiveFinal(*pressed));
    EXPECT_FALSE(done.receiveFinal(*pressed + 1ms));  // the first refusal spoiled it

    CaptureWindow later(20s, 1150ms, true);
    later.markDone();
    EXPECT_TRUE(later.receiveFinal(*later.doneAt() + 1ns));

    // Without the Done rule a final is accepted even after the window has closed.
    CaptureWindow free(20s);
    free.close();
    EXPECT_TRUE(free.receiveFinal(Clock::now()));
    EXPECT_FALSE(free.premature());
    EXPECT_FALSE(free.previewOpen());
}

TEST(CaptureWindow, InvalidateForgetsVoiceOnlyWhileOpen) {
    CaptureWindow open;
    open.deliver(true, [] {});
    // Returns true only when this call ended an open window; a repeat, or a call after close(),
    // returns false and leaves the voice flag alone.
    EXPECT_TRUE(open.invalidate());
    EXPECT_FALSE(open.hasVoice());
    EXPECT_FALSE(open.invalidate());

    CaptureWindow closed;
    closed.deliver(true, [] {});
    closed.close();
    EXPECT_FALSE(closed.invalidate());
    EXPECT_TRUE(closed.hasVoice());
}

TEST(CaptureWindow, PendingCutoffClosesOnceItHasPassed) {
    CaptureWindow window(20s, 30ms);
    const auto cutoff = window.partial(std::nullopt);
    ASSERT_TRUE(cutoff);
    // Asked before the 30 ms are over, it reports the cutoff and leaves the window open.
    EXPECT_EQ(window.pendingCutoff(), cutoff);
    std::this_thread::sleep_for(60ms);
    EXPECT_FALSE(window.pendingCutoff());
    // Closed for good: partials no longer reopen it.
    EXPECT_FALSE(window.partial(std::nullopt));
}

// A closing call made while a delivery runs waits for it; after it returns
// no further delivery runs.
TEST(CaptureWindow, ClosingWaitsForTheDeliveryInProgress) {
    // Even rounds end the window with close() and odd ones with markDone(), ten each, since both
    // must wait.
    for (int round = 0; round < 20; ++round) {
        CaptureWindow window;
        std::atomic<bool> inside{false};
        std::atomic<bool> finished{false};
        std::thread audio([&] {
            window.deliver([&] {
                inside = true;
                std::this_thread::sleep_for(20ms);
                finished = true;
            });
        });
        // Without this wait the closing call could come first; the delivery would then never run
        // and there would be nothing to wait for.
        while (!inside)
            std::this_thread::yield();
        if (round % 2 == 0)
            window.close();
        else
            window.markDone();
        // Set only at the end of the 20 ms delivery, so it is true here only if the closing call
        // waited. EXPECT rather than ASSERT: returning before join() would destroy a running
        // thread and end the program.
        EXPECT_TRUE(finished);
        bool ranAfter = false;
        window.deliver([&] { ranAfter = true; });
        EXPECT_FALSE(ranAfter);
        audio.join();
    }
}
