/*
 * Corrects a pose by turning joints towards a target. LimbReach solves the triangle of two bones
 * and the line to the target, and overwrites three local rotations. AimConstraint adds a limited
 * turn to the rotation its object already has, so it builds on whatever posed the object before.
 */
#include "engine/animation/Constraints.h"

namespace varnock::animation {
namespace {

// The angle of a triangle between the sides a and b, opposite c.
float CornerAngle(float a, float b, float c)
{
    return glm::degrees(std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0f, 1.0f)));
}

}  // namespace

void LimbReach::Apply()
{
    constexpr float shortestReach = 0.01f;
    // The tip needs four ancestors: the end, the two bones and the body they hang from.
    Object& end = *tip->Parent();
    Object& lower = *end.Parent();
    Object& upper = *lower.Parent();
    const Object& body = *upper.Parent();

    // All of this is in the space of the body, so a figure may have any size.
    const Quat endTurn = glm::inverse(body.Rotation()) * target->Rotation() * glm::inverse(tip->LocalRotation());
    // Runs from the upper joint to where the end joint must be for the tip to meet the target.
    const Vec3 reach = body.ToLocal(target->Position()) - endTurn * tip->LocalPosition() - upper.LocalPosition();
    const float distance = std::max(glm::length(reach), shortestReach);
    const float upperLength = glm::length(lower.LocalPosition()), lowerLength = glm::length(end.LocalPosition());

    const Vec3 hinge = Normalized(glm::cross(-Up, bend));
    // With bones of 0.4 and a distance of 0.4 the corners are 60 degrees, so the upper bone swings
    // 60 off the line and the lower one turns by -120. Beyond 0.8 the clamped cosines make both
    // turns 0 and the limb is straight.
    const Quat upperTurn =
        FromToRotation(-Up, reach) * AngleAxis(CornerAngle(upperLength, distance, lowerLength), hinge);
    const Quat lowerTurn = AngleAxis(CornerAngle(upperLength, lowerLength, distance) - 180, hinge);
    upper.SetLocalRotation(upperTurn);
    lower.SetLocalRotation(lowerTurn);
    // Cancels the turns of both bones, so the end keeps the target's rotation even when it is out
    // of reach.
    end.SetLocalRotation(glm::inverse(upperTurn * lowerTurn) * endTurn);
}

void AimConstraint::Apply()
{
    if (weight <= 0 || !target || !pointer)
        return;
    const Quat wanted = LookRotation(target->Position() - pointer->Position()) * Euler(offset);
    // Only the direction counts, so a roll in the offset changes nothing. At 90 degrees off, with
    // a limit of 70 and a weight of 0.5, the object turns by about 35.
    const Quat turn = RotateTowards(Quat(), FromToRotation(pointer->Forward(), wanted * Forward), maxAngle);
    GetObject().SetRotation(Lerp(Quat(), turn, weight) * GetObject().Rotation());
}

}  // namespace varnock::animation
