#pragma once

#include "engine/runtime/Shared.h"

namespace varnock::liveops {

// Holds up the main menu's pop-ups until the screen that was given it, or the one it hands it to, has closed.
// A screen that the player opened has an empty one.
class UpsellLock {
public:
    UpsellLock() = default;
    explicit UpsellLock(SharedRef<bool> held) : held(held) { held->Set(true); }

    explicit operator bool() const { return held.has_value(); }
    // A screen that the player opens again keeps the lock that it was given before.
    void Take(const UpsellLock& given)
    {
        if (given)
            *this = given;
    }
    // Lets the pop-ups go on, and holds nothing from then on.
    void Release()
    {
        if (held)
            (*held)->Set(false);
        held.reset();
    }

private:
    std::optional<SharedRef<bool>> held;
};

}  // namespace varnock::liveops
