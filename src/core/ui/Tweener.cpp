/*
 * Plays lists of timed steps and writes their values onto objects. Play puts the tweener at one
 * end, then OnLateUpdate feeds ClockTweener, which advances through the steps until the index
 * leaves the list and FinishRun stops or restarts the run. The Apply methods each write one kind
 * of value to the object or to the first fitting component below it. Shaker and RotateOverTime
 * keep their own time and use no steps.
 */
#include "core/ui/Tweener.h"

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Text.h"

namespace varnock::core {

namespace {

template <class T>
Ref<T> FirstIn(Object& object)
{
    return object.GetInChildren<T>(Search::IncludeInactive);
}

ui::Cells& FirstGridIn(Object& object)
{
    auto isGrid = [](Object& each) {
        Ref<ui::Rect> rect = each.Get<ui::Rect>();
        return rect && std::holds_alternative<ui::Cells>(rect->GetLayout());
    };
    // The object must hold a grid, active or not, because the result of the search is used
    // unchecked.
    return std::get<ui::Cells>(ui::Rect::Of(*object.FindWhere(isGrid, Search::IncludeInactive)).EditLayout());
}

std::function<void(Color)> PainterFor(Object& object)
{
    // The order decides what gets painted: a group comes first and takes only the alpha, so
    // everything under it fades together. An empty function means that nothing fitting was found.
    if (auto group = FirstIn<ui::Group>(object))
        return [group](Color color) { group->alpha = color.a; };
    auto isPicture = [](Object& each) { return each.Get<ui::Box>() || each.Get<ui::Image>(); };
    if (Ref<Object> picture = object.FindWhere(isPicture, Search::IncludeInactive)) {
        if (auto box = picture->Get<ui::Box>())
            return [box](Color color) { box->color = color; };
        return [image = picture->Get<ui::Image>()](Color color) { image->color = color; };
    }
    if (auto text = FirstIn<ui::Text>(object))
        return [text](Color color) { text->color = color; };
    if (auto model = FirstIn<render::ModelRenderer>(object))
        return [model](Color color) { model->appearance.tint = color; };
    return {};
}

}  // namespace

float BaseTweener::Step::Progress(float time) const
{
    // A step without duration counts as complete, which avoids dividing by zero. Time past the end
    // is cut off: 0.6 of 0.5 seconds gives a share of 1.
    float share = duration > 0 ? std::min(time, duration) / duration : 1;
    const Ease* ease = std::get_if<Ease>(&curve);
    return ease ? Evaluate(*ease, share) : std::get<Curve>(curve).Evaluate(share);
}

void BaseTweener::Play(Callback onEnd, bool backwards, TweenLoopTypes loop)
{
    if (backwards) {
        ResetToEnd();
        animationIndex = Count(steps) - 1;
    } else {
        ResetToStart();
    }
    reversed = backwards;
    loopType = loop;
    // Set after the resets, because ResetToStart clears the callback and ResetToEnd switches
    // isPlaying off.
    onTweenEnd = std::move(onEnd);
    isPlaying = true;
}

void BaseTweener::Reverse()
{
    if (isPlaying)
        reversed = !reversed;
    else
        PlayReversed();
}

void BaseTweener::Stop()
{
    ResetToStart();
    isPlaying = reversed = false;
}

void BaseTweener::ResetToStart()
{
    animationIndex = 0;
    // No step has this index, so the next one to run announces its start again.
    announcedIndex = -1;
    animationTime = currentDelay = 0;
    onTweenEnd = {};
    Interpolate(0, 0);
}

void BaseTweener::ResetToEnd()
{
    announcedIndex = -1;
    Interpolate(Count(steps) - 1, 1);
    isPlaying = false;
}

void BaseTweener::SetDuration(float total)
{
    // The total is shared equally whatever the steps had before: 3 seconds over 4 steps gives 0.75
    // each.
    for (Step& step : steps)
        step.duration = total / float(steps.size());
}

void BaseTweener::OnEnabled()
{
    if (playOnEnable)
        Play();
}

void BaseTweener::OnDisabled()
{
    // A finished tween is not reset, so the object keeps its final value when it is disabled.
    if (isPlaying)
        Stop();
}

void BaseTweener::OnLateUpdate()
{
    if (isPlaying)
        ClockTweener(unscaled ? Time::RealDelta() : Time::Delta());
}

void BaseTweener::ClockTweener(float deltaTime)
{
    const Step& step = steps.at(animationIndex);
    // The start is announced once per step, and for the first step before the delay has passed.
    if (std::exchange(announcedIndex, animationIndex) != animationIndex && step.onTweenStart)
        step.onTweenStart();
    // The frame that fills the delay does not move the tween: with a delay of 0.1 and frames of
    // 0.04, the fourth frame is the first to move it.
    if (currentDelay < delay) {
        currentDelay += deltaTime;
        return;
    }

    animationTime += deltaTime;
    float progress = step.Progress(animationTime);
    // Forwards, a curve may overshoot 1; backwards the progress is capped, so 1.1 gives 0 and not
    // -0.1.
    Interpolate(animationIndex, reversed ? 1 - std::min(progress, 1.f) : progress);
    if (animationTime < step.duration)
        return;

    if (step.onTweenEnd)
        step.onTweenEnd();
    animationIndex += reversed ? -1 : 1;
    animationTime = 0;
    if (!HasIndex(steps, animationIndex))
        FinishRun();
}

void BaseTweener::FinishRun()
{
    switch (loopType) {
    case TweenLoopTypes::None: isPlaying = false; break;
    case TweenLoopTypes::Looping: ResetToStart(); break;
    case TweenLoopTypes::PingPong:
        isPingPongReversed = !isPingPongReversed;
        Play({}, isPingPongReversed, loopType);
        break;
    }
    // The member is emptied before the call, so a callback that starts a new run can set its own
    // callback.
    if (Callback callback = std::exchange(onTweenEnd, {}))
        callback();
}

void PositionTweener::Apply(Vec3 position)
{
    // A rectangle takes global values as screen positions, other objects as world positions.
    Ref<ui::Rect> rect = GetObject().Get<ui::Rect>();
    if (rect && space == TweenSpace::Global)
        rect->SetScreenPosition(position);
    else if (rect)
        rect->position = position;
    else if (space == TweenSpace::Global)
        GetObject().SetPosition(position);
    else
        GetObject().SetLocalPosition(position);
}

void ColorTweener::Apply(Color color)
{
    // The search result is kept, so components added later do not change what is painted; a failed
    // search is repeated at the next call.
    if (!paint)
        paint = PainterFor(GetObject());
    if (paint)
        paint(color);
    else
        Log::Error("Trying to tween color of an uncolored object.");
}

void IntegerTextTweener::Apply(int number)
{
    FirstIn<ui::Text>(GetObject())->SetText(std::to_string(number));
}

void ImageFillTweener::Apply(float amount)
{
    if (auto image = FirstIn<ui::Image>(GetObject()))
        image->fillAmount = amount;
    else
        FirstIn<ui::Box>(GetObject())->fillAmount = amount;
}

void GridSpacingTweener::Apply(Vec3 spacing)
{
    FirstGridIn(GetObject()).spacing = spacing;
}

void GridPaddingTweener::Apply(int padding)
{
    // The direction's values must follow the order left, right, top, bottom.
    ui::Margins& sides = FirstGridIn(GetObject()).padding;
    *std::array{&sides.left, &sides.right, &sides.top, &sides.bottom}[size_t(direction)] = float(padding);
}

void CameraFOVTweener::Apply(float degrees)
{
    FirstIn<camera::Camera>(GetObject())->lens.fieldOfView = degrees;
}

void CameraSizeTweener::Apply(float size)
{
    FirstIn<camera::Camera>(GetObject())->lens.orthographicSize = size;
}

void Shaker::Shake(float multiplier)
{
    // Going back first keeps the current jolt out of the new origin; otherwise repeated shakes
    // would make the object drift.
    if (shaking)
        GetObject().SetLocalPosition(originPos);
    originPos = GetObject().LocalPosition();
    time = 0;
    intensityMultiplier = multiplier;
    shaking = true;
}

void Shaker::OnEnabled()
{
    if (playOnEnable)
        Shake();
}

void Shaker::OnLateUpdate()
{
    if (!shaking)
        return;
    time += Time::RealDelta();
    shaking = time < duration;
    Vec3 position = followTarget ? followTarget->Position() : originPos;
    if (shaking && time >= shakeDelay) {
        Vec2 jolt{random.Range(-intensity.x, intensity.x), random.Range(-intensity.y, intensity.y)};
        // The curve takes strength away as it rises: with an intensity of 4, a multiplier of 2 and
        // a curve value of 0.25, the jolt reaches at most 6.
        position += Vec3(jolt * intensityMultiplier * (1 - Clamp01(curve.Evaluate(time / duration))), 0);
    }
    // Nothing is written during the delay, but the last frame always writes the position without a
    // jolt.
    if (!shaking || time >= shakeDelay)
        GetObject().SetLocalPosition(position);
}

void RotateOverTime::OnUpdate()
{
    Object& object = GetObject();
    // Multiplying on the right turns the object about its own axes, and normalizing stops rounding
    // errors from building up over many frames.
    object.SetLocalRotation(glm::normalize(object.LocalRotation() * Euler(axis * rotationSpeed * Time::Delta())));
}

}  // namespace varnock::core
