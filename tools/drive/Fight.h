#pragma once

#include "drive/Driver.h"

// Playing a level. The marksman knows where everybody is, but acts through the pointer alone.
namespace varnock::drive {

enum class Mark { Head, Body };

// Plays until the level is won or the player is down.
void Fight(Driver& driver);
// Takes aim at that part of an enemy and returns with the finger still down; lifting it fires.
void TakeAim(Driver& driver, Mark mark);

}  // namespace varnock::drive
