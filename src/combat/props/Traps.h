// Small components that stage a moment of a level.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/runtime/Shared.h"
#include "engine/tween/Ease.h"

namespace varnock::combat {

class LevelStep;

// A latch that, shot down, flies off and lets barrels loose. Every further hit does so again.
class TrapTrigger : public Component {
public:
    // A rack that hurls its load at the point: three plastic barrels, and one that explodes as it lands.
    static TrapTrigger& BuildRack(Object& root, Vec3 target);
    // A winch that shoots an explosive arrow at the point.
    static TrapTrigger& BuildBallista(Object& root, Vec3 target);

    SharedRef<int> health{1};
    Ref<physics::Body> selfRigidbody;
    float speed = 1500;  // the force on the latch, along its forward
    std::vector<Ref<physics::Body>> barrelRigidbodies;
    Vec3 flyForceDirection;
    float barrelFlyForce = 0;

    Signal<> onTrapTrigger;

private:
    static TrapTrigger& BuildLatch(Object& root, Vec3 at);

    void OnCreated() override;
    void OnHealthChanged(int now);
};

// On a thrown plastic barrel: it bruises whoever it hits.
class BarrelController : public Component {
private:
    void OnCreated() override;
    void OnCollision(const physics::Contact& contact);

    bool playedCrushSound = false;
};

// Takes its object to a place in a straight line.
class Driver : public Component {
public:
    void Move();
    // For good.
    void Stop();

    Vec3 destination;
    float duration = 2.5f;
};

// Sets the car off whenever the player comes near that point.
void AddCarTrigger(Object& parent, Vec3 position, Driver& car);

// Once its object has been taken from its holder, drops it so that it ends upright in the ground.
class SwordReleaseController : public Component {
public:
    // Height above the holder's feet over the progress of the fall. The first key takes the height at the release.
    Curve releasePath{{{0, 0}, {0.35f, 2.3f}, {1, 0.8f}}};
    float duration = 0.9f;
    Ref<Object> holder;

private:
    void OnUpdate() override;

    float progressionTime = 0;
    float groundHeight = 0;
    Quat firstRotation;
};

// Has the agent sneak from the beginning of the step until they are nearly at its cover.
class SneakStepController : public Component {
public:
    static SneakStepController& Build(LevelStep& step);

private:
    void OnCreated() override;
};

}  // namespace varnock::combat
