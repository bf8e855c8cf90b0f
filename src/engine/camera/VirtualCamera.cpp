/*
 * Moves a real camera by way of virtual ones. Enabled virtual cameras enter a shared list; at its
 * chosen moment a BlendController has each of them track its targets, picks the one of highest
 * priority and writes its shot to its own object and lens. When the pick changes, SwitchTo sets up
 * a blend that later steps carry on.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/base/Noise.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Ease.h"

namespace varnock::camera {
namespace {

struct VirtualCameras : Service<VirtualCameras> {
    std::vector<Ref<VirtualCamera>> enabled;  // in the order in which they were enabled
};

// The share of a lag that is made up in this time.
float CatchUp(float damping, float seconds)
{
    // After `damping` seconds a hundredth of the lag is left, however the time is cut up: two
    // halves leave a tenth each.
    constexpr float lagLeft = 0.01f;
    return damping > 0 ? 1 - std::pow(lagLeft, seconds / damping) : 1;
}

Shot Between(const Shot& from, const Shot& to, float share)
{
    // By angles, because on the shortest turn between two level cameras the horizon would tilt.
    const Vec3 start = ToEuler(from.rotation), end = ToEuler(to.rotation);
    const Vec3 turn(DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z));
    return {Mix(from.position, to.position, share), Euler(start + turn * share),
            Mix(from.fieldOfView, to.fieldOfView, share)};
}

}  // namespace

void VirtualCamera::ForcePose(Vec3 position, Quat rotation)
{
    GetObject().SetPosition(position).SetRotation(rotation);
    // The next Track then lags from this pose instead of jumping to its target.
    placed = true;
}

Shot VirtualCamera::GetShot() const
{
    Shot shot{GetObject().Position(), GetObject().Rotation(), fieldOfView};
    if (noise.amplitude != 0) {
        const double time = Time::Now() * noise.frequency;
        // Only the shot is shaken, not the object, so the noise does not add up from step to step.
        shot.rotation *= Euler(Vec3(Wander(time, 0), Wander(time + 0.33, 1), Wander(time + 0.67, 2)) * noise.amplitude);
    }
    return shot;
}

void VirtualCamera::OnEnabled()
{
    VirtualCameras::Instance().enabled.emplace_back(*this);
}

void VirtualCamera::OnDisabled()
{
    std::erase(VirtualCameras::Instance().enabled, Ref(*this));
    placed = false;
}

void VirtualCamera::Track(float seconds)
{
    // The first step after being enabled goes straight to the target; later ones lag.
    const bool lags = std::exchange(placed, true);
    Object& object = GetObject();
    if (follow) {
        const Vec3 wanted = follow->Position() + follow->Rotation() * followOffset;
        object.SetPosition(Mix(object.Position(), wanted, lags ? CatchUp(followDamping, seconds) : 1));
    }
    // Taken after the move, so that it aims from the new position. Without a target the rotation
    // stays.
    if (const Vec3 sight = lookAt ? Normalized(lookAt->Position() - object.Position()) : Vec3(0); sight != Vec3(0))
        object.SetRotation(Mix(object.Rotation(), LookRotation(sight), lags ? CatchUp(lookDamping, seconds) : 1));
}

void BlendController::OnCreated()
{
    camera = GetObject().Get<Camera>();
    Frame::Instance().onCameras.Connect(*this, [this] { Advance(UpdateMode::Smart); });
    Frame::Instance().onPhysics.Connect(*this, [this] { Advance(UpdateMode::FixedStep); });
}

void BlendController::Advance(UpdateMode moment)
{
    if (moment != updateMode || !IsActiveAndEnabled())
        return;
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& candidate : VirtualCameras::Instance().enabled) {
        // Those not shown track too, so a blend to one finds it already in place.
        candidate->Track(Time::Delta());
        // Among equals the later in the list wins, which is the one enabled last.
        if (!best || candidate->priority >= best->priority)
            best = candidate.Get();
    }
    if (!best)
        return;
    if (best != live.Get())
        SwitchTo(*best);

    // While the camera being left stays enabled, the blend starts from its moving shot; once it is
    // disabled, its last shot is kept.
    if (outgoing && outgoing->IsActiveAndEnabled())
        from = outgoing->GetShot();
    else
        outgoing = nullptr;
    elapsed += Time::Delta();
    shown =
        IsBlending() ? Between(from, best->GetShot(), Evaluate(Ease::InOutSine, elapsed / duration)) : best->GetShot();
    GetObject().SetPosition(shown->position).SetRotation(shown->rotation);
    camera->lens.fieldOfView = shown->fieldOfView;
}

void BlendController::SwitchTo(VirtualCamera& next)
{
    // A blend that is interrupted goes on from where the picture is.
    outgoing = IsBlending() ? nullptr : live;
    const std::optional<float> leaving = live ? live->blendOut : std::nullopt;
    // With both times set the shorter counts, so 2 and 0.5 give 0.5; with one set, that one; with
    // neither, blendSeconds.
    const float wanted = leaving && next.blendIn ? std::min(*leaving, *next.blendIn)
                                                 : next.blendIn.value_or(leaving.value_or(blendSeconds));
    // With nothing shown yet there is nothing to blend from, so the first shot is a cut.
    duration = shown ? wanted : 0;
    elapsed = 0;
    from = shown.value_or(Shot{});
    live = next;
}

}  // namespace varnock::camera
