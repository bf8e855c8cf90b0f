/*
 * Carries one step of a level from hidden to cleared. Begin shows it and sets up the run to its
 * cover, OnUpdate watches for the player's arrival, and the death of the last target leads through
 * AnnounceClear to End and the next step. Sub covers call MoveToCover again within the same step,
 * so arrival can be raised more than once.
 */
#include "combat/level/LevelStep.h"

#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelController.h"
#include "combat/player/AgentController.h"
#include "combat/player/PlayerController.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Progress.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Visual.h"

namespace varnock::combat {
namespace {

constexpr float arrivalDistance = 4;
constexpr float clearDelay = 0.2f;
// Compared with a squared length, so offsets shorter than 0.00001 units count as zero.
constexpr float smallestOffsetSquared = 1e-10f;

}  // namespace

void LevelStep::OnCreated()
{
    renderers = GetObject().GetAllInChildren<render::Visual>();
    // Visuals that were switched off on purpose leave the list, or SetRenderState(true) would turn
    // them on.
    std::erase_if(renderers, [](const auto& renderer) { return !renderer->IsEnabled(); });
    SetRenderState(false);
}

void LevelStep::SetRenderState(bool visible)
{
    for (const auto& renderer : renderers)
        if (renderer)
            renderer->SetEnabled(visible);
}

void LevelStep::Register(EnemyController& enemy)
{
    Targets.emplace_back(enemy);
}

void LevelStep::TargetDeath(EnemyController& enemy)
{
    // Erasing nothing means the enemy was no target or has been reported before, so a repeated
    // death cannot clear the step twice.
    if (std::erase(Targets, Ref(enemy)) == 0 || !Targets.empty() || !MayClear())
        return;
    // LevelController::Finish aims the end camera at this position.
    core::GlobalBinder::Instance().lastEnemyPosition.Set(enemy.GetObject().Position());
    After(clearDelay, [this] { AnnounceClear(); });
}

void LevelStep::Begin()
{
    playerStartHealth = core::GlobalBinder::Instance().playerHealth;
    SetRenderState(true);
    MoveToCover(customFarCameraOffset, *pointContainer->List().back(), cover);
    OnBegin.Raise();
    isStepBegun = true;
}

void LevelStep::MoveToCover(Vec3 farCameraOffset, Object& coverPoint, const CoverModel& coverModel)
{
    PlayerController& player = *PlayerController::Instance();
    PlayerValues::Instance().currentCover.Set(coverModel);
    // Only the first replaced offset is remembered. If the camera had A, the step sets B and a sub
    // cover sets C, End still restores A.
    if (glm::dot(farCameraOffset, farCameraOffset) >= smallestOffsetSquared) {
        const Vec3 replaced = std::exchange(player.farCamera->followOffset, farCameraOffset);
        baseFarCameraOffset = baseFarCameraOffset.value_or(replaced);
    }
    lastMovementPoint = coverPoint;

    // Added to both position and aim, so the view shifts without turning.
    const Vec3 shoulder = player.agentController->CurrentAgent().CameraOffset(coverModel);
    // Stays off during the run; OnUpdate turns it on within 4 units of the cover.
    player.stepCamera->SetEnabled(false);
    player.stepCamera->GetObject()
        .SetPosition(coverPoint.ToWorld(shoulder + coverModel.coverCameraFollowPosition))
        .LookAt(coverPoint.ToWorld(shoulder + coverModel.coverCameraAimPosition));
}

void LevelStep::OnUpdate()
{
    const Ref<PlayerController> player = lastMovementPoint ? PlayerController::Instance() : nullptr;
    if (!player || glm::distance(player->GetObject().Position(), lastMovementPoint->Position()) > arrivalDistance)
        return;
    // Cleared before the signal, so each move raises it once and a listener may start another
    // move.
    lastMovementPoint = nullptr;
    player->stepCamera->SetEnabled(true);
    OnPlayerArriveCover.Raise();
}

void LevelStep::End()
{
    // The index was raised after Begin, so it counts from 1 here. A step begun at 100 health and
    // ended at 70 reports 30.
    core::AnalyticsController::TrackDesignEventMainProgression(
        fmt::format("InGame:Damage:{}:{}", core::Progress::Instance().currentMissionIndex.Get(),
                    stepController->CurrentStepIndex),
        playerStartHealth - core::GlobalBinder::Instance().playerHealth);

    PlayerController& player = *PlayerController::Instance();
    lastMovementPoint = nullptr;
    player.stepCamera->SetEnabled(false);
    if (baseFarCameraOffset)
        player.farCamera->followOffset = *baseFarCameraOffset;
    OnEnd.Raise();
}

void LevelStep::AnnounceClear()
{
    // End goes first: after GoNextPoint it would report the wrong index and switch the far camera
    // back from the offset the next step has just set.
    End();
    stepController->GoNextPoint();
}

}  // namespace varnock::combat
