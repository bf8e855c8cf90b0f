/*
 * Keeps each subscription as a shared slot and ends it by clearing its flag, so that a copy of the
 * list held by a raise in progress sees the change at once. Connections hold slots weakly and do
 * not keep them alive.
 */
#include "engine/base/Signal.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace varnock {

Connection::operator bool() const
{
    const auto held = slot.lock();
    return held && held->IsLive();
}

void Connection::Disconnect()
{
    if (const auto held = slot.lock())
        held->connected = false;
}

void SignalBase::Disconnect(const Owner& owner)
{
    for (const auto& slot : slots)
        if (slot->owner == owner.GetLife())
            slot->connected = false;
}

void SignalBase::Clear()
{
    for (const auto& slot : std::exchange(slots, {}))
        slot->connected = false;
}

bool SignalBase::HasListeners() const
{
    return std::ranges::any_of(slots, &detail::Slot::IsLive);
}

Connection SignalBase::Add(const Owner& owner, bool once, std::function<void(const void*)> call)
{
    // Ended slots linger in the list until the next Add or Clear, which is why readers test
    // IsLive.
    std::erase_if(slots, [](const auto& slot) { return !slot->IsLive(); });
    slots.push_back(std::make_shared<detail::Slot>(detail::Slot{owner.GetLife(), true, once, std::move(call)}));
    return Connection(slots.back());
}

void SignalBase::Call(const void* arguments, bool guarded) const
{
    // A handler may change or destroy this signal, so the loop touches only its own copy.
    for (const auto& slot : std::vector(slots)) {
        if (!slot->IsLive())
            continue;
        // Ended before the call, so a once handler that raises this signal again is not run twice.
        slot->connected = !slot->once;
        if (guarded)
            Guarded("A listener", [&] { slot->call(arguments); });
        else
            slot->call(arguments);
    }
}

}  // namespace varnock
