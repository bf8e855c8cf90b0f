#pragma once

#include "engine/runtime/Object.h"

#include <any>

namespace varnock::sdk {

struct ActionContext {
    Ref<Object> root;
    Ref<Object> origin;
    Ref<Object> target;
    std::vector<std::any> extraData;
};

// The base of small behaviours that a scene triggers and can chain.
class ActionMonobehaviour : public Component {
public:
    virtual std::vector<Ref<ActionMonobehaviour>> NestedActions() const = 0;
    virtual void Trigger(const ActionContext& context) = 0;
    // For an action that takes time, ends when it is over.
    virtual Routine TriggerAsync(ActionContext context)
    {
        Trigger(context);
        co_return;
    }
    virtual void Terminate() {}
};

}  // namespace varnock::sdk
