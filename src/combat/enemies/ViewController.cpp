/*
 * Decides whether a watcher notices a target by distance, nearness and angle before it spends a
 * ray on the line of sight.
 */
#include "combat/enemies/ViewController.h"

#include "combat/Layers.h"
#include "engine/physics/Collider.h"

namespace varnock::combat {

bool ViewController::CheckVisibility(const Object& target) const
{
    constexpr float rayMargin = 5;
    const Object& eye = viewPoint->GetObject();
    const Vec3 toTarget = target.Position() - eye.Position();
    const float distance = glm::length(toTarget);
    if (distance > viewDistance)
        return false;
    // With hearDistance at 0 or more, this also keeps a zero distance from reaching the division
    // below.
    if (distance <= hearDistance)
        return true;
    if (Angle(eye.Forward(), toTarget) > viewAngle)
        return false;
    // The ray runs from the target back to the eye, so the eye's collider is the first hit only if
    // nothing in the mask stands between.
    const auto hit = physics::Raycast({target.Position(), -toTarget / distance}, viewDistance + rayMargin, raycastMask);
    return hit && hit->collider == viewPoint;
}

ViewController& AddEye(Object& watcher, Object& head)
{
    constexpr float eyeRadius = 0.05f;
    Object& eye = head.AddChild("Eye");
    eye.layer = Layer::Eye;
    auto& view = watcher.Add<ViewController>();
    view.viewPoint = eye.Add<physics::Collider>(physics::Shape::Sphere(eyeRadius));
    view.raycastMask = sightMask;
    return view;
}

}  // namespace varnock::combat
