#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Routine.h"

namespace varnock::core {

// Takes the game from its launch to the first level or the menu, and saves it when the player leaves.
class LoginManager : public Service<LoginManager> {
public:
    // Once, when the scene "Login" has loaded.
    void Begin();

    // Ends after the menu's components have had their first run.
    Routine LoadMenuScene();
    // Does nothing when the menu is not loaded.
    Routine UnLoadMenuScene();

private:
    Routine Boot();
    Routine OpenMenu();
    void OnPause(bool paused);
    void OnQuit();
};

}  // namespace varnock::core
