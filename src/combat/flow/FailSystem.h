#pragma once

namespace varnock::combat {

enum class FailType { Dead, TargetEscape, KilledCivilian };

// The three ways to lose a level. Each pauses the game and opens a screen.
struct FailSystem {
    // Offers a revive; the level still counts as being played.
    static void DeadFail();
    // Grants the revive: heals the player and lets the game go on.
    static void Revive();
    // These do nothing once the level is over.
    static void TargetEscapeFail() { Fail(FailType::TargetEscape); }
    static void KilledCivilianFail() { Fail(FailType::KilledCivilian); }

private:
    static void Fail(FailType type);
};

}  // namespace varnock::combat
