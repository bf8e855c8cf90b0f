/*
 * Lets a soldier throw kegs, with the clips of his animator setting the time. Entering the
 * Shooting state starts an endless loop that triggers the throw clip; the clip's events then spawn
 * a keg at the throw point and later launch it. Between the two events the hand targets follow the
 * keg's grips after each pose. A launched keg looks after itself: it flies an arc towards the
 * player's head, bursts on its first contact and is removed by a timer.
 */
#include "combat/enemies/EnemyThrowController.h"

#include "combat/Layers.h"
#include "combat/enemies/EnemyBody.h"
#include "combat/enemies/EnemyConfigSource.h"
#include "combat/enemies/EnemyTargetSystem.h"
#include "combat/enemies/SoldierAIController.h"
#include "combat/props/DestructibleController.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"

namespace varnock::combat {
namespace {

constexpr float kegMass = 0.5f, kegRadius = 0.17f, kegHalfWidth = 0.25f;
constexpr float throwImpulse = 10, spinImpulse = 0.04f;

// How far above a target to aim so that the arc comes down on it; out of range, the longest throw.
Vec3 ArcOffset(Vec3 toTarget)
{
    constexpr float gravity = 9.81f, speed = throwImpulse / kegMass;
    const float range = glm::length(Flat(toTarget)), reach = speed * speed / gravity;
    // Solves the throw parabola for the height to aim at above the thrower, and takes the lower of
    // its two arcs. Speed is 10 / 0.5 = 20 and reach about 40.8, so a level target 10 away gives
    // 40.8 - 39.5, an aim some 1.25 above it. With no solution the height equals the range, which
    // is a 45 degree throw.
    const float spare = reach * reach - range * range - 2 * toTarget.y * reach;
    return Up * ((spare > 0 ? reach - std::sqrt(spare) : range) - toTarget.y);
}

}  // namespace

Throwable& Throwable::Build(Object& root)
{
    root.layer = Layer::Killed;
    DestructibleController::Build(root, "people/keg", kegMass);
    auto& collider = root.Add<physics::Collider>(physics::Shape::Sphere(kegRadius));
    root.Add<physics::Body>(kegMass).SetDamping(0, 0.5f);

    auto& throwable = root.Add<Throwable>();
    throwable.leftGripPoint = root.AddChild("LeftGrip").SetLocalPosition(-Right * kegHalfWidth);
    throwable.rightGripPoint = root.AddChild("RightGrip").SetLocalPosition(Right * kegHalfWidth);
    collider.onCollision.ConnectOnce(throwable, &Throwable::OnCollision);
    return throwable;
}

void Throwable::Throw()
{
    constexpr float lifeSeconds = 5;
    Object& keg = GetObject();
    const Vec3 toHead = EnemyTargetSystem::PlayerHead().Position() - keg.Position();
    LetGo(keg);
    // The direction is normalised, so that a keg leaves at the speed ArcOffset reckons with,
    // however far the player is.
    keg.Get<physics::Body>()->AddImpulse(Normalized(toHead + ArcOffset(toHead)) * throwImpulse,
                                         (Up + Right) * spinImpulse);
    keg.Destroy(lifeSeconds);
}

void Throwable::OnCollision(const physics::Contact& contact)
{
    constexpr float burstForce = 120, burstRadius = 1;
    Object& keg = GetObject();
    core::SoundManager::PlaySoundEffect("plastic_crush");
    keg.Get<physics::Collider>()->SetEnabled(false);
    keg.Get<DestructibleController>()->Destruct(burstForce, keg.Position(), burstRadius, 0);

    const auto receiver = contact.other->GetObject().GetInParents<PlayerDamageReceiver>();
    if (receiver && EnemyTargetSystem::CurrentPlayerState() == PlayerState::Aim)
        receiver->Hit(damage, false, Normalized(-contact.relativeVelocity));
}

void EnemyThrowController::OnCreated()
{
    soldier = GetObject().Get<SoldierController>();
    throwPoint = GetObject().Find("ThrowPoint");
    leftHandTarget = GetObject().Find("HandTargetLeft");
    rightHandTarget = GetObject().Find("HandTargetRight");

    // Makes SoldierAIController::WalkToCover skip the run and go straight to Shooting, which is
    // the state awaited below.
    GetObject().Get<SoldierAIController>()->moveToCoverBlock = true;
    soldier->animator->onEvent.Connect(*this, &EnemyThrowController::OnClipEvent);
    soldier->animator->onPosed.Connect(*this, &EnemyThrowController::HoldThrowable);
    soldier->OnStateChange.Connect(*this, [this](AIState next) {
        if (next == AIState::Shooting && !throwing)
            throwing = Start(KeepThrowing());
    });
}

Routine EnemyThrowController::KeepThrowing()
{
    constexpr float flexAbove = 0.8f, pauseSeconds = 1;
    const Ref<animation::Animator> animator = soldier->animator;
    const auto isIdle = [animator] {
        const animation::StateInfo state = animator->CurrentState();
        return state.tag == "Idle" && !state.inTransition;
    };
    while (true) {
        animator->SetBool("has_flex", Random::Value() > flexAbove);
        animator->SetTrigger("throw");
        // The trigger need not take effect at once. Without this wait the next one could pass on
        // the idle clip that is still playing, and the loop would trigger again too early.
        co_await Until([=] { return !isIdle(); });
        co_await Until([=] { return isIdle() && animator->CurrentState().normalizedTime >= 1; });
        co_await Seconds(pauseSeconds);
    }
}

void EnemyThrowController::OnClipEvent(const std::string& name)
{
    if (name == "SpawnThrowable")
        SpawnThrowable();
    else if (name == "Throw" && currentThrowable)
        std::exchange(currentThrowable, {})->Throw();
}

void EnemyThrowController::SpawnThrowable()
{
    currentThrowable = throwPoint->Spawn("Keg", Throwable::Build).Get<Throwable>();
    currentThrowable->damage = GetObject().Get<EnemyConfigSource>()->Config().damage;
}

void EnemyThrowController::HoldThrowable()
{
    if (!currentThrowable)
        return;
    leftHandTarget->SetPosition(currentThrowable->leftGripPoint->Position());
    rightHandTarget->SetPosition(currentThrowable->rightGripPoint->Position());
}

}  // namespace varnock::combat
