/*
 * Gives a level its kind and its opening when it has a marked target or a boss. For a target, the
 * step lists are narrowed once the level is initialized and a briefing is queued before the first
 * step. For a boss, the introduction itself starts the first step through a callback. Both need
 * the LevelController on the same object by the time they are created.
 */
#include "combat/level/SpecialLevels.h"

#include "combat/enemies/BossController.h"
#include "combat/enemies/EnemyController.h"
#include "combat/enemies/TargetEnemyController.h"
#include "combat/enemies/ViewController.h"
#include "combat/flow/GameManager.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/level/LevelController.h"
#include "core/ui/PanelManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Markers.h"

namespace varnock::combat {

using core::PanelManager;

void TargetLevelController::OnCreated()
{
    LevelController& level = *GetObject().Get<LevelController>();
    level.kind = LevelController::Kind::SpecialTarget;
    level.onLevelInit.Connect(*this, &TargetLevelController::Init);
}

void TargetLevelController::Init()
{
    LevelController& level = *GetObject().Get<LevelController>();
    targetInfo = GetObject().GetInChildren<TargetEnemyController>()->GetObject().Get<EnemyInfo>();
    level.BeforeStepStarted.push_back([this] { return ShowTarget(); });
    for (const auto& step : level.stepController->Steps) {
        // Done before the list is cut, because the removed enemies can't be reached through it
        // afterwards.
        for (const auto& enemy : step->Targets)
            enemy->targetIndicator->GetObject().SetActive(false);
        // The others stay in the level, but LevelStep::TargetDeath no longer finds them and
        // ignores their deaths.
        std::erase_if(step->Targets, [](const Ref<EnemyController>& enemy) {
            return !enemy->GetObject().Get<TargetEnemyController>();
        });
    }
}

Routine TargetLevelController::ShowTarget()
{
    constexpr float briefingSeconds = 3;
    const auto panel = PanelManager::Get<TargetInfoPanel>();
    panel->Show(*targetInfo);
    // StartFirstStep awaits this hook, so the first step begins only after the briefing.
    co_await Seconds(briefingSeconds);
    panel->Hide();
}

void BossLevelController::OnCreated()
{
    GetObject().Get<LevelController>()->kind = LevelController::Kind::Boss;
    boss = GetObject().GetInChildren<BossController>();
    boss->GetObject().Get<EnemyController>()->onDead.Connect(*this, &BossLevelController::OnDeath);
}

Routine BossLevelController::Introduce(std::function<void()> begin)
{
    constexpr float introductionSeconds = 3, lingerSeconds = 0.5f;
    // The boss's step has not begun yet and is still invisible, so it is shown early for this
    // shot.
    boss->GetObject().GetInParents<LevelStep>()->SetRenderState(true);
    const Vec3 head = boss->GetObject().Get<ViewReceiver>()->headPoint->Position();
    const Ref<camera::VirtualCamera> camera = GameManager::Instance()->bossCamera;
    // The offset turns with the boss, so the camera sees him from the same side whichever way he
    // faces. Unrotated, with his head at (0, 1.8, 0), it stands at (0.7, 1.45, 3.4).
    camera->GetObject().SetPosition(head + boss->GetObject().Rotation() * bossCameraOffset).LookAt(head);
    camera->SetEnabled(true);
    const auto banner = PanelManager::Get<BossInfoView>();
    banner->Show(Translate("kill_boss"));

    co_await Seconds(introductionSeconds);
    // The step places its own cameras behind this shot, half a second before the boss camera goes
    // off.
    begin();
    co_await Seconds(lingerSeconds);
    banner->Hide();
    camera->SetEnabled(false);
}

void BossLevelController::OnDeath()
{
    constexpr float bannerSeconds = 3;
    const auto banner = PanelManager::Get<BossInfoView>();
    banner->Show(Translate("boss_killed"));
    // Has to follow Show, which stops all routines of the banner and with them a pending hide.
    banner->Hide(bannerSeconds);
}

}  // namespace varnock::combat
