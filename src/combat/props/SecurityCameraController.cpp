/*
 * Runs a camera for the length of one level step. The step's beginning starts two routines side by
 * side: one turns the head from point to point, the other glances around for the player. A
 * sighting ends the sweep, fixes the head on the player and starts a countdown to the global
 * alarm. The end of the step, the alarm and the loss of all health each go through StopWatching,
 * which cuts off whatever is still under way.
 */
#include "combat/props/SecurityCameraController.h"

#include "combat/Layers.h"
#include "combat/damage/DamageReceiver.h"
#include "combat/enemies/DetectionEffect.h"
#include "combat/enemies/ViewController.h"
#include "combat/level/LevelStep.h"
#include "combat/player/PlayerController.h"
#include "combat/props/ExplosionTrigger.h"
#include "core/sound/SoundManager.h"
#include "core/state/GlobalBinder.h"
#include "engine/particles/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"

namespace varnock::combat {

SecurityCameraController& SecurityCameraController::Build(Object& root, std::vector<Vec3> lookPatrolPoints)
{
    constexpr float viewAngle = 14, viewDistance = 45, beaconHeight = 2.6f;
    auto& camera = root.Add<SecurityCameraController>();
    camera.lookPatrolPoints = std::move(lookPatrolPoints);
    camera.renderer = render::AddModel(root, "props/security_camera");
    root.Add<DamageReceiver>(camera.healthReference);

    // On the enemies' layer, so that its own housing does not block its view.
    Object& head = camera.renderer->Node("Housing");
    head.tag = Tag::Target;
    head.layer = Layer::Enemy;
    head.Add<physics::Collider>(physics::Shape::Box({0.6f, 0.55f, 1}, Forward * 0.1f));
    // The list must not be empty, or at() throws. Sweep starts with the first point, so with
    // several points its first turn is a real one.
    head.LookAt(camera.lookPatrolPoints.at(camera.lookPatrolPoints.size() - 1));
    camera.head = head;

    camera.viewController = AddEye(root, head);
    camera.viewController->viewAngle = viewAngle;
    camera.viewController->viewDistance = viewDistance;
    camera.detectionEffect =
        DetectionEffect::Build(root.AddChild("Gauge").SetPosition(head.Position()), camera.healthReference);
    camera.beacon = AddBeacon(root, beaconHeight);
    return camera;
}

void SecurityCameraController::OnCreated()
{
    LevelStep& currentStep = *GetObject().GetInParents<LevelStep>();
    currentStep.OnBegin.Connect(*this, &SecurityCameraController::OnStepBegin);
    currentStep.OnEnd.Connect(*this, &SecurityCameraController::OnStepEnd);
    healthReference->onChanged.Connect(*this, &SecurityCameraController::OnHealthChanged);
}

void SecurityCameraController::OnStepBegin()
{
    // A camera shot before its step stays dead.
    if (*healthReference <= 0)
        return;
    core::GlobalBinder::Instance().alarm.onChanged.Connect(*this, [this](bool isAlarm) {
        if (isAlarm)
            StopWatching();
    });
    Start(Detect());
    // Only this handle is kept, because Detect has to stop the sweep while it goes on itself.
    sweep = Start(Sweep());
}

void SecurityCameraController::OnStepEnd()
{
    StopWatching();
    detectionEffect->Hide();
}

void SecurityCameraController::StopWatching()
{
    // The turn is a tween, not a routine, and would otherwise run on.
    turn.Kill();
    StopAllRoutines();
}

void SecurityCameraController::TurnHead(Vec3 point, float seconds)
{
    // Two tweens would pull the head in different directions.
    turn.Kill();
    turn = tween::Rotate(*head, LookRotation(point - head->Position()), seconds).With(Ease::Linear);
}

Routine SecurityCameraController::Sweep()
{
    // Endless until stopped from outside. With the default times a leg takes 5 + 2 = 7 seconds, so
    // three points come round every 21.
    for (int index = 0;; index = (index + 1) % Count(lookPatrolPoints)) {
        TurnHead(lookPatrolPoints[index], patrolDuration);
        co_await Seconds(patrolDuration);
        co_await Seconds(patrolInterval);
    }
}

Routine SecurityCameraController::Detect()
{
    constexpr float glanceInterval = 0.2f, lockOnSeconds = 0.5f;
    constexpr render::Paint alarmedEye{.color = {1, 0, 0, 1}, .glow = 1};
    const Ref<PlayerController> player = PlayerController::Instance();
    do {
        co_await Seconds(glanceInterval);
    } while (!viewController->CheckVisibility(player->HeadPivot()));

    // Must come before TurnHead, or the next leg of the sweep would turn the head away again.
    sweep.Stop();
    renderer->SetPaint("eye", alarmedEye);
    detectionEffect->Show(detectionDuration);
    TurnHead(player->GetObject().Position(), lockOnSeconds);
    // The player's chance to shoot: destroying the camera now stops this routine, and the alarm
    // below is not raised.
    co_await Seconds(detectionDuration);
    core::GlobalBinder::Instance().alarm.Set(true);
}

void SecurityCameraController::OnHealthChanged(int health)
{
    if (health > 0)
        return;
    // Further hits on the wreck must not raise onCameraDestroy again.
    healthReference->onChanged.Disconnect(*this);
    StopWatching();
    head->SetActive(false);
    particles::PlayOnce("camera_destroy", head->Position());
    core::SoundManager::PlaySoundEffect("camera_destroy");
    if (beacon)
        beacon->Destroy();
    onCameraDestroy.Raise();
}

}  // namespace varnock::combat
