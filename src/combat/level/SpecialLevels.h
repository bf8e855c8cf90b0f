// What a level's root carries beside its LevelController when it has a marked target or a boss.
#pragma once

#include "engine/runtime/Object.h"

namespace varnock::combat {

class BossController;
class EnemyInfo;

// A briefing introduces the target, and only his death clears a step.
class TargetLevelController : public Component {
private:
    void OnCreated() override;
    void Init();
    Routine ShowTarget();

    Ref<EnemyInfo> targetInfo;
};

// Opens the level with a look at the boss, and announces his death.
class BossLevelController : public Component {
public:
    // Calls `begin` while the camera is still on him.
    void ShowBoss(std::function<void()> begin) { Start(Introduce(std::move(begin))); }

    Vec3 bossCameraOffset{0.7f, -0.35f, 3.4f};  // from his head, in the frame of his body

private:
    void OnCreated() override;
    void OnDeath();
    Routine Introduce(std::function<void()> begin);

    Ref<BossController> boss;
};

}  // namespace varnock::combat
