/*
 * Runs a sniper as one endless routine: take cover, then search and lock in turn until death.
 * SetCoverPoints starts it, Search sweeps the beam until somebody aims, and Lock draws it onto one
 * target, fires and reloads. Both steer the beam through currentLaserPoint, from which DrawLaser
 * works out the visible line, its end dots and the volume of the hum. Death stops the routines,
 * the gun and the movement and disables the component.
 */
#include "combat/enemies/SniperController.h"

#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/EnemyWeaponController.h"
#include "combat/enemies/NavMeshMover.h"
#include "combat/level/PointContainer.h"
#include "core/sound/SoundManager.h"
#include "core/state/Tuning.h"
#include "engine/particles/Effect.h"
#include "engine/render/Lines.h"

namespace varnock::combat {
namespace {

constexpr Color laserColor = Color::Hex(0xFF2A20);
constexpr float minSoundDistance = 0.5f, maxSoundDistance = 3;

}  // namespace

SniperController& SniperController::Build(Object& root, SharedRef<int> health)
{
    auto& sniper = root.Add<SniperController>();
    sniper.health = std::move(health);
    sniper.animator = root.GetInChildren<animation::Animator>();
    sniper.laserStartPoint = root.GetInChildren<GunController>()->muzzlePoint;

    Object& laser = root.AddChild("Laser");
    sniper.lineRenderer = laser.Add<render::LineRenderer>();
    sniper.lineRenderer->style = {.endWidth = 0.015f, .startColor = laserColor, .endColor = laserColor};
    sniper.startParticle = laser.AddChild("Start").SetLocalScale(3).Add<particles::Effect>("laser_dot").GetObject();
    sniper.endParticle = laser.AddChild("End").Add<particles::Effect>("laser_dot").GetObject();
    laser.SetActive(false);
    return sniper;
}

void SniperController::OnFirstRun()
{
    health->onChanged.Connect(*this, &SniperController::OnHealthChange);
    // Replaces the configured damage with the sniper's own; Lock reads it back for each shot.
    GetObject().Get<EnemyConfigSource>()->Config().damage = core::Tuning::Instance().sniperEnemyDamage;
}

void SniperController::OnUpdate()
{
    if (isInCover)
        GetObject().SetRotation(EnemyTargetSystem::FacingPlayer(GetObject()));
}

void SniperController::OnHealthChange(int now)
{
    // The component is disabled below, so a further change of health on a dead sniper ends here.
    if (now > 0 || !IsEnabled())
        return;
    StopAllRoutines();
    // The guns' routines belong to the weapon component, and stopping this one's own does not
    // reach them.
    GetObject().Get<EnemyWeaponController>()->StopAllRoutines();
    GetObject().Get<NavMeshMover>()->Stop();
    ShowLaser(false);
    SetEnabled(false);
    animator->SetEnabled(false);
}

void SniperController::OnDestroyed()
{
    if (soundController)
        soundController->Kill();
}

void SniperController::SetCoverPoints(PointContainer& points)
{
    points.RegisterPoints();
    // A second call replaces the running hunt; two at once would fight over the laser.
    StopAllRoutines();
    Start(Hunt(points.List().at(0)->Get<EnemyCover>()));
}

Routine SniperController::Hunt(Ref<EnemyCover> cover)
{
    const auto mover = GetObject().Get<NavMeshMover>();
    animator->SetFloat("speed", runningSpeed);
    animator->SetBool("alarm", true);
    cover->Pose(*animator);
    co_await mover->RunTo(cover->GetObject().Position());
    // RunTo leaves the agent enabled on arrival. It also ends at once when there is no way, and
    // the sniper then works from where it stands.
    mover->Stop();
    animator->SetFloat("speed", 0);
    isInCover = true;

    while (true) {
        co_await Search();
        co_await Lock();
    }
}

Routine SniperController::Search()
{
    constexpr float halfSweep = 1.5f;
    animator->SetBool("aim", true);
    const Vec3 centre = EnemyTargetSystem::Player().Position();
    Vec3 toEnd = EnemyTargetSystem::Player().Right() * halfSweep;
    // Has to be set before ShowLaser, which draws the beam at once.
    currentLaserPoint = centre - toEnd;
    ShowLaser(true);
    // The centre is taken once, so the sweep does not follow a moving player. Aim is checked
    // before each sweep, the first included. The first sweep covers 3 units, less the 0.1 at which
    // MoveLaser is content: 2.9 / 0.025 is about 116 frames.
    for (; !EnemyTargetSystem::Instance().IsAnyTargetOnAim(); toEnd = -toEnd) {
        co_await MoveLaser(centre + toEnd, sniperScanSpeed);
        co_await NextFrame();
    }
}

Routine SniperController::Lock()
{
    // Drawn once and kept for beam and shot alike, as another call could pick a different agent.
    const EnemyTargetInfo target = EnemyTargetSystem::Instance().GetTargetInfo();
    co_await MoveLaser(target.targetPosition, lockToPlayerSpeed);
    co_await Seconds(firePreDelay);
    const int damage = GetObject().Get<EnemyConfigSource>()->Config().damage;
    co_await GetObject().Get<EnemyWeaponController>()->Fire(
        {.target = target, .baseDamage = damage, .isGuaranteedHit = true});
    ShowLaser(false);
    co_await Seconds(reloadSpeed);
}

Routine SniperController::MoveLaser(Vec3 target, float speed)
{
    constexpr float closeEnough = 0.1f;
    while (glm::distance(currentLaserPoint, target) > closeEnough) {
        currentLaserPoint = MoveTowards(currentLaserPoint, target, speed);
        DrawLaser();
        co_await NextFrame();
    }
}

void SniperController::ShowLaser(bool shown)
{
    lineRenderer->GetObject().SetActive(shown);
    if (soundController)
        soundController->Kill();
    if (!shown)
        return;
    DrawLaser();
    // The hum starts a frame later, by which time the laser may be off again.
    core::SoundManager::PlaySoundEffect("sniper_laser", 1, {}, [self = Ref(*this)](core::SoundController& sound) {
        if (self && self->lineRenderer->GetObject().IsActive())
            self->soundController = sound;
        else
            sound.Kill();
    });
}

void SniperController::DrawLaser()
{
    const Vec3 start = laserStartPoint->Position();
    const Vec3 beam = currentLaserPoint - start;
    const auto hit = physics::Raycast({start, Normalized(beam)}, glm::length(beam), enemyShotMask);
    // An obstacle cuts the beam short, and the end dot and the hum go by that visible end.
    const Vec3 end = hit ? hit->point : currentLaserPoint;
    lineRenderer->points = {start, end};
    startParticle->SetPosition(start);
    endParticle->SetPosition(end);

    if (soundController) {
        constexpr float quietest = 0.2f;
        const float distance = glm::distance(end, EnemyTargetSystem::PlayerHead().Position());
        soundController->SetVolumeLevel(Mix(quietest, 1.f, InverseLerp(minSoundDistance, maxSoundDistance, distance)),
                                        1);
    }
}

}  // namespace varnock::combat
