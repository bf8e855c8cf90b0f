#pragma once

#include "engine/physics/Physics.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

// The eyes and ears of an enemy or a camera.
class ViewController : public Component {
public:
    bool CheckVisibility(const Object& target) const;

    Ref<physics::Collider> viewPoint;  // the eye: a line of sight must reach it before anything else in the mask
    physics::LayerMask raycastMask = physics::AllLayers;
    float viewAngle = 50;  // degrees to each side
    float viewDistance = 30;
    float hearDistance = 2;  // anything this near is noticed unseen
};

// Gives a watcher an eye on a new child of `head`, whose sight only scenery blocks.
ViewController& AddEye(Object& watcher, Object& head);

// Where others look for a character.
class ViewReceiver : public Component {
public:
    Ref<Object> headPoint;
    Ref<Object> bodyPoint;
};

}  // namespace varnock::combat
