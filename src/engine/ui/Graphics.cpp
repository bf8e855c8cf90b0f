/*
 * Draws boxes, images and lines into the area that each is handed, and tells the layout how much
 * room an image wants. An image's aspect ratio serves both its measuring and its painting.
 * Measured sizes are kept, so the setters here invalidate the rectangle when the ratio or the fit
 * may have changed.
 */
#include "engine/ui/Graphics.h"

#include "engine/render/Painter.h"
#include "engine/render/Picture.h"

namespace varnock::ui {

namespace {

constexpr float solidAlpha = 0.3f;

// The largest area of that aspect ratio in the middle of `room`.
Area Inside(const Area& room, float aspect)
{
    // A room of 200 x 100 gives 100 x 100 for aspect 1 and 200 x 50 for aspect 4.
    Vec2 size = room.Size();
    return Area::Around(room.Centre(), glm::min(size, Vec2(size.y * aspect, size.x / aspect)));
}

}  // namespace

void Box::Paint(render::Painter& painter, const Area& area)
{
    painter.state.alpha *= alpha;
    if (!(fillAmount < 1) || fillFrom == FillFrom::Clockwise || fillFrom == FillFrom::Counterclockwise)
        return painter.DrawShape(area, *this, {fillAmount, fillFrom});

    // The bar is shortened for as long as it has room for both round ends, and cut off after that.
    int axis = fillFrom == FillFrom::Left || fillFrom == FillFrom::Right ? 0 : 1;
    Vec2 size = area.Size();
    // With a radius of 20, a bar of 200 x 40 that is half full is drawn 100 long and whole. At a
    // tenth, `filled` is 20 but `length` stays 40, so half of that stub is shown.
    float filled = size[axis] * fillAmount;
    float length = std::max(filled, std::min({2 * radius, size.x, size.y}));
    Area bar = area;
    if (fillFrom == FillFrom::Left || fillFrom == FillFrom::Bottom)
        bar.max[axis] = bar.min[axis] + length;
    else
        bar.min[axis] = bar.max[axis] - length;
    painter.DrawShape(bar, *this, {filled / length, fillFrom});
}

bool Box::StopsPointer() const
{
    // The fainter end of a gradient decides, and anything with a soft edge lets touches through.
    return softness == 0 && alpha * std::min(color.a, bottomColor.value_or(color).a) >= solidAlpha;
}

Image& Image::SetSprite(const std::string& name)
{
    // Measured while the old picture is still set, so going from a picture to a sprite of another
    // shape also counts as a change.
    float oldAspect = Aspect();
    spriteName = name;
    sprite = &render::Sprites::Instance().Find(name);
    picture = nullptr;
    if (Aspect() != oldAspect)
        GetRect().Invalidate();
    return *this;
}

Image& Image::SetPicture(render::Picture& shown)
{
    // Has to come before the assignment because it clears `picture`. It also leaves `sprite` set,
    // without which Paint would return at once.
    SetSprite("");
    picture = shown;
    GetRect().Invalidate();
    return *this;
}

Image& Image::Fitted(Fit how)
{
    fit = how;
    GetRect().Invalidate();
    return *this;
}

float Image::Aspect() const
{
    if (picture)
        return picture->Size().x / picture->Size().y;
    return sprite ? sprite->Aspect() : 1;
}

float Image::ContentWidth()
{
    float height = GetRect().GetPlacement().size.y;
    return height == Auto ? 0 : height * Aspect();
}

float Image::ContentHeight(float width)
{
    const Placement& placement = GetRect().GetPlacement();
    // An image that fills its area in any other way, or hangs between two heights of its parent,
    // must not push the layout, so it asks for nothing.
    bool isBackdrop = fit != Fit::Inside || (placement.isAnchored && placement.anchors.Size().y > 0);
    return isBackdrop ? 0 : width / Aspect();
}

void Image::Paint(render::Painter& painter, const Area& area)
{
    if (!sprite || area.IsEmpty() || color.a <= 0)
        return;
    render::Sprite live{picture.Get()};
    const render::Sprite& shown = picture ? live : *sprite;
    render::Portion portion{fillAmount, fillFrom};
    switch (fit) {
    case Fit::Inside: return painter.DrawSprite(Inside(area, Aspect()), shown, color, portion, radius);
    case Fit::Stretch: return painter.DrawSprite(area, shown, color, portion, radius);
    case Fit::Sliced: return painter.DrawSliced(area, shown, color, rim);
    case Fit::Cover:
        // The part of the sprite to show, in fractions. A square sprite in an area of 200 x 100
        // gives an aspect of 2, hence the full width and the middle half of the height.
        Area part = Inside({Vec2(0), Vec2(1)}, area.Size().x / area.Size().y / Aspect());
        return painter.DrawSprite(area, shown, color, portion, radius, part);
    }
}

void Polyline::Paint(render::Painter& painter, const Area& area)
{
    // Carried from one stretch to the next, so the dots stay evenly spaced round corners. With a
    // spacing of 10 and a first stretch of 25, dots fall at 0, 10 and 20, and the next one 5 into
    // the second stretch.
    float toNextDot = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        Vec2 from = area.At(points[i - 1]);
        Vec2 to = area.At(points[i]);
        if (dotSpacing <= 0) {
            painter.DrawLine(from, to, width, color);
            continue;
        }
        float length = glm::distance(from, to);
        for (; toNextDot < length; toNextDot += dotSpacing) {
            Vec2 dot = Mix(from, to, toNextDot / length);
            painter.DrawLine(dot, dot, width, color);
        }
        toNextDot -= length;
    }
}

Box& AddBox(Parent parent, std::string_view name, const Shape& shape)
{
    Box& box = Add<Box>(parent, name);
    box.SetShape(shape);
    return box;
}

Image& AddImage(Parent parent, std::string_view name, const std::string& sprite, Color color)
{
    Image& image = Add<Image>(parent, name);
    image.color = color;
    return image.SetSprite(sprite);
}

}  // namespace varnock::ui
