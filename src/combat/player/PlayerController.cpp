/*
 * Drives the player through one shared variable, playerState: methods here set it, and
 * OnStateChanged answers by switching cameras and starting the aim. A level step that starts leads
 * to MoveToCover, which sets Running and hands the path to the movement controller. Once in Cover,
 * a change to Aim starts a routine that fires when the finger lifts and then falls back through
 * BackCover to Cover. StopAllRoutines ends whichever of these routines is under way, so code that
 * calls it must also see to the state the player is left in.
 */
#include "combat/player/PlayerController.h"

#include "combat/enemies/EnemyTargetInfo.h"
#include "combat/flow/FailSystem.h"
#include "combat/level/LevelController.h"
#include "combat/player/AgentController.h"
#include "combat/player/MovementController.h"
#include "combat/weapons/WeaponController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

// Seconds of game time.
constexpr float raiseWeaponTime = 0.3f;
constexpr float emptyMagazineTime = 0.3f;
constexpr float followUpWindow = 0.2f;
constexpr float backToCoverTime = 0.5f;

}  // namespace

void PlayerController::OnCreated()
{
    BecomeInstance();
    // EnterCover clears these two targets on the far camera, so they are kept here for
    // EnterRunning to put back.
    farCameraFollowPivot = farCamera->follow;
    farCameraLookAtPivot = farCamera->lookAt;

    auto& hub = core::GlobalBinder::Instance();
    hub.levelCreateEvent.Connect(*this, &PlayerController::OnLevelCreated);
    hub.levelCompletedEvent.Connect(*this, &PlayerController::ResetStates);
    hub.restartEvent.Connect(*this, &PlayerController::OnRestart);
    hub.playerHealth.onChanged.Connect(*this, &PlayerController::OnHealthChanged);
    PlayerValues::Instance().playerState.onChanged.Connect(*this, &PlayerController::OnStateChanged);
}

void PlayerController::OnLevelCreated()
{
    auto& hub = core::GlobalBinder::Instance();
    LevelController::Instance()->onStepStarted.Connect(*this,
                                                       [this](LevelStep& step) { MoveToCover(*step.pointContainer); });
    PlayerValues::Instance().isAlive.Set(true);
    agentController->CreateLevel();
    hub.playerHealth.Set(hub.playerBaseHealth);
    PlayerValues::Instance().playerState.Set(PlayerState::Idle);
}

void PlayerController::OnRestart()
{
    auto& hub = core::GlobalBinder::Instance();
    stepCamera->SetEnabled(false);
    hub.playerHealth.Set(hub.playerBaseHealth);
    agentController->IdleState();
    ResetStates();
}

void PlayerController::OnHealthChanged(int health)
{
    // Health is also set outside play, as on a restart, so only a fall to zero during play counts
    // as a defeat.
    if (health <= 0 && core::GlobalBinder::Instance().isPlaying)
        FailSystem::DeadFail();
}

void PlayerController::SetSpawnPosition(const Object& spawnPoint, LevelController& level)
{
    GetObject().SetPosition(spawnPoint.Position()).SetRotation(spawnPoint.Rotation());
    // Enabled afresh, the camera starts behind the player instead of flying in from the origin.
    farCamera->SetEnabled(false);
    farCamera->SetEnabled(true);
    weaponController->StartLevel(level);
}

void PlayerController::MoveToCover(PointContainer& path)
{
    auto& values = PlayerValues::Instance();
    // Ends an aim or a drop back that is under way. The last line of BackToCover would otherwise
    // set Cover in the middle of the run.
    StopAllRoutines();
    // currentCover must already hold the cover at the end of this path, since its run speed is
    // read here and its camera positions in EnterCover.
    movementController->Run(path, values.currentCover->runSpeed);
    agentController->RunAnimationState(values.currentCover);
    // Last, so that the path is in place when the state that moves the player begins.
    values.playerState.Set(PlayerState::Running);
}

void PlayerController::ResetStates()
{
    core::GlobalBinder::Instance().alarm.Set(false);
    PlayerValues::Instance().isAlive.Set(false);
    PlayerValues::Instance().playerState.Set(PlayerState::Idle);
    // The heal in ReviveKitManager turns this on for its whole length, and a level that ends
    // meanwhile must not carry it over.
    damageReceiver->damageProf = false;
    agentController->ResetStates();
    // Among these may be an Aim that waits for the finger, which would otherwise still fire after
    // the level has ended.
    StopAllRoutines();
}

void PlayerController::CancelAimState()
{
    // The state is not touched, so OnStateChanged does not run and the routine has to be started
    // by hand. Outside play the aim is simply dropped.
    StopAllRoutines();
    if (core::GlobalBinder::Instance().isPlaying)
        Start(Aim());
}

EnemyTargetInfo PlayerController::TargetInfo() const
{
    return {PlayerValues::Instance().playerState, playerDamageReceiver, spotController, HeadPivot().Position()};
}

Object& PlayerController::HeadPivot() const
{
    // Looked up on each call, so that the pivot belongs to whichever figure the agent has now.
    return *agentController->CurrentFigure().headPivot;
}

void PlayerController::OnStateChanged(PlayerState state, PlayerState previous)
{
    switch (state) {
    case PlayerState::Idle: aimCamera->SetEnabled(false); break;
    case PlayerState::Running: EnterRunning(); break;
    // The previous state tells an arrival from a drop back: coming from Running, the aim camera is
    // placed anew, while coming from BackCover it keeps its pose and targets.
    case PlayerState::Cover: EnterCover(previous == PlayerState::Running); break;
    case PlayerState::Aim:
        spotController->OnAim();
        Start(Aim());
        break;
    // Nothing to do for BackCover, as the routine that sets it goes on to Cover by itself.
    case PlayerState::BackCover:
    case PlayerState::Dead: break;
    }
}

void PlayerController::EnterRunning()
{
    aimCamera->SetEnabled(false);
    // The pivots are children of the player and would drag the aim camera along on the run.
    // EnterCover attaches it again.
    aimCamera->follow = aimCamera->lookAt = nullptr;
    farCamera->follow = farCameraFollowPivot;
    farCamera->lookAt = farCameraLookAtPivot;
    farCamera->SetEnabled(true);
}

void PlayerController::EnterCover(bool afterRun)
{
    auto& values = PlayerValues::Instance();
    spotController->OnCover();
    farCamera->SetEnabled(false);
    farCamera->follow = farCamera->lookAt = nullptr;
    agentController->SetSpeedKey(0);

    const CoverModel& cover = values.currentCover;
    const Vec3 shoulder = agentController->CurrentAgent().CameraOffset(cover);
    // The agent's own offset and the cover's are added up: an offset of (0.3, 1.5, 0) and a cover
    // position of (0, 0.2, -1) put the pivot at (0.3, 1.7, -1) in its parent's frame.
    stepCameraFollowPivot->SetLocalPosition(shoulder + cover.coverCameraFollowPosition);
    stepCameraAimPivot->SetLocalPosition(shoulder + cover.coverCameraAimPosition);
    if (afterRun) {
        // Takes over the step camera's pose before the targets are set, so that the view starts
        // from there and not from where the aim camera was left at the last cover.
        aimCamera->ForcePose(stepCamera->GetObject().Position(), stepCamera->GetObject().Rotation());
        aimCamera->follow = stepCameraFollowPivot;
        aimCamera->lookAt = stepCameraAimPivot;
    }
    // Needed on every entry and not just after a run, since a bullet-time shot switches this
    // camera off in Aim.
    aimCamera->SetEnabled(true);
    // The exchange returns the old value and stores false, so the event is raised once in the life
    // of this component.
    if (std::exchange(firstCover, false))
        values.firstPlayerCover.Raise();
}

Routine PlayerController::Aim()
{
    const auto& values = PlayerValues::Instance();
    agentController->AimState();
    // A finger that lifts after 0.1 s still fires, but only once these 0.3 s are over.
    co_await Seconds(raiseWeaponTime);
    do {
        // A finger that lifts over a paused game, to press a button, fires nothing until time runs again.
        co_await Until([&values] { return !values.isTouching && Time::Delta() > 0; });
        weaponController->Fire();
        // A shot that brings on bullet time ends the volley, and the aim camera stays off until
        // EnterCover enables it.
        if (core::GlobalBinder::Instance().isBulletTime) {
            aimCamera->SetEnabled(false);
            break;
        }
        if (values.bulletCount <= 0) {
            co_await Seconds(emptyMagazineTime);
            break;
        }
    } while (co_await AwaitFollowUp());

    co_await BackToCover();
    // Checked again, because the bullet-time exit leaves the loop before the check above. The
    // reload thus starts only when the player is back in cover.
    if (values.bulletCount <= 0) {
        agentController->ReloadState();
        core::SoundManager::PlaySoundEffect("player_reload");
    }
}

// Whether the finger is down in the short window that opens when the weapon can fire again.
Task<bool> PlayerController::AwaitFollowUp()
{
    // At a fireRate of 200 the window opens after 100 / 200 = 0.5 s and closes at 0.7 s. The rate
    // must be above zero for it to open at all.
    const double opens = Time::Now() + 100.f / static_cast<float>(weaponController->PrimaryStats().fireRate);
    while (Time::Now() < opens + followUpWindow) {
        // A finger that went down early counts if it is still down when the window opens. One that
        // was pressed and lifted before that does not.
        if (Time::Now() >= opens && PlayerValues::Instance().isTouching)
            co_return true;
        co_await NextFrame();
    }
    co_return false;
}

Routine PlayerController::BackToCover()
{
    auto& playerState = PlayerValues::Instance().playerState;
    agentController->BackToCoverState();
    // EnterCover, which empties the exposure meter, runs only when Cover follows half a second
    // later. Until then the meter can go on filling.
    playerState.Set(PlayerState::BackCover);
    co_await Seconds(backToCoverTime);
    playerState.Set(PlayerState::Cover);
}

}  // namespace varnock::combat
