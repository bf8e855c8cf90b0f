/*
 * Passes a collider's contacts and an animator's named events on as signals that other code can
 * connect to.
 */
#include "combat/level/Listeners.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"

namespace varnock::combat {

void ContactListener::OnFirstRun()
{
    physics::Collider& collider = *GetObject().Get<physics::Collider>();
    const bool wantsTrigger = kind == Kind::Trigger;
    // On a mismatch the listener stays unconnected, so triggerEvent is never raised.
    if (collider.IsTrigger() != wantsTrigger)
        Log::Error("{} collider must be {}a trigger", GetObject().name, wantsTrigger ? "" : "not ");
    else
        (wantsTrigger ? collider.onTrigger : collider.onCollision).Connect(*this, &ContactListener::OnContact);
}

void ContactListener::OnContact(const physics::Contact& contact)
{
    // The contact may have no other collider, so that is tested before its tag is read.
    if (contact.phase == phase && contact.other && contact.other->GetObject().tag == targetTag)
        triggerEvent.Raise({contact, contact.other->GetObject(), GetObject()});
}

void AnimationEventBroadcaster::OnCreated()
{
    GetObject().Get<animation::Animator>()->onEvent.Connect(*this, [this](const std::string& name) {
        // Events with other names are ignored.
        if (name == "RunStep")
            onRunStep.Raise();
        else if (name == "CrouchStep")
            onCrouchStep.Raise();
    });
}

}  // namespace varnock::combat
