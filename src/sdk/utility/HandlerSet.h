/*
 * Adds a memory of connected member functions to a signal, so that a repeated connection returns
 * the existing one. Both ways of connecting go through AddUnlessHeld, which compares owner and
 * method with the held entries and calls the base signal only when none matches.
 */
#pragma once

#include "engine/base/Signal.h"

#include <any>

namespace varnock::sdk {

// A signal that holds an owner's member function at most once: connecting it again changes nothing. Two lambdas are
// never the same handler.
template <class... Args>
class HandlerSet : public Signal<Args...> {
public:
    // Hides the base's Connect without overriding it, so a call through a Signal reference skips
    // the check.
    template <std::derived_from<Owner> O, class Handler>
    Connection Connect(O& owner, Handler handler)
    {
        return AddUnlessHeld(owner, handler, [&] { return Signal<Args...>::Connect(owner, std::move(handler)); });
    }

    template <std::derived_from<Owner> O, class Handler>
    Connection ConnectOnce(O& owner, Handler handler)
    {
        return AddUnlessHeld(owner, handler, [&] { return Signal<Args...>::ConnectOnce(owner, std::move(handler)); });
    }

private:
    // The method sits in a std::any because pointers to members of different classes have
    // different types. The owner serves only as an address to compare.
    struct Held {
        const Owner* owner;
        std::any method;
        Connection connection;
    };

    template <class Handler>
    Connection AddUnlessHeld(const Owner& owner, const Handler& handler, auto add)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            // Entries whose connection has ended go first. Otherwise a disconnected handler could
            // not be connected again, and a new owner at an old address could match a dead entry.
            std::erase_if(held, [](const Held& each) { return !each.connection; });
            for (const Held& each : held) {
                // Given a pointer, any_cast returns null for another type instead of throwing, so
                // only methods of the same type are compared.
                const auto* method = std::any_cast<Handler>(&each.method);
                if (each.owner == &owner && method && *method == handler)
                    return each.connection;
            }
            return held.emplace_back(Held{&owner, handler, add()}).connection;
        } else {
            return add();
        }
    }

    std::vector<Held> held;
};

}  // namespace varnock::sdk
