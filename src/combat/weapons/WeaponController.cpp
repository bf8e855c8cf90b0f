/*
 * Turns the player's trigger, weapon switch and aim state into shots, a magazine count and a
 * camera zoom. PlayerValues is the shared state: its events drive SwitchWeapon and Zoom, while
 * Fire and the aim probe write damage, bulletCount and aimOnTarget back to it. The order of the
 * two carried indices decides which gun is in hand. OnFirstRun equips them, and that has to happen
 * before Fire or PrimaryStats is used, since both reach the gun through viewController.
 */
#include "combat/weapons/WeaponController.h"

#include "combat/level/CustomWeaponLevel.h"
#include "combat/level/LevelController.h"
#include "combat/loadout/WeaponSystem.h"
#include "combat/player/AgentController.h"
#include "combat/player/PlayerController.h"
#include "core/state/GlobalBinder.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "platform/Device.h"

namespace varnock::combat {
namespace {

using WeaponType = WeaponModel::WeaponType;

constexpr float shotStartDistance = 6;
constexpr float alarmDelay = 0.5f;
constexpr float probeInterval = 0.1f;

constexpr float zoomSeconds = 0.5f;
constexpr float wideView = 60;
constexpr float pistolView = 25;
constexpr float sniperView = 10;

}  // namespace

// Reads the loadout and not the view, so the answer does not depend on a gun having been equipped.
bool IsPistolInHand()
{
    const int inHand = core::Loadout::Instance().carriedWeaponIndexList[0];
    return WeaponSystem::Instance().weaponModels.at(inHand).type == WeaponType::Pistol;
}

void WeaponController::OnFirstRun()
{
    auto& values = PlayerValues::Instance();
    values.weaponSwitchEvent.Connect(*this, &WeaponController::SwitchWeapon);
    values.playerState.onChanged.Connect(*this, &WeaponController::Zoom);
    EquipCarried();
}

void WeaponController::StartLevel(LevelController& level)
{
    // A switch swaps the two guns without testing the second, so the pair must include the wanted
    // type. With no CustomWeaponLevel and the pistol already in hand, the set is equipped again,
    // which also fills the magazine. When a custom type is already in hand, gun and magazine stay
    // as they are.
    const auto custom = level.GetObject().Get<CustomWeaponLevel>();
    if (PrimaryWeaponModel()->type != (custom ? custom->weaponToUse : WeaponType::Pistol))
        SwitchWeapon();
    else if (!custom)
        EquipCarried();
}

void WeaponController::EquipCarried()
{
    const auto& carried = core::Loadout::Instance().carriedWeaponIndexList;
    viewController->EquipWeaponSet(carried[0], carried[1]);
    // Comes after EquipWeaponSet because the magazine size is looked up by the index that call
    // stores.
    SetFullMagazine();
}

void WeaponController::SwitchWeapon()
{
    auto& carried = core::Loadout::Instance().carriedWeaponIndexList;
    // Both values are read before the list is replaced, so {2, 5} becomes {5, 2}.
    carried.Assign({carried[1], carried[0]});
    EquipCarried();
}

void WeaponController::SetFullMagazine()
{
    PlayerValues::Instance().bulletCount.Set(PrimaryStats().magazineSize);
}

WeaponStat WeaponController::PrimaryStats() const
{
    return WeaponSystem::Instance().GetStats(viewController->PrimaryIndex(), false);
}

Ray WeaponController::LineOfFire()
{
    const Object& camera = PlayerController::Instance()->aimCamera->GetObject();
    // With a shotRange of 100, the aim probe covers 6 to 106 units from the camera.
    return {camera.Position() + camera.Forward() * shotStartDistance, camera.Forward()};
}

void WeaponController::Fire()
{
    auto& values = PlayerValues::Instance();
    if (values.bulletCount <= 0)
        return;
    platform::Haptics::Play(platform::HapticKind::RigidImpact);
    const Ray line = LineOfFire();
    // Set before the burst is built, which takes its baseDamage from this value.
    values.damage.Set(static_cast<float>(PrimaryStats().damage));
    values.fireEvent.Raise();
    PlayerController::Instance()->agentController->FireState();
    Start(viewController->PrimaryGun().Fire(
        {.origin = line.origin, .direction = line.direction, .baseDamage = values.damage}));

    if (!PrimaryWeaponModel()->silence)
        After(alarmDelay, [] {
            // isPlaying is read when the delay ends, so a shot fired just before play stops does
            // not raise the alarm.
            if (auto& hub = core::GlobalBinder::Instance(); hub.isPlaying)
                hub.alarm.Set(true);
        });
    values.bulletCount.Add(-1);
    // Only the shot that empties the magazine starts a reload: the count drops from 1 to 0, the
    // timer begins, and further pulls return at the top until the refill.
    if (values.bulletCount <= 0)
        AfterReal(values.reloadDuration, [this] { SetFullMagazine(); });
}

void WeaponController::OnLateUpdate()
{
    if (Time::Now() < nextProbeTime)
        return;
    nextProbeTime = Time::Now() + probeInterval;
    auto& values = PlayerValues::Instance();
    // Same radius, range and mask as a player's shot, so the reticle and the gun agree on what is
    // hit. Outside Aim nothing is cast and the value becomes false.
    const auto hit = values.playerState == PlayerState::Aim
                         ? physics::SphereCast(LineOfFire(), shotRadius, shotRange, playerShotMask)
                         : std::nullopt;
    values.aimOnTarget.Set(hit && RayInfo(*hit).isTarget);
}

void WeaponController::Zoom(PlayerState state)
{
    const bool close = state == PlayerState::Aim || state == PlayerState::Idle;
    const float target = !close ? wideView : PrimaryWeaponModel()->type == WeaponType::Pistol ? pistolView : sniperView;
    camera::VirtualCamera& camera = *PlayerController::Instance()->aimCamera;
    // A zoom still running would otherwise go on writing fieldOfView against the new one.
    tween::KillAll(camera);
    tween::Value(camera, camera.fieldOfView, target, zoomSeconds, [&camera](float view) {
        camera.fieldOfView = view;
    }).With(Ease::OutCubic);
}

void GunResponseController::OnCreated()
{
    GunController& gun = *GetObject().Get<GunController>();
    if (gun.ownership == GunController::Ownership::Player)
        gun.FireEvent.Connect(*this, [this] { Start(Kick()); });
}

Routine GunResponseController::Kick()
{
    co_await NextFrame();
    if (core::GlobalBinder::Instance().isBulletTime)
        co_return;
    const Ref<Object> pivot = PlayerController::Instance()->stepCameraAimPivot;
    const Vec3 rest = pivot->LocalPosition();
    const double start = Time::Now();
    // The test comes after the move, so the last step lies at or past the curve's end point, whose
    // value is 0. With an angleMultiple of 0.45 and a duration of 0.25 s, the pivot peaks 0.45
    // units up after 0.045 s.
    for (float progress = 0; progress < 1; co_await NextFrame()) {
        progress = static_cast<float>(Time::Now() - start) / responseDuration;
        pivot->SetLocalPosition(rest + Up * shotResponse.Evaluate(progress) * angleMultiple);
    }
}

}  // namespace varnock::combat
