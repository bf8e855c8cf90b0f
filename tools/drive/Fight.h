#pragma once

#include "drive/Driver.h"

// Playing a level. The marksman knows where everybody is, but acts through the pointer alone.
namespace varnock::drive {

enum class Mark { Head, Body };

// Plays until the level is won or the player is down. Things of the given kind are shot before anybody else.
void Fight(Driver& driver, const std::string& first = {});
// Plays for about that many seconds, or not at all when no level is in view.
void ShootAwhile(Driver& driver, double seconds);
// Takes aim at that part of an enemy and returns with the finger still down; lifting it fires.
// Given a kind, such as "Barrel" or "Civilian", it aims at one of those instead.
void TakeAim(Driver& driver, Mark mark, const std::string& kind = {});

}  // namespace varnock::drive
