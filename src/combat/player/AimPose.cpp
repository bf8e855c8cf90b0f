/*
 * Points the player's body and gun at the aim point. LookAtAimController turns the whole body each
 * frame according to the player state, while PlayerRiggingController reacts to changes of that
 * state by fading an aim constraint in or out. ModelBoneReference separately copies poses between
 * pairs of objects.
 */
#include "combat/player/AimPose.h"

#include "combat/player/AgentController.h"
#include "combat/weapons/WeaponController.h"
#include "engine/runtime/Time.h"

namespace varnock::combat {
namespace {

constexpr float turnBackRate = 20;
constexpr float poseBlendSeconds = 0.2f;
constexpr float poseHoldSeconds = 0.1f;

}  // namespace

void LookAtAimController::OnUpdate()
{
    Object& body = GetObject();
    const PlayerState state = PlayerValues::Instance().playerState;
    // Flattening the direction keeps the body upright however high the aim point is.
    if (state == PlayerState::Aim)
        body.SetRotation(LookRotation(Normalized(Flat(aimPivot->Position() - body.Position()))) * Euler(0, yOffset, 0));
    else if (state == PlayerState::Running || state == PlayerState::Cover)
        body.SetLocalRotation(Lerp(body.LocalRotation(), Quat{}, Time::Delta() * turnBackRate));
}

Vec3 PlayerRiggingController::OffsetData::For(const CoverModel& cover) const
{
    if (cover.isHigh)
        return cover.isRight ? highRightOffset : highLeftOffset;
    return cover.isRight ? lowRightOffset : lowLeftOffset;
}

void PlayerRiggingController::OnFirstRun()
{
    PlayerValues::Instance().playerState.onChanged.Connect(*this, &PlayerRiggingController::OnStateChanged);
}

void PlayerRiggingController::OnStateChanged(PlayerState state)
{
    animation::AimConstraint& aim = *agent->CurrentFigure().aim;
    const bool aiming = state == PlayerState::Aim;
    aim.target = aimPivot;
    // Set only on aiming, so the pose keeps its offset while the weight fades out.
    if (aiming)
        aim.offset =
            (IsPistolInHand() ? pistolOffsetData : sniperOffsetData).For(PlayerValues::Instance().currentCover);
    // Two tweens would fight over one weight. The new one starts from the present weight, so an
    // interrupted blend does not jump.
    weightTween.Kill();
    weightTween = tween::Value(aim, aim.weight, aiming ? 1 : 0, poseBlendSeconds, [&aim](float weight) {
                      aim.weight = weight;
                  }).Delay(aiming ? 0 : poseHoldSeconds);
}

void ModelBoneReference::Apply()
{
    for (const auto& [source, reference] : references)
        if (source && reference)
            reference->SetPosition(source->Position()).SetRotation(source->Rotation());
}

}  // namespace varnock::combat
