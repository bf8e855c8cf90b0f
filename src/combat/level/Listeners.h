#pragma once

#include "engine/physics/Collider.h"

// Glue by which a level's builder makes something happen on a contact or at a moment of an animation.
namespace varnock::combat {

struct ContactHit {
    physics::Contact contact;
    Ref<Object> other;
    Ref<Object> self;
};

// Raises its event for one phase of the contacts between its object's collider and those that carry a tag.
//
//     gate.Add<ContactListener>(ContactListener::Kind::Trigger, ContactPhase::Enter, Tag::Player)
class ContactListener : public Component {
public:
    enum class Kind { Collision, Trigger };

    ContactListener(Kind kind, physics::ContactPhase phase, std::string targetTag)
        : kind(kind), phase(phase), targetTag(std::move(targetTag))
    {}

    Signal<const ContactHit&> triggerEvent;

private:
    void OnFirstRun() override;
    void OnContact(const physics::Contact& contact);

    Kind kind;
    physics::ContactPhase phase;
    std::string targetTag;
};

// Beside an animator: turns the footfalls of its clips into events.
class AnimationEventBroadcaster : public Component {
public:
    Signal<> onRunStep;
    Signal<> onCrouchStep;

private:
    void OnCreated() override;
};

}  // namespace varnock::combat
