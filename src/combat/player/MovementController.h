#pragma once

#include "combat/level/PointContainer.h"

namespace varnock::combat {

// Carries the player along a path while the state is Running, and sets Cover at its end.
class MovementController : public Component {
public:
    void Run(PointContainer& path, float speed);

private:
    void OnUpdate() override;

    Ref<PointContainer> pointContainer;
    int pointIndex = 0;
    float runSpeed = 0;  // units per second
};

}  // namespace varnock::combat
