#pragma once

#include <QObject>

#include <type_traits>
#include <utility>

// A model whose fields are published: every write goes through publish(),
// which emits willChange() before the field is assigned and changed() after,
// also for an equal value, so that a view can hold its focus across the
// change and redraw once. A model that also names the field's own signal
// passes it; it is emitted between the write and changed().
class Published : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void willChange();
    void changed();

protected:
    template <typename T, typename Owner = Published>
    void publish(T& field, std::type_identity_t<T> value, void (Owner::*signal)() = nullptr) {
        emit willChange();
        field = std::move(value);
        if (signal != nullptr)
            emit(static_cast<Owner*>(this)->*signal)();
        emit changed();
    }

    // willChange() and changed() with no field written: for a change the
    // model makes through a part it owns.
    void announce() {
        emit willChange();
        emit changed();
    }
};
