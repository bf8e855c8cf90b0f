/*
 * Scrolls its content along one axis. The content's position is the only record of the distance,
 * so there is no second value to keep in step. A drag moves it at once, while the wheel or a timed
 * ScrollTo leaves a glide; OnLateUpdate then does one of three things: measure the drag's speed,
 * follow the glide, or coast. ScrollTo stays within the range, but a drag or a fling may pass its
 * ends and is pulled back after release.
 */
#include "engine/ui/ScrollView.h"

#include "engine/runtime/Time.h"

namespace varnock::ui {

namespace {

constexpr float wheelStep = 320;
constexpr float wheelSeconds = 0.15f;
constexpr float overshootResistance = 0.35f;
constexpr float restingSpeed = 5;
// Rates at which things die away, each second.
constexpr float friction = 3;
constexpr float springBack = 14;
constexpr float velocityMemory = 20;

}  // namespace

float ScrollView::Distance()
{
    return Along(content->position);
}

float ScrollView::MaxDistance()
{
    Vec2 hidden = content->Size() - GetRect().Size();
    return std::max(axis == Axis::Vertical ? hidden.y : hidden.x, 0.f);
}

float ScrollView::NormalizedPosition()
{
    float fraction = InverseLerp(0, MaxDistance(), Distance());
    return axis == Axis::Vertical ? 1 - fraction : fraction;
}

void ScrollView::SetNormalizedPosition(float fraction, float seconds)
{
    ScrollTo(MaxDistance() * (axis == Axis::Vertical ? 1 - fraction : fraction), seconds);
}

void ScrollView::ScrollTo(Rect& item, float seconds)
{
    Vec2 centre = item.AreaIn(GetRect()).Centre();
    ScrollTo(Distance() + Along(GetRect().LocalArea().Centre() - centre), seconds);
}

void ScrollView::ScrollTo(float distance, float seconds)
{
    distance = std::clamp(distance, 0.f, MaxDistance());
    velocity = 0;
    glide.reset();
    if (seconds > 0)
        glide = Glide{Distance(), distance, seconds, 0};
    else
        MoveTo(distance);
}

void ScrollView::OnLateUpdate()
{
    float seconds = Time::RealDelta();
    if (seconds <= 0)
        return;
    if (isDragged) {
        // Frames without movement count as 0, so a pause before letting go lets the fling die. At
        // 1/60 s about 72% of the old velocity is kept.
        velocity = Mix(std::exchange(draggedThisFrame, 0) / seconds, velocity, std::exp(-velocityMemory * seconds));
    } else if (glide) {
        glide->elapsed += seconds;
        float left = 1 - Clamp01(glide->elapsed / glide->seconds);
        float distance = Mix(glide->to, glide->from, left * left * left);
        // Dropped before MoveTo raises onScrolled, so that a glide which a listener starts there
        // survives.
        if (left == 0)
            glide.reset();
        MoveTo(distance);
    } else if (velocity != 0 || Distance() != 0) {
        // Also reached without any velocity, so that content which has shrunk is pulled back into
        // range.
        Coast(seconds);
    }
}

void ScrollView::Coast(float seconds)
{
    float overshoot = Overshoot();
    velocity *= std::exp(-(overshoot == 0 ? friction : 2 * springBack) * seconds);
    if (std::abs(velocity) < restingSpeed)
        velocity = 0;
    // The last unit is taken whole so that the return ends exactly. At 1/60 s an overshoot of 100
    // gives back about 21.
    float back = std::abs(overshoot) < 1 ? overshoot : overshoot * (1 - std::exp(-springBack * seconds));
    MoveTo(Distance() + velocity * seconds - back);
}

bool ScrollView::TakesDrag(Vec2 direction) const
{
    return interactable && (std::abs(direction.y) >= std::abs(direction.x)) == (axis == Axis::Vertical);
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (!std::exchange(isDragged, true))
        velocity = draggedThisFrame = 0;
    glide.reset();
    float step = Along(GetRect().ToScreen().Inverse().Direction(event.delta));
    // Both are signed, so a positive product means a move further out, past either end.
    if (Overshoot() * step > 0)
        step *= overshootResistance;
    draggedThisFrame += step;
    MoveTo(Distance() + step);
}

void ScrollView::OnDragEnd(const PointerEvent&)
{
    isDragged = false;
}

bool ScrollView::OnWheel(float notches)
{
    if (!interactable || MaxDistance() == 0)
        return false;
    // Counting from a running glide's target makes quick notches add up: two of -1 from 0 aim at
    // 320, then 640.
    ScrollTo((glide ? glide->to : Distance()) - notches * wheelStep, wheelSeconds);
    return true;
}

// The share of a movement of the content that scrolls further on.
float ScrollView::Along(Vec2 v) const
{
    return axis == Axis::Vertical ? v.y : -v.x;
}

float ScrollView::Overshoot()
{
    return Distance() - std::clamp(Distance(), 0.f, MaxDistance());
}

void ScrollView::MoveTo(float distance)
{
    if (distance == Distance())
        return;
    content->position = axis == Axis::Vertical ? Vec2(0, distance) : Vec2(-distance, 0);
    onScrolled.Raise();
}

ScrollView& AddScrollView(Parent parent, std::string_view name, Axis axis, const Line& items)
{
    ScrollView& view = Add<ScrollView>(parent, name);
    view.GetObject().Add<Mask>();
    view.axis = axis;
    view.content =
        axis == Axis::Vertical ? AddColumn(view, "content", items).Top() : AddRow(view, "content", items).Left();
    return view;
}

}  // namespace varnock::ui
