/*
 * Walks an agent along the corners of a NavMesh path. SetDestination stores them, OnUpdate uses
 * them up by speed and game time and corrects the height, and RemainingDistance tells when to
 * stop.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"

namespace varnock::navigation {
namespace {

// The mesh only approximates the ground's height, so the feet are put on whatever lies within a step.
constexpr float stepHeight = 0.5f;

}  // namespace

bool NavAgent::SetDestination(Vec3 destination)
{
    corners = NavMesh::Instance().FindPath(Position(), destination);
    std::ranges::reverse(corners);
    return !corners.empty();
}

float NavAgent::RemainingDistance() const
{
    float distance = 0;
    Vec3 from = Position();
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner)
        distance += glm::length(Flat(*corner - std::exchange(from, *corner)));
    return distance;
}

void NavAgent::OnUpdate()
{
    const float delta = Time::Delta();
    if (delta <= 0)
        return;
    velocity = {};
    if (HasArrived() || speed <= 0)
        return;

    const Vec3 start = Position();
    Vec3 at = start;
    // One stride may pass several corners. At speed 3.5 and a delta of 0.1 it is 0.35: a corner
    // 0.2 away is passed, and the other 0.15 goes towards the next.
    for (float stride = speed * delta; stride > 0 && !corners.empty();) {
        const float gap = glm::length(Flat(corners.back() - at));
        at = gap > stride ? Mix(at, corners.back(), stride / gap) : corners.back();
        if (gap <= stride)
            corners.pop_back();
        stride -= gap;
    }
    // Without ground there, the height interpolated along the path stays.
    at = physics::GroundAt({at.x, start.y, at.z}, stepHeight).value_or(at);
    position = at;
    velocity = Flat(at - start) / delta;
    if (!movesObject)
        return;
    GetObject().SetPosition(at);
    if (Normalized(velocity) != Vec3(0))
        GetObject().SetRotation(RotateTowards(GetObject().Rotation(), LookRotation(velocity), turnSpeed * delta));
}

void NavAgent::OnDisabled()
{
    corners.clear();
    // The next walk then starts from the object again.
    position.reset();
    velocity = {};
}

}  // namespace varnock::navigation
