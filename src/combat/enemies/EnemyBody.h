// What shots do to an enemy's body and to the things that it carries.
#pragma once

#include "combat/damage/DamageReceiver.h"

namespace varnock::combat {

class DestructibleController;

// Lets every body below the object fall, on the layer that shots pass through.
void ReleaseBodies(Object& root);
// Takes something out of the hands or off the head, and leaves it to gravity. It still goes with its step.
void LetGo(Object& item);

// An enemy can be hit from the moment that its step begins, and falls when it dies. Every untagged body below it is a
// hit zone.
class RagdollController : public Component {
public:
    SharedRef<int> healthRef;

private:
    void OnFirstRun() override;
    void OnStepBegin();
};

// Makes an enemy flinch away from a hit that does not kill it.
class GetHitController : public Component {
private:
    void OnCreated() override;
    void OnHit(const HitInfo& hit);
};

// On a gun with a body: drops it when its holder dies, and clears it away a little later.
class GunRigidbodyController : public Component {
public:
    SharedRef<int> health;  // the holder's

private:
    void OnFirstRun() override;
    void Drop();
};

// Takes one shot in place of the head, and flies apart.
class DestroyableHelmet : public Component, public IDestructible {
public:
    static DestroyableHelmet& Build(Object& head);

    void Hit(float force, Vec3 direction, Vec3 position) override;

private:
    void OnHit(const HitInfo& hit);

    Ref<DamageReceiver> damageReceiver;
    Ref<DestructibleController> destructibleController;
};

}  // namespace varnock::combat
