// The things that go off. Each builder puts an ExplosionTrigger on its root, above the colliders that are shot.
#pragma once

#include "combat/props/ExplosionTrigger.h"
#include "engine/runtime/Shared.h"

namespace varnock::particles {
class Effect;
}
namespace varnock::render {
class ModelRenderer;
class TrailRenderer;
}  // namespace varnock::render

namespace varnock::combat {

// Goes off once, when its health reaches 0.
class Explosive : public Component {
public:
    SharedRef<int> health;
    Ref<ExplosionTrigger> explosionTrigger;

protected:
    struct Charge {
        const char* model;
        int health;
        float radius;
        float beaconHeight;
    };

    // Shows the model on a child of the root, as something that can be shot.
    void Assemble(const Charge& charge);

    Ref<render::ModelRenderer> renderer;

private:
    void OnCreated() override;
    void OnHealthChanged(int now);
    virtual void OnDamaged(int) {}
    // Turns the thing into what is left of it, just before the blast.
    virtual void Wreck() = 0;
};

class Barrel : public Explosive {
public:
    static Barrel& Build(Object& root);

private:
    void Wreck() override;
};

class FuelTank : public Explosive {
public:
    static FuelTank& Build(Object& root);

private:
    void Wreck() override;
};

// Worn by an enemy, and like his limbs untouchable until his step begins.
class ExplosiveBackpack : public Explosive {
public:
    static ExplosiveBackpack& Build(Object& chest);

private:
    void Wreck() override;
};

// A car that catches fire at a third of its health, and loses its top to the blast.
class VehicleBlaster : public Explosive {
public:
    static VehicleBlaster& Build(Object& root);

    Ref<particles::Effect> flameParticle;

private:
    void OnDamaged(int now) override;
    void Wreck() override;
};

// A sign that hangs over a tank, facing the camera, until the tank is as good as gone.
class TankIconController : public Component {
public:
    explicit TankIconController(SharedRef<int> health) : health(std::move(health)) {}

private:
    void OnCreated() override;
    void OnLateUpdate() override;

    SharedRef<int> health;
};

// Explodes on the first thing that it meets.
class ExplosionArrow : public Component {
public:
    static ExplosionArrow& Build(Object& root);

    void Throw(Vec3 velocity);

private:
    void OnHit(const Object& struck);
    void OnDestroyed() override;

    Ref<ExplosionTrigger> explosionTrigger;
    Ref<Object> shaft;
    Ref<render::TrailRenderer> trailRenderer;
};

// A bomb of an air strike, which comes down on its object.
//
//     point.Spawn("Bomb", AirBombController::Build).Get<AirBombController>()->Explosion();
class AirBombController : public Component {
public:
    static AirBombController& Build(Object& root);

    void Explosion();

    Ref<ExplosionTrigger> explosionTrigger;

private:
    Ref<Object> trail;
};

}  // namespace varnock::combat
