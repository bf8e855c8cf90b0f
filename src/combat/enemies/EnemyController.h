#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::ui {
class TargetMarker;
}

namespace varnock::combat {

class LevelStep;

// On the root of every enemy: makes it a target of the step that it stands in, and reports its death.
// All components of one enemy share its health and react to that, not to shots.
class EnemyController : public Component {
public:
    // Joins the targets of the nearest step above it.
    void Init();
    // Counts once, however often it is called.
    void Death();

    SharedRef<int> health;
    Ref<Object> headPoint;
    Ref<ui::TargetMarker> targetIndicator;
    Signal<> onDead;

private:
    void OnFirstRun() override;

    Ref<LevelStep> levelStep;
    bool isDead = false;
};

// How the heads-up display presents an enemy.
class EnemyInfo : public Component {
public:
    // On a bounty level, turns its marker into a white skull.
    void MarkAsLastEnemy();

    Ref<ui::TargetMarker> targetIndicator;
    std::string sprite;
    std::string description;  // the text key of a special target's briefing
    bool showCount = true;    // its card shows the kill count rather than a name
};

// For an enemy that leaves the level at the end of its path, which counts as a kill.
class EnemyBonusPathController : public Component {
public:
    void OnPathCompleted();
};

}  // namespace varnock::combat
