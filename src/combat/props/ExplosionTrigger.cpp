/*
 * Carries out a blast: it gathers the colliders in reach, passes over those that Spares picks out,
 * hands the others to Strike, and then plays the sound and slows time. One target may have several
 * colliders in reach, so damagedReceivers remembers who has been hit already. Hurting a target can
 * set off another explosive inside the same loop, which is why references are tested when they are
 * used. The alarm and the return to normal speed follow later, on timers.
 */
#include "combat/props/ExplosionTrigger.h"

#include "combat/Layers.h"
#include "combat/enemies/EnemyController.h"
#include "combat/level/LevelStep.h"
#include "combat/props/DestructibleController.h"
#include "core/remote/DVR.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/TimeManager.h"
#include "engine/Runtime.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {
namespace {

using core::TimeManager;

constexpr float upwardsModifier = 3;

}  // namespace

void ExplosionTrigger::Explosion()
{
    constexpr float alarmDelay = 1, radiusOfEffect = 4.5f;
    const Vec3 centre = GetObject().Position();
    core::GlobalBinder::Instance().explosionEvent.Raise();
    AfterReal(alarmDelay, [] { core::GlobalBinder::Instance().alarm.Set(true); });
    // The effect is scaled to the blast: a radius of 4 gives 4 / 4.5, or about 0.89 of its full
    // size.
    particles::PlayOnce("explosion", centre, {}, radius / radiusOfEffect);
    if (beacon)
        beacon->Destroy();

    // A chain reaction may destroy any of them on the way.
    for (const auto& collider : physics::OverlapSphere(centre, radius))
        if (collider && !Spares(collider->GetObject()))
            Strike(*collider);

    core::SoundManager::PlaySoundEffect(soundKey);
    SlowTime();
}

bool ExplosionTrigger::Spares(const Object& object) const
{
    if (object.tag == Tag::Player && !damagePlayer)
        return true;
    // Folding both sides together with abs lets half the size serve as the limit: a box 4 wide
    // reaches 2 either way from its centre. The object's position decides, not the extent of its
    // collider.
    const Vec3 offCentre = glm::abs(object.Position() - GetObject().Position() - limitCenter);
    if (limitSize && glm::any(glm::greaterThan(offCentre, *limitSize / 2.f)))
        return true;
    // Enemies whose step has not begun are spared. An enemy has to sit below a LevelStep for this,
    // as the step is asked directly.
    return object.GetInParents<EnemyController>() && !object.GetInParents<LevelStep>()->IsStepBegun();
}

void ExplosionTrigger::Strike(physics::Collider& collider)
{
    Object& object = collider.GetObject();
    const Vec3 centre = GetObject().Position();
    if (object.tag == Tag::Destructible) {
        if (const auto prop = object.GetInParents<DestructibleController>())
            prop->Destruct(force, centre, radius, upwardsModifier);
        else
            Log::Info("The game object is tagged as destructible but controller component can't be found!");
        return;
    }

    // The living stay on their feet, and keep hold of what they carry.
    const auto body = object.Get<physics::Body>();
    if (const auto receiver = object.GetInParents<DamageReceiver>()) {
        // Parts with other tags pass no damage on to their receiver, and are thrown only if it is
        // dead already.
        const bool canBeHurt = object.tag == Tag::Target || object.tag == Tag::Player;
        if (!(canBeHurt ? Hurt(*receiver, object.Position()) : *receiver->health <= 0))
            return;
    }
    // Reached by loose things without a receiver and by the dead. The reference was taken before
    // the hit, which may have destroyed the body, so it is tested only now.
    if (body) {
        // Forces do not move a kinematic body, so it is released first.
        body->SetKinematic(false);
        body->AddExplosionForce(force, centre, radius, upwardsModifier);
    }
}

bool ExplosionTrigger::Hurt(DamageReceiver& receiver, Vec3 position)
{
    // Held on its own, so that the health can still be read below if the hit destroys the
    // receiver.
    const SharedRef<int> health = receiver.health;
    // A target with three colliders in reach is hit once, not three times. The later calls only
    // report whether it is dead.
    if (IndexOf(damagedReceivers, Ref(receiver)) < 0) {
        damagedReceivers.emplace_back(receiver);
        receiver.Hit(damage, false, GetObject().Position() - position);
    }
    return *health <= 0;
}

void ExplosionTrigger::SlowTime()
{
    constexpr float slowScale = 0.2f;
    const float seconds = core::GlobalBinder::Instance().levelCompleteDelay;
    if (!useSlowMo || seconds <= 0)
        return;
    TimeManager::SetTimeScale(slowScale);
    // The handle tells OnDestroyed that the normal speed has yet to be restored.
    slowMotion = AfterReal(seconds, [] { TimeManager::SetTimeScale(TimeManager::DefaultTimeScale()); });
}

// The time scale outlives the level.
void ExplosionTrigger::OnDestroyed()
{
    if (slowMotion)
        TimeManager::SetTimeScale(TimeManager::DefaultTimeScale());
}

Ref<Object> AddBeacon(Object& parent, float height)
{
    constexpr float bob = 0.15f, bobSeconds = 0.6f;
    if (!core::DVR::ImprovedVisualGameplayFeedback)
        return {};
    Object& beacon = render::AddModel(parent, "props/beacon").GetObject().SetLocalPosition(Up * height);
    // From a height of 1.4 the light rises to 1.55 and sinks back, over and over.
    tween::MoveLocal(beacon, Up * (height + bob), bobSeconds)
        .With(Ease::InOutSine)
        .Loops(Tween::Forever, Tween::Loop::Yoyo);
    return beacon;
}

}  // namespace varnock::combat
