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
    auto& glove = ui::AddImage(hand, "glove", "icons/hand").Width(250).Anchors(Vec2(0), Vec2(0), fingertip);
    glove.Pivot(fingertip).GetObject().SetLocalRotation(Euler(0, 0, tilt));
    return hand;
}

// The hand has no canvas of its own: it is drawn over the screens placed before it and under every page or pop-up
// that opens later, so that a page covering the navigation bar also covers a hand pointing at one of its tabs.
void PointerView::Build(Object& root)
{
    root.Add<PointerView>().hand = AddHand(root);
}

void PointerView::Point(ui::Parent clickPoint)
{
    render::Affine place = ui::Rect::Of(clickPoint.object).ToScreen();
    PointAt(place.origin, glm::degrees(std::atan2(place.x.y, place.x.x)));
}

void PointerView::ShowOnCenter()
{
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
    KillTweens();
    targetPosition = screenPoint;
    View().Show();
    Object& object = hand->GetObject();
    tween::Slide(*hand, hand->ParentRect()->FromScreen(screenPoint), seconds);
    tween::RotateLocal(object, Euler(0, 0, degrees), seconds);
    tween::Scale(object.SetLocalScale(1), pressedScale, seconds).Loops(Tween::Forever, Tween::Loop::Yoyo);
    showing = true;
}

void PointerView::KillTweens()
{
    tween::KillAll(*hand);
    tween::KillAll(hand->GetObject());
}

}  // namespace varnock::core
