#pragma once

#include "engine/runtime/Object.h"

namespace varnock::animation {

// Something that adjusts the pose after the clips have made it.
class Constraint : public Component {
public:
    virtual void Apply() = 0;
};

struct StateInfo {
    std::string_view name;
    std::string_view tag;
    float normalizedTime = 0;  // 1 at the end of the clip; a loop counts on
    bool inTransition = false;
};

// Poses the objects below its own, which it finds by the joint names in its clips. It runs in game time, after every
// update and before the late updates. Disabling it leaves the joints where they are.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Takes content/animations/controllers/<name>.json. Where the joints are now is their rest pose.
    void SetController(std::string_view name);
    // Constraints are applied in the order in which they were added.
    void AddConstraint(Constraint& constraint) { constraints.emplace_back(constraint); }

    // Parameters start at 0. One that the controller does not use is ignored. A trigger lasts for one frame.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;

    void SetLayerWeight(int layer, float weight);
    StateInfo CurrentState(int layer = 0) const;

    // Moves time on and poses the joints now. The frame loop calls this; a still picture can too.
    void Advance(float seconds);

    Signal<const std::string&> onEvent;  // the name of a clip event that has just been passed
    Signal<> onPosed;                    // between the clips and the constraints

private:
    struct Rig;

    void OnCreated() override;

    std::unique_ptr<Rig> rig;
    std::vector<Ref<Constraint>> constraints;
};

}  // namespace varnock::animation
