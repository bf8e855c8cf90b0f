#pragma once

#include "engine/animation/Animator.h"

namespace varnock::animation {

// Bends a limb of two bones so that a point on its end (a sole, a grip) takes the pose of `target`, as far as it
// reaches. At rest the limb must hang straight down, with no joint turned.
class LimbReach : public Constraint {
public:
    void Apply() override;

    Ref<Object> tip;  // a child of the hand or the foot
    Ref<Object> target;
    Vec3 bend = Forward;  // where the knee or the elbow points while the limb hangs down
};

// Turns its object so that the forward direction of `pointer`, the object itself or something that it carries, points
// at `target`. With the object as its own pointer it is a look-at constraint.
class AimConstraint : public Constraint {
public:
    void Apply() override;

    Ref<Object> pointer;
    Ref<Object> target;
    float weight = 0;
    Vec3 offset;          // Euler angles added to the direction of the target
    float maxAngle = 70;  // the furthest that it turns the object
};

}  // namespace varnock::animation
