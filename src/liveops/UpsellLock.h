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
    void Release() const
    {
        if (held)
            (*held)->Set(false);
    }

private:
    std::optional<SharedRef<bool>> held;
};

}  // namespace varnock::liveops
