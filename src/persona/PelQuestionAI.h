#pragma once

#include "persona/PelQuestionModel.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// An optional second search at the late-replies debrief: a classifier that
// picks one of the scene's six prepared questions (PelFollowUp) for a
// learner's own question, or none.
class PelQuestionAI {
public:
    // A finished call: a failure (cancellation, a model error, an unreadable
    // answer) or a result, which may be no suggestion.
    struct Outcome {
        std::optional<int> index;
        std::optional<QString> error;
        bool failed() const { return error.has_value(); }
    };

    // A running call. Cancelling makes it fail at its next check, and that
    // failure is reported; destroying it drops the call without a report.
    class Task {
    public:
        virtual ~Task() = default;
        virtual void cancel() = 0;
    };

    virtual ~PelQuestionAI() = default;

    // Whether the classifier can run now for the language.
    virtual bool available(bool vi) const = 0;

    // Starts a suggestion for the text in the scene. `done` is called exactly
    // once, on this thread and never before suggest returns, unless the task is
    // destroyed first.
    //
    // The caller may destroy the task from inside `done` (the partner session
    // drops its request there). So every classifier moves `done` out of the
    // task before calling it and touches nothing of the task afterwards.
    virtual std::unique_ptr<Task> suggest(const QString& text, int scene, bool vi,
                                          std::function<void(const Outcome&)> done) = 0;
};

// The classifier on the on-device model: a keyword pre-filter decides which
// cards are possible at all, a first pass must pick one of them and declare a
// single direct answer, and an independent second pass must confirm it.
class LocalPelQuestionAI : public PelQuestionAI {
public:
    // The model of this system, which has none.
    LocalPelQuestionAI();
    explicit LocalPelQuestionAI(std::shared_ptr<PelLanguageModel> model);

    bool available(bool vi) const override;
    std::unique_ptr<Task> suggest(const QString& text, int scene, bool vi,
                                  std::function<void(const Outcome&)> done) override;

private:
    std::shared_ptr<PelLanguageModel> model_;
};
