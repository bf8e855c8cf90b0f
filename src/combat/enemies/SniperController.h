#pragma once

#include "combat/enemies/EnemyCover.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {
class SoundController;
}
namespace varnock::render {
class LineRenderer;
}

namespace varnock::combat {

// Sweeps a laser past the player. When somebody is aiming at the end of a sweep, it locks on and fires one shot that
// cannot miss.
class SniperController : public Component, public ICoverFeeder {
public:
    // Adds the controller and its laser to an enemy that has its gun.
    static SniperController& Build(Object& root, SharedRef<int> health);

    // Sends it to the first of the points and sets it to work. Until then it is idle.
    void SetCoverPoints(PointContainer& points) override;

    // Units per frame, whatever the frame rate.
    float sniperScanSpeed = 0.025f;
    float lockToPlayerSpeed = 0.04f;
    // Seconds.
    float firePreDelay = 0.6f;
    float reloadSpeed = 3;

private:
    void OnFirstRun() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnHealthChange(int now);

    Routine Hunt(Ref<EnemyCover> cover);
    Routine Search();
    Routine Lock();
    Routine MoveLaser(Vec3 target, float speed);
    void ShowLaser(bool shown);
    void DrawLaser();

    SharedRef<int> health;
    Ref<animation::Animator> animator;
    Ref<Object> laserStartPoint;
    Ref<render::LineRenderer> lineRenderer;
    Ref<Object> startParticle;
    Ref<Object> endParticle;
    Ref<core::SoundController> soundController;
    Vec3 currentLaserPoint;
    bool isInCover = false;
};

}  // namespace varnock::combat
