/*
 * Keeps a list of the enabled markers and draws one arrow for each: over its target while that is
 * on the screen, otherwise at the edge of the layer's rectangle, turned towards it. Markers enter
 * and leave the list as they are switched on and off, and painting only reads it.
 */
#include "engine/ui/Markers.h"

#include "engine/render/Painter.h"
#include "engine/ui/Projection.h"

namespace varnock::ui {

namespace {

constexpr float signSize = 64;
constexpr float arrowSize = 110;
constexpr float skullSize = 96;

struct Markers : Service<Markers> {
    std::vector<Ref<TargetMarker>> enabled;
};

// The arrow points down from the origin's upper side, with its tip on the origin.
void PaintArrow(render::Painter& painter, const TargetMarker& marker, float size)
{
    render::Sprites& sprites = render::Sprites::Instance();
    Area area = Area::Around({0, size / 2}, Vec2(size));
    painter.DrawSprite(area, sprites.Find("effects/marker_rim"), White);
    painter.DrawSprite(area, sprites.Find("effects/marker"), marker.color);
}

}  // namespace

void TargetMarker::OnEnabled()
{
    Markers::Instance().enabled.push_back(*this);
}

void TargetMarker::OnDisabled()
{
    // References that have gone empty are swept out on the same pass.
    std::erase_if(Markers::Instance().enabled, [this](const auto& marker) { return !marker || marker.Get() == this; });
}

void MarkerLayer::Paint(render::Painter& painter, const Area& area)
{
    const render::Affine toScreen = painter.state.transform;
    for (const Ref<TargetMarker>& marker : Markers::Instance().enabled) {
        auto place = marker ? Project(marker->GetObject().Position() + marker->offset) : std::nullopt;
        if (!place)
            continue;
        Vec2 tip = toScreen.Inverse() * place->point;
        Vec2 pointing(0, -1);
        bool isOnScreen = place->isInFront && painter.state.clip.Contains(place->point);
        if (!isOnScreen) {
            // A point behind the camera arrives mirrored, so the direction is turned round.
            pointing = Normalized(place->isInFront ? tip - area.Centre() : area.Centre() - tip);
            // How far the centre is from the sides along `pointing`. In 1000 x 2000, the direction
            // (0.6, 0.8) reaches a side after 833 and the top after 1250, so the tip stops at 833.
            // The floor avoids dividing by zero when the arrow points straight along an axis.
            Vec2 reach = area.Size() / 2.f / glm::max(glm::abs(pointing), Vec2(1e-4f));
            tip = area.Centre() + pointing * std::min(reach.x, reach.y);
        }

        float size = isOnScreen ? signSize : arrowSize;
        // The arrow's own up becomes the opposite of `pointing`, which puts its body behind the
        // tip.
        painter.state.transform = toScreen * render::Affine{{-pointing.y, pointing.x}, -pointing, tip};
        PaintArrow(painter, *marker, size);
        // Back to the layer's units, so the skull stays upright.
        painter.state.transform = toScreen;
        if (marker->showSkull) {
            Area skull = Area::Around(tip - pointing * (size + skullSize / 2), Vec2(skullSize));
            painter.DrawSprite(skull, render::Sprites::Instance().Find("icons/skull"), marker->color);
        }
    }
}

}  // namespace varnock::ui
