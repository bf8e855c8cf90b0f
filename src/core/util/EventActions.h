#pragma once

#include "sdk/utility/Actions.h"

namespace varnock::core {

// The action with which a chain of actions ends in any behaviour of the scene.
class InvokeEditorEventAction : public sdk::ActionMonobehaviour {
public:
    std::vector<Ref<ActionMonobehaviour>> NestedActions() const override { return {}; }
    void Trigger(const sdk::ActionContext&) override { onInvoked.Raise(); }

    Signal<> onInvoked;
};

// Triggers the action on its own object from a call without arguments, such as a click or an animation's event.
class ExecuteActionProxy : public Component {
public:
    void Execute()
    {
        if (action)
            action->Trigger({.root = root, .origin = GetObject(), .target = target});
    }

    Ref<Object> root;
    Ref<Object> target;

private:
    void OnCreated() override { action = GetObject().Get<sdk::ActionMonobehaviour>(); }

    Ref<sdk::ActionMonobehaviour> action;
};

}  // namespace varnock::core
