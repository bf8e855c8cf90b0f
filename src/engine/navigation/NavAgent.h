#pragma once

#include "engine/runtime/Object.h"

namespace varnock::navigation {

// Walks its object over the NavMesh with its feet on the ground. Disabling it forgets the destination.
class NavAgent : public Component {
public:
    float speed = 3.5f;     // units per second
    float turnSpeed = 540;  // degrees per second
    float stoppingDistance = 0.05f;
    // With this off the agent walks on its own and leaves the object alone; read Position and Velocity.
    bool movesObject = true;

    // The path is found at once. Returns false, and stands still, when there is no way there.
    bool SetDestination(Vec3 destination);
    // Along the path; 0 without one.
    float RemainingDistance() const;
    bool HasArrived() const { return RemainingDistance() <= stoppingDistance; }

    Vec3 Position() const { return movesObject || !position ? GetObject().Position() : *position; }
    Vec3 Velocity() const { return velocity; }

private:
    void OnUpdate() override;
    void OnDisabled() override;

    std::vector<Vec3> corners;  // still to be passed, the next one last
    std::optional<Vec3> position;
    Vec3 velocity;
};

}  // namespace varnock::navigation
