#pragma once

#include "engine/runtime/Shared.h"
#include "engine/tween/Tween.h"

namespace varnock::render {
class ModelRenderer;
}

namespace varnock::combat {

class DetectionEffect;
class ViewController;

// While its step runs, sweeps between its patrol points and looks for the player. Once it has seen them it raises the
// alarm, unless it is shot first.
class SecurityCameraController : public Component {
public:
    // A camera on a pole, below a LevelStep. It starts out looking at the last of the points.
    static SecurityCameraController& Build(Object& root, std::vector<Vec3> lookPatrolPoints);

    SharedRef<int> healthReference{1};
    float detectionDuration = 4;
    float patrolDuration = 5;  // of one turn
    float patrolInterval = 2;  // the pause after it

    Signal<> onCameraDestroy;

private:
    void OnCreated() override;
    void OnStepBegin();
    void OnStepEnd();
    void OnHealthChanged(int health);
    void TurnHead(Vec3 point, float seconds);
    void StopWatching();
    Routine Sweep();
    Routine Detect();

    Ref<render::ModelRenderer> renderer;
    Ref<Object> head;
    Ref<ViewController> viewController;
    Ref<DetectionEffect> detectionEffect;
    Ref<Object> beacon;
    std::vector<Vec3> lookPatrolPoints;
    RoutineHandle sweep;
    Tween turn;
};

}  // namespace varnock::combat
