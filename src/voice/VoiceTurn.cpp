/*
 * Wires one set of turn handlers to either recognizer. The English turn copies them into its
 * listener's callbacks on construction and puts do-nothing ones back on destruction; the
 * Vietnamese turn passes update and input to its capture and folds final and unavailable into one
 * completion callback.
 */
#include "voice/VoiceTurn.h"

EnglishTurn::EnglishTurn(Listener& listener, const LanguagePack& language, bool waitForDone, Handlers handlers)
    : listener_(listener), language_(language), waitForDone_(waitForDone), handlers_(std::move(handlers)) {
    listener_.inputEvent = handlers_.input;
    listener_.update = handlers_.update;
    listener_.final = handlers_.final;
    listener_.unavailable = handlers_.unavailable;
}

EnglishTurn::EnglishTurn(std::unique_ptr<Listener> listener, const LanguagePack& language, bool waitForDone,
                         Handlers handlers)
    : EnglishTurn(*listener, language, waitForDone, std::move(handlers)) {
    // The delegated constructor has already bound listener_ to the object, which keeps its address
    // when ownership moves to own_. own_ frees it only after the destructor body has used it.
    own_ = std::move(listener);
}

EnglishTurn::~EnglishTurn() {
    // Dropping a turn ends it: a new token turns away what its listener has
    // already posted, which the next turn's handlers would otherwise take.
    listener_.stop();
    const Handlers none;
    listener_.inputEvent = none.input;
    listener_.update = none.update;
    listener_.final = none.final;
    listener_.unavailable = none.unavailable;
}

VietnameseTurn::VietnameseTurn(bool waitForDone, const Handlers& handlers, std::unique_ptr<AudioSource> source,
                               const QString& reason)
    : capture_(waitForDone, handlers.update, handlers.input, completion(handlers, reason), std::move(source)) {}

VietCapture::Complete VietnameseTurn::completion(const Handlers& handlers, const QString& reason) {
    return [final = handlers.final, unavailable = handlers.unavailable, reason](const std::optional<QString>& text) {
        if (text)
            final(*text);
        else
            unavailable(reason);
    };
}
