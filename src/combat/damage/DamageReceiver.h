#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

class DamageReceiver;

// The special ammunition chosen before a level. The numbers are stored.
enum class AmmoOfferType { None, Declined, Fire, Ice, Power };

struct HitInfo {
    Vec3 direction;
    bool headshot = false;
    bool kill = false;  // this hit took the health from above 0 to 0 or less
    Ref<DamageReceiver> self;
    AmmoOfferType ammoType = AmmoOfferType::None;
};

// Whatever can be shot. Its owner reacts to onHit or to the change of the health, which may go below 0.
class DamageReceiver : public Component {
public:
    explicit DamageReceiver(SharedRef<int> health) : health(std::move(health)) {}

    // Returns false when the hit was deflected.
    bool Hit(int damage, bool headshot, Vec3 direction, AmmoOfferType ammoType = AmmoOfferType::None);

    SharedRef<int> health;
    bool damageProf = false;  // deflects every hit

    Signal<> onDeflect;
    Signal<const HitInfo&> onHit;
};

// A prop that a shot at a collider tagged "Destructible" breaks. It sits on that collider's object or above it.
class IDestructible {
public:
    virtual void Hit(float force, Vec3 direction, Vec3 position) = 0;

protected:
    ~IDestructible() = default;
};

// What is left of a hit on the player. `resistance` is in percent.
int DamageTaken(int damage, float resistance, bool metroBoost);

// Stands in front of the DamageReceiver on the object of the player or of a support agent: it applies the resistance,
// and spends a revive kit on a hit that would kill.
class PlayerDamageReceiver : public Component {
public:
    bool Hit(int damage, bool headshot, Vec3 direction);

    SharedRef<int> reviveKitAmount;
    SharedRef<float> damageResistance;  // percent
};

}  // namespace varnock::combat
