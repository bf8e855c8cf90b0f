/*
 * Stages traps, cars, a falling sword and a sneaking agent. A trap is built around a latch whose
 * health its damage receiver shares; at zero the latch and any loose barrels are pushed off, and
 * then onTrapTrigger fires the arrow or starts the timer of the live barrel. Throws are computed
 * while building, so the root must already stand in its final place. The car and the sneaking
 * agent react to the player walking into an invisible ball.
 */
#include "combat/props/Traps.h"

#include "combat/Layers.h"
#include "combat/damage/DamageReceiver.h"
#include "combat/level/LevelStep.h"
#include "combat/level/Listeners.h"
#include "combat/player/AgentController.h"
#include "combat/player/PlayerController.h"
#include "combat/props/Explosives.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/TimeManager.h"
#include "engine/Runtime.h"
#include "engine/base/Random.h"
#include "engine/render/ModelRenderer.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {
namespace {

using core::SoundManager;
using physics::Shape;

// Used for the bodies and again for the force in BuildRack, which must agree for the barrels to
// reach the target.
constexpr float barrelMass = 20;
constexpr int sneakLayer = 1;

// What carries a thing to the target in that time.
Vec3 LaunchVelocity(Vec3 from, Vec3 target, float seconds)
{
    constexpr float gravity = 9.81f;
    // Gravity pulls the thing down by g * t * t / 2 on the way, which an extra upward speed of g *
    // t / 2 makes up for. In 0.9 seconds that is a drop of about 3.97, met by about 4.41 upwards.
    // The time must be above 0.
    return (target - from) / seconds + Up * (gravity * seconds / 2);
}

physics::Body& MakeThrowable(Object& barrel, const Shape& shape)
{
    constexpr float rollingDamping = 4;
    barrel.layer = Layer::Killed;
    barrel.Add<physics::Collider>(shape);
    auto& body = barrel.Add<physics::Body>(barrelMass);
    // The flight itself is not damped, or the barrels would fall short of what LaunchVelocity
    // reckons with.
    body.SetDamping(0, rollingDamping);
    return body;
}

// Raised when the player walks into a ball around that point of the world.
Signal<const ContactHit&>& AddPlayerTrigger(Object& object, Vec3 centre, float radius)
{
    object.Add<physics::Collider>(Shape::Sphere(radius, object.ToLocal(centre)), physics::ColliderKind::Trigger);
    return object.Add<ContactListener>(ContactListener::Kind::Trigger, physics::ContactPhase::Enter, Tag::Player)
        .triggerEvent;
}

void SetSneaking(bool on)
{
    PlayerController::Instance()->agentController->CurrentFigure().animator->SetLayerWeight(sneakLayer, on);
}

}  // namespace

TrapTrigger& TrapTrigger::BuildLatch(Object& root, Vec3 at)
{
    constexpr float mass = 12, radius = 0.36f;
    Object& latch = render::AddModel(root, "props/latch").GetObject().SetLocalPosition(at);
    latch.tag = Tag::Target;
    latch.Add<physics::Collider>(Shape::Box(Vec3(2 * radius)));
    auto& trap = root.Add<TrapTrigger>();
    trap.selfRigidbody = latch.Add<physics::Body>(mass);
    // The receiver sits on the latch but works on the health of the trap, which is on the root.
    latch.Add<DamageReceiver>(trap.health);
    // The sound comes once, though each further hit pushes the latch and barrels again.
    trap.onTrapTrigger.ConnectOnce(trap, [] { SoundManager::PlaySoundEffect("trap_release"); });
    return trap;
}

TrapTrigger& TrapTrigger::BuildRack(Object& root, Vec3 target)
{
    constexpr float deckHeight = 2.3f, flightSeconds = 0.9f;
    render::AddModel(root, "props/rack");
    TrapTrigger& trap = BuildLatch(root, {0, 1.6f, 0});

    // Three corners of the deck; the live barrel takes the fourth.
    for (const Vec3& at : {Vec3(-0.42f, 0, -0.4f), Vec3(0.42f, 0, -0.4f), Vec3(-0.42f, 0, 0.4f)}) {
        Object& barrel = render::AddModel(root, "props/plastic_barrel").GetObject();
        barrel.SetLocalPosition(at + Up * deckHeight).Add<BarrelController>();
        trap.barrelRigidbodies.emplace_back(MakeThrowable(barrel, Shape::Box({0.56f, 0.84f, 0.56f}, Up * 0.42f)));
    }

    Object& live = root.AddChild("Barrel").SetLocalPosition({0.42f, deckHeight, 0.4f});
    trap.barrelRigidbodies.emplace_back(MakeThrowable(live, Shape::Box({0.6f, 1, 0.6f}, Up * 0.5f)));
    Barrel& barrel = Barrel::Build(live);
    // The blast follows the clock and not the landing: it comes 0.9 seconds after the release, by
    // emptying the barrel's health as a shot would.
    trap.onTrapTrigger.ConnectOnce(barrel,
                                   [&barrel] { barrel.After(flightSeconds, [&barrel] { barrel.health->Set(0); }); });

    // Reckoned from the middle of the deck and shared by all four, so the barrels keep their
    // spacing and come down around the target.
    const Vec3 velocity = LaunchVelocity(root.ToWorld(Up * deckHeight), target, flightSeconds);
    trap.flyForceDirection = Normalized(velocity);
    // The force acts for a single physics step, so it has to give the whole speed in that time:
    // mass * speed / step. At a step of 0.02, a speed of 10 would take 20 * 10 / 0.02 = 10000.
    trap.barrelFlyForce = glm::length(velocity) * barrelMass / core::TimeManager::DefaultFixedDeltaTime();
    return trap;
}

TrapTrigger& TrapTrigger::BuildBallista(Object& root, Vec3 target)
{
    constexpr float flightSpeed = 16;
    render::AddModel(root, "props/ballista");
    TrapTrigger& trap = BuildLatch(root, {0, 1.75f, -0.9f});

    auto& arrow = ExplosionArrow::Build(root.AddChild("Arrow").SetLocalPosition({0, 1.42f, 1.1f}));
    const Vec3 from = arrow.GetObject().Position();
    // The flight time follows from the distance: a target 32 away is reached in 2 seconds.
    const Vec3 velocity = LaunchVelocity(from, target, glm::distance(from, target) / flightSpeed);
    trap.onTrapTrigger.ConnectOnce(arrow, [&arrow, velocity] { arrow.Throw(velocity); });
    return trap;
}

void TrapTrigger::OnCreated()
{
    health->onChanged.Connect(*this, &TrapTrigger::OnHealthChanged);
}

void TrapTrigger::OnHealthChanged(int now)
{
    if (now > 0)
        return;
    // Forces do not move a kinematic body, so each is released before it is pushed.
    selfRigidbody->SetKinematic(false);
    selfRigidbody->AddForce(selfRigidbody->GetObject().Forward() * speed);
    for (const auto& barrel : barrelRigidbodies) {
        barrel->SetKinematic(false);
        barrel->AddForce(flyForceDirection * barrelFlyForce);
    }
    core::GlobalBinder::Instance().trapHitEvent.Raise();
    onTrapTrigger.Raise();
}

void BarrelController::OnCreated()
{
    // Relies on the collider that MakeThrowable puts on the same object.
    GetObject().Get<physics::Collider>()->onCollision.Connect(*this, &BarrelController::OnCollision);
}

void BarrelController::OnCollision(const physics::Contact& contact)
{
    constexpr int damage = 2, silentUpTo = 40;
    const Object& other = contact.other->GetObject();
    if (contact.phase != physics::ContactPhase::Enter || other.tag != Tag::Target)
        return;
    const auto receiver = other.GetInParents<DamageReceiver>();
    if (!receiver)
        return SoundManager::PlaySoundEffect("plastic_drop");
    receiver->Hit(damage, false, Up);
    // Only the first hit can make this sound, about three times in five. A silent first hit uses
    // up the chance too.
    if (!std::exchange(playedCrushSound, true) && Random::Range(0, 100) > silentUpTo)
        SoundManager::PlaySoundEffect("plastic_crush");
}

void Driver::Move()
{
    // When the player enters the trigger again, the drive starts anew from where the car is, and
    // takes the full duration.
    tween::KillAll(GetObject());
    tween::Move(GetObject(), destination, duration).With(Ease::Linear);
}

void Driver::Stop()
{
    // The tween belongs to the object and would outlive this component.
    tween::KillAll(GetObject());
    Remove();
}

void AddCarTrigger(Object& parent, Vec3 position, Driver& car)
{
    constexpr float radius = 2;
    AddPlayerTrigger(parent.AddChild("CarTrigger"), position, radius).Connect(car, &Driver::Move);
}

void SwordReleaseController::OnUpdate()
{
    Object& sword = GetObject();
    if (sword.IsInside(*holder))
        return;
    Vec3 position = sword.Position();
    // Still 0 only in the first frame outside the holder, when the start of the fall is recorded.
    // A sword let go at 1.5 over ground at 0.2 gets a first key of 1.3, so it does not jump; it
    // then rises to 2.3 and sinks to 0.8 above that ground.
    if (progressionTime == 0) {
        firstRotation = sword.Rotation();
        groundHeight = holder->Position().y;
        releasePath.keys.front().y = position.y - groundHeight;
    }
    position.y = groundHeight + releasePath.Evaluate(progressionTime);
    progressionTime += Time::Delta() / duration;
    sword.SetPosition(position).SetRotation(Lerp(firstRotation, Quat(), progressionTime));
    if (progressionTime >= 1)
        SetEnabled(false);
}

SneakStepController& SneakStepController::Build(LevelStep& step)
{
    constexpr float radius = 0.5f;
    auto& sneak = step.GetObject().Add<SneakStepController>();
    // The step needs at least one point. The ball sits 1 above the last of them, and entering it
    // is what ends the sneaking.
    AddPlayerTrigger(step.GetObject(), step.pointContainer->List().back()->Position() + Up, radius).Connect(sneak, [] {
        SetSneaking(false);
    });
    return sneak;
}

void SneakStepController::OnCreated()
{
    GetObject().Get<LevelStep>()->OnBegin.Connect(*this, [] { SetSneaking(true); });
}

}  // namespace varnock::combat
