#pragma once

#include "combat/player/PlayerValues.h"
#include "engine/runtime/Object.h"

namespace varnock::camera {
class VirtualCamera;
}

namespace varnock::combat {

class AgentController;
class BulletTimePointHandler;
class DamageReceiver;
class LevelController;
class MovementController;
class PlayerDamageReceiver;
class PointContainer;
class SpotController;
class WeaponController;
struct EnemyTargetInfo;

// The player's loop: run to a cover, wait in it, aim while the finger is down, fire when it lifts, drop back. It
// follows PlayerValues::playerState and switches the cameras with it.
class PlayerController : public Component, public SceneInstance<PlayerController> {
public:
    // Builds the player under the scene's root, with the far and the aim camera beside it.
    static PlayerController& Build(Object& scene, camera::VirtualCamera& stepCamera);

    void SetSpawnPosition(const Object& spawnPoint, LevelController& level);
    // Runs along the path to PlayerValues::currentCover, whatever the player was doing.
    void MoveToCover(PointContainer& path);
    Routine BackToCover();
    // Begins the aim afresh.
    void CancelAimState();
    void ResetStates();

    // What an enemy needs to shoot at the player now, and where it looks for them.
    EnemyTargetInfo TargetInfo() const;
    Object& HeadPivot() const;

    Ref<AgentController> agentController;
    Ref<WeaponController> weaponController;
    Ref<MovementController> movementController;
    Ref<SpotController> spotController;
    Ref<BulletTimePointHandler> bulletTimePointHandler;
    Ref<DamageReceiver> damageReceiver;
    Ref<PlayerDamageReceiver> playerDamageReceiver;

    Ref<camera::VirtualCamera> farCamera;   // trails the run
    Ref<camera::VirtualCamera> stepCamera;  // waits at the cover
    Ref<camera::VirtualCamera> aimCamera;   // turns with the drag; shots leave along its forward
    Ref<Object> stepCameraFollowPivot;
    Ref<Object> stepCameraAimPivot;

private:
    void OnCreated() override;
    void OnLevelCreated();
    void OnRestart();
    void OnHealthChanged(int health);
    void OnStateChanged(PlayerState state, PlayerState previous);
    void EnterRunning();
    void EnterCover(bool afterRun);

    Routine Aim();
    Task<bool> AwaitFollowUp();

    Ref<Object> farCameraFollowPivot;
    Ref<Object> farCameraLookAtPivot;
    bool firstCover = true;
};

}  // namespace varnock::combat
