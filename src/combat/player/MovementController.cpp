/*
 * Walks the player along a path of points and ends the run in cover. Run stores the path and faces
 * its first point; OnUpdate moves only while the player state is Running, which Run itself does
 * not set.
 */
#include "combat/player/MovementController.h"

#include "combat/player/PlayerValues.h"
#include "core/state/GlobalBinder.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

constexpr float turnRate = 10;

}  // namespace

void MovementController::Run(PointContainer& path, float speed)
{
    pointContainer = path;
    pointIndex = 0;
    runSpeed = speed;
    // A player standing on the first point has no direction to face and keeps its rotation. The
    // path needs at least one point.
    if (const Vec3 way = Normalized(Flat(path.List().at(0)->Position() - GetObject().Position())); way != Vec3(0))
        GetObject().SetRotation(LookRotation(way));
}

void MovementController::OnUpdate()
{
    auto& playerState = PlayerValues::Instance().playerState;
    if (playerState != PlayerState::Running || !pointContainer)
        return;
    Object& player = GetObject();
    core::GlobalBinder::Instance().playerPosition.Set(player.Position());

    const auto& points = pointContainer->List();
    const float stride = Time::Delta() * runSpeed;
    // A point within one stride counts as reached, which avoids overshooting it: at speed 6, a
    // 0.05 s frame reaches 0.3. The index advances only then, and the same frame walks on towards
    // the next point.
    if (glm::distance(player.Position(), points[pointIndex]->Position()) <= stride && ++pointIndex == Count(points)) {
        // The final pose is set before the state, so whatever reacts to Cover finds the player in
        // place.
        player.SetPosition(points.back()->Position()).SetRotation(LookRotation(points.back()->Forward()));
        playerState.Set(PlayerState::Cover);
        return;
    }
    const Vec3 direction = Normalized(points[pointIndex]->Position() - player.Position());
    player.SetPosition(player.Position() + direction * stride);
    // The runner stays upright on a slope.
    player.SetRotation(LookRotation(Flat(Lerp(player.Forward(), direction, Time::Delta() * turnRate))));
}

}  // namespace varnock::combat
