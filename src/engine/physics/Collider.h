#pragma once

#include "engine/base/Signal.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Object.h"

namespace varnock::physics {

class Collider;
struct Proxy;

enum class ColliderKind {
    Moving,   // solid, and follows its object
    Fixed,    // solid scenery that stays where it was placed; the navigation mesh is made from these
    Trigger,  // follows its object and only reports the moving colliders and triggers inside it
};

enum class ContactPhase { Enter, Stay, Exit };

struct Contact {
    ContactPhase phase = ContactPhase::Enter;
    Ref<Collider> other;
    Vec3 point;
    Vec3 relativeVelocity;  // of the other collider, as the step began
};

// Gives an object a shape while it is active. Its name, tag and layer are the object's, which may have several.
//
//     head.Add<Collider>(Shape::Sphere(0.13f));
//     wall.Add<Collider>(Shape::Box({4, 3, 0.2f}), ColliderKind::Fixed);
class Collider : public Component {
public:
    explicit Collider(const Shape& shape, ColliderKind kind = ColliderKind::Moving);
    ~Collider() override;

    const Shape& LocalShape() const { return shape; }
    Shape WorldShape() const;
    ColliderKind Kind() const { return kind; }
    bool IsTrigger() const { return kind == ColliderKind::Trigger; }

    // Raised after each physics step: Enter once, Stay at every later step, Exit once if both colliders still exist.
    // Two solids touch only when one of them is a simulated Body.
    Signal<const Contact&> onCollision;
    Signal<const Contact&> onTrigger;

private:
    friend class Simulation;

    void OnEnabled() override;
    void OnDisabled() override;

    Shape shape;
    ColliderKind kind;
    std::unique_ptr<Proxy> proxy;
};

// How far a limb may turn from its rest pose, in degrees about its own axes. Keep y within 80 either way.
struct JointLimits {
    Vec3 min;
    Vec3 max;
};

// Lets the first collider of its object fall, tumble and be pushed. While kinematic, it follows the object instead.
class Body : public Component {
public:
    explicit Body(float mass = 1, bool kinematic = true) : mass(mass), kinematic(kinematic) {}

    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    // The share of its speed that the body loses, per second. Set it before the body is released.
    void SetDamping(float linear, float angular);

    // Hangs this body from another at this object's origin, with the present pose as the rest pose. The limbs of a
    // ragdoll made this way collide with scenery and loose bodies, never with limbs or other moving colliders.
    void JoinTo(Body& parent, const JointLimits& limits);

    // A force acts for the length of one physics step. A kinematic body ignores it, and a limb shares it
    // with those that it hangs from, so that a hard blow throws a ragdoll instead of tearing it.
    void AddForce(Vec3 force);
    // Changes its momentum, and that of its spin about the world's axes, at once.
    void AddImpulse(Vec3 impulse, Vec3 angularImpulse = {});
    // Pushes away from a point `upwards` below the centre, fading to nothing at the radius.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwards);

private:
    friend class Simulation;

    struct Joint {
        Ref<Body> parent;
        Quat restRotation;  // relative to the parent
        JointLimits limits;
    };

    void OnEnabled() override;

    float mass;
    bool kinematic;
    float linearDamping = 0.05f;
    float angularDamping = 0.3f;
    bool isLimb = false;
    Joint joint;
};

}  // namespace varnock::physics
