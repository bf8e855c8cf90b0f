#pragma once

#include "combat/Layers.h"
#include "engine/camera/VirtualCamera.h"

namespace varnock::render {
class Visual;
}

namespace varnock::combat {

// On a virtual camera: hides what stands in the nearer half of its view, and slides the camera forward past it.
class PhysicalCameraBody : public Component {
public:
    float radius = 0.3f;
    physics::LayerMask layerMask = physics::MaskOf(Layer::Foliage);

private:
    void OnCreated() override { camera = GetObject().Get<camera::VirtualCamera>(); }
    void OnLateUpdate() override;

    Ref<camera::VirtualCamera> camera;
    std::vector<Ref<render::Visual>> hidden;
};

// On a virtual camera: a short tremble at each of the player's shots.
class CameraShakeEffect : public Component {
public:
    // For that many seconds of real time.
    void StartShaking(float shakeDuration, float intensity);
    void ReleaseShake() { StartShaking(0.2f, 1); }
    void StopShaking() { camera->noise.amplitude = 0; }

    float degrees = 0.3f;  // at intensity 1

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<camera::VirtualCamera> camera;
    float shakeTimer = 0;
};

// With the improved feedback on, sets off the Shaker of its object whenever the player loses health.
class PlayerCameraShaker : public Component {
private:
    void OnFirstRun() override;
};

// Keeps its object trembling around its parent's origin, in swings that die down and start again.
class ShakeEffect : public Component {
public:
    // These two may be changed at any time.
    float shakeMultiplier = 1;
    float shakeTimeScale = 1;

    float baseShakeDuration = 1;  // seconds of one cycle
    float baseShakeStrength = 0.1f;
    int baseShakeVibrato = 10;  // swings in one cycle

private:
    void OnUpdate() override;
    Vec3 SwingEnd(int swing) const;

    float cycle = 0;  // from 0 to 1
};

}  // namespace varnock::combat
