#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::navigation {
class NavAgent;
}

namespace varnock::combat {

class PointContainer;

// Units per second.
inline constexpr float walkingSpeed = 1.2f;
inline constexpr float runningSpeed = 3;

class IMoveable {
public:
    virtual float RemainingDistance() const = 0;
    virtual bool Complete() const = 0;
    // False when there is no way there.
    virtual bool Move(Vec3 position) = 0;
    // Also forgets the destination.
    virtual void Stop() = 0;

    float speed = walkingSpeed;
    bool pause = false;  // holds still and keeps the destination

protected:
    ~IMoveable() = default;
};

// Walks a character over the navigation mesh, with the NavAgent on its object or below.
class NavMeshMover : public Component, public IMoveable {
public:
    float RemainingDistance() const override;
    bool Complete() const override;
    bool Move(Vec3 position) override;
    void Stop() override;

    // Runs there and ends on arrival, or at once when there is no way.
    Routine RunTo(Vec3 position);

    Signal<float> onSpeedChange;  // in every frame of a walk, and with 0 when it is stopped

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<navigation::NavAgent> agent;
};

// Walks an enemy along a route from the beginning of its step until the alarm.
class EnemyPatrol : public Component {
public:
    void Stop();

    SharedRef<int> health;
    Ref<PointContainer> pointContainer;  // without one the enemy stands
    bool isLoop = true;
    float beginDelay = 0;
    float crossWaitingDuration = 1;  // seconds at each point
    Signal<> onPatrolEnd;            // of a route that does not loop

private:
    void OnFirstRun() override;
    void OnBegin();
    Routine Patrol();

    Ref<IMoveable> move;
};

}  // namespace varnock::combat
