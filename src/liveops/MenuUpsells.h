#pragma once

#include "engine/runtime/Routine.h"

// The live events' steps in the main menu's sequence of pop-ups. Each ends when its screen has closed, or at once when
// it has nothing to show.
namespace varnock::liveops {

Routine RaridivedUpsell(bool isLogin);
Routine Chain3StepUpsell();
Routine Chain6StepUpsell();

}  // namespace varnock::liveops
