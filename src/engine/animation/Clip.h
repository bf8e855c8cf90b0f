#pragma once

#include "engine/base/Json.h"

namespace varnock::animation {

// Each key is (seconds, x, y, z). The curve passes smoothly through the keys and never overshoots one.
using Keys = std::vector<Vec4>;

// What a clip does to one joint, measured from the joint's rest pose. No keys means no change.
struct Track {
    std::string joint;
    Keys move;
    Keys turn;  // Euler angles

    void Members(json::Fields& field) { field.Required("joint", joint)("move", move)("turn", turn); }
};

struct ClipEvent {
    float at = 0;  // seconds
    std::string name;

    void Members(json::Fields& field) { field("at", at).Required("name", name); }
};

// The file content/animations/<name>.json. A loop runs from its last key back into its first.
struct Clip {
    float length = 1;
    bool loop = false;
    std::vector<ClipEvent> events;
    std::vector<Track> tracks;

    Vec3 Sample(const Keys& keys, float seconds) const;

    void Members(json::Fields& field) { field("length", length)("loop", loop)("events", events)("tracks", tracks); }
    void Validate() const;
};

}  // namespace varnock::animation
