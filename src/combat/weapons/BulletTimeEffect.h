#pragma once

#include "combat/weapons/GunController.h"
#include "engine/tween/Ease.h"

namespace varnock::camera {
class VirtualCamera;
}

namespace varnock::combat {

class LevelStep;

// A visible bullet on its way, in game time.
class BulletController : public Component {
public:
    // Sends one from `from`, in the active scene.
    static BulletController& Launch(Vec3 from, Vec3 target, float duration);

    float FlyPercent() const { return flyPercent; }

    Curve speedCurve{{{0, 0}, {1, 1}}};

private:
    void OnUpdate() override;

    Vec3 startPosition, targetPosition;
    double startTime = 0;
    float duration = 0;
    float flyPercent = 0;
};

// On the player: where the kill camera starts, on the side that the cover leaves open.
class BulletTimePointHandler : public Component {
public:
    Vec3 GetCameraPosition() const;

    Ref<Object> rightPoint;
    Ref<Object> leftPoint;
};

// The kill camera of the sniper shot that ends a level: time all but stops and the camera rides along with the bullet.
class BulletTimeEffect : public Component, public SceneInstance<BulletTimeEffect> {
public:
    static BulletTimeEffect& Build(Object& scene);

    // When the shot will kill every target that is left in the last step, bullet time begins and the result is the
    // point of the first kill. Critical hits and boosts are not foreseen.
    std::optional<Vec3> IsBulletTimeStart(const Burst& shot);
    // Ends when the bullet has arrived and time is back to normal.
    Routine HandleBulletTime(Ref<GunController> gun, Vec3 hitPoint);

    float bulletTimeDistanceThreshold = 8;  // only a first kill this far away is followed through to the next
    float bulletTimeDuration = 0.02f;       // seconds of game time, which then runs at a hundredth

private:
    void OnCreated() override { BecomeInstance(); }
    void OnDestroyed() override;
    // The current step of the level when it is the last one; none outside a level or before its steps are known.
    static const LevelStep* LastStepFought();
    std::optional<Vec3> PredictLastKills(const Burst& shot, const LevelStep& step) const;
    void Chase(const BulletController& bullet, Vec3 startOffset);

    Ref<camera::VirtualCamera> bulletTimeCamera;
};

}  // namespace varnock::combat
