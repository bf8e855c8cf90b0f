#pragma once

#include "combat/damage/DamageReceiver.h"

namespace varnock::physics {
class Body;
}

namespace varnock::combat {

// A thing that a shot or a blast breaks into loose pieces.
class DestructibleController : public Component, public IDestructible {
public:
    // Shows `model` until it breaks, and then MODEL_pieces, each node of which falls on its own. The colliders of the
    // whole thing belong on staticObject.
    static DestructibleController& Build(Object& root, const std::string& model, float pieceMass);

    // A bullet moves only the pieces within a metre of where it strikes.
    void Hit(float force, Vec3 direction, Vec3 position) override;
    // A blast throws the pieces within its radius, which are gone a second later.
    void Destruct(float force, Vec3 centre, float radius, float upwards);
    void Broke();
    // Clears the pieces away, one after the other.
    Routine DestroyPieces();

    // Those that are left.
    std::vector<Ref<physics::Body>> Pieces() const;

    Ref<Object> staticObject;
    Ref<Object> dynamicObject;
    Signal<> wallBrokeEvent;

private:
    void OnDestroyed() override;

    std::vector<Ref<physics::Body>> destructibleParts;
};

}  // namespace varnock::combat
