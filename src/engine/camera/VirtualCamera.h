#pragma once

#include "engine/camera/Camera.h"

namespace varnock::camera {

// Where a camera is and how much it sees.
struct Shot {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;
};

// A proposal for where the main camera should be. Of those that are enabled, the one with the highest priority is
// live, and among equals the one enabled last. Without targets it stays wherever its object is put.
class VirtualCamera : public Component {
public:
    // A tremble that is added to the shot, and leaves the object alone.
    struct Noise {
        float amplitude = 0;  // degrees, at most
        float frequency = 9;  // swings per second of game time
    };

    // Jumps there. With damping it then eases towards its targets, even if it is enabled only afterwards.
    void ForcePose(Vec3 position, Quat rotation);
    Shot GetShot() const;

    int priority = 10;
    float fieldOfView = 60;
    Noise noise;

    Ref<Object> follow;
    Vec3 followOffset;  // in the target's frame, whatever its scale
    Ref<Object> lookAt;
    // Seconds in which it makes up nearly all of its lag; 0 is rigid. Enabling the camera starts it without lag.
    float followDamping = 0;
    float lookDamping = 0;

    // Seconds of the blend to this camera and away from it, in place of the controller's; 0 cuts. Where both cameras
    // of a blend have a say, the shorter time wins.
    std::optional<float> blendIn, blendOut;

private:
    friend class BlendController;

    void OnEnabled() override;
    void OnDisabled() override;
    void Track(float seconds);

    bool placed = false;
};

// Beside a Camera: moves it to the live virtual camera, blending in game time when that changes.
class BlendController : public Component {
public:
    enum class UpdateMode {
        Smart,      // every frame, after all updates
        FixedStep,  // with physics, so that the camera holds still while time is stopped
    };

    Ref<VirtualCamera> Live() const { return live; }
    bool IsBlending() const { return elapsed < duration; }

    UpdateMode updateMode = UpdateMode::Smart;
    float blendSeconds = 0.5f;

private:
    void OnCreated() override;
    void Advance(UpdateMode moment);
    void SwitchTo(VirtualCamera& next);

    Ref<Camera> camera;
    Ref<VirtualCamera> live;
    Ref<VirtualCamera> outgoing;  // followed for as long as it stays enabled
    std::optional<Shot> shown;
    Shot from;
    float elapsed = 0, duration = 0;
};

}  // namespace varnock::camera
