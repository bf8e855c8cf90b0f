/*
 * Paints the canvases and finds what lies under a point, both through one depth-first Walk, so
 * that a rectangle visited later lies higher and wins the touch. An Inherited state is handed down
 * the tree, and the enabled elements of a rectangle alter it before the rectangle is visited and
 * its children are entered. Questions about a single rectangle climb to the root instead, through
 * StateOf and InheritedBy, and apply the elements again on the way back. A canvas enters the
 * shared list while it is enabled. One nested in another is passed over as a child and walked from
 * that list.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Arranger.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Projection.h"
#include "engine/ui/Text.h"

namespace varnock::ui {

namespace {

// Alpha below this counts as invisible: a walk for looking leaves out the whole branch.
constexpr float faintest = 0.004f;
// Below the default order of 0, so that canvases in the world are drawn first and lie under those
// of the screen.
constexpr int worldSortOrder = -100;
// An item of a list is skipped once it is this many units out of view; its badges and shadows may stick out that far.
constexpr float overhang = 300;

Area WholeScreen()
{
    return {Vec2(0), Application::ScreenSize()};
}

// Turns an area in the rectangle's own units into its bounds in pixels, cut to the clip. A rotated
// rectangle gives its upright bounding box, which is larger than what is painted.
Area ShownArea(const Inherited& state, const Area& area)
{
    if (state.paint.alpha < faintest)
        return {};
    return state.paint.transform.BoundsOf(area).Intersection(state.paint.clip);
}

}  // namespace

void Canvas::OnEnabled()
{
    Canvases::Instance().canvases.push_back(*this);
}

void Canvas::OnDisabled()
{
    // Refs that have gone null are dropped along with this canvas.
    if (Canvases* all = Canvases::Find())
        std::erase_if(all->canvases, [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

render::Affine Canvas::WorldToScreen()
{
    // Behind the camera the scale is 0, which leaves a transform without a determinant, and Walk
    // stops there. In front, 0.01 metres per unit at 50 pixels per metre make half a pixel per
    // unit.
    Projection place = Project(GetObject().Position()).value_or(Projection{});
    Vec2 scale = Vec2(GetObject().LocalScale()) * (place.isInFront ? metresPerUnit * place.pixelsPerMetre : 0);
    return {{scale.x, 0}, {0, scale.y}, place.point};
}

Canvas& MakeCanvas(Object& object, int sortOrder)
{
    Rect& rect = Rect::Of(object);
    // Walk and VisibleArea recognise a canvas by this field, so adding the component without
    // setting it is not enough.
    rect.canvas = object.Add<Canvas>();
    rect.canvas->sortOrder = sortOrder;
    return *rect.canvas;
}

Canvas& MakeWorldCanvas(Object& object, Vec2 size, float metresPerUnit)
{
    Canvas& canvas = MakeCanvas(object, worldSortOrder).Size(size);
    canvas.metresPerUnit = metresPerUnit;
    return canvas;
}

Canvases::Canvases() : router(std::make_unique<PointerRouter>(*this))
{
    render::Renderer::Instance().onDrawOverlay.Connect(*this, &Canvases::Draw);
}

// Defined here because the header only declares PointerRouter, and unique_ptr needs the whole type
// to delete it.
Canvases::~Canvases() = default;

float Canvases::PixelsPerUnit()
{
    // The smaller ratio wins, so the reference size fits on both axes. With 1440 x 2960 units on a
    // screen of 1080 x 2400 pixels the ratios are 0.75 and 0.81; at 0.75 the screen is 1440 x 3200
    // units.
    Vec2 scale = Application::ScreenSize() / referenceSize;
    return std::min(scale.x, scale.y);
}

Area Canvases::SafeArea() const
{
    return unsafeEdges.Inside(WholeScreen());
}

Rect* Canvases::HitTest(Vec2 point, const Object* passedOver)
{
    Rect* topmost = nullptr;
    Walk(Purpose::Touch, [&](Rect& rect, const Inherited& state, const Area& area) {
        // The clip is in pixels, but the area is in the rectangle's units, hence the inverse. It
        // exists, because Walk stops at a determinant of 0 before it visits.
        if (!state.paint.clip.Contains(point) || !area.Contains(state.paint.transform.Inverse() * point))
            return;
        if (passedOver && rect.GetObject().IsInside(*passedOver))
            return;
        auto stops = [](Element* element) { return element->IsEnabled() && element->StopsPointer(); };
        // A value set on the rectangle overrules its elements, in either direction.
        if (rect.blocking.value_or(std::ranges::any_of(rect.Elements(), stops)))
            topmost = &rect;
    });
    return topmost;
}

Element* Canvases::ControlAt(Vec2 point, const Object* passedOver)
{
    return PointerRouter::PressTarget(HitTest(point, passedOver));
}

std::optional<Vec2> Canvases::PressPoint(Rect& rect, const Object* passedOver)
{
    Object& element = rect.GetObject();
    const auto button = element.Get<Button>();
    const Area area = VisibleArea(rect);
    if (area.IsEmpty() || !IsInteractable(rect) || (button && !button->interactable))
        return std::nullopt;
    for (const Vec2& fraction : {Vec2(0.5f), Vec2(0.5f, 0.1f), Vec2(0.5f, 0.9f)}) {
        const Element* control = ControlAt(area.At(fraction), passedOver);
        // A button has to be reached itself, whereas for another rectangle any control inside it
        // will do.
        if (control && (button ? &control->GetObject() == &element : control->GetObject().IsInside(element)))
            return area.At(fraction);
    }
    return std::nullopt;
}

Area Canvases::VisibleArea(Rect& rect)
{
    // Only the nearest canvas counts, since Walk starts there. Without one, or with a disabled
    // one, nothing would be drawn and the area is empty.
    Rect* root = &rect;
    while (root && !root->canvas)
        root = root->ParentRect();
    if (!root || !root->canvas->IsEnabled() || !rect.GetObject().IsActive())
        return {};
    return ShownArea(StateOf(rect), rect.LocalArea());
}

bool Canvases::IsInteractable(Rect& rect)
{
    Inherited state = StateOf(rect);
    return state.blocking && state.interactable;
}

template <class T>
std::vector<T*> Canvases::Visible()
{
    std::vector<T*> found;
    Walk(Purpose::Look, [&](Rect& rect, const Inherited& state, const Area& area) {
        // Walk keeps rectangles that lie off the screen, apart from items of lists, so the shown
        // area is tested here as well.
        for (Element* element : rect.Elements())
            if (T* wanted = dynamic_cast<T*>(element);
                wanted && wanted->IsEnabled() && !ShownArea(state, area).IsEmpty())
                found.push_back(wanted);
    });
    return found;
}

std::vector<Text*> Canvases::VisibleTexts()
{
    std::vector<Text*> texts = Visible<Text>();
    std::erase_if(texts, [](Text* text) { return text->WithoutTags().empty() || text->color.a < faintest; });
    return texts;
}

std::vector<Button*> Canvases::VisibleButtons()
{
    return Visible<Button>();
}

void Canvases::Draw(render::Device& device, render::PixelRect viewport)
{
    // The painter needs a device, and the first one arrives with the first draw.
    if (!painter)
        painter = std::make_unique<render::Painter>(device);
    if (painter->Begin(viewport))
        for (Preparation& preparation : preparations)
            preparation.isReady = false;
    // Must come before PaintPrepared, which uses the elements without testing them.
    std::erase_if(preparations, [](const Preparation& preparation) { return !preparation.element; });
    if (std::ranges::any_of(preparations, [](const Preparation& preparation) { return !preparation.isReady; }))
        painter->Prepare([this] { PaintPrepared(); });
    Walk(Purpose::Look, [this](Rect& rect, const Inherited& state, const Area& area) {
        for (Element* element : rect.Elements()) {
            if (element->IsEnabled()) {
                // Set anew for each element, because Paint may change the painter's state, as
                // Particles does, and the next element must not inherit that.
                painter->state = state.paint;
                element->Paint(*painter, area);
            }
        }
    });
    painter->End();
}

void Canvases::Prepare(Element& element, float scale)
{
    // The same element at another scale is a preparation of its own; the same pair is only queued
    // again.
    auto known = std::ranges::find_if(preparations, [&](const Preparation& preparation) {
        return preparation.element.Get() == &element && preparation.scale == scale;
    });
    if (known == preparations.end())
        preparations.push_back({element, scale});
    else
        known->isReady = false;  // it may show another picture now
}

// Paints the elements that wait as if they were shown, for the pictures that the painter makes on the way.
void Canvases::PaintPrepared()
{
    for (Preparation& preparation : preparations) {
        if (std::exchange(preparation.isReady, true))
            continue;
        Rect& rect = preparation.element->GetRect();
        Inherited state = InheritedBy(rect);
        Area area = rect.Locate(state.paint.transform);
        ApplyElements(rect, area, state);
        // Only the axes are scaled, not the origin: at 0.75 pixels per unit, a scale of 2 prepares
        // for 1.5.
        state.paint.transform.x *= preparation.scale;
        state.paint.transform.y *= preparation.scale;
        painter->state = state.paint;
        preparation.element->Paint(*painter, area);
    }
}

void Canvases::Walk(Purpose purpose, const Visitor& visit)
{
    std::erase(canvases, nullptr);
    // The stable sort keeps canvases of equal order in the order in which they were enabled: 0,
    // -100, 0 are walked as second, first, third. Sorting a copy preserves that order in the list,
    // and a canvas enabled or disabled during a visit does not disturb the loop.
    std::vector<Ref<Canvas>> sorted = canvases;
    std::ranges::stable_sort(sorted, {}, [](const Ref<Canvas>& canvas) { return canvas->sortOrder; });
    for (const Ref<Canvas>& canvas : sorted) {
        if (purpose == Purpose::Touch && canvas->metresPerUnit > 0)
            continue;
        Rect& rect = canvas->GetRect();
        Inherited inherited = InheritedBy(rect);
        Area area = rect.Locate(inherited.paint.transform);
        Walk(rect, area, inherited, purpose, visit);
    }
}

void Canvases::Walk(Rect& rect, const Area& area, Inherited state, Purpose purpose, const Visitor& visit)
{
    ApplyElements(rect, area, state);
    // Fading does not stop touches: a transparent branch is still walked for them as long as its
    // state blocks.
    bool matters = purpose == Purpose::Look ? state.paint.alpha >= faintest : state.blocking;
    if (!matters || state.paint.clip.IsEmpty() || state.paint.transform.Determinant() == 0)
        return;
    visit(rect, state, area);

    bool isList = !std::holds_alternative<std::monostate>(rect.layout);
    render::Affine toScreen = state.paint.transform;
    for (Rect* child : rect.ActiveChildren()) {
        if (child->canvas)
            continue;
        // Enter changes the transform in place, so each child starts again from the parent's. The
        // rest of the state is copied by the call below.
        render::Affine& transform = state.paint.transform = toScreen;
        Area inner = child->Enter(Arranger::FrameIn(*child, rect, area.Size()), area.min, transform);
        bool isItem = isList && !child->placement.isAnchored;
        // Only items placed by a layout are skipped out of view. Other children are entered
        // wherever they lie. An item 250 units beyond the clip is still walked, one at 350 is not,
        // and its children go with it.
        if (!isItem || transform.BoundsOf(inner.Grown(overhang)).Overlaps(state.paint.clip))
            Walk(*child, inner, state, purpose, visit);
    }
}

void Canvases::ApplyElements(Rect& rect, const Area& area, Inherited& inherited)
{
    for (Element* element : rect.Elements())
        if (element->IsEnabled())
            element->Apply(inherited, area);
}

Inherited Canvases::InheritedBy(Rect& rect)
{
    Rect* parent = rect.ParentRect();
    Inherited state = parent ? StateOf(*parent) : Inherited{{.restScale = PixelsPerUnit()}};
    // A nested canvas escapes the masks above it but keeps the rest of the state, such as alpha
    // and transform.
    if (!parent || rect.canvas) {
        state.paint.clip = WholeScreen();
        state.paint.clipRadius = 0;
    }
    return state;
}

Inherited Canvases::StateOf(Rect& rect)
{
    Inherited state = InheritedBy(rect);
    // Locate has to come first: it brings the transform into the rectangle, and the elements work
    // in its units.
    Area area = rect.Locate(state.paint.transform);
    ApplyElements(rect, area, state);
    return state;
}

}  // namespace varnock::ui
