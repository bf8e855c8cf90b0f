#pragma once

#include "combat/player/PlayerValues.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

// Copies the device's pointer into PlayerValues, once a frame.
class DefaultInputProvider : public Component {
private:
    void OnCreated() override;
};

// Turns the camera's pivot as the finger drags, in cover and while aiming. A finger that rests near the edge of the
// screen while aiming keeps it turning.
class LookAroundController : public Component {
public:
    // Drags are measured on a screen of this size.
    static constexpr Vec2 referenceScreen{1440, 2960};
    static constexpr float edgeMargin = 200;
    // The view turns by this share of the angle that a drag asks for, times the time scale and at most all of it: what
    // a frame of 1/60 s made of it when each frame closed the gap by ten times its length in game time and dropped the
    // rest. A finger resting in the edge zone turns it by as much for each 1/60 s, so neither the drag nor the edge
    // scrolling depends on the frame rate.
    static constexpr float referenceFrameSeconds = 1.f / 60;
    static constexpr float dragShare = 10 * referenceFrameSeconds;

    // Degrees that the view turns in this frame for a reference unit that the finger moves in it.
    float TurnPerDragUnit() const;

    // The pivot looks where the camera does. Its child, which carries the camera's targets, lies on the player's own
    // frame until the first drag at each cover.
    Ref<Object> cameraPivot;
    Ref<Object> coverFrame;
    Ref<Object> stepCamera;  // its forward is the middle of the limits

    float coverAimSpeed = 18;  // degrees for 100 units of drag; the aiming speeds are the player's settings
    // Sideways in degrees; up and down as the change in the height of the forward direction, times 180.
    Vec2 angleLimits{45, 75};

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnStateChanged(PlayerState state, PlayerState previous);
    void Recentre(Quat direction);

    float Speed() const;
    static float ShareOfTurn();
    Vec2 TakeDrag(bool aiming);
    void EaseTowards(Quat target, bool dragged);
    void ApplyLimits();

    Vec2 lastMousePosition;  // where the last drag ended, held inside the edge zone while scrolling
    Vec2 lastPointer;

    // The alternative controls for the pistol glide to the target instead of closing a share of the gap.
    static constexpr float newControlsLerpModifier = 0.1f;  // seconds
    bool usingNewControls = false;
    Quat lookAtOrigin, lookAtTarget;
    float time = newControlsLerpModifier;
};

}  // namespace varnock::combat
