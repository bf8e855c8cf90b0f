#pragma once

#include "engine/runtime/Object.h"

namespace varnock::core {

// A soak test: from the main menu it plays level after level at ten times the speed, without ads. It aims through the
// input variables that the finger would write, and presses the buttons of the screens in between.
class AutoTestSystem : public Service<AutoTestSystem> {
public:
    // At start-up, after the systems that the test plays with. Until then the test cannot be started.
    void Init() { isReady = true; }
    void StartTest();
    void StopTest();
    bool IsRunning() const { return defaultNoAdsState.has_value(); }

    // The player's own flag, which is what a save must hold while the test has forced it on.
    bool SavedNoAds() const;

    static constexpr float aimSpeed = 25;
    static constexpr float timeScale = 10;

private:
    Routine TestLoop();
    // Waits until the condition holds, getting past the screens that the loop has no step for meanwhile. After a
    // minute of game time it logs what it waited for and gives false.
    Task<bool> WaitUntil(std::string what, std::function<bool()> condition);
    // Waits until a finger could press the screen's button, then a frame, and presses it.
    Routine PressWhenActive(std::string screen, std::string button);
    // Plays the current level's steps; false when the level was lost in it.
    Task<bool> PlaySteps();
    Routine SetAimMode();

    std::optional<bool> defaultNoAdsState;
    bool isReady = false;
    bool lostLevel = false;  // the level now played has been lost, whether or not its panels are still shown
};

}  // namespace varnock::core
