/*
 * Builds the player's object tree and wires its components together through the references in
 * PlayerController. Build runs the helpers in a fixed order, because later ones read what earlier
 * ones stored: the step camera comes first, then the body, the two cameras, the agent and the
 * weapons. Health, kits and the exposure meter are taken from the shared services, so that the
 * rest of the game sees the same values.
 */
#include "combat/player/AgentController.h"
#include "combat/player/AimPose.h"
#include "combat/player/CameraEffects.h"
#include "combat/player/LookAroundController.h"
#include "combat/player/MovementController.h"
#include "combat/player/PlayerController.h"
#include "combat/weapons/BulletTimeEffect.h"
#include "combat/weapons/WeaponController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Wallet.h"
#include "core/ui/Tweener.h"
#include "engine/physics/Collider.h"

namespace varnock::combat {
namespace {

// The view swings around the agent's head, so that they keep their place on the screen wherever the player looks.
constexpr Vec3 orbitCentre{0, 1.7f, 0};

void AddBody(PlayerController& player)
{
    Object& root = player.GetObject();
    // Wide enough for the lean out of a high cover.
    root.Add<physics::Collider>(physics::Shape::Capsule({0, 0.7f, 0}, {0, 1.4f, 0}, 0.7f));
    // The receiver works on the shared health, so a change it makes there reaches
    // PlayerController::OnHealthChanged.
    player.damageReceiver = root.Add<DamageReceiver>(core::GlobalBinder::Instance().playerHealth);
    player.playerDamageReceiver = root.Add<PlayerDamageReceiver>();
    player.playerDamageReceiver->reviveKitAmount = core::Wallet::Instance().reviveKitAmount;
    player.playerDamageReceiver->damageResistance = PlayerValues::Instance().damageResistance;
    player.spotController = root.Add<SpotController>();
    // SpotController writes through this reference on entering cover and while aiming, so it has
    // to be set before either happens.
    player.spotController->spotPercent = PlayerValues::Instance().spotPercent;
    player.movementController = root.Add<MovementController>();
}

void AddFarCamera(Object& scene, PlayerController& player)
{
    auto& camera = scene.AddChild("farCamera").Add<camera::VirtualCamera>();
    camera.priority = 10;
    // Both pivots are children of the player, so they move and turn with the run. The second lies
    // 1.5 ahead, which makes the camera look past the player.
    camera.follow = player.GetObject().AddChild("farCameraFollowPivot").SetLocalPosition({0, 1.5f, 0});
    camera.lookAt = player.GetObject().AddChild("farCameraLookAtPivot").SetLocalPosition({0, 1.7f, 1.5f});
    // Together with the pivot's height this puts the camera 1.5 + 1.1 = 2.6 above the player's
    // origin and 4.2 behind it.
    camera.followOffset = {0, 1.1f, -4.2f};
    camera.followDamping = 0.8f;
    camera.lookDamping = 0.25f;
    camera.blendIn = 0.6f;
    player.farCamera = camera;
}

void AddAimCamera(Object& scene, PlayerController& player)
{
    Object& pivot = player.GetObject().AddChild("cameraPivot").SetLocalPosition(orbitCentre);
    // The child is moved back by as much as the pivot was raised, 1.7 up and 1.7 down, so at rest
    // the frame coincides with the player's own. Positions below it can then be given in the
    // player's frame, while a turn of the pivot swings them around the head.
    Object& rig = pivot.AddChild("coverFrame").SetLocalPosition(-orbitCentre).AddChild("cameraRig");
    // On the rig, a shake carries both camera pivots along and leaves the pivot and the frame
    // above it alone.
    rig.Add<core::Shaker>().intensity = {0.06f, 0.06f};
    rig.Add<PlayerCameraShaker>();
    player.stepCameraFollowPivot = rig.AddChild("stepCameraFollowPivot");
    player.stepCameraAimPivot = rig.AddChild("stepCameraAimPivot");

    auto& look = player.GetObject().Add<LookAroundController>();
    look.cameraPivot = pivot;
    look.coverFrame = rig.Parent();
    // Build must have stored the step camera before this, as it is dereferenced here.
    look.stepCamera = player.stepCamera->GetObject();

    auto& camera = scene.AddChild("aimCamera").Add<camera::VirtualCamera>();
    camera.priority = 30;
    camera.blendIn = 0.25f;
    camera.noise.frequency = 22;
    // Off until PlayerController::EnterCover turns it on.
    camera.SetEnabled(false);
    camera.GetObject().Add<PhysicalCameraBody>();
    camera.GetObject().Add<CameraShakeEffect>();
    player.aimCamera = camera;
}

void AddAgent(PlayerController& player)
{
    Object& root = player.GetObject();
    Object& holder = root.AddChild("agent");
    // This pivot is made in AddAimCamera, which therefore has to run before this helper.
    holder.Add<LookAtAimController>().aimPivot = player.stepCameraAimPivot;
    player.agentController = root.Add<AgentController>();
    player.agentController->agentView = holder.Add<AgentView>();
    player.agentController->walkEffectHandler = root.Add<WalkEffectHandler>();

    auto& rigging = root.Add<PlayerRiggingController>();
    // Seen from so far behind, a pistol that is held dead straight would be hidden by the agent's head.
    constexpr Vec3 towardsTheMiddle{-3, 17, 0}, mirrored{-3, -17, 0};
    // The entries alternate between one turn and its mirror image, which differ only in the sign
    // of the 17.
    rigging.pistolOffsetData = {mirrored, towardsTheMiddle, mirrored, towardsTheMiddle};
    rigging.agent = player.agentController;
    rigging.aimPivot = player.stepCameraAimPivot;
}

void AddWeapons(PlayerController& player)
{
    Object& root = player.GetObject();
    player.weaponController = root.Add<WeaponController>();
    player.weaponController->viewController = WeaponViewController::Build(root, *player.agentController->agentView);

    // Ahead of the muzzle and off to one side, looking back at the agent.
    player.bulletTimePointHandler = root.Add<BulletTimePointHandler>();
    // As children of the agent's view the two points turn with the figure. They differ only in the
    // side, 1.5 to the right or to the left.
    Object& body = player.agentController->agentView->GetObject();
    player.bulletTimePointHandler->rightPoint = body.AddChild("rightPoint").SetLocalPosition({1.5f, 1.7f, 2.9f});
    player.bulletTimePointHandler->leftPoint = body.AddChild("leftPoint").SetLocalPosition({-1.5f, 1.7f, 2.9f});
}

}  // namespace

PlayerController& PlayerController::Build(Object& scene, camera::VirtualCamera& stepCamera)
{
    Object& root = scene.AddChild("Player");
    root.tag = Tag::Player;
    root.layer = Layer::Player;
    root.Add<DefaultInputProvider>();
    // Its references are still empty here and are filled by the helpers below. OnCreated reads the
    // far camera's targets, so it relies on running after them.
    auto& player = root.Add<PlayerController>();
    player.stepCamera = stepCamera;
    AddBody(player);
    AddFarCamera(scene, player);
    AddAimCamera(scene, player);
    AddAgent(player);
    AddWeapons(player);
    return player;
}

}  // namespace varnock::combat
