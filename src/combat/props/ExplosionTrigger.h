#pragma once

#include "engine/runtime/Object.h"

namespace varnock::physics {
class Collider;
}

namespace varnock::combat {

class DamageReceiver;

// The blast that all explosives share, centred on its object. It hurts each target in its radius once, breaks what
// can break, throws the dead and the loose, and raises the alarm. An explosive that it hurts enough goes off in turn.
class ExplosionTrigger : public Component {
public:
    void Explosion();

    int damage = 2;
    float radius = 4;
    float force = 3500;
    bool damagePlayer = false;
    // Where set, only what is inside this box is affected. It lies along the world's axes, around the blast.
    std::optional<Vec3> limitSize;
    Vec3 limitCenter;

    bool useSlowMo = true;
    std::string soundKey = "explosion";
    Ref<Object> beacon;  // goes with the blast

private:
    void OnDestroyed() override;
    bool Spares(const Object& object) const;
    void Strike(physics::Collider& collider);
    // Whether the receiver is dead afterwards.
    bool Hurt(DamageReceiver& receiver, Vec3 position);
    void SlowTime();

    std::vector<Ref<DamageReceiver>> damagedReceivers;
    RoutineHandle slowMotion;
};

// A bobbing light at that height over something worth shooting. Only with improved feedback; else there is none.
Ref<Object> AddBeacon(Object& parent, float height);

}  // namespace varnock::combat
