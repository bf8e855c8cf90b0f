/*
 * Drives buttons, a scroll list, a slider and a text field with simulated touches and typing, then
 * checks where they end up. Buttons made by the fixture share one click counter. Where motion has
 * to play out, a test lets time go by with Pass before it looks.
 */
#include "support/UiTest.h"

namespace varnock::ui {
namespace {

class Pointing : public UiTest {
protected:
    Button& Counted(Parent parent)
    {
        Button& button = AddButton(parent, "button");
        button.onClick.Connect(*this, [this] { ++clicks; });
        return button;
    }

    int clicks = 0;
};

TEST_F(Pointing, WhatKeepsAButtonFromBeingClicked)
{
    struct Case {
        const char* name;
        std::function<void(Group&, Button&)> change;
        int clicks;
    };
    const Case cases[] = {
        {"its own solid face", [](Group&, Button& b) { AddBox(b, "face", {}); }, 1},
        {"a glow over it", [](Group& g, Button&) { AddBox(g, "glow", {.softness = 40}); }, 1},
        {"a text over it", [](Group& g, Button&) { AddText(g, "text", {}, "x"); }, 1},
        {"fading in", [](Group& g, Button&) { g.alpha = 0; }, 1},
        {"a panel over it", [](Group& g, Button&) { AddBox(g, "panel", {}); }, 0},
        {"a higher canvas",
         [](Group& g, Button& b) {
             MakeCanvas(AddBox(g, "top", {}).GetObject(), 1);
             // Even as the front sibling the button loses the tap to the box on canvas 1: canvas
             // order outranks sibling order.
             b.GetObject().MoveToFront();
         },
         0},
        {"not interactable", [](Group&, Button& b) { b.interactable = false; }, 0},
        {"a locked group", [](Group& g, Button&) { g.interactable = false; }, 0},
        {"a group that lets touches pass", [](Group& g, Button&) { g.blocking = false; }, 0},
        {"masked away",
         [](Group& g, Button& b) {
             // Moved 200 aside, the 200-wide button begins 100 from the group's centre, while the
             // mask reaches 5.
             g.Size(10, 10).GetObject().Add<Mask>();
             b.Offset({200, 0});
         },
         0},
        {"inactive", [](Group& g, Button&) { g.GetObject().SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Group& group = AddGroup(root, "group");
        Button& button = Counted(group).Size(200, 200);
        c.change(group, button);
        Tap(button);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Otherwise the panel of one case would still cover the button of the next.
        root.DestroyChildren();
    }
}

TEST_F(Pointing, APressMayEndElsewhereOrOutliveItsButton)
{
    Button& button = Counted(root).Size(200, 200);
    Press({720, 1480});
    Move({100, 100});
    Release();
    Press({720, 1480});
    // The release then has to cope with a press whose target is gone.
    button.GetObject().DestroyNow();
    Step();
    Release();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointing, DraggingAListScrollsInsteadOfClickingAndComesToRestInside)
{
    ScrollView& list = AddScrollView(root, "list").Bottom(1000);
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(&Counted(list.Content()).Height(200));
    Press({700, 100});
    for (float y = 200; y <= 500; y += 100)
        Move({700, y});
    EXPECT_EQ(list.Distance(), 400);
    Release();
    Pass(3);
    EXPECT_EQ(clicks, 0);
    // Ten rows of 200 in a view of 1000 leave 1000 to scroll, and the drag's remaining speed
    // carries the list to that end. Rows 0 to 4 are then out of view.
    EXPECT_EQ(list.Distance(), 1000);
    EXPECT_FALSE(Canvases::Instance().IsVisible(rows[0]->GetRect()));
    EXPECT_EQ(Canvases::Instance().VisibleButtons(), std::vector(rows.begin() + 5, rows.end()));

    list.ScrollTo(rows[4]->GetRect(), 0.3f);
    Pass(0.4);
    EXPECT_EQ(rows[4]->GetRect().ScreenPosition().y, 500);
    input::Input::Instance().Scroll(5);
    Pass(0.4);
    EXPECT_EQ(list.NormalizedPosition(), 1);
    Tap(*rows[0]);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointing, ASliderFollowsTheFingerWithinItsRange)
{
    Slider& slider = Add<Slider>(root, "slider").Place(Anchor::BottomLeft, {100, 0}, {1000, 100});
    Rect& handle = AddRect(slider, "handle").Size(50, 50);
    slider.SetParts(nullptr, &handle);
    slider.SetRange(1, 3);
    Press({350, 50});
    // The track runs from 100 to 1100, so 350 is a quarter of the way: 1 + 0.25 * 2 = 1.5. The
    // move to 1400 is clamped to 1100.
    EXPECT_FLOAT_EQ(slider.Value(), 1.5f);
    Move({1400, 900});
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_EQ(handle.ScreenPosition(), Vec2(1100, 50));
}

TEST_F(Pointing, AFieldTakesWholeLettersWhileItHasTheFocus)
{
    TextInput& field = Add<TextInput>(root, "field").Size(600, 100);
    field.SetParts(AddText(field, "label", {}));
    field.characterLimit = 3;
    auto type = [&](const char* text) {
        input::Input::Instance().Type(text);
        Step();
    };
    type("x");
    Tap(field);
    type("яЖ\bñabc");
    // The backspace removes the whole Ж, two bytes in UTF-8, and the limit of 3 counts letters, so
    // b and c are dropped. Typing without the focus, before and after, changes nothing.
    EXPECT_EQ(field.GetText(), "яña");
    Tap({10, 10});
    type("\b");
    EXPECT_EQ(field.GetText(), "яña");
}

}  // namespace
}  // namespace varnock::ui
