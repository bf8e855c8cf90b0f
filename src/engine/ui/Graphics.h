#pragma once

#include "engine/ui/Element.h"

namespace varnock::render {
class Picture;
struct Sprite;
}  // namespace varnock::render

namespace varnock::ui {

// A panel, pill, circle, ring or glow. The fields of Shape are its own: box.color, box.radius, ...
class Box : public Widget<Box>, public Shape {
public:
    float alpha = 1;  // fades fill, border and shadow together

    // A bar or a dial. A rounded bar keeps a round end.
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;

    void SetShape(const Shape& shape) { static_cast<Shape&>(*this) = shape; }

private:
    void Paint(render::Painter& painter, const Area& area) override;
    bool StopsPointer() const override;
};

// A sprite, or what an off-screen camera sees. Given only a width or a height, it works out the other.
class Image : public Widget<Image> {
public:
    enum class Fit {
        Inside,  // whole and undistorted
        Cover,   // undistorted, with whatever sticks out cut off
        Stretch,
        Sliced,  // the rim keeps its size
    };

    // "icons/coin", "symbol:settings" or "model:weapons/x"; see render::Sprites. The empty name shows nothing.
    Image& SetSprite(const std::string& name);
    const std::string& SpriteName() const { return spriteName; }
    Image& SetPicture(render::Picture& picture);
    Image& Fitted(Fit how);

    Color color = White;  // multiplies the picture's own
    Fit fit = Fit::Inside;
    float radius = 0;  // rounds the corners
    float rim = 0;     // of a sliced sprite, in the units of its viewBox
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;

private:
    void Paint(render::Painter& painter, const Area& area) override;
    float ContentWidth() override;
    float ContentHeight(float width) override;
    float Aspect() const;

    std::string spriteName;
    const render::Sprite* sprite = nullptr;
    Ref<render::Picture> picture;
};

// A line through points that are given as fractions of the rectangle.
class Polyline : public Widget<Polyline> {
public:
    std::vector<Vec2> points;
    float width = 12;
    Color color = White;
    float dotSpacing = 0;  // above 0, dots this far apart stand in for the line

private:
    void Paint(render::Painter& painter, const Area& area) override;
};

Box& AddBox(Parent parent, std::string_view name, const Shape& shape);
Image& AddImage(Parent parent, std::string_view name, const std::string& sprite, Color color = White);

}  // namespace varnock::ui
