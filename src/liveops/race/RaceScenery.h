#pragma once

#include "engine/base/Random.h"
#include "engine/ui/Ui.h"
#include "liveops/race/RaceRecords.h"

// What moves on the race's screens without meaning anything.
namespace varnock::liveops {

// Trembles in its place while it is enabled, as a load on a lorry does.
class Jitter : public Component {
    void OnUpdate() override;
    void OnDisabled() override { GetObject().SetLocalPosition({}); }

    RandomStream random;
    double nextTime = 0;
};

// Rocks from side to side.
class RotationOscillator : public Component {
public:
    RotationOscillator(float degrees, float radiansPerSecond) : range(degrees), speed(radiansPerSecond) {}

private:
    void OnUpdate() override;

    float range;
    float speed;
};

// A skyline that passes behind a van and the car that chases it.
class SlideSeamlessBackground : public ui::Widget<SlideSeamlessBackground> {
public:
    static SlideSeamlessBackground& Create(ui::Parent parent);

private:
    void OnUpdate() override;

    std::array<Ref<ui::Image>, 2> backgrounds;
};

// The road under the cars: two stretches that follow each other down the screen.
class RaceRoad : public ui::Widget<RaceRoad> {
public:
    static constexpr float SideWidth = 70;
    static RaceRoad& Create(ui::Parent parent);

    void ShowLeague(const OperationMoneyChaseLeagueConfig& league);
    // Speeds up, and ends once the next league's road has come all the way down.
    Routine ChangeTo(OperationMoneyChaseLeagueConfig league);

private:
    struct Stretch {
        Ref<ui::Box> side;
        Ref<ui::Box> asphalt;

        void Paint(const OperationMoneyChaseLeagueConfig& league) const;
    };

    void OnUpdate() override;

    std::array<Stretch, 2> stretches;
    double laps = 0;
    float speedMultiplier = 1;
};

}  // namespace varnock::liveops
