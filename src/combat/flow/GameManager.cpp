/*
 * Builds the scene that a level is played in and runs the level from its first step to the return
 * to the menu. Play marks the level as running and starts Begin, which sets up the HUD. Restarting
 * and leaving raise their events, put the HUD away, give time back its pace and hand over to
 * ChapterManager.
 */
#include "combat/flow/GameManager.h"

#include "combat/flow/ChapterManager.h"
#include "combat/hud/GameHudManager.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "combat/player/ReviveKitManager.h"
#include "combat/weapons/BulletTimeEffect.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundManager.h"
#include "core/state/TimeManager.h"
#include "engine/camera/VirtualCamera.h"
#include "modes/defense/BaseDefenseSystem.h"

namespace varnock::combat {
namespace {

camera::VirtualCamera& AddCamera(Object& scene, const char* name, int priority, float fieldOfView)
{
    auto& camera = scene.AddChild(name).Add<camera::VirtualCamera>();
    camera.priority = priority;
    camera.fieldOfView = fieldOfView;
    camera.SetEnabled(false);
    return camera;
}

}  // namespace

GameManager& GameManager::Build(Object& scene)
{
    Object& mainCamera = scene.AddChild("Main Camera");
    mainCamera.Add<camera::Camera>();
    mainCamera.Add<camera::BlendController>().blendSeconds = 0.7f;

    auto& game = scene.AddChild("GameManager").Add<GameManager>();
    game.stepCamera = AddCamera(scene, "stepCamera", 20, 60);
    game.bossCamera = AddCamera(scene, "bossCamera", 50, 45);
    game.endCamera = AddCamera(scene, "endCamera", 100, 42);
    game.endCamera->blendIn = 1;

    // The player is built on stepCamera, which has to exist by now because it is dereferenced
    // here.
    PlayerController::Build(scene, *game.stepCamera);
    BulletTimeEffect::Build(scene);
    game.GetObject().Add<ReviveKitManager>();
    game.gameHudManager = BuildHud(scene);
    return game;
}

void GameManager::OnDestroyed()
{
    tween::KillEverything();
    core::DataManager::Instance().SaveToPlayerPrefs();
}

void GameManager::Play(LevelController& level)
{
    auto& hub = core::GlobalBinder::Instance();
    core::SoundManager::PlaySoundEffect("mission_start");
    hub.isPlaying.Set(true);
    hub.levelCompletedEvent.Connect(*this, &GameManager::OnLevelCompleted);
    Start(Begin(level));
}

// The HUD is set up once the first step has finished starting. The level is taken by value as a
// Ref, since the routine can outlive the call to Play.
Routine GameManager::Begin(Ref<LevelController> level)
{
    co_await level->StartFirstStep();
    gameHudManager->Init(*level);
}

void GameManager::PauseGame()
{
    core::TimeManager::SetConstTimeScale(0);
}

void GameManager::UnpauseGame()
{
    gameHudManager->Show();
    Start(ResumeTime());
}

// Time stays stopped until the next frame, so the rest of the frame in which UnpauseGame was
// called still runs at time scale 0.
Routine GameManager::ResumeTime()
{
    co_await NextFrame();
    core::TimeManager::ResetTime();
}

void GameManager::RestartLevel()
{
    auto& hub = core::GlobalBinder::Instance();
    // Cleared before the event is raised, so that its listeners find the level no longer in play.
    hub.isPlaying.Set(false);
    hub.restartEvent.Raise();
    PutHudAway();
    core::TimeManager::ResetTime();
    ChapterManager::Instance().RestartLevel();
}

void GameManager::BackToMenu(bool isFail)
{
    auto& hub = core::GlobalBinder::Instance();
    hub.backToMenuEvent.Raise();
    if (isFail && hub.currentLevelType == core::LevelType::Default)
        core::AnalyticsController::LevelFailed();
    if (isFail && hub.currentLevelType == core::LevelType::BaseDefense) {
        const auto& defense = modes::BaseDefenseSystem::Instance();
        // The wave is reported counting from 1: index 0 is sent as wave 1.
        core::AnalyticsController::BaseDefenseFailed(defense.baseDefenseAttemptCount, defense.currentWaveIndex + 1);
    }
    hub.isBannerActive.Set(false);
    PlayerController::Instance()->ResetStates();
    PutHudAway();
    ChapterManager::Instance().BackToMenu();
    hub.isPlaying.Set(false);
    core::TimeManager::ResetTime();
}

void GameManager::OnLevelCompleted()
{
    core::GlobalBinder::Instance().isBannerActive.Set(false);
    PutHudAway();
}

// Shared by a win, a restart and a return to the menu. A metro win passes here twice, at its
// completion and again as it leaves.
void GameManager::PutHudAway()
{
    gameHudManager->Hide();
    gameHudManager->targetInfoHUD->Clear();
}

}  // namespace varnock::combat
