#pragma once

#include "engine/base/Service.h"
#include "engine/base/Signal.h"
#include "engine/ui/Element.h"

namespace varnock::render {
class Device;
struct PixelRect;
}  // namespace varnock::render

namespace varnock::ui {

class Button;
class PointerRouter;
class Text;

// The root of a tree of rectangles. It covers the screen and is at least 1440 x 2960 units large.
// Inside another canvas it keeps its place and lifts its part of the tree to its own sort order, out of any mask.
class Canvas : public Widget<Canvas> {
public:
    int sortOrder = 0;  // higher is drawn later and touched first

    // Above 0, the canvas stands at its object's place in the world, facing the camera, and takes no touches.
    float metresPerUnit = 0;

private:
    friend class Rect;

    void OnEnabled() override;
    void OnDisabled() override;
    render::Affine WorldToScreen();
};

// Each makes `object` itself the canvas.
Canvas& MakeCanvas(Object& object, int sortOrder = 0);
Canvas& MakeWorldCanvas(Object& object, Vec2 size, float metresPerUnit);

// Draws the canvases and routes the pointer to them. Points are in pixels from the bottom left of the screen.
class Canvases : public Service<Canvases> {
public:
    Canvases();
    ~Canvases() override;

    static float PixelsPerUnit();
    // The part of the screen that no notch or rounded corner hides.
    Area SafeArea() const;
    Margins unsafeEdges;  // pixels

    // The topmost rectangle that stops a touch, and the control that would be pressed; as if everything under
    // `passedOver` let touches through, when it is given.
    Rect* HitTest(Vec2 point, const Object* passedOver = nullptr);
    Element* ControlAt(Vec2 point, const Object* passedOver = nullptr);
    // Where a finger would press the rectangle's control, or reach into it: the first of its middle and the middles of
    // its lower and upper edges that a press there reaches, since the middle of a large one may lie under a smaller
    // one.
    std::optional<Vec2> PressPoint(Rect& rect, const Object* passedOver = nullptr);
    // Active, on a canvas, not faded out, and not wholly masked or off the screen. It may still be covered.
    bool IsVisible(Rect& rect) { return !VisibleArea(rect).IsEmpty(); }
    Area VisibleArea(Rect& rect);
    // Whether the groups above it let touches reach it and its controls answer.
    bool IsInteractable(Rect& rect);

    // In drawing order.
    std::vector<Text*> VisibleTexts();
    std::vector<Button*> VisibleButtons();

    Signal<const std::string&> onSound;  // see Button::sound

    // Has the pictures that the element draws made in the next frame, at the size of its rectangle times `scale`,
    // and again whenever they are dropped, for as long as it lives. Made while a level loads, they cost the frame that
    // first shows them nothing, where a large one would otherwise hold it up.
    void Prepare(Element& element, float scale = 1);

private:
    friend class Canvas;
    friend class PointerRouter;

    enum class Purpose { Look, Touch };
    using Visitor = std::function<void(Rect&, const Inherited&, const Area&)>;

    void Draw(render::Device& device, render::PixelRect viewport);
    void Walk(Purpose purpose, const Visitor& visit);
    void Walk(Rect& rect, const Area& area, Inherited inherited, Purpose purpose, const Visitor& visit);
    static void ApplyElements(Rect& rect, const Area& area, Inherited& inherited);
    Inherited InheritedBy(Rect& rect);
    Inherited StateOf(Rect& rect);
    template <class T>
    std::vector<T*> Visible();
    void PaintPrepared();

    std::vector<Ref<Canvas>> canvases;
    std::unique_ptr<PointerRouter> router;
    std::unique_ptr<render::Painter> painter;
    struct Preparation {
        Ref<Element> element;
        float scale;
        bool isReady = false;
    };
    std::vector<Preparation> preparations;
};

}  // namespace varnock::ui
