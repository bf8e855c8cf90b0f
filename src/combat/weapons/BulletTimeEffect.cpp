/*
 * Foresees whether a sniper shot will finish the level and, if so, shows it as a slow flight
 * followed by a camera. GunController::Fire asks for the forecast once the shot's direction is
 * settled, waits for the flight and casts the real shot afterwards, so nothing here does harm. The
 * forecast repeats the gun's sphere cast and compares the kills with the targets of the last step.
 * The isBulletTime flag is raised by the forecast and lowered by the flight, so a forecast that
 * yields a point must be followed by HandleBulletTime.
 */
#include "combat/weapons/BulletTimeEffect.h"

#include "combat/enemies/TargetEnemyController.h"
#include "combat/level/LevelController.h"
#include "combat/player/PlayerController.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/TimeManager.h"
#include "core/state/Tuning.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/Effect.h"
#include "engine/render/Lines.h"
#include "engine/render/ModelRenderer.h"
#include "engine/runtime/Scenes.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

constexpr float slowMotion = 0.01f;
constexpr float muzzleHoldSeconds = 0.1f;
constexpr float slowShotPitch = 0.7f;
constexpr float spentBulletSeconds = 2;
constexpr float bulletSpinDegrees = 1800;

// Casts with the same radius, range and mask as GunController::Cast, so that the forecast meets
// what the shot will meet. Gives nothing when the nearest thing struck is no target, has no
// receiver or would survive.
std::optional<RayInfo> PredictKill(Vec3 from, const Burst& shot)
{
    const auto hit = physics::SphereCast({from, shot.direction}, shotRadius, shotRange, shot.layerMask);
    if (!hit)
        return std::nullopt;
    const RayInfo info(*hit);
    const float damage = shot.baseDamage * (info.isHead ? core::Tuning::Instance().headshotMultiplier : 1.f);
    // Damage equal to the health is a kill: 100 against 100 passes, 99.5 does not. Health is
    // whole, so the truncation in HitEnemy does not upset this.
    if (!info.isTarget || !info.damageReceiver || damage < static_cast<float>(info.damageReceiver->health->Get()))
        return std::nullopt;
    return info;
}

// As near to the wanted place as a camera can be that still sees the subject.
Vec3 ClearOfScenery(Vec3 subject, Vec3 wanted)
{
    constexpr float clearance = 0.2f, closest = 0.5f;
    const Ray back{subject, Normalized(wanted - subject)};
    const auto hit =
        physics::SphereCast(back, clearance, glm::distance(subject, wanted), physics::MaskOf(Layer::Default));
    // Scenery at 0.3 from the subject still leaves the camera at 0.5, so that it does not end up
    // on top of what it looks at.
    return hit ? back.At(std::max(hit->distance, closest)) : wanted;
}

}  // namespace

// The duration must be above zero, since OnUpdate divides by it. The flight is even until the
// caller sets another curve on the returned bullet.
BulletController& BulletController::Launch(Vec3 from, Vec3 target, float duration)
{
    Object& object = Scenes::Active().Spawn("bullet", [&](Object& root) {
        root.SetPosition(from).LookAt(target);
        auto& bullet = root.Add<BulletController>();
        bullet.startPosition = from;
        bullet.targetPosition = target;
        bullet.startTime = Time::Now();
        bullet.duration = duration;
    });
    return *object.Get<BulletController>();
}

void BulletController::OnUpdate()
{
    // A share of the time, not of the way, which the curve derives from it. It is not clamped and
    // may end a little above 1.
    flyPercent = static_cast<float>(Time::Now() - startTime) / duration;
    GetObject().SetPosition(Lerp(startPosition, targetPosition, speedCurve.Evaluate(flyPercent)));
    // Hidden on arrival but destroyed later, so that HandleBulletTime, which polls FlyPercent once
    // a frame, can still read the value that ends its loop.
    if (flyPercent >= 1) {
        GetObject().SetActive(false);
        GetObject().Destroy(spentBulletSeconds);
    }
}

Vec3 BulletTimePointHandler::GetCameraPosition() const
{
    // The left point serves high cover that is not on the right; low cover takes the right point
    // whatever its side.
    const CoverModel& cover = PlayerValues::Instance().currentCover;
    return (cover.isHigh && !cover.isRight ? leftPoint : rightPoint)->Position();
}

BulletTimeEffect& BulletTimeEffect::Build(Object& scene)
{
    Object& object = scene.AddChild("bulletTimeCamera");
    auto& camera = object.Add<camera::VirtualCamera>();
    camera.priority = 90;
    // Cuts in at once, as the muzzle is held for just a tenth of a second.
    camera.blendIn = 0;
    // So slow that the picture lingers on the kill until the end camera takes over.
    camera.blendOut = 6;
    camera.SetEnabled(false);
    auto& effect = object.Add<BulletTimeEffect>();
    effect.bulletTimeCamera = camera;
    return effect;
}

void BulletTimeEffect::OnDestroyed()
{
    // The flag lives in the binder and not here, so it is cleared in case the effect goes in the
    // middle of a flight.
    core::GlobalBinder::Instance().isBulletTime.SetSilently(false);
}

std::optional<Vec3> BulletTimeEffect::IsBulletTimeStart(const Burst& shot)
{
    const LevelStep* last = LastStepFought();
    const auto hitPoint = last ? PredictLastKills(shot, *last) : std::nullopt;
    // Written for either outcome, so a shot that ends nothing leaves the flag down.
    core::GlobalBinder::Instance().isBulletTime.Set(hitPoint.has_value());
    if (hitPoint)
        core::SoundManager::PlaySoundEffect("bullet_time");
    return hitPoint;
}

const LevelStep* BulletTimeEffect::LastStepFought()
{
    const Ref<LevelController> level = LevelController::Instance();
    const StepController* steps = level ? level->stepController.Get() : nullptr;
    return steps && steps->IsLastStep() ? steps->CurrentStep.Get() : nullptr;
}

std::optional<Vec3> BulletTimeEffect::PredictLastKills(const Burst& shot, const LevelStep& step) const
{
    if (!step.MayClear())
        return std::nullopt;
    const auto first = PredictKill(shot.origin, shot);
    if (!first)
        return std::nullopt;
    if (LevelController::Instance()->IsSpecialLevel() && !first->Struck().GetInParents<TargetEnemyController>())
        return std::nullopt;
    // Counts receivers rather than hits, so two body parts of one enemy are one kill.
    std::set<const DamageReceiver*> killed{first->damageReceiver.Get()};
    if (first->hit.distance >= bulletTimeDistanceThreshold) {
        for (auto next = PredictKill(first->hit.point, shot); next && next->hit.distance <= PiercingShotDistance;
             next = PredictKill(next->hit.point, shot))
            killed.insert(next->damageReceiver.Get());
    }
    // With two targets left, a first kill at distance 12 and a second close behind it make 2 of 2.
    // A first kill at 6 is not followed further, which makes 1 of 2 and no bullet time.
    if (killed.size() != step.Targets.size())
        return std::nullopt;
    return first->hit.point;
}

Routine BulletTimeEffect::HandleBulletTime(Ref<GunController> gun, Vec3 hitPoint)
{
    core::TimeManager::SetTimeScale(slowMotion);
    Object& eye = bulletTimeCamera->GetObject();
    const Vec3 muzzle = gun->muzzlePoint->Position();
    // Placed and turned before it is enabled, or the cut would show the camera's previous place.
    eye.SetPosition(ClearOfScenery(muzzle, PlayerController::Instance()->bulletTimePointHandler->GetCameraPosition()));
    eye.LookAt(muzzle);
    bulletTimeCamera->SetEnabled(true);
    // Fire plays no shot sound of its own after a slow shot, so the sound is made here, at a lower
    // pitch.
    if (gun->weaponType == GunController::WeaponType::Sniper) {
        core::SoundManager::PlaySoundEffect("shoot_sniper_1", slowShotPitch);
        gun->GenerateMuzzleEffect();
    }
    // Real time, because a tenth of a second of game time would now last ten seconds.
    co_await RealSeconds(muzzleHoldSeconds);

    const Ref<BulletController> bullet =
        BulletController::Launch(gun->muzzlePoint->Position(), hitPoint, bulletTimeDuration);
    // It creeps out of the barrel, covers the distance, and slows again for the last stretch.
    bullet->speedCurve = {{{0, 0}, {0.2f, 0.035f}, {0.5f, 0.5f}, {0.8f, 0.95f}, {1, 1}}};
    Object& body = bullet->GetObject();
    const Ref<Object> slug = render::AddModel(body, "effects/bullet").GetObject();
    body.Add<particles::Effect>("bullet_wake");
    auto& trail = body.Add<render::TrailRenderer>();
    trail.seconds = bulletTimeDuration / 2;
    trail.style = {0.025f, 0.1f, Color::Hex(0xFFE2A8, 0.8f), Transparent};

    // The camera's place as seen from the bullet at launch. Chase starts from it, so the picture
    // does not jump when the ride begins.
    const Vec3 startOffset = body.ToLocal(eye.Position());
    for (; bullet->FlyPercent() < 1; co_await NextFrame()) {
        slug->SetLocalRotation(Euler(0, 0, bullet->FlyPercent() * bulletSpinDegrees));
        Chase(*bullet, startOffset);
    }
    // Time is restored before the routine returns, since Fire goes on to cast the shot and may
    // then wait in game time.
    core::TimeManager::ResetTime();
    core::GlobalBinder::Instance().isBulletTime.Set(false);
    bulletTimeCamera->SetEnabled(false);
}

// The camera lets the bullet come, swings round its side and drops back behind it, to show the victim whole.
void BulletTimeEffect::Chase(const BulletController& bullet, Vec3 startOffset)
{
    // Angles are in the bullet's own space: bearing 0 lies ahead of it and 180 behind. The curves
    // hold sizes without a sign, and `side` puts the camera back on the side it started from. An
    // offset with x = -1 thus ends at bearing -166, pitch -10 and distance 3.4.
    const Vec3 start = ToEuler(LookRotation(startOffset));
    const float side = startOffset.x < 0 ? -1 : 1;
    const float t = bullet.FlyPercent();
    const float bearing =
        Curve{{{0, std::abs(DeltaAngle(0, start.y))}, {0.25f, 55}, {0.55f, 155}, {1, 166}}}.Evaluate(t);
    const float pitch = Mix(DeltaAngle(0, start.x), -10.f, t);
    const float distance = Curve{{{0, glm::length(startOffset)}, {0.28f, 1}, {0.6f, 1}, {1, 3.4f}}}.Evaluate(t);

    const Object& body = bullet.GetObject();
    bulletTimeCamera->GetObject()
        .SetPosition(
            ClearOfScenery(body.Position(), body.ToWorld(Euler(pitch, bearing * side, 0) * Forward * distance)))
        .LookAt(body.Position());
}

}  // namespace varnock::combat
