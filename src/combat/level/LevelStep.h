#pragma once

#include "combat/level/CoverModel.h"
#include "combat/level/PointContainer.h"

namespace varnock::render {
class Visual;
}

namespace varnock::combat {

class EnemyController;
class StepController;

// One firing position: the run to a cover, the view from there, and the enemies that have to die before the player
// moves on. Enemies and props are built under its object, where they stay invisible until it begins.
class LevelStep : public Component {
public:
    // Enemies call these two. The step clears a moment after its last target has died, if it may clear then.
    void Register(EnemyController& enemy);
    void TargetDeath(EnemyController& enemy);
    bool MayClear() const { return !mayClear || mayClear(); }

    void Begin();
    void End();
    void AnnounceClear();
    bool IsStepBegun() const { return isStepBegun; }

    // Makes this the player's cover and sets up the cameras for it. A zero offset leaves the far camera as it is.
    void MoveToCover(Vec3 farCameraOffset, Object& coverPoint, const CoverModel& coverModel);
    void SetRenderState(bool visible);

    Ref<StepController> stepController;
    Ref<PointContainer> pointContainer;  // the run; its last point is the cover point, and faces the fight
    CoverModel cover;
    Vec3 customFarCameraOffset;
    // Set by a mode that sends more enemies later, as base defense's waves do: until it holds, the death of the last
    // target so far leaves the step as it is. Without it a step may always clear.
    std::function<bool()> mayClear;

    std::vector<Ref<EnemyController>> Targets;  // those still alive

    Signal<> OnBegin;
    Signal<> OnPlayerArriveCover;
    Signal<> OnEnd;

private:
    void OnCreated() override;
    void OnUpdate() override;

    std::vector<Ref<render::Visual>> renderers;
    Ref<Object> lastMovementPoint;  // set while the step waits for the player to come near it
    std::optional<Vec3> baseFarCameraOffset;
    int playerStartHealth = 0;
    bool isStepBegun = false;
};

}  // namespace varnock::combat
