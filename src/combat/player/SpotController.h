#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

// The exposure meter of the player or of a support agent. It fills while they aim during an alarm, and once it is full
// the next enemy shot hits.
class SpotController : public Component {
public:
    void OnAim();
    void OnCover();

    SharedRef<float> spotPercent;    // from 0 to 1
    std::optional<float> coverTime;  // seconds that fill it; the level's unless given

private:
    void OnUpdate() override;

    bool shouldCalculateSpot = false;
};

}  // namespace varnock::combat
