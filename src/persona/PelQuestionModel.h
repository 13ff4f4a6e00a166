#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The on-device language model behind a small interface of ours. Linux has
// no such model: the default is unavailable. A scripted model stands in for
// it in tests.

// A schema of generated content: one of a list of strings, or an object of
// named properties, each with its own schema.
struct PelSchema {
    struct Property {
        QString name;
        QString description;
        std::shared_ptr<const PelSchema> schema;
        bool optional = false;
    };

    QString name;
    QStringList anyOf;
    QList<Property> properties;

    static PelSchema choice(const QString& name, const QStringList& strings);
    static PelSchema object(const QString& name, const QList<Property>& properties);
};

// A checked root schema for one request.
class PelGenerationSchema {
public:
    // Fails, with the reason in *error, unless every schema is named, is either
    // a non-empty list of distinct strings or an object of distinctly named
    // properties with schemas, and every dependency's name is unique.
    static std::optional<PelGenerationSchema> make(const PelSchema& root, const QList<PelSchema>& dependencies,
                                                   QString* error);

    const PelSchema& root() const { return root_; }
    const QList<PelSchema>& dependencies() const { return dependencies_; }

private:
    PelSchema root_;
    QList<PelSchema> dependencies_;
};

struct PelGenerationOptions {
    bool greedy = true;
    std::optional<double> temperature;
    int maximumResponseTokens = 0;
};

// One response: the content the schema asked for (an object of strings or a
// string), or the request's error.
struct PelModelResponse {
    QJsonValue content;
    std::optional<QString> error;
};

// A conversation with the model under fixed instructions, without tools.
class PelModelSession {
public:
    virtual ~PelModelSession() = default;

    // `done` is called once, later, on this thread, unless the session is
    // cancelled or destroyed first.
    virtual void respond(const QString& prompt, const PelGenerationSchema& schema, bool includeSchemaInPrompt,
                         const PelGenerationOptions& options, std::function<void(const PelModelResponse&)> done) = 0;
    // Drops the pending response, if any.
    virtual void cancel() = 0;
};

class PelLanguageModel {
public:
    virtual ~PelLanguageModel() = default;

    virtual bool available() const = 0;
    // A locale identifier such as "en-US" or "vi-VN".
    virtual bool supportsLocale(const QString& locale) const = 0;
    virtual std::unique_ptr<PelModelSession> session(const QString& instructions) = 0;
};

// The model of this system: there is none.
class UnavailablePelModel : public PelLanguageModel {
public:
    bool available() const override { return false; }
    bool supportsLocale(const QString&) const override { return false; }
    std::unique_ptr<PelModelSession> session(const QString& instructions) override;
};

// Answers each request with the next scripted step; counts what it is asked.
class ScriptedPelModel : public PelLanguageModel {
public:
    struct Step {
        QJsonValue content;
        std::optional<QString> error;
        // Milliseconds before the answer; negative: no answer until cancelled.
        int delayMs = 0;
        // The model's availability once this step has answered.
        std::optional<bool> availableAfter;
    };

    struct Call {
        QString instructions;
        QString prompt;
        PelSchema schema;
        bool includeSchemaInPrompt = false;
        PelGenerationOptions options;
    };

    static Step answer(const QJsonValue& content, int delayMs = 0);
    static Step failure(const QString& error);
    static Step silence();

    ScriptedPelModel();

    void setAvailable(bool available);
    void setLocales(const QStringList& locales);
    // Appends steps; a request with no step left fails.
    void script(const QList<Step>& steps);

    bool available() const override;
    bool supportsLocale(const QString& locale) const override;
    std::unique_ptr<PelModelSession> session(const QString& instructions) override;

    int sessions() const;
    int requests() const;
    int cancellations() const;
    const QList<Call>& calls() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
