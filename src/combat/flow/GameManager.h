#pragma once

#include "engine/runtime/Object.h"

namespace varnock::camera {
class VirtualCamera;
}

namespace varnock::combat {

class GameHudManager;
class LevelController;

// Starts, pauses, restarts and leaves the level that ChapterManager has loaded. It lives in the scene "Game".
class GameManager : public Component, public SceneInstance<GameManager> {
public:
    // Builds what every level is played with: the cameras, the player and the HUD.
    static GameManager& Build(Object& scene);

    void Play(LevelController& level);
    // Holds the time scale at 0, whatever else asks for, until the game is unpaused, restarted or left.
    void PauseGame();
    void UnpauseGame();
    void RestartLevel();
    void BackToMenu(bool isFail);

    Ref<camera::VirtualCamera> stepCamera;
    Ref<camera::VirtualCamera> bossCamera;
    Ref<camera::VirtualCamera> endCamera;
    Ref<GameHudManager> gameHudManager;

private:
    void OnCreated() override { BecomeInstance(); }
    void OnDestroyed() override;
    void OnLevelCompleted();
    void PutHudAway();

    Routine Begin(Ref<LevelController> level);
    Routine ResumeTime();
};

}  // namespace varnock::combat
