/*
 * Draws a pointing hand and moves it between places with tweens. Point and ShowOnCenter choose the
 * target and hand a screen position to PointAt, which shows the view and starts the movement.
 * While the hand is showing, OnLateUpdate asks IsOutOfPlace whether it may be seen and changes
 * only the group's alpha, so the tweens run on while it is invisible.
 */
#include "core/ui/PointerView.h"

#include "engine/runtime/Application.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr float seconds = 0.5f;
constexpr float samePlace = 0.01f;
constexpr float pressedScale = 0.9f;

}  // namespace

ui::Rect& AddHand(ui::Parent parent)
{
    constexpr Vec2 fingertip{0.38f, 0.95f};
    constexpr float tilt = 24;
    auto& hand = ui::AddRect(parent, "hand").Place(ui::Anchor::Center, {0, 0}, {0, 0});
    auto& ring = ui::AddBox(hand, "ring", {.color = White.WithAlpha(0.25f), .radius = ui::fullyRound, .border = 10});
    theme::KeepPulsing(ring.Size(110, 110).Blocking(false).GetObject(), 0.45f);
    // Anchored and turned about its fingertip, the glove keeps that point on the hand's origin
    // whatever the tilt.
    auto& glove = ui::AddImage(hand, "glove", "icons/hand").Width(250).Anchors(Vec2(0), Vec2(0), fingertip);
    glove.Pivot(fingertip).GetObject().SetLocalRotation(Euler(0, 0, tilt));
    return hand;
}

ui::Rect& AddShortcutHand(ui::Parent shortcut)
{
    constexpr float fromTheRight = 90;  // degrees
    auto& hand = AddHand(shortcut).CenterOn({0.9f, 0.55f});
    hand.GetObject().SetLocalRotation(Euler(0, 0, fromTheRight));
    theme::KeepPulsing(hand.GetObject(), 0.15f);
    return hand;
}

ui::Rect& AddPointSpot(ui::Parent control, Vec2 place, float degrees)
{
    auto& spot = ui::AddRect(control, "pointSpot").CenterOn(place).Size(0, 0);
    spot.GetObject().SetLocalRotation(Euler(0, 0, degrees));
    return spot;
}

// The hand has no canvas of its own: it is drawn over the screens placed before it and under every page or pop-up
// that opens later, so that a page covering the navigation bar also covers a hand pointing at one of its tabs.
void PointerView::Build(Object& root)
{
    auto& view = root.Add<PointerView>();
    view.hand = AddHand(root);
    view.glove = view.hand->GetObject().Find("glove")->Get<ui::Rect>();
    view.handGroup = view.hand->GetObject().Add<ui::Group>();
    view.handGroup->blocking = false;
}

void PointerView::Point(ui::Parent clickPoint)
{
    target = ui::Rect::Of(clickPoint.object);
    render::Affine place = target->ToScreen();
    // The turn comes from the place's x axis on the screen: an axis of (0, 1) gives 90 degrees.
    PointAt(place.origin, glm::degrees(std::atan2(place.x.y, place.x.x)));
}

void PointerView::ShowOnCenter()
{
    // Without a target IsOutOfPlace returns false, so the hand stays visible at the centre.
    target = nullptr;
    Vec2 centre = Application::ScreenSize() / 2.f;
    hand->SetScreenPosition(centre);
    PointAt(centre, 0);
}

void PointerView::Hide()
{
    View().Hide();
    KillTweens();
    hand->GetObject().SetLocalRotation(Quat());
    showing = false;
}

void PointerView::PointAt(Vec2 screenPoint, float degrees)
{
    if (glm::distance(screenPoint, targetPosition) < samePlace)
        return;
    // The old scale loop never ends by itself and would run against the new one.
    KillTweens();
    targetPosition = screenPoint;
    View().Show();
    Object& object = hand->GetObject();
    tween::Slide(*hand, hand->ParentRect()->FromScreen(screenPoint), seconds);
    tween::RotateLocal(object, Euler(0, 0, degrees), seconds);
    tween::Scale(object.SetLocalScale(1), pressedScale, seconds).Loops(Tween::Forever, Tween::Loop::Yoyo);
    showing = true;
}

void PointerView::OnLateUpdate()
{
    handGroup->alpha = showing && IsOutOfPlace() ? 0.f : 1.f;
}

bool PointerView::IsOutOfPlace()
{
    if (!target)
        return false;
    // A place to point at lies inside the button, beside its face, or on the rectangle that holds the control.
    const Ref<ui::Button> button = target->GetObject().GetInParents<ui::Button>();
    // A spot has no area of its own, so its parent stands for the control, unless a button is
    // found first.
    const bool isSpot = target->Size() == Vec2(0) && target->ParentRect();
    Object& control = button ? button->GetObject() : isSpot ? target->ParentRect()->GetObject() : target->GetObject();
    if (!target->GetObject().IsActive())
        return true;
    auto& canvases = ui::Canvases::Instance();
    const ui::Rect* onControl = canvases.HitTest(target->ScreenPosition());
    // A hit inside the control, or on something that holds it, does not count as covering it.
    if (onControl && !control.IsInside(onControl->GetObject()) && !onControl->GetObject().IsInside(control))
        return true;
    // The glove reaches away from the fingertip, so its middle can lie over a dim that the test
    // above did not meet.
    const ui::Rect* underGlove = canvases.HitTest(glove->ScreenArea().Centre());
    return underGlove && underGlove->GetObject().tag == theme::DimTag &&
           !control.IsInside(*underGlove->GetObject().Parent());
}

void PointerView::KillTweens()
{
    // The slide runs on the rectangle, the turn and the scale on its object, so both need
    // clearing.
    tween::KillAll(*hand);
    tween::KillAll(hand->GetObject());
}

}  // namespace varnock::core
