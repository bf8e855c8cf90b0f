#pragma once

#include "engine/base/Ref.h"

#include <tuple>
#include <vector>

namespace varnock {

namespace detail {

struct Slot {
    Life owner;
    bool connected = true;
    bool once = false;
    std::function<void(const void* arguments)> call;

    bool IsLive() const { return connected && owner; }
};

// Calls `function` with as many of the leading arguments as it takes.
template <std::size_t Count, class Function, class Tuple, class... Bound>
void CallWithPrefix(Function& function, const Tuple& arguments, Bound... bound)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<Function&, Bound..., std::tuple_element_t<I, Tuple>...>) {
            std::invoke(function, bound..., std::get<I>(arguments)...);
        } else {
            static_assert(Count > 0, "The handler cannot be called with this signal's arguments");
            if constexpr (Count > 0)
                CallWithPrefix<Count - 1>(function, arguments, bound...);
        }
    }(std::make_index_sequence<Count>{});
}

}  // namespace detail

// One subscription, for ending it before its owner does. Dropping it leaves the subscription in place.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::Slot> slot) : slot(std::move(slot)) {}

    explicit operator bool() const;
    void Disconnect();

private:
    std::weak_ptr<detail::Slot> slot;
};

// What a Signal can do whatever its arguments are.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    ~SignalBase() { Clear(); }

    // Ends every subscription that this owner has here.
    void Disconnect(const Owner& owner);
    void Clear();

    bool HasListeners() const;

protected:
    Connection Add(const Owner& owner, bool once, std::function<void(const void*)> call);
    void Call(const void* arguments, bool guarded) const;

private:
    std::vector<std::shared_ptr<detail::Slot>> slots;
};

// Calls its handlers at once, in the order in which they were connected.
//
//     button->onClick.Connect(*this, &Page::OnClick);
//     health.onChanged.Connect(*this, [this](int now) { ... });    // trailing arguments may be left out
//
// A handler may connect, disconnect, raise again or destroy the signal. One that is disconnected during a raise is not
// called any more; one that is connected during a raise waits for the next.
template <class... Args>
class Signal : public SignalBase {
public:
    // The handler is a member function of the owner, or any callable. The subscription ends with the owner.
    template <std::derived_from<Owner> O, class Handler>
    Connection Connect(O& owner, Handler handler)
    {
        return Add(owner, false, Bind(owner, std::move(handler)));
    }

    // As Connect, for the next raise only.
    template <std::derived_from<Owner> O, class Handler>
    Connection ConnectOnce(O& owner, Handler handler)
    {
        return Add(owner, true, Bind(owner, std::move(handler)));
    }

    // A handler that throws ends the raise, and the caller gets the exception.
    void Raise(Args... args) const { Send(false, args...); }
    // A handler that throws is logged, and the others still run.
    void RaiseGuarded(Args... args) const { Send(true, args...); }

private:
    using Arguments = std::tuple<Args&...>;

    void Send(bool guarded, Args&... args) const
    {
        const Arguments arguments(args...);
        Call(&arguments, guarded);
    }

    template <class O, class Handler>
    static auto Bind(O& owner, Handler handler)
    {
        return [self = &owner, handler = std::move(handler)](const void* packed) mutable {
            const auto& arguments = *static_cast<const Arguments*>(packed);
            if constexpr (std::is_member_function_pointer_v<Handler>)
                detail::CallWithPrefix<sizeof...(Args)>(handler, arguments, self);
            else
                (void)self, detail::CallWithPrefix<sizeof...(Args)>(handler, arguments);
        };
    }
};

}  // namespace varnock
