#pragma once

#include "drive/Driver.h"

namespace varnock::drive {

// Plays like a toddler with a phone: random taps, drags, shots, pauses, clock jumps and losses of the connection, with
// that many kills spread among them. The driver's seed decides everything.
// Fails on a negative balance, a text that does not fit, a screen with no way out, and on a kill that costs a balance
// or something saved.
void Wander(Driver& driver, int actions, int kills);

// Fails when a visible text had to shrink to less than half its size to fit its box.
void RequireTextsFit();

}  // namespace varnock::drive
