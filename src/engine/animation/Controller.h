#pragma once

#include "engine/base/Json.h"

namespace varnock::animation {

// A clip, a blend of other motions by a parameter, or nothing, which lets the layers below show.
// The clips of a blend stay in step, whatever their lengths.
struct Motion {
    std::string clip;
    bool mirror = false;  // swaps the joints whose names end in "Left" and "Right"
    float rate = 1;

    std::string blend;
    std::vector<Motion> between;
    float at = 0;  // the value of the parent's parameter at which this motion has all the weight

    void Members(json::Fields& field);
    void Validate() const;
};

// Written "aim", "!aim", "speed > 0.1" or "speed < 0.1".
struct Condition {
    std::string parameter;
    bool above = true;
    float threshold = 0.5f;

    static std::optional<Condition> Parse(std::string_view text);
};

struct State {
    std::string name;
    std::string tag;
    std::vector<std::string> when;  // conditions that must all hold
    std::string trigger;            // if named, nothing else enters the state, and it lasts until its clip ends
    std::string next;               // the state that follows when the clip ends
    float fade = 0.2f;              // seconds to blend in
    Motion motion;

    void Members(json::Fields& field);
    void Validate() const;
};

// There are no transitions to draw: a layer is in the first of its states that may play, and a trigger comes first.
struct Layer {
    std::string name;
    float weight = 1;
    bool additive = false;
    std::string start;  // the state before anything is triggered
    std::vector<State> states;

    // -1 when there is no such state.
    int IndexOf(std::string_view state) const;

    void Members(json::Fields& field);
    void Validate() const;
};

// The file content/animations/controllers/<name>.json. Later layers lie over earlier ones.
struct Controller {
    std::vector<Layer> layers;

    void Members(json::Fields& field) { field("layers", layers); }
};

}  // namespace varnock::animation
