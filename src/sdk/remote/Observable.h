#pragma once

#include "engine/base/Signal.h"

#include <cmath>

namespace varnock::sdk {

// One remote value. It converts to its type, so read it at the moment of use and keep no copy.
template <class T>
class Observable {
public:
    explicit Observable(T initial = {}) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    operator const T&() const { return value; }

    // Raises valueChanged, and returns true, only when the value differs.
    bool SetValue(T next)
    {
        if (Holds(next))
            return false;
        value = std::move(next);
        valueChanged.Raise(value);
        return true;
    }

    // The handler is what Signal::Connect takes. By default it is also called at once, with the current value.
    template <std::derived_from<Owner> O, class Handler>
    Connection Subscribe(O& owner, Handler handler, bool notifyOnSubscribe = true)
    {
        Connection connection = valueChanged.Connect(owner, handler);
        if (notifyOnSubscribe) {
            Signal<const T&> first;
            first.Connect(owner, std::move(handler));
            first.Raise(value);
        }
        return connection;
    }
    void Unsubscribe(const Owner& owner) { valueChanged.Disconnect(owner); }

    Signal<const T&> valueChanged;

private:
    bool Holds(const T& other) const
    {
        if constexpr (std::floating_point<T>)
            return value == other || (std::isnan(value) && std::isnan(other));
        else if constexpr (std::equality_comparable<T>)
            return value == other;
        else
            return false;
    }

    T value;
};

}  // namespace varnock::sdk
