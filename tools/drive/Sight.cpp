/*
 * Turns the live object tree into what a player could see and touch, and finds the points to
 * press. A path is followed by FindElement, which takes its first step from VisibleScreen and the
 * later ones from FindBelow; TouchPoint then asks the canvases where a finger would land. Reach
 * repeats this on a waiting driver until the point holds still, and SkipTo taps ways out until the
 * wanted screen stays on top. Look and Outline write what is found as JSON. Nothing is remembered
 * between calls, so each one searches the tree anew.
 */
#include "drive/Sight.h"

#include "core/ui/PanelView.h"
#include "engine/base/Lists.h"
#include "engine/input/Input.h"
#include "engine/runtime/Scenes.h"
#include "theme/Frames.h"

namespace varnock::drive {

namespace {

// The buttons that get a player past a screen without paying or watching anything, the likeliest first.
constexpr std::array WaysOut{
    "close-button",  "continueButton", "noThanksButton",        "skipButton",          "closeButton",
    "exitButton",    "okButton",       "claimButton",           "missedButton",        "skipItButton",
    "laterButton",   "collectButton",  "multipleCollectButton", "equipButton",         "nextButton",
    "dismissButton", "chestButton",    "normalLevelButton",     "normalChapterButton", "isButtonDeclineRV",
};

// What Describe writes out. The texts come from the caller; Describe adds the screens and buttons
// itself.
struct Seen {
    std::vector<std::string> screens, texts, buttons;

    void Members(json::Fields& field) { field("screens", screens)("texts", texts)("buttons", buttons); }
};

ui::Canvases& Canvases()
{
    return ui::Canvases::Instance();
}

// Without a Rect an object is never shown; if it has a PanelView, that must be visible as well.
// WhyUnreachable relies on the Rect being there once this is true.
bool IsShown(Object& object)
{
    const auto rect = object.Get<ui::Rect>();
    const auto view = object.Get<core::PanelView>();
    return rect && (!view || view->Visible()) && Canvases().IsVisible(*rect);
}

// Either the tag or a panel view with a key makes a screen. A view whose key is empty does not, so
// its buttons belong to the next screen above.
bool IsScreen(const Object& object)
{
    const auto view = object.Get<core::PanelView>();
    return object.tag == theme::ScreenTag || (view && !view->Key().empty());
}

bool IsCalled(Object& object, std::string_view name)
{
    // The search in the mangled name only sorts out misses cheaply. A name that is merely part of
    // a longer class name passes it and is then refused by the full comparison.
    return object.name == name || FindIf(object.Components(), [&](const auto& component) {
               // Demangling is slow, and a class's name is part of its mangled one.
               const Component& held = *component;
               const std::string_view mangled = typeid(held).name();
               return mangled.find(name) != mangled.npos && TypeName(typeid(held)) == name;
           });
}

std::vector<Object*> AllBelow(Object& root, const std::function<bool(Object&)>& test)
{
    std::vector<Object*> all;
    // The callback answers false even for a match, so the walk goes on through the whole tree
    // while matches are gathered on the side. The root is left out, so a step never finds the
    // object it starts from.
    root.FindWhere([&](Object& each) {
        if (&each != &root && test(each))
            all.push_back(&each);
        return false;
    });
    return all;
}

// Of several with one name, the first that can be touched. NAME[i] is the object called so, or else the i-th of those
// called NAME, or else the i-th active child of the only one.
Ref<Object> FindBelow(Object& root, std::string_view step)
{
    const auto named = [&](std::string_view name) {
        return AllBelow(root, [&](Object& each) { return each.name == name; });
    };
    // The whole step is tried first, so an object whose own name is "cell[2]" is found before the
    // brackets are read as an index.
    if (const auto all = named(step); !all.empty()) {
        const auto* touchable = FindIf(all, [](Object* each) { return TouchPoint(*each).has_value(); });
        return touchable ? *touchable : all.front();
    }

    const auto bracket = step.find('[');
    if (bracket == step.npos || !step.ends_with(']'))
        return {};
    // For "cell[2]" the name is "cell" and the index 2. With three objects called cell, the third
    // is meant; with a single one, its children are counted, or those of its content if it is a
    // scroll view.
    auto cells = named(step.substr(0, bracket));
    if (cells.size() == 1) {
        const auto scroll = cells.front()->Get<ui::ScrollView>();
        Object& list = scroll ? scroll->Content().GetObject() : *cells.front();
        // A list that is itself a button is not opened up into its children: it stays the only
        // cell, and [0] alone finds it.
        if (!list.Get<ui::Button>())
            cells = AllBelow(list, [&](Object& each) { return each.Parent() == &list; });
    }
    const int index = ParseInt(step.substr(bracket + 1, step.size() - bracket - 2)).value_or(-1);
    return HasIndex(cells, index) ? cells[index] : nullptr;
}

// Names only the nearest screen and the element. What lies between can be left out because
// FindBelow searches at every depth.
std::string PathOf(Object& element)
{
    const Object* screen = &element;
    while (screen->Parent() && !IsScreen(*screen))
        screen = screen->Parent();
    return screen->Parent() ? screen->name + "/" + element.name : element.FullName();
}

std::string Describe(Seen seen)
{
    for (const Object* screen : AllBelow(Scenes::Root(), [](Object& each) { return IsScreen(each) && IsShown(each); }))
        seen.screens.push_back(screen->name);
    for (const ui::Button* button : Canvases().VisibleButtons())
        if (TouchPoint(button->GetObject()))
            seen.buttons.push_back(PathOf(button->GetObject()));
    return json::Write(seen);
}

// Scrolls one notch at most, in the innermost view that does not yet show the element, and leaves
// the rest to the next call; Reach calls it at each check. Once an inner view shows the point, the
// one around it has its turn.
void ScrollTowards(Object& element)
{
    const auto rect = element.Get<ui::Rect>();
    for (Object* above = element.Parent(); above && rect; above = above->Parent()) {
        const auto scroll = above->Get<ui::ScrollView>();
        if (!scroll)
            continue;
        const ui::Area window = Canvases().VisibleArea(scroll->GetRect());
        // Down to its lower edge, where a tile has its button.
        const ui::Area area = rect->ScreenArea();
        // An element 100 high in a window 400 high fits, as 100 is less than 200. If its lower
        // edge hangs below the window, the aim is a twentieth of the way up from that edge; in
        // other cases it is the centre.
        const bool fits = area.Size().y < window.Size().y / 2;
        const Vec2 point = fits && area.min.y < window.min.y ? area.At({0.5f, 0.05f}) : area.Centre();
        if (window.IsEmpty() || window.Contains(point))
            continue;
        auto& input = input::Input::Instance();
        input.Move(window.Centre());
        input.Scroll(point.y < window.min.y || point.x > window.max.x ? -1 : 1);
        return;
    }
}

// Asked once Reach has given up. The reasons are tried in order, and the last is what remains when
// none of the others holds.
std::string WhyUnreachable(std::string_view path)
{
    const auto element = FindElement(path);
    if (!element)
        return VisibleScreen(Split(path, '/').front()) ? "the screen has no such active element"
                                                       : "its screen is not shown";
    if (!IsShown(*element))
        return "it is not visible";
    auto& rect = *element->Get<ui::Rect>();
    const ui::Rect* hit = Canvases().HitTest(Canvases().VisibleArea(rect).Centre());
    // A hit on something inside the element, such as its own label, does not count as a cover.
    if (hit && !hit->GetObject().IsInside(*element))
        return "it is covered by " + hit->GetObject().FullName();
    return "it is switched off, or never comes to rest";
}

// A pop-up that a screen holds is a screen of its own: its buttons do not put the one around it on top.
Object* ScreenOf(Object& element)
{
    // Ends as null when neither the element nor anything above it is a screen.
    Object* screen = &element;
    while (screen && !IsScreen(*screen))
        screen = screen->Parent();
    return screen;
}

// One touchable button of its own is enough. Visible buttons of which none can be touched mean
// that it is not on top, while a screen without visible buttons passes, since there is nothing to
// judge it by.
bool IsOnTop(Object& screen)
{
    bool hasButtons = false;
    for (ui::Button* button : Canvases().VisibleButtons()) {
        if (!button->GetObject().IsInside(screen) || ScreenOf(button->GetObject()) != &screen)
            continue;
        hasButtons = true;
        if (TouchPoint(button->GetObject()))
            return true;
    }
    return !hasButtons;
}

// After a mission the diorama has no way out but holding this. It takes raw touches, so it is not among the buttons.
std::optional<Vec2> BuildButton()
{
    const auto button = FindElement("UIDioramaPanel/buildButton");
    return button ? TouchPoint(*button) : std::nullopt;
}

// Holds for one second a call, and does nothing while the button cannot be touched. SkipTo comes
// back to it as long as it finds no other way out.
void SpendBuildPoints(Driver& driver)
{
    if (const auto point = BuildButton()) {
        driver.Press(*point);
        driver.Wait(1);
        driver.Release();
    }
}

// Nor has the chest room one before its keys are used.
void OpenAChest(Driver& driver)
{
    const auto room = VisibleScreen("ChestRoomPage");
    for (ui::Button* button : Canvases().VisibleButtons())
        if (Object& object = button->GetObject(); room && object.name == "button" && object.IsInside(*room))
            if (const auto point = TouchPoint(object))
                return driver.Tap(*point);
}

// The names are the outer loop, so the order of WaysOut decides, not that of the buttons on the
// canvases. Buttons of the spared screen are passed over, or SkipTo could close the very screen it
// is after; those of a pop-up inside it are still pressed, because their ScreenOf is the pop-up.
std::optional<Vec2> FindWayOut(const Ref<Object>& spared)
{
    const auto buttons = Canvases().VisibleButtons();
    for (const std::string_view name : WaysOut)
        for (ui::Button* button : buttons)
            if (Object& object = button->GetObject(); object.name == name && !(spared && ScreenOf(object) == &*spared))
                if (const auto point = TouchPoint(object))
                    return point;
    return std::nullopt;
}

}  // namespace

Ref<Object> VisibleScreen(std::string_view name)
{
    // IsScreen is not asked, so any shown object with that name or class can begin a path.
    return Scenes::Root().FindWhere([&](Object& each) { return IsCalled(each, name) && IsShown(each); });
}

Ref<Object> FindElement(std::string_view path)
{
    const auto steps = Split(path, '/');
    Ref<Object> found = VisibleScreen(steps.front());
    // Ends with null at the first step that leads nowhere. Steps after the first are not tested
    // with IsShown, which is why IsVisible asks it of the result.
    for (std::size_t i = 1; i < steps.size() && found; ++i)
        found = FindBelow(*found, steps[i]);
    return found;
}

bool IsVisible(std::string_view path)
{
    const auto element = FindElement(path);
    return element && IsShown(*element);
}

std::optional<Vec2> TouchPoint(Object& element)
{
    const auto rect = element.Get<ui::Rect>();
    return rect ? Canvases().PressPoint(*rect) : std::nullopt;
}

std::vector<std::string> VisibleTexts()
{
    std::vector<std::string> texts;
    for (const ui::Text* text : Canvases().VisibleTexts())
        if (!text->WithoutTags().empty())
            texts.push_back(text->WithoutTags());
    return texts;
}

std::string Look()
{
    return Describe({.texts = VisibleTexts()});
}

std::string Outline()
{
    return Describe({});
}

std::vector<Vec2> TouchableButtons()
{
    std::vector<Vec2> points;
    for (const ui::Button* button : Canvases().VisibleButtons())
        if (const auto point = TouchPoint(button->GetObject()))
            points.push_back(*point);
    if (const auto point = BuildButton())
        points.push_back(*point);
    return points;
}

Vec2 Reach(Driver& driver, std::string_view path)
{
    constexpr float AtRest = 0.5f;  // pixels a frame
    std::optional<Vec2> point;
    const bool reached = driver.WaitUntil([&] {
        const auto element = FindElement(path);
        if (element)
            ScrollTowards(*element);
        // Keeps this check's point and hands back the previous one. The first check cannot
        // succeed, having nothing to compare with, and an element that loses its point starts
        // over. From y 300 to 300.2 counts as rest; from 300 to 304, as while scrolling, does not.
        const auto before = std::exchange(point, element ? TouchPoint(*element) : std::nullopt);
        return point && before && glm::distance(*point, *before) < AtRest;
    });
    if (!reached)
        throw Failure("cannot touch {}: {}", path, WhyUnreachable(path));
    return *point;
}

void SkipTo(Driver& driver, std::string_view name)
{
    constexpr double Glance = 0.25, Settled = 1, GiveUp = 180;  // seconds
    driver.Step(0);
    // Four looks in a row with the screen on top add up to 1 and end the loop; a single look
    // without it sets the count back to 0. The limit counts only the pauses between looks, not the
    // second that a hold takes.
    for (double onTop = 0, spent = 0; onTop < Settled; spent += Glance) {
        if (spent > GiveUp)
            throw Failure("found no way to {}", name);
        const auto screen = VisibleScreen(name);
        onTop = screen && IsOnTop(*screen) ? onTop + Glance : 0;
        // Nothing is pressed while the screen is on top. Otherwise a way out comes first, and the
        // build button and the chests have their turn only when there is none.
        if (const auto point = onTop == 0 ? FindWayOut(screen) : std::nullopt) {
            driver.Tap(*point);
        } else if (onTop == 0) {
            SpendBuildPoints(driver);
            OpenAChest(driver);
        }
        driver.Wait(Glance);
    }
}

}  // namespace varnock::drive
