/*
 * Lays out widgets and compares where they end up on the screen, in whole pixels counted from the
 * bottom left. The expected numbers rest on a starting screen of 1440 by 2960, on which one layout
 * unit is one pixel. No frame is run between a change and the next reading, so positions and sizes
 * must be up to date as soon as they are asked for. The later tests cover marked-up text, missing
 * pictures and the choice of language.
 */
#include "support/UiTest.h"

namespace varnock::ui {
namespace {

using Layouts = UiTest;

// Left, bottom, width and height on the screen.
template <class Widget>
std::array<int, 4> Where(Widget& widget)
{
    // Rounding hides the small errors that scaling and rotation leave behind.
    Area area = widget.GetRect().ScreenArea();
    return {RoundToInt(area.min.x), RoundToInt(area.min.y), RoundToInt(area.Size().x), RoundToInt(area.Size().y)};
}

TEST_F(Layouts, AnchorsFollowTheScreen)
{
    // The margins are left, top, right and bottom: 1440 - 10 - 30 = 1400 wide, with the lower edge
    // at 40.
    Rect& fill = AddRect(root, "fill").Fill({10, 20, 30, 40});
    Rect& band = AddRect(root, "band").Top(100, {64, 8});
    Rect& corner = AddRect(root, "corner").Place(Anchor::BottomRight, {-10, 10}, {200, 100});
    EXPECT_EQ(Where(fill), (std::array{10, 40, 1400, 2900}));
    EXPECT_EQ(Where(band), (std::array{64, 2852, 1312, 100}));
    EXPECT_EQ(Where(corner), (std::array{1230, 10, 200, 100}));

    // Half the height halves the units, although the width shrinks less. The band keeps its
    // margins of 64, now 32 pixels, and takes up the rest: 1000 - 64 = 936.
    Application::Instance().SetScreenSize({1000, 1480});
    EXPECT_EQ(Where(band), (std::array{32, 1426, 936, 50}));
    EXPECT_EQ(Where(corner), (std::array{895, 5, 100, 50}));
}

TEST_F(Layouts, ScreenPositionsPassThroughScaleAndRotation)
{
    Rect& parent = AddRect(root, "parent").Size(400, 400);
    parent.GetObject().SetLocalScale(2).SetLocalRotation(Euler(0, 0, 90));
    Rect& child = AddRect(parent, "child").Place(Anchor::Right, {0, 0}, {100, 20});
    // The child's centre is 150 to the right of its parent's. Turned and doubled, that is 300
    // above the screen's centre, at (720, 1780), and its 100 by 20 become 40 by 200.
    EXPECT_EQ(Where(child), (std::array{700, 1680, 40, 200}));
    // The position given is that of the centre: 100 - 20 = 80 and 200 - 100 = 100.
    child.SetScreenPosition({100, 200});
    EXPECT_EQ(Where(child), (std::array{80, 100, 40, 200}));
}

TEST_F(Layouts, AColumnFitsItsActiveChildrenInTheirOrder)
{
    Rect& column = AddColumn(root, "column", {.spacing = 10, .padding = 20}).Place(Anchor::BottomLeft).Width(500);
    Rect& first = AddRect(column, "first").Height(100);
    Rect& second = AddRect(column, "second").Size(200, 50);
    // A child with a place of its own is left out of the column, or its 900 would show in the
    // height.
    AddRect(column, "badge").Place(Anchor::TopRight, {0, 0}, {900, 900});
    // 20 + 100 + 10 + 50 + 20 = 200. The first child has no width and is stretched to 460; the
    // second keeps its 200 and is centred.
    EXPECT_EQ(Where(column), (std::array{0, 0, 500, 200}));
    EXPECT_EQ(Where(first), (std::array{20, 80, 460, 100}));
    EXPECT_EQ(Where(second), (std::array{150, 20, 200, 50}));

    // The front is the end of the order, which in a column is the bottom, so the second child
    // moves up.
    first.GetObject().MoveToFront();
    EXPECT_EQ(Where(second), (std::array{150, 130, 200, 50}));
    first.GetObject().SetActive(false);
    EXPECT_EQ(Where(column), (std::array{0, 0, 500, 90}));
    second.Height(60);
    EXPECT_EQ(Where(column), (std::array{0, 0, 500, 100}));
    second.GetObject().DestroyNow();
    // Without children the two paddings remain, and no spacing.
    EXPECT_EQ(Where(column), (std::array{0, 0, 500, 40}));
}

TEST_F(Layouts, ARowSharesWhatIsLeftAndNarrowsTextThatDoesNotFit)
{
    Rect& row = AddRow(root, "row", {.spacing = 20}).Bottom(100);
    AddRect(row, "icon").Size(200, 60);
    Rect& one = AddRect(row, "one").Flex();
    Rect& three = AddRect(row, "three").Flex(3);
    // 1440 less the icon and two gaps leaves 1200, shared 1 to 3.
    EXPECT_EQ(Where(one), (std::array{220, 0, 300, 100}));
    EXPECT_EQ(Where(three), (std::array{540, 0, 900, 100}));

    Text& label = AddText(row, "label", {.size = 80}, std::string(30, 'W'));
    // The text's natural width at size 80 is more than the remaining 1440 - 200 - 3 * 20 = 1180,
    // so it is cut to that, the flexible children get nothing, and the letters shrink.
    EXPECT_EQ(Where(label), (std::array{260, 0, 1180, 100}));
    EXPECT_LT(label.ShownSize(), 50);
}

TEST_F(Layouts, AGridCentresItsLastRow)
{
    Rect& grid = AddGrid(root, "grid", {.columns = 3, .cell = {Auto, 200}, .spacing = {30, 10}}).Bottom();
    std::vector<Rect*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&AddRect(grid, "cell"));
    // Auto shares out the width: (1440 - 2 * 30) / 3 = 460. The lone fourth cell is centred at
    // (1440 - 460) / 2 = 490.
    EXPECT_EQ(Where(*cells[2]), (std::array{980, 210, 460, 200}));
    EXPECT_EQ(Where(*cells[3]), (std::array{490, 0, 460, 200}));
}

TEST_F(Layouts, WrappedTextGrowsItsCardAndShrinksInAFixedOne)
{
    Box& card = AddBox(root, "card", {}).Place(Anchor::Center).Width(400);
    Text& text = AddText(card, "text", {.size = 40, .wrap = true}, "Short").Margin(20);
    EXPECT_EQ(card.GetRect().Size().y, 90);
    text.SetText("One sentence that needs three lines on this card");
    // A line at size 40 is 50 high, so three lines and two margins of 20 make 190.
    EXPECT_EQ(card.GetRect().Size().y, 190);
    EXPECT_EQ(text.ShownSize(), 40);

    // A fixed height leaves 80 inside the margins, too little for three lines of 50, so now the
    // text has to give way instead of the card.
    card.Height(120);
    EXPECT_GT(text.ShownSize(), 25);
    EXPECT_LT(text.ShownSize(), 36);
}

TEST_F(Layouts, TagsAreReadAndAnythingElseIsShown)
{
    // A stray closing tag and an unclosed opening one vanish, while unknown or malformed tags and
    // a broken byte are kept as text.
    for (auto [marked, plain] : {std::pair{"<b>a</b> <color=#FF0000>b</color>", "a b"},
                                 {"10 > <color=#3CCB6B80>15</color></color>", "10 > 15"},
                                 {"1 < 2 <b>x", "1 < 2 x"},
                                 {"<color=#12>x<i>", "<color=#12>x<i>"},
                                 {"Привет 世界 \xFF<", "Привет 世界 \xFF<"}}) {
        render::ShapedText text(marked, Font::Title);
        EXPECT_EQ(text.WithoutTags(), plain);
        EXPECT_GE(text.Wrap(0).size(), 2u) << "no room at all still ends";
    }
}

TEST_F(Layouts, AMissingSpriteIsReportedWithoutADevice)
{
    AddImage(root, "found", "symbol:settings");
    for (const char* name : {"icons/no_such_picture", "symbol:no_such_symbol"}) {
        AddImage(root, "missing", name);
        EXPECT_TRUE(TakeError(name));
    }
}

TEST_F(Layouts, TextFollowsTheLanguageUntilItIsSet)
{
    // The files disagree on the German word, and the second has no Russian. Both are reported, and
    // the text of the first is the one used.
    WriteContent("text/a.json", R"({"test_cat": {"en": "Cat", "de": "Katze", "es": "Gato", "ru": "Кот"}})");
    WriteContent("text/b.json", R"({"test_cat": {"en": "Cat", "de": "Kater", "es": "Gato"}})");
    Text& text = AddText(root, "text", {}).SetKey("test_cat");
    EXPECT_TRUE(TakeError("defined differently"));
    EXPECT_TRUE(TakeError("no text in Russian"));

    // A language is accepted by its English name as well as by its code. An unknown one is refused
    // and leaves the current language in place.
    EXPECT_TRUE(Translations::Instance().SetLanguage("German"));
    EXPECT_FALSE(Translations::Instance().SetLanguage("xx"));
    EXPECT_EQ(text.GetText(), "Katze");
    // Setting a text directly lets go of the key, so the change of language below must not
    // overwrite it.
    text.SetText("7");
    Translations::Instance().SetLanguage("ru");
    EXPECT_EQ(text.GetText(), "7");
    EXPECT_EQ(Translate("test_dog"), "test_dog");
    EXPECT_TRUE(TakeError("test_dog"));
}

}  // namespace
}  // namespace varnock::ui
