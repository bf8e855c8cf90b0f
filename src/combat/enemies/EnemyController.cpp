/*
 * Ties an enemy's shared health to its level step. When the health reaches 0, or a patrol that
 * counts as a kill ends, Death reports to the step, the kill count and the onDead listeners. Init
 * and OnFirstRun both look the step up, so neither relies on the other having run.
 */
#include "combat/enemies/EnemyController.h"

#include "combat/level/LevelStep.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/ui/Markers.h"

namespace varnock::combat {

void EnemyController::Init()
{
    levelStep = GetObject().GetInParents<LevelStep>();
    levelStep->Register(*this);
}

void EnemyController::OnFirstRun()
{
    levelStep = GetObject().GetInParents<LevelStep>();
    levelStep->OnPlayerArriveCover.Connect(*this, [this] { targetIndicator->SetEnabled(!isDead); });
    levelStep->OnEnd.Connect(*this, [this] { targetIndicator->SetEnabled(false); });
    // The step may have begun before this first run, so the marker takes its present state as well
    // as later signals.
    targetIndicator->SetEnabled(levelStep->IsStepBegun());
    health->onChanged.Connect(*this, [this](int now) {
        if (now <= 0)
            Death();
    });
}

void EnemyController::Death()
{
    // Health can change again at or below 0, and a path can end after a kill; only the first call
    // gets past here.
    if (std::exchange(isDead, true))
        return;
    core::SoundManager::PlaySoundEffect("enemy_dead");
    targetIndicator->SetEnabled(false);
    levelStep->TargetDeath(*this);
    core::GlobalBinder::Instance().currentKillCount.Add(1);
    onDead.Raise();
    onDead.Clear();
}

void EnemyInfo::MarkAsLastEnemy()
{
    if (core::GlobalBinder::Instance().currentLevelType != core::LevelType::Bounty)
        return;
    targetIndicator->showSkull = true;
    targetIndicator->color = White;
}

void EnemyBonusPathController::OnPathCompleted()
{
    // Health stays as it is on this way out, so Death has to be called directly.
    GetObject().Get<EnemyController>()->Death();
    GetObject().SetActive(false);
}

}  // namespace varnock::combat
