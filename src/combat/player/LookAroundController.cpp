/*
 * Turns pointer movement into rotation of the camera pivot. The input provider writes the pointer
 * into PlayerValues at the start of a frame; OnUpdate then takes the drag since the last one,
 * scales it to degrees, applies it at once or as a glide, and finally clamps the result around the
 * step camera's direction. State changes reset both the pointer baseline and the pivot, so
 * movement made in one state does not turn the view in the next.
 */
#include "combat/player/LookAroundController.h"

#include "combat/weapons/WeaponController.h"
#include "core/remote/DVR.h"
#include "core/state/Settings.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Ease.h"

namespace varnock::combat {
namespace {

// The most that edge scrolling may drag, in reference units for each 1/60 s.
constexpr float edgeScrollStep = 10;

Quat BlendLinearly(Quat from, Quat to, float share)
{
    // A quaternion and its negative are the same rotation; taking the one nearer to the start
    // makes the blend go the short way round.
    const Quat nearer = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(from * (1 - Clamp01(share)) + nearer * Clamp01(share));
}

}  // namespace

void DefaultInputProvider::OnCreated()
{
    Frame::Instance().onBegin.Connect(*this, [] {
        auto& values = PlayerValues::Instance();
        // Leaves the pointer values alone during an automatic test, so the device does not
        // overwrite them.
        if (values.isAutoTestEnable)
            return;
        const input::Pointer& pointer = input::Input::GetPointer();
        values.isTouching.Set(pointer.held);
        values.isTouchDown.Set(pointer.pressed);
        values.mousePosition.Set(pointer.position);
    });
}

void LookAroundController::OnCreated()
{
    PlayerValues::Instance().playerState.onChanged.Connect(*this, &LookAroundController::OnStateChanged);
    usingNewControls = core::DVR::NewJoystick;
}

void LookAroundController::OnStateChanged(PlayerState state, PlayerState previous)
{
    lastMousePosition = lastPointer = PlayerValues::Instance().mousePosition;
    if (state == PlayerState::Running)
        Recentre(GetObject().Rotation());
    else if (state == PlayerState::Cover && previous == PlayerState::Running)
        Recentre(stepCamera->Rotation());
}

void LookAroundController::Recentre(Quat direction)
{
    // The order matters: the cover frame is a child of the pivot, so turning the pivot moves it,
    // and it is put back on the player afterwards.
    cameraPivot->SetRotation(direction);
    coverFrame->SetPosition(GetObject().Position()).SetRotation(GetObject().Rotation());
    // Marks any glide as finished, so an old target cannot pull the pivot away from its new
    // direction.
    time = newControlsLerpModifier;
}

void LookAroundController::OnUpdate()
{
    const auto& values = PlayerValues::Instance();
    const bool aiming = values.playerState == PlayerState::Aim;
    if (!values.isTouching || (!aiming && values.playerState != PlayerState::Cover))
        return;
    // The first frame of a touch only records where it began; otherwise the jump from the last
    // touch would count as a drag.
    if (values.isTouchDown) {
        lastMousePosition = lastPointer = values.mousePosition;
        return;
    }

    const bool pistol = IsPistolInHand();
    const Vec2 drag = TakeDrag(aiming);
    // Sideways drag turns about y, vertical drag about x. At a speed of 18, 100 units ask for 18
    // degrees, of which the direct controls make a sixth, 3 degrees, at normal time scale.
    const Vec2 turn = Vec2(-drag.y, drag.x) * Speed() / 100.f;
    const Vec2 angles = Vec2(ToEuler(cameraPivot->LocalRotation()));
    // Called without a drag too, so that a glide under way goes on while the finger rests.
    if (usingNewControls && pistol)
        EaseTowards(Euler(angles.x + turn.x, angles.y + turn.y, 0), drag != Vec2(0));
    else if (drag != Vec2(0))
        cameraPivot->SetLocalRotation(Euler(angles.x + turn.x * ShareOfTurn(), angles.y + turn.y * ShareOfTurn(), 0));
    ApplyLimits();
}

float LookAroundController::Speed() const
{
    const auto& settings = core::Settings::Instance();
    if (PlayerValues::Instance().playerState != PlayerState::Aim)
        return coverAimSpeed;
    return IsPistolInHand() ? settings.pistolSensitivity : settings.sniperSensitivity;
}

float LookAroundController::ShareOfTurn()
{
    // Slow motion slows the turn as well: at half speed the share falls from 1/6 to 1/12. A frame
    // of no length gives 0 instead of a division by zero.
    const float timeScale = Time::RealDelta() > 0 ? Time::Delta() / Time::RealDelta() : 0;
    return Clamp01(dragShare * timeScale);
}

float LookAroundController::TurnPerDragUnit() const
{
    // The alternative controls make the whole turn over their glide, and a frame as long as the glide makes it all.
    const float share =
        usingNewControls && IsPistolInHand() ? Clamp01(Time::Delta() / newControlsLerpModifier) : ShareOfTurn();
    return Speed() / 100 * share;
}

Vec2 LookAroundController::TakeDrag(bool aiming)
{
    const Vec2 screen = Application::ScreenSize();
    const Vec2 scale = screen / referenceScreen;
    const Vec2 pointer = PlayerValues::Instance().mousePosition;
    // The finger's own way counts as it is; the distance at which the last frame held it inside the edge zone counts
    // once for each 1/60 s that this frame lasted.
    const float frames = Time::RealDelta() / referenceFrameSeconds;
    // On a screen of the reference size, a finger resting at x = 1300 is held inside at 1240, so
    // the gap of 60 counts again for each 1/60 s, until the limit below cuts it to 10.
    const Vec2 drag = ((pointer - lastPointer) + (lastPointer - lastMousePosition) * frames) / scale;

    const Vec2 insideMargin = glm::clamp(pointer, edgeMargin * scale, screen - edgeMargin * scale);
    const bool scrolling = aiming && insideMargin != pointer;
    // Outside scrolling both stored positions are equal, so the edge part of the next drag is
    // zero.
    lastMousePosition = scrolling ? insideMargin : pointer;
    lastPointer = pointer;
    const float mostScrolled = edgeScrollStep * frames;
    return scrolling && glm::length(drag) > mostScrolled ? Normalized(drag) * mostScrolled : drag;
}

void LookAroundController::EaseTowards(Quat target, bool dragged)
{
    // Each dragged frame starts a new glide from wherever the last one had got to.
    if (dragged) {
        lookAtOrigin = cameraPivot->LocalRotation();
        lookAtTarget = target;
        time = 0;
    }
    if (time >= newControlsLerpModifier)
        return;
    time += Time::Delta();
    cameraPivot->SetLocalRotation(
        BlendLinearly(lookAtOrigin, lookAtTarget, Evaluate(Ease::Linear, time / newControlsLerpModifier)));
}

void LookAroundController::ApplyLimits()
{
    const Vec3 middle = stepCamera->Forward();
    Vec3 forward = cameraPivot->Forward();
    // Compares heights of the forward vector, not angles: a limit of 75 allows 75 / 180, about
    // 0.417, above or below the middle.
    const float height = std::clamp(forward.y, middle.y - angleLimits.y / 180, middle.y + angleLimits.y / 180);
    if (const float turn = SignedAngle(Flat(middle), Flat(forward), Up); std::abs(turn) > angleLimits.x)
        forward = AngleAxis(std::copysign(angleLimits.x, turn), Up) * Flat(middle);
    // Set last, because the sideways clamp builds its direction from a flattened vector and loses
    // the height.
    forward.y = height;
    // Within the limits the pivot is left untouched, so that a resting finger never makes it drift.
    if (forward != cameraPivot->Forward())
        cameraPivot->SetRotation(LookRotation(forward));
}

}  // namespace varnock::combat
