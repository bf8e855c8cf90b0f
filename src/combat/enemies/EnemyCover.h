#pragma once

#include "engine/animation/Animator.h"

namespace varnock::combat {

class PointContainer;

// On a point behind which an enemy hides. It stands up to shoot over a low cover, and steps half a metre to the side
// of a high one.
class EnemyCover : public Component {
public:
    void Pose(animation::Animator& animator) const
    {
        animator.SetFloat("cover_height", isHigh);
        animator.SetFloat("cover_direction", isRight);
    }

    bool isHigh = false;
    bool isRight = true;  // the side that it shoots from, as it faces the player
};

// An enemy to which a game mode can give covers: points that each have an EnemyCover.
class ICoverFeeder {
public:
    virtual void SetCoverPoints(PointContainer& points) = 0;

protected:
    ~ICoverFeeder() = default;
};

}  // namespace varnock::combat
