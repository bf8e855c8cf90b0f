#pragma once

#include "combat/enemies/SoldierController.h"

namespace varnock::physics {
struct Contact;
}

namespace varnock::combat {

// A keg. It bursts on the first thing that it meets, and hurts a player who is out of cover.
class Throwable : public Component {
public:
    static Throwable& Build(Object& root);

    // At the player's head.
    void Throw();

    int damage = 0;
    Ref<Object> leftGripPoint;
    Ref<Object> rightGripPoint;

private:
    void OnCollision(const physics::Contact& contact);
};

// A soldier who, from the alarm on, throws things instead of shooting. His clip's events say when.
class EnemyThrowController : public Component {
private:
    void OnCreated() override;
    void OnClipEvent(const std::string& name);
    void SpawnThrowable();
    void HoldThrowable();
    Routine KeepThrowing();

    Ref<SoldierController> soldier;
    Ref<Object> throwPoint;
    Ref<Object> leftHandTarget;
    Ref<Object> rightHandTarget;
    Ref<Throwable> currentThrowable;
    RoutineHandle throwing;
};

}  // namespace varnock::combat
