/*
 * Folds what a group or a mask imposes into the state that its children inherit, so nesting can
 * fade, grey, lock or clip further but never undo it.
 */
#include "engine/ui/Element.h"

namespace varnock::ui {

Rect& Element::GetRect()
{
    if (!rect)
        rect = &Rect::Of(GetObject());
    return *rect;
}

void Group::Apply(Inherited& inherited, const Area&)
{
    // Two nested groups at 0.5 leave 0.25, whereas of two greys the stronger holds.
    inherited.paint.alpha *= Clamp01(alpha);
    inherited.paint.grey = std::max(inherited.paint.grey, grey);
    inherited.blocking &= blocking;
    inherited.interactable &= interactable;
}

void Mask::Apply(Inherited& inherited, const Area& area)
{
    render::PaintState& paint = inherited.paint;
    paint.clip = paint.clip.Intersection(paint.transform.BoundsOf(area));
    Vec2 half = glm::max(paint.clip.Size() / 2.f, Vec2(0));
    // In pixels, and at most half the clip's shorter side.
    paint.clipRadius = std::min({radius * paint.transform.Scale(), half.x, half.y});
}

Group& AddGroup(Parent parent, std::string_view name)
{
    return Add<Group>(parent, name);
}

Mask& AddMask(Parent parent, std::string_view name, float radius)
{
    Mask& mask = Add<Mask>(parent, name);
    mask.radius = radius;
    return mask;
}

}  // namespace varnock::ui
