/*
 * Builds and checks the schemas that describe generated content, and supplies two models behind
 * one interface: one whose sessions fail each request, and one that replays prepared steps. A
 * request is answered through a timer rather than inside the call, and the timer is bound to a
 * context object that the session owns. Replacing or destroying that object is what drops an
 * answer still on its way. The scripted model and its sessions share one state, so steps, counters
 * and availability are common to them all.
 */
#include "persona/PelQuestionModel.h"

#include <QObject>
#include <QSet>
#include <QTimer>

using namespace Qt::StringLiterals;

PelSchema PelSchema::choice(const QString& name, const QStringList& strings) {
    PelSchema schema;
    schema.name = name;
    schema.anyOf = strings;
    return schema;
}

PelSchema PelSchema::object(const QString& name, const QList<Property>& properties) {
    PelSchema schema;
    schema.name = name;
    schema.properties = properties;
    return schema;
}

namespace {

// Checks one schema and, by recursion, the schemas of its properties, and stops at the first
// problem. The error pointer is written without a check, so it must not be null.
bool valid(const PelSchema& schema, QString* error) {
    if (schema.name.isEmpty()) {
        *error = u"A schema has no name."_s;
        return false;
    }
    // Equal emptiness means that both lists are empty or both are filled, and either way the kind
    // is unclear. With one choice and no properties the test compares false with true and passes.
    if (schema.anyOf.isEmpty() == schema.properties.isEmpty()) {
        *error = u"Schema “%1” is neither a choice nor an object."_s.arg(schema.name);
        return false;
    }
    // The set collapses repeats: “a”, “b”, “a” leaves 2 entries against 3 in the list.
    if (QSet<QString>(schema.anyOf.begin(), schema.anyOf.end()).size() != schema.anyOf.size()) {
        *error = u"Schema “%1” repeats a choice."_s.arg(schema.name);
        return false;
    }
    // Property names need to be distinct within one object only; a nested object starts with its
    // own set.
    QSet<QString> names;
    for (const PelSchema::Property& property : schema.properties) {
        if (property.name.isEmpty() || names.contains(property.name) || !property.schema) {
            *error = u"Schema “%1” has an unnamed, repeated or untyped property."_s.arg(schema.name);
            return false;
        }
        names.insert(property.name);
        if (!valid(*property.schema, error))
            return false;
    }
    return true;
}

}  // namespace

// Reports only the first failure, and accepts a null error pointer when the caller does not need
// the reason.
std::optional<PelGenerationSchema> PelGenerationSchema::make(const PelSchema& root,
                                                             const QList<PelSchema>& dependencies, QString* error) {
    QString reason;
    // The root's name is taken from the start, so a dependency cannot reuse it.
    QSet<QString> names{root.name};
    bool ok = valid(root, &reason);
    for (const PelSchema& dependency : dependencies) {
        if (!ok)
            break;
        if (names.contains(dependency.name)) {
            reason = u"Schema “%1” is defined twice."_s.arg(dependency.name);
            ok = false;
            break;
        }
        names.insert(dependency.name);
        ok = valid(dependency, &reason);
    }
    if (!ok) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    PelGenerationSchema schema;
    schema.root_ = root;
    schema.dependencies_ = dependencies;
    return schema;
}

namespace {

// A session of the model that does not exist: every request fails.
class UnavailableSession : public PelModelSession {
public:
    // The timer makes the failure arrive from the event loop, after this call has returned, as the
    // session interface promises.
    void respond(const QString&, const PelGenerationSchema&, bool, const PelGenerationOptions&,
                 std::function<void(const PelModelResponse&)> done) override {
        QTimer::singleShot(0, context_.get(), [done = std::move(done)]() mutable {
            // The callback moves to a local first, so that it outlives a call that destroys this
            // session and its context.
            const auto finish = std::move(done);
            finish(PelModelResponse{QJsonValue(), u"The on-device model is unavailable."_s});
        });
    }
    // Pending answers are dropped with their context object.
    void cancel() override { context_ = std::make_unique<QObject>(); }

private:
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

}  // namespace

// Callers get a real session even here, so one that skipped the availability check sees a failed
// response and not a null pointer.
std::unique_ptr<PelModelSession> UnavailablePelModel::session(const QString&) {
    return std::make_unique<UnavailableSession>();
}

// Held by shared pointer, so a session may outlive its model and the counters stay readable after
// a session is gone.
struct ScriptedPelModel::State {
    bool available = true;
    QStringList locales{u"en-US"_s, u"vi-VN"_s};
    QList<Step> steps;
    int sessions = 0;
    int requests = 0;
    int cancellations = 0;
    QList<Call> calls;
};

namespace {

class ScriptedSession : public PelModelSession {
public:
    ScriptedSession(std::shared_ptr<ScriptedPelModel::State> state, const QString& instructions)
        : state_(std::move(state)), instructions_(instructions) {}

    void respond(const QString& prompt, const PelGenerationSchema& schema, bool includeSchemaInPrompt,
                 const PelGenerationOptions& options, std::function<void(const PelModelResponse&)> done) override {
        ++state_->requests;
        state_->calls.append({instructions_, prompt, schema.root(), includeSchemaInPrompt, options});
        // The queue belongs to the model, not to the session: with steps A and B, the first
        // request takes A whichever session sends it.
        ScriptedPelModel::Step step = state_->steps.isEmpty()
                                          ? ScriptedPelModel::failure(u"Nothing scripted for this request."_s)
                                          : state_->steps.takeFirst();
        // Set before the early return below, so that cancelling a silent step still counts as a
        // cancellation.
        pending_ = true;
        if (step.delayMs < 0)
            return;
        // Capturing this is sound because the session owns the context, and the timer does not
        // fire once the context is gone.
        QTimer::singleShot(step.delayMs, context_.get(), [this, step, done = std::move(done)]() mutable {
            const auto finish = std::move(done);
            // The flag and the availability change before the callback runs: it sees the new
            // availability, and a cancel made from inside it is not counted.
            pending_ = false;
            if (step.availableAfter)
                state_->available = *step.availableAfter;
            finish(PelModelResponse{step.content, step.error});  // may destroy this session
        });
    }

    // Counts only while a request is open, so a second cancel in a row adds nothing. Destroying
    // the session without cancelling is not counted either.
    void cancel() override {
        if (pending_)
            ++state_->cancellations;
        pending_ = false;
        context_ = std::make_unique<QObject>();  // drops the scheduled answer
    }

private:
    std::shared_ptr<ScriptedPelModel::State> state_;
    QString instructions_;
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
    bool pending_ = false;
};

}  // namespace

ScriptedPelModel::Step ScriptedPelModel::answer(const QJsonValue& content, int delayMs) {
    return Step{content, std::nullopt, delayMs, std::nullopt};
}

ScriptedPelModel::Step ScriptedPelModel::failure(const QString& error) {
    return Step{QJsonValue(), error, 0, std::nullopt};
}

ScriptedPelModel::Step ScriptedPelModel::silence() {
    // The negative delay marks a step that takes its place in the queue but has no answer.
    return Step{QJsonValue(), std::nullopt, -1, std::nullopt};
}

ScriptedPelModel::ScriptedPelModel() : state_(std::make_shared<State>()) {}

void ScriptedPelModel::setAvailable(bool available) {
    state_->available = available;
}

void ScriptedPelModel::setLocales(const QStringList& locales) {
    state_->locales = locales;
}

void ScriptedPelModel::script(const QList<Step>& steps) {
    state_->steps.append(steps);
}

bool ScriptedPelModel::available() const {
    return state_->available;
}

bool ScriptedPelModel::supportsLocale(const QString& locale) const {
    return state_->locales.contains(locale);
}

std::unique_ptr<PelModelSession> ScriptedPelModel::session(const QString& instructions) {
    ++state_->sessions;
    return std::make_unique<ScriptedSession>(state_, instructions);
}

int ScriptedPelModel::sessions() const {
    return state_->sessions;
}

int ScriptedPelModel::requests() const {
    return state_->requests;
}

int ScriptedPelModel::cancellations() const {
    return state_->cancellations;
}

const QList<ScriptedPelModel::Call>& ScriptedPelModel::calls() const {
    return state_->calls;
}
