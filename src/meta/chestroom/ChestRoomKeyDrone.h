#pragma once

#include "combat/damage/DamageReceiver.h"
#include "engine/Runtime.h"

namespace varnock::combat {
class EnemyController;
class LevelController;
class LevelStep;
}  // namespace varnock::combat
namespace varnock::navigation {
class NavAgent;
}

namespace varnock::meta {

// Carries a key from enemy to enemy of one step, above their heads. One shot brings it down.
class ChestRoomKeyDrone : public Component, public combat::IDestructible {
public:
    // Metres from its root, which keeps to the navigation mesh, up to what is shot at.
    static constexpr float hoverHeight = 3;
    static constexpr float safeDistanceFromEnemy = 1;

    static void Build(Object& root);

    void Initialize(combat::LevelController& level, Ref<combat::LevelStep> ownStep);
    void Hit(float force, Vec3 direction, Vec3 position) override;
    Ref<combat::LevelStep> Step() const { return step; }

    Signal<> droneDestroyed;

private:
    void OnUpdate() override;
    void PickTarget();
    Vec3 PointNear(Vec3 place) const;
    void Explode();

    Ref<Object> parts;
    Ref<combat::DamageReceiver> damageReceiver;
    Ref<navigation::NavAgent> navMeshAgent;
    Ref<combat::LevelStep> step;
    Ref<combat::EnemyController> enemy;
    float idleTime = 0;
};

// Puts a drone into each level whose key is still to be had.
class ChestRoomController : public Component {
    void OnCreated() override;
    void OnLevelCreated(int missionIndex);
};

}  // namespace varnock::meta
