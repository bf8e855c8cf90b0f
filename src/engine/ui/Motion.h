// Tweens of widgets. Each is owned by the widget that it changes, so tween::KillAll(widget) ends it.
// Scale and turn a widget through its object.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Element.h"

namespace varnock::tween {

// Any public field: tween::Field(*bar, bar->fillAmount, 1, 0.5f).
template <class T>
Tween Field(const Owner& owner, T& field, std::type_identity_t<T> to, float seconds)
{
    return Property(owner, [&field] { return field; }, [&field](T value) { field = value; }, to, seconds);
}

// A Group, a Box, an Image or a Text.
template <std::derived_from<ui::Element> Widget>
Tween Fade(Widget& widget, float alpha, float seconds)
{
    if constexpr (requires { widget.alpha; })
        return Field(widget, widget.alpha, alpha, seconds);
    else
        return Field(widget, widget.color.a, alpha, seconds);
}

// A Box, an Image or a Text.
template <std::derived_from<ui::Element> Widget>
Tween Tint(Widget& widget, Color color, float seconds)
{
    return Field(widget, widget.color, color, seconds);
}

inline Tween Slide(ui::Rect& rect, Vec2 position, float seconds)
{
    return Field(rect, rect.position, position, seconds);
}

}  // namespace varnock::tween
