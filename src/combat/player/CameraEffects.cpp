/*
 * Moves virtual cameras and trembling objects in answer to obstacles, shots and lost health.
 * PhysicalCameraBody works after the frame's updates from the camera's follow and look-at targets,
 * CameraShakeEffect runs a timer started by fire events, and ShakeEffect computes its position
 * afresh from a repeating cycle.
 */
#include "combat/player/CameraEffects.h"

#include "combat/player/PlayerValues.h"
#include "core/remote/DVR.h"
#include "core/state/GlobalBinder.h"
#include "core/ui/Tweener.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Visual.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {

void PhysicalCameraBody::OnLateUpdate()
{
    if (!camera->follow || !camera->lookAt)
        return;
    const Vec3 from = camera->follow->Position();
    const Vec3 forward = camera->follow->Forward();
    const float half = glm::distance(from, camera->lookAt->Position()) / 2;

    float advance = 0;
    // The sphere starts halfway to the look-at target and sweeps back, so it meets the obstacle
    // farthest from the camera first. With targets 6 units apart it starts 3 ahead; a hit point 2
    // units from the follow target gives an advance of 2.
    if (const auto hit = physics::SphereCast({from + forward * half, -forward}, radius, half, layerMask)) {
        advance = glm::distance(hit->point, from);
        const auto renderer = hit->collider->GetObject().GetInParents<render::Visual>();
        // Skips what is already off, so nothing is listed twice and a visual that something else
        // switched off is not switched on later.
        if (renderer && renderer->IsEnabled())
            hidden.emplace_back(renderer)->SetEnabled(false);
    } else {
        // Visuals come back only once the sweep meets nothing at all.
        for (const auto& renderer : std::exchange(hidden, {}))
            if (renderer)
                renderer->SetEnabled(true);
    }
    camera->followOffset = Lerp(camera->followOffset, Vec3(0, 0, advance), Time::Delta());
}

void CameraShakeEffect::OnCreated()
{
    camera = GetObject().Get<camera::VirtualCamera>();
    PlayerValues::Instance().fireEvent.Connect(*this, [this] {
        if (!core::GlobalBinder::Instance().isBulletTime)
            ReleaseShake();
    });
}

void CameraShakeEffect::StartShaking(float shakeDuration, float intensity)
{
    camera->noise.amplitude = intensity * degrees;
    shakeTimer = shakeDuration;
}

void CameraShakeEffect::OnUpdate()
{
    // The countdown runs only while positive, so the stop happens once, on the frame that reaches
    // zero. A new shake simply restarts it.
    if (shakeTimer > 0 && (shakeTimer -= Time::RealDelta()) <= 0)
        StopShaking();
}

void PlayerCameraShaker::OnFirstRun()
{
    if (!core::DVR::ImprovedVisualGameplayFeedback)
        return;
    core::GlobalBinder::Instance().playerHealth.onChanged.Connect(*this, [this](int health, int before) {
        if (health < before)
            GetObject().Get<core::Shaker>()->Shake();
    });
}

void ShakeEffect::OnUpdate()
{
    cycle = Repeat(cycle + Time::Delta() * shakeTimeScale / baseShakeDuration, 1);
    // With 10 swings, a cycle of 0.25 gives 2.5: halfway from the end of swing 2 to that of swing
    // 3.
    const float swings = cycle * static_cast<float>(baseShakeVibrato);
    const int swing = FloorToInt(swings);
    GetObject().SetLocalPosition(Mix(SwingEnd(swing), SwingEnd(swing + 1), Repeat(swings, 1)) * shakeMultiplier);
}

// Each swing crosses to the other side, give or take a quarter turn.
Vec3 ShakeEffect::SwingEnd(int swing) const
{
    // Both ends of the cycle lie at the origin, so one cycle runs into the next without a jump.
    if (swing <= 0 || swing >= baseShakeVibrato)
        return {};
    // Seeding with the swing's number gives the same angle on every frame of that swing.
    const float angle = 180.f * static_cast<float>(swing) + RandomStream(swing).Range(-90.f, 90.f);
    // Of 10 swings, the first has full strength and the ninth 1 - 8 / 10 = 0.2.
    const float fade = 1 - static_cast<float>(swing - 1) / static_cast<float>(baseShakeVibrato);
    return AngleAxis(angle, Forward) * Right * baseShakeStrength * fade;
}

}  // namespace varnock::combat
