#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/CountingDevice.h"
#include "support/UiTest.h"

namespace varnock::ui {
namespace {

class Painting : public UiTest {
protected:
    static constexpr int unitsPerPixel = 4;

    Painting() { Application::Instance().SetScreenSize(referenceSize / float(unitsPerPixel)); }

    // The red of the frame at a point given in units.
    static int RedAt(const render::Pixels& frame, glm::ivec2 point)
    {
        point /= unitsPerPixel;
        return frame.rgba.at(((frame.size.y - 1 - point.y) * frame.size.x + point.x) * 4);
    }
};

TEST_F(Painting, ShapesFillsMasksAndDrawingsCoverWhatTheyShould)
{
    WriteContent("art/test/top_half.svg", R"(<svg viewBox="0 0 10 10"><path d="M0 0H10V5H0Z" fill="#fff"/></svg>)");
    AddBox(root, "ground", {.color = Black});
    auto& cells = AddGrid(root, "cells", {.cell = {400, 400}, .align = Anchor::BottomLeft, .reversed = true});
    AddBox(cells, "ring", {.color = Transparent, .radius = fullyRound, .border = 60});
    Box& dial = AddBox(cells, "dial", {});
    dial.fillFrom = FillFrom::Clockwise;
    dial.fillAmount = 0.25f;
    AddBox(AddMask(cells, "mask", 150), "large", {}).Size(2000, 2000);
    AddImage(cells, "drawing", "test/top_half");
    Group& faded = AddGroup(cells, "faded");
    faded.alpha = 0.5f;
    AddBox(faded, "box", {});

    const render::Pixels frame = render::Window::Instance().Capture();
    struct Case {
        const char* what;
        glm::ivec2 point;
        int red;
    };
    for (const Case& c : {Case{"ring", {30, 200}, 255},
                          {"its hole", {200, 200}, 0},
                          {"its corner", {20, 20}, 0},
                          {"first quarter", {700, 300}, 255},
                          {"second quarter", {700, 100}, 0},
                          {"inside the mask", {1000, 200}, 255},
                          {"its rounded corner", {812, 12}, 0},
                          {"outside it", {1300, 200}, 0},
                          {"top of the drawing", {200, 700}, 255},
                          {"its bottom", {200, 500}, 0},
                          {"faded", {600, 600}, 128}})
        EXPECT_NEAR(RedAt(frame, c.point), c.red, 2) << c.what;
}

// Large shapes and pictures are drawn as a cheap middle and a rim, and a shadow without its part under its own opaque
// shape. A group that greys and fades by an amount too small to change a byte keeps them whole, for comparison.
TEST_F(Painting, LargeShapesDrawnInPiecesLookAsTheyDidWhole)
{
    WriteContent("art/test/stripes.svg",
                 R"(<svg viewBox="0 0 8 8"><path d="M0 0H8V1H0ZM0 3H8V5H0Z" fill="#c84"/></svg>)");
    Group& all = AddGroup(root, "all");
    AddBox(all, "ground", {.color = Color::Hex(0x27395C), .bottomColor = Color::Hex(0x0E1626)});
    const Shape cardShape{.color = Color::Hex(0x3D4D6C),
                          .bottomColor = Color::Hex(0x1B2A44),
                          .radius = 90,
                          .border = 16,
                          .borderColor = Color::Hex(0x6B7FA8),
                          .shadowColor = Color::Hex(0x05091A, 0.6f),
                          .shadowOffset = {0, -30},
                          .shadowSoftness = 12};
    auto& card = AddBox(all, "card", cardShape).Place(Anchor::Top, {0, -200}, {1100, 1300});
    AddBox(card, "badge", {.color = Color::Hex(0xFFC04F), .radius = 30}).Place(Anchor::Center, {0, 0}, {500, 160});
    auto& window = AddMask(all, "window", 60).Place(Anchor::Bottom, {0, 200}, {1200, 900});
    AddImage(window, "picture", "test/stripes").Fill();
    AddBox(window, "dim", {.color = Color::Hex(0x05091A, 0.8f)}).Place(Anchor::Left, {0, 0}, {700, 900});
    Box& bar = AddBox(all, "bar",
                      {.color = Color::Hex(0x43C46B),
                       .radius = fullyRound,
                       .shadowColor = Black.WithAlpha(0.4f),
                       .shadowOffset = {0, -20}});
    bar.Place(Anchor::Center, {0, -500}, {1300, 300});
    bar.fillAmount = 0.7f;

    const render::Pixels cut = render::Window::Instance().Capture();
    const int cutCalls = render::Renderer::Instance().GetDevice()->counters.drawCalls;
    all.alpha = 0.99999f;
    all.grey = 1e-6f;
    const render::Pixels whole = render::Window::Instance().Capture();
    EXPECT_GT(cutCalls, render::Renderer::Instance().GetDevice()->counters.drawCalls) << "nothing was cut";

    ASSERT_EQ(cut.rgba.size(), whole.rgba.size());
    int differing = 0, largest = 0;
    for (size_t i = 0; i < cut.rgba.size(); ++i) {
        const int difference = std::abs(cut.rgba[i] - whole.rgba[i]);
        differing += difference > 0;
        largest = std::max(largest, difference);
    }
    EXPECT_LE(largest, 1) << "of 255";
    EXPECT_LT(differing, int(cut.rgba.size()) / 100) << differing;
}

// As under a pop-up's panel: what an opaque shape painted later hides altogether costs nothing, the hidden middles of
// the ground and the dimming behind it are cut out, and the frame looks as it did with all of it drawn.
TEST_F(Painting, WhatAnOpaqueShapeHidesIsLeftOut)
{
    AddBox(root, "ground", {.color = Color::Hex(0x27395C), .bottomColor = Color::Hex(0x0E1626)});
    Group& under = AddGroup(root, "under");
    auto& hidden = AddColumn(under, "hidden", {.spacing = 20}).Place(Anchor::Center, {0, 0}, {800, 1200});
    for (int i = 0; i < 6; ++i) {
        auto& card = AddBox(hidden, "card", {.color = Color::Hex(0xFFC04F), .radius = 20}).Height(150).Row();
        AddImage(card, "coin", "icons/coin").Width(100);
        AddText(card, "text", {}, std::to_string(i));
    }
    // Reaches far past the panel, but is seen only through a window under it.
    AddBox(AddMask(hidden, "window", 0).Height(150), "overflowing", {.color = Color::Hex(0x43C46B)}).Size(3000, 3000);
    auto& peeking = AddBox(under, "peeking", {.color = Color::Hex(0x43C46B), .radius = 20});
    peeking.Place(Anchor::Center, {0, -950}, {400, 200});  // reaches out under the panel's bottom edge
    Group& over = AddGroup(root, "over");
    AddBox(over, "dim", {.color = Black.WithAlpha(0.5f)});
    AddBox(over, "panel", {.color = Color::Hex(0x3D4D6C), .bottomColor = Color::Hex(0x1B2A44), .radius = 60})
        .Place(Anchor::Center, {0, 0}, {1200, 1800});
    AddBox(over, "badge", {.color = Color::Hex(0xFF0000)}).Place(Anchor::Center, {0, 0}, {200, 200});

    auto triangles = [] {
        render::Window::Instance().Capture();
        return render::Renderer::Instance().GetDevice()->counters.triangles;
    };
    const render::Pixels left = render::Window::Instance().Capture();
    const int all = triangles();
    hidden.GetObject().SetActive(false);
    EXPECT_EQ(triangles(), all) << "the cards under the panel were drawn";
    peeking.GetObject().SetActive(false);
    const int cut = triangles();
    EXPECT_LT(cut, all) << "the shape that peeks out was left out";
    over.alpha = 0.99999f;  // nothing is opaque
    EXPECT_GT(cut, triangles()) << "the ground and the dimming were not cut around the panel";
    EXPECT_EQ(RedAt(left, {720, 1480}), 255) << "what is painted over the panel";
    EXPECT_NEAR(RedAt(left, {720, 500}), 0x43 / 2, 2) << "the part of a shape that peeks out, dimmed";

    hidden.GetObject().SetActive(true);
    peeking.GetObject().SetActive(true);
    const render::Pixels drawn = render::Window::Instance().Capture();
    EXPECT_GT(render::Renderer::Instance().GetDevice()->counters.triangles, all);
    ASSERT_EQ(left.rgba.size(), drawn.rgba.size());
    int largest = 0;
    for (size_t i = 0; i < left.rgba.size(); ++i)
        largest = std::max(largest, std::abs(left.rgba[i] - drawn.rgba[i]));
    EXPECT_LE(largest, 1) << "of 255";
}

TEST_F(Painting, AListOfCardsWithTextAndPicturesTakesFewCalls)
{
    auto& list = AddScrollView(root, "list");
    for (int i = 0; i < 200; ++i) {
        auto& card = AddBox(list.Content(), "card", {.radius = 20}).Height(120).Row();
        AddImage(card, "coin", "icons/coin").Width(100);
        AddText(card, "text", {}, std::to_string(i));
    }
    render::Window::Instance().Capture();
    const render::DrawCounters cost = render::Renderer::Instance().GetDevice()->counters;
    EXPECT_LE(cost.drawCalls, 3);
    EXPECT_LT(cost.triangles, 400) << "rows out of view are skipped";
}

// A large drawing made in the frame that first shows it holds that frame up, so a view has it made beforehand, at each
// size at which it shows, and again when the pictures are dropped to make room.
TEST_F(Painting, APreparedDrawingIsNotMadeInTheFrameThatShowsIt)
{
    auto device = std::make_unique<CountingDevice>();
    const std::int64_t& written = device->texelsWritten;
    render::Renderer& renderer = render::Renderer::Instance();
    renderer.Attach(std::move(device));
    const glm::ivec2 screen(Application::ScreenSize());
    const auto frame = [&] {
        Step();
        const std::int64_t before = written;
        renderer.DrawFrame(screen, {0, 0, screen.x, screen.y});
        return written - before;
    };
    constexpr int fillers = 9;  // at the largest size, more than the painter keeps
    const auto disc = [&](const std::string& name) {
        WriteContent("art/test/" + name + ".svg",
                     R"(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#fff"/></svg>)");
        return "test/" + name;
    };
    // Six hundred pixels across: a texture of its own.
    Image& lens = AddImage(root, "lens", disc("lens")).Size(2400, 2400);
    Image& plain = AddImage(root, "plain", disc("plain")).Size(2400, 2400);
    for (Image* image : {&lens, &plain})
        image->GetObject().SetActive(false);
    Canvases::Instance().Prepare(lens, 1.5f);
    Canvases::Instance().Prepare(lens);
    EXPECT_GT(frame(), 2 * 600 * 600) << "both sizes are made while it is hidden";

    lens.GetObject().SetActive(true);
    for (const float scale : {1.5f, 1.f}) {
        lens.GetObject().SetLocalScale(scale);
        EXPECT_EQ(frame(), 0) << "at " << scale;
    }
    plain.GetObject().SetActive(true);
    EXPECT_GT(frame(), 600 * 600) << "what was not prepared is made when it shows";

    // So many large pictures that the next frame starts afresh.
    lens.GetObject().SetActive(false);
    plain.GetObject().SetActive(false);
    Rect& crowd = AddRect(root, "crowd");
    for (int i = 0; i < fillers; ++i)
        AddImage(crowd, "filler", disc(fmt::format("filler{}", i))).Size(2400, 2400).GetObject().SetLocalScale(4);
    frame();
    crowd.GetObject().SetActive(false);
    frame();
    lens.GetObject().SetActive(true);
    EXPECT_EQ(frame(), 0) << "made again once the pictures were dropped";
}

}  // namespace
}  // namespace varnock::ui
