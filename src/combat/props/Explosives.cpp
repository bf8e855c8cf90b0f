/*
 * Sets up the things that blow up and decides when they do. Those with health share Explosive:
 * Assemble builds them, and a change of health goes to OnDamaged while some is left, or else to
 * the type's own Wreck and then the blast. The arrow and the air bomb have no health and set off
 * their trigger themselves, one on impact and the other at the end of its fall. Damage to the
 * surroundings is left to ExplosionTrigger throughout.
 */
#include "combat/props/Explosives.h"

#include "combat/Layers.h"
#include "combat/damage/DamageReceiver.h"
#include "combat/player/PlayerValues.h"
#include "core/sound/SoundManager.h"
#include "engine/camera/Camera.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Lines.h"
#include "engine/render/ModelRenderer.h"
#include "engine/tween/Tween.h"

namespace varnock::combat {
namespace {

using physics::Shape;

// Kills any soldier, and takes a good bite out of a boss.
constexpr int blastDamage = 600;
constexpr int vehicleHealth = 300;
constexpr Color charred = Color::Hex(0x4A4648);

ExplosionTrigger& AddBlast(Object& root, float radius)
{
    auto& trigger = root.Add<ExplosionTrigger>();
    trigger.damage = blastDamage;
    trigger.radius = radius;
    return trigger;
}

particles::Effect& AddFlames(Object& parent, Vec3 at, float scale)
{
    auto& flames = parent.AddChild("Flames").SetLocalPosition(at).SetLocalScale(scale).Add<particles::Effect>("fire");
    flames.playWhenEnabled = false;
    return flames;
}

}  // namespace

void Explosive::Assemble(const Charge& charge)
{
    Object& root = GetObject();
    health->Set(charge.health);
    // The receiver shares this health, so a hit that lowers it arrives in OnHealthChanged.
    root.Add<DamageReceiver>(health);
    explosionTrigger = AddBlast(root, charge.radius);
    explosionTrigger->beacon = AddBeacon(root, charge.beaconHeight);

    renderer = render::AddModel(root, charge.model);
    Object& shell = renderer->GetObject();
    // The tag and the colliders are on the model, while the receiver is on the root. Whoever
    // strikes the shell has to look for the receiver among its parents, as ExplosionTrigger does.
    shell.tag = Tag::Target;
    // The model may bring several boxes, and one blast can touch them all. The trigger still hits
    // the receiver only once.
    for (const render::Model::Solid& solid : renderer->GetModel().solids)
        shell.Add<physics::Collider>(Shape::Box(solid.size, solid.center, solid.rotation));
}

void Explosive::OnCreated()
{
    health->onChanged.Connect(*this, &Explosive::OnHealthChanged);
}

void Explosive::OnHealthChanged(int now)
{
    if (now > 0)
        return OnDamaged(now);
    // First, because its own blast hurts it too.
    health->onChanged.Disconnect(*this);
    // Without the tag, a blast no longer takes the shell for something it can hurt.
    renderer->GetObject().tag.clear();
    // Ahead of the blast, so that the prop is already a wreck when its surroundings are struck.
    Wreck();
    explosionTrigger->Explosion();
}

Barrel& Barrel::Build(Object& root)
{
    auto& barrel = root.Add<Barrel>();
    barrel.Assemble({.model = "props/barrel", .health = 1, .radius = 4.5f, .beaconHeight = 1.4f});
    return barrel;
}

void Barrel::Wreck()
{
    // Only the model goes. The root has to stay, because the trigger on it is about to explode.
    renderer->GetObject().Destroy();
    // One that was thrown is a body, and must not roll on unseen.
    if (const auto collider = GetObject().Get<physics::Collider>())
        collider->SetEnabled(false);
}

FuelTank& FuelTank::Build(Object& root)
{
    auto& tank = root.Add<FuelTank>();
    tank.Assemble({.model = "props/fuel_tank", .health = 90, .radius = 7, .beaconHeight = 3.5f});
    render::AddModel(root, "props/blast_sign")
        .GetObject()
        .SetLocalPosition(Up * 2.7f)
        .Add<TankIconController>(tank.health);
    return tank;
}

void FuelTank::Wreck()
{
    // The tank stays standing after the blast, darkened and on fire.
    renderer->appearance.tint = charred;
    AddFlames(GetObject(), Up * 1.5f, 1.4f).Play();
}

ExplosiveBackpack& ExplosiveBackpack::Build(Object& chest)
{
    constexpr float mass = 12;
    Object& root = chest.AddChild("Backpack").SetLocalPosition({0, 0.15f, -0.24f});
    auto& backpack = root.Add<ExplosiveBackpack>();
    backpack.Assemble({.model = "props/backpack", .health = 1, .radius = 4, .beaconHeight = 1});
    // Takes back the tag that Assemble gave the shell, so that blasts pass the backpack over while
    // it has health left.
    backpack.renderer->GetObject().tag.clear();
    // Gives the blast something to throw: once the health is gone, ExplosionTrigger::Strike no
    // longer stops at the receiver and pushes this body.
    backpack.renderer->GetObject().Add<physics::Body>(mass);
    return backpack;
}

void ExplosiveBackpack::Wreck()
{
    renderer->appearance.tint = Black;
}

VehicleBlaster& VehicleBlaster::Build(Object& root)
{
    auto& vehicle = root.Add<VehicleBlaster>();
    vehicle.Assemble({.model = "props/jeep", .health = vehicleHealth, .radius = 6, .beaconHeight = 2.4f});
    vehicle.flameParticle = AddFlames(root, {0, 1, 1.3f}, 1);

    // The model must have a node called Top. It gets a collider and a tag of its own, because it
    // can be hit like the shell and is torn off later.
    const render::Bounds& bounds = vehicle.renderer->GetModel().FindNode("Top")->bounds;
    Object& top = vehicle.renderer->Node("Top");
    top.tag = Tag::Target;
    top.Add<physics::Collider>(Shape::Box(bounds.Size(), bounds.Center()));
    return vehicle;
}

void VehicleBlaster::OnDamaged(int now)
{
    // A third of 300 is 100, so the flames start at 100 health and not yet at 101.
    if (static_cast<float>(now) <= vehicleHealth / 3.f)
        flameParticle->Play();
}

void VehicleBlaster::Wreck()
{
    constexpr float stage2ExplosionForce = 620, stage2Radius = 10, upwards = 3, damping = 1.5f;
    renderer->appearance.tint = charred;
    // One heavy hit can take the health straight to zero, past OnDamaged, so the flames are
    // started here as well.
    flameParticle->Play();

    // A step later, so that the blast itself does not send the light top into orbit.
    Object& topObject = renderer->Node("Top");
    topObject.tag.clear();
    topObject.layer = Layer::Killed;
    After(0, [&topObject] {
        auto& body = topObject.Add<physics::Body>(1.f, false);
        body.SetDamping(damping, damping);
        topObject.Wake();
        // The centre of this push lies 2 to the right of the top, which therefore flies off to the
        // left and upwards.
        body.AddExplosionForce(stage2ExplosionForce, topObject.Position() + Right * 2.f, stage2Radius, upwards);
    });
}

void TankIconController::OnCreated()
{
    health->onChanged.Connect(*this, [this](int now) {
        if (now <= 1)
            GetObject().SetActive(false);
    });
}

void TankIconController::OnLateUpdate()
{
    // Done late in the frame, so that the sign turns to where the camera has moved by then.
    // Without a main camera it keeps its last direction.
    if (const auto camera = camera::Camera::Main())
        GetObject().LookAt(camera->GetObject().Position());
}

ExplosionArrow& ExplosionArrow::Build(Object& root)
{
    constexpr float tipRadius = 0.12f;
    root.layer = Layer::Killed;
    auto& arrow = root.Add<ExplosionArrow>();
    arrow.explosionTrigger = AddBlast(root, 4.5f);
    arrow.shaft = render::AddModel(root, "props/arrow").GetObject();
    arrow.trailRenderer = root.Add<render::TrailRenderer>();
    arrow.trailRenderer->style.startWidth = 0.14f;
    // The trail and the tip's collider stay off until Throw, so an arrow that is still held
    // strikes nothing.
    arrow.trailRenderer->SetEnabled(false);
    root.Add<physics::Collider>(Shape::Sphere(tipRadius)).SetEnabled(false);
    root.Add<physics::Body>(1.f, false).SetDamping(0, 0);
    return arrow;
}

void ExplosionArrow::Throw(Vec3 velocity)
{
    PlayerValues::Instance().isArrowOnAir.Set(true);
    trailRenderer->SetEnabled(true);
    const auto tip = GetObject().Get<physics::Collider>();
    tip->SetEnabled(true);
    // Connected for one contact only, as OnHit must not set off the blast twice.
    tip->onCollision.ConnectOnce(*this, [this](const physics::Contact& contact) { OnHit(contact.other->GetObject()); });
    // The body has a mass of 1, so the impulse equals the velocity it adds: (0, 5, 20) gives just
    // that speed. With another mass the two would differ.
    GetObject().Get<physics::Body>()->AddImpulse(velocity);
}

void ExplosionArrow::OnHit(const Object& struck)
{
    // Read before the blast, which may destroy the object that was struck.
    const bool onTerrain = struck.tag == Tag::Terrain;
    PlayerValues::Instance().isArrowOnAir.Set(false);
    trailRenderer->SetEnabled(false);
    shaft->SetActive(false);
    GetObject().Get<physics::Collider>()->SetEnabled(false);
    core::SoundManager::PlaySoundEffect("hit_explosion");
    explosionTrigger->Explosion();
    if (onTerrain)
        particles::PlayOnce("smoulder", GetObject().Position(), LookRotation(-Up, Forward));
}

void ExplosionArrow::OnDestroyed()
{
    // An enabled trail means that the arrow is between Throw and OnHit. If it goes in that time,
    // the flag would stay set for good; an arrow that never flew must not touch it.
    if (trailRenderer->IsEnabled())
        PlayerValues::Instance().isArrowOnAir.Set(false);
}

AirBombController& AirBombController::Build(Object& root)
{
    constexpr float dropHeight = 14;
    auto& bomb = root.Add<AirBombController>();
    // The trigger is on the root, where the bomb lands, and only the model hangs 14 above it. The
    // blast is thus centred on the landing point.
    bomb.explosionTrigger = AddBlast(root, 4);
    bomb.explosionTrigger->useSlowMo = false;
    bomb.trail = render::AddModel(root, "props/air_bomb").GetObject().SetLocalPosition(Up * dropHeight);
    bomb.trail->Add<render::TrailRenderer>().style.startWidth = 0.4f;
    return bomb;
}

void AirBombController::Explosion()
{
    constexpr float fallSeconds = 0.1f;
    // The model drops to the root's origin in a tenth of a second, and the blast waits for the end
    // of that fall.
    tween::MoveLocal(*trail, {}, fallSeconds).With(Ease::InSine).OnComplete(*this, [this] {
        // Only the model's renderer is switched off, which leaves the trail on the same object as
        // it is.
        trail->Get<render::ModelRenderer>()->SetEnabled(false);
        explosionTrigger->Explosion();
    });
}

}  // namespace varnock::combat
