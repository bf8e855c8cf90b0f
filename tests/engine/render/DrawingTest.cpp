/*
 * Renders small scenes with a camera at the origin and judges them by captured pixels, or by draw
 * counters where cost matters. Models come from JSON snippets, and most are given a glow so their
 * colour can be compared directly. A change shows up after a step, which the pixel helpers take
 * before they capture. World points are turned into pixels by the same camera that draws them, so
 * the projection and the picture are tested against each other.
 */
#include "engine/camera/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Ui.h"
#include "support/CountingDevice.h"
#include "support/EngineTest.h"

namespace varnock::render {
namespace {

// Width and height of the screen in pixels; the pixel positions and counts below depend on it.
constexpr int side = 200;
constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};

// A camera at the origin that looks forward, at a blue background.
class DrawingTest : public EngineTest {
protected:
    DrawingTest() : scene(Scenes::Persistent()), eye(scene.AddChild("eye").Add<camera::Camera>())
    {
        Application::Instance().SetScreenSize(Vec2(side));
        eye.background = blue;
        // Fog would mix into the colours that are compared here; the fog test switches it on for
        // itself.
        Renderer::Instance().lighting.fog.enabled = false;
    }

    // Wraps the parts in a model description; the doubled braces are how fmt writes a literal one.
    // Each call adds another object, so earlier models stay in the scene.
    ModelRenderer& Show(std::string_view parts)
    {
        const auto model = Models::Build(json::Document::Parse(fmt::format(R"({{"parts": [{}]}})", parts)));
        return scene.AddChild("model").Add<ModelRenderer>().SetModel(model);
    }

    Color Pixel(Vec2 point)
    {
        Step();
        const Pixels frame = Window::Instance().Capture();
        // Points count up from the bottom, captured rows down from the top, so the row is flipped:
        // (50, 150) is row 49 and starts at byte 4 * (49 * 200 + 50) = 39400. A point outside the
        // picture throws.
        const std::uint8_t* pixel = &frame.rgba.at(4 * ((side - 1 - int(point.y)) * side + int(point.x)));
        return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f};
    }
    Color At(Vec3 point) { return Pixel(eye.WorldToScreen(point)); }

    Object& scene;
    camera::Camera& eye;
};

::testing::AssertionResult Near(Color actual, Color expected)
{
    // 0.03 is between 7 and 8 steps of 255 if a single channel is off.
    if (glm::distance(Vec3(actual.r, actual.g, actual.b), Vec3(expected.r, expected.g, expected.b)) < 0.03f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "it is " << json::Write(actual);
}

TEST_F(DrawingTest, AModelShowsWhereTheCameraSaysAndAsItsAppearanceSays)
{
    ModelRenderer& box =
        Show(R"({"node": "lid", "box": 1, "at": [1, 1, 5], "color": {"color": "#FF0000", "glow": 1}})");
    // Two points on the front face, which spans y from 0.5 to 1.5 at z = 4.5, on either side of
    // the clipping plane at y = 1.
    const Vec3 upper(1, 1.3f, 4.5f), lower(1, 0.7f, 4.5f);
    EXPECT_TRUE(Near(At(upper), red));
    EXPECT_TRUE(Near(At({-1, 1, 5}), blue));

    box.appearance = {.flash = green};
    EXPECT_TRUE(Near(At(upper), green));
    // Assigning a whole appearance resets the fields not named, so the flash is gone here.
    box.appearance = {.tint = White.WithAlpha(0.5f)};
    EXPECT_TRUE(Near(At(upper), Mix(blue, red, 0.5f)));
    box.appearance = {.clip = Appearance::Plane{{0, 1, 0}}};
    EXPECT_TRUE(Near(At(upper), blue));
    EXPECT_TRUE(Near(At(lower), red));

    box.appearance = {};
    box.Node("lid").SetPosition({-1, 1, 5});
    EXPECT_TRUE(Near(At({-1, 1, 5}), red));
    box.GetObject().layer = 3;
    // Clears the bit of layer 3 alone, so the model disappears for this camera while staying
    // enabled.
    eye.cullingMask = ~(1u << 3);
    EXPECT_TRUE(Near(At({-1, 1, 5}), blue));

    auto& line = scene.AddChild("line").Add<LineRenderer>();
    line.points = {{-2, 0, 5}, {2, 0, 5}};
    line.style = {0.5f, 0.5f, green, green, 0};
    EXPECT_TRUE(Near(At({1, 0, 5}), green));
    line.SetEnabled(false);
    EXPECT_TRUE(Near(At({1, 0, 5}), blue));
}

TEST_F(DrawingTest, EachFogModeFollowsItsFormula)
{
    Show(R"({"box": [9, 9, 1], "at": [0, 0, 10.5], "color": {"color": "#FF0000", "glow": 1}})");
    // The box's face is at a distance of 10. Linear fog from 5 to 25 leaves (25 - 10) / 20 = 0.75
    // of its colour; a density of 0.07 gives an exponent of 0.7, or 0.49 when squared.
    for (auto [mode, clearness] : {std::pair{FogMode::Linear, 0.75f},
                                   {FogMode::Exponential, std::exp(-0.7f)},
                                   {FogMode::ExponentialSquared, std::exp(-0.49f)}}) {
        Renderer::Instance().lighting.fog = {true, mode, green, 5, 25, 0.07f};
        EXPECT_TRUE(Near(At({0, 0, 10}), Mix(green, red, clearness))) << ToName(mode);
    }
}

TEST_F(DrawingTest, SomethingOutOfViewCastsACoolShadowIntoIt)
{
    Renderer::Instance().lighting.sun = {.heading = 90, .elevation = 45};
    Show(R"({"plane": [400, 400], "at": [0, -2, 0], "color": "#909090"})");
    // Hangs 10 above the ground, so under a sun at 45 degrees its shadow falls 10 to the side, at
    // x = 0 and z = 6. The box itself is about 59 degrees off the view's axis and not seen.
    Show(R"({"box": 2, "at": [10, 8, 6]})");

    const Color shadow = At({0, -2, 6}), sunlit = At({0, -2, 12});
    EXPECT_LT(shadow.r, 0.75f * sunlit.r);
    EXPECT_GT(shadow.r, 0.4f * sunlit.r);
    // The ground is grey, so the extra blue can only come from the light that reaches the shadow.
    EXPECT_GT(shadow.b, shadow.r);
}

// Nothing clears the picture behind the sky, so the sky must reach every pixel that the solids leave.
TEST_F(DrawingTest, TheSkyCoversWhateverTheLastFrameLeftBehindTheSolids)
{
    eye.background.reset();
    // One colour from top to bottom, without glow or clouds, so a pixel of anything else stands
    // out.
    Renderer::Instance().lighting.sky = {
        .zenith = green, .middle = green, .horizon = green, .glow = Transparent, .clouds = 0};
    // Fills the view to its corners, so a pixel that the sky misses later would still be red.
    ModelRenderer& wall = Show(R"({"box": [40, 40, 1], "at": [0, 0, 5], "color": {"color": "#FF0000", "glow": 1}})");
    EXPECT_TRUE(Near(Pixel({4, 4}), red));

    wall.SetEnabled(false);
    Step();
    const Pixels frame = Window::Instance().Capture();
    int others = 0;
    for (std::size_t at = 0; at < frame.rgba.size(); at += 4)
        others += !Near({frame.rgba[at] / 255.f, frame.rgba[at + 1] / 255.f, frame.rgba[at + 2] / 255.f}, green);
    EXPECT_EQ(others, 0);
}

// The share of pixels that differ by more than a trace.
float Unlike(const Pixels& picture, const Pixels& other)
{
    // Channels may differ by up to 6 of 255. A pixel counts once, however many channels are off,
    // and alpha is ignored.
    int count = 0;
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4)
        for (std::size_t channel = at; channel < at + 3; ++channel)
            if (std::abs(int(picture.rgba[channel]) - int(other.rgba[channel])) > 6) {
                ++count;
                break;
            }
    return float(count) / float(picture.rgba.size() / 4);
}

// The shadows of what stands still are drawn once and copied from then on, while the view stays near.
TEST_F(DrawingTest, StillShadowsLookTheSameAndGoWithTheirCaster)
{
    Window::Instance();  // which brings the device
    Renderer& renderer = Renderer::Instance();
    renderer.lighting.sun = {.heading = 90, .elevation = 45};
    const Vec3 shaded(0, -2, 6), sunlit(0, -2, 12);
    auto frame = [&] {
        Step();
        return Window::Instance().Capture();
    };
    // Shadows that are kept need not be drawn again, so they show as a lower count of triangles.
    auto triangles = [&] {
        Step();
        return renderer.DrawFrame({side, side}, {0, 0, side, side}).triangles;
    };
    // Gives the renderer enough unchanged frames to start keeping the shadows.
    auto settle = [&] {
        for (int i = 0; i < 12; ++i)
            triangles();
    };
    constexpr std::string_view ground = R"({"plane": [400, 400], "at": [0, -2, 0], "color": "#909090"})",
                               door = R"({"node": "door", "box": 2, "at": [10, 8, 6]})";

    // What a view turned a little shows, drawn without still shadows, as the casters are new; then from them.
    eye.GetObject().SetRotation(Euler(0, 4, 0));
    Ref<Object> floor(Show(ground).GetObject()), caster(Show(door).GetObject());
    // Counted before the capture, in the first frame of the new casters.
    const int fresh = triangles();
    const Pixels turned = frame();
    // New objects replace these, so that the shadows settle in the straight view and the turned
    // one has to make do with them.
    floor->DestroyNow();
    caster->DestroyNow();
    eye.GetObject().SetRotation({});
    Show(ground);
    caster = Show(door).GetObject();
    settle();
    EXPECT_LT(triangles(), fresh) << "the shadows are kept";
    eye.GetObject().SetRotation(Euler(0, 4, 0));
    // At most 80 of the 40000 pixels may differ.
    EXPECT_LT(Unlike(frame(), turned), 0.002f);
    caster->DestroyNow();

    using Change = std::function<void(ModelRenderer&)>;
    // Each change takes the shadow off the shaded spot in its own way: by moving the node or the
    // whole object to z = 30, by making it translucent, by clipping away the box, which lies
    // wholly above the plane, by its flag, or by removal.
    for (auto [name, change] : {
             std::pair<std::string_view, Change>{
                 "opened", [](ModelRenderer& door) { door.Node("door").SetPosition({10, 8, 30}); }},
             {"moved", [](ModelRenderer& door) { door.GetObject().SetPosition({0, 0, 24}); }},
             {"faded", [](ModelRenderer& door) { door.appearance.tint = White.WithAlpha(0.4f); }},
             {"clipped", [](ModelRenderer& door) { door.appearance.clip = Appearance::Plane{{0, 0, 0}, Up}; }},
             {"unshadowed", [](ModelRenderer& door) { door.appearance.castsShadow = false; }},
             {"destroyed", [](ModelRenderer& door) { door.GetObject().DestroyNow(); }},
         }) {
        ModelRenderer& shown = Show(door);
        caster = shown.GetObject();
        settle();
        // Makes sure the shadow was there, as the check after the change would otherwise pass
        // without one.
        ASSERT_LT(At(shaded).r, 0.75f * At(sunlit).r) << name;
        change(shown);
        EXPECT_TRUE(Near(At(shaded), At(sunlit))) << name;
        // The last change has destroyed it already; the Ref tells, where the reference could not.
        if (caster)
            caster->DestroyNow();
    }
}

// The view's edges are smoothed by a filter, and a live view's by multisampling; what lies inside a surface or the
// background is not blurred.
TEST_F(DrawingTest, TheEdgesOfTheViewAndOfALiveViewAreSmoothedAndNothingElse)
{
    Show(R"({"box": [2, 2, 0.1], "at": [0, 0, 5], "turn": [0, 0, 20], "color": {"color": "#FF0000", "glow": 1}})");
    // The outline of the square in pixels: four times its lower edge.
    const float edgePixels = 4 * glm::distance(eye.WorldToScreen({-1, -1, 5}), eye.WorldToScreen({1, -1, 5}));
    auto blends = [&] {
        Step();
        const Pixels frame = Window::Instance().Capture();
        int count = 0;
        for (std::size_t at = 0; at < frame.rgba.size(); at += 4) {
            const Color color{frame.rgba[at] / 255.f, frame.rgba[at + 1] / 255.f, frame.rgba[at + 2] / 255.f};
            // Neither colour of the scene, so a mixture of both: a smoothed edge pixel.
            count += !Near(color, red) && !Near(color, blue);
        }
        return count;
    };
    // Too few mixtures would mean jagged edges, more than three to a pixel of outline a blurred
    // picture.
    EXPECT_GT(blends(), edgePixels / 2);
    EXPECT_LT(blends(), 3 * edgePixels);
    EXPECT_TRUE(Near(At({0.5f, 0, 4.9f}), red));
    EXPECT_TRUE(Near(Pixel({4, 4}), blue));

    // Stands where the eye does, with the same size and background, so its picture over the whole
    // canvas has to meet the same bounds.
    auto& booth = scene.AddChild("booth").Add<camera::Camera>(Vec2(side));
    booth.background = blue;
    Object& canvas = scene.AddChild("canvas");
    ui::MakeCanvas(canvas);
    ui::AddImage(canvas, "image", "").Fitted(ui::Image::Fit::Stretch).Fill().SetPicture(*booth.GetPicture());
    EXPECT_GT(blends(), edgePixels / 2);
    EXPECT_LT(blends(), 3 * edgePixels);
}

TEST_F(DrawingTest, TheCanvasShowsIconsAndOffscreenViewsUprightAndCutOut)
{
    // The red part fills the upper half and the pole below is thin, so a picture drawn upside down
    // would swap the two pixels that are tested.
    WriteContent("models/flag.json", R"({"parts": [
        {"box": [2, 1, 0.1], "at": [0, 0.5, 0], "color": {"color": "#FF0000", "glow": 1}},
        {"box": [0.1, 1, 0.1], "at": [0, -0.5, 0]}]})");
    // Far above the eye's view, so red can reach the screen only through the canvas.
    AddModel(scene, "flag").GetObject().SetPosition({0, 500, 2});
    auto& booth = scene.AddChild("booth").SetPosition({0, 500, 0}).Add<camera::Camera>(Vec2(64));
    Object& canvas = scene.AddChild("canvas");
    ui::MakeCanvas(canvas);
    ui::Image& image = ui::AddImage(canvas, "image", "model:flag").Fitted(ui::Image::Fit::Stretch).Fill();
    EXPECT_TRUE(Near(Pixel({50, 150}), red));
    // Beside the pole the picture is transparent and the eye's background shows through.
    EXPECT_TRUE(Near(Pixel({50, 50}), blue));

    image.SetPicture(*booth.GetPicture());
    EXPECT_TRUE(Near(Pixel({50, 150}), red));
    EXPECT_TRUE(Near(Pixel({50, 50}), blue));
    booth.GetObject().SetRotation(Euler(0, 180, 0));
    EXPECT_TRUE(Near(Pixel({50, 150}), blue)) << "the view is live";
}

// An offscreen view is drawn only as far as it is seen, and drawn again when more of it is seen in the same frame.
TEST_F(DrawingTest, AnOffscreenViewLooksTheSameWhereverItIsSeen)
{
    Show(R"({"box": [1.4, 2.6, 0.1], "at": [0, 0, 5], "turn": [0, 0, 25], "color": {"color": "#FF0000"}})");
    auto& booth = scene.AddChild("booth").Add<camera::Camera>(Vec2(side));
    booth.background = blue;
    Object& canvas = scene.AddChild("canvas");
    ui::MakeCanvas(canvas);
    // The left view is cut at its middle, across the box's edges; the right one is whole.
    auto& window = ui::AddMask(canvas, "window").Anchors({0, 0.5f}, {0.5f, 1});
    // The window is the upper left quarter, 100 pixels high. Anchored from -1 to 1 the image is
    // twice as high, 200 pixels, and its lower half is cut off.
    auto& left = ui::AddImage(window, "left", "").Fitted(ui::Image::Fit::Stretch).Anchors({0, -1}, {1, 1});
    left.SetPicture(*booth.GetPicture());
    auto& right = ui::AddImage(canvas, "right", "").Fitted(ui::Image::Fit::Stretch).Anchors({0.5f, 0}, {1, 1});
    right.SetPicture(*booth.GetPicture());
    auto frame = [&] {
        Step();
        return Window::Instance().Capture();
    };
    // Compares bytes exactly, alpha included, in a rectangle whose rows count from the top and
    // whose far corner is excluded.
    auto same = [](const Pixels& a, const Pixels& b, glm::ivec2 from, glm::ivec2 to) {
        int differing = 0;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    const std::size_t at = 4 * (std::size_t(y) * side + x) + channel;
                    differing += a.rgba.at(at) != b.rgba.at(at);
                }
        return differing;
    };

    right.GetObject().SetActive(false);
    const Pixels cutAlone = frame();
    right.GetObject().SetActive(true);
    const Pixels cutAndWhole = frame();
    // The window grows to full height and the image's anchors change with it, so the image keeps
    // its place and size and just the cut goes away.
    window.Anchors({0, 0}, {0.5f, 1});
    left.Anchors({0, 0}, {1, 1});
    const Pixels bothWhole = frame();

    const glm::ivec2 top(0, 0), middleLeft(side / 2, side / 2), bottomRight(side, side);
    EXPECT_EQ(same(cutAlone, bothWhole, top, middleLeft), 0) << "the cut view where it is seen";
    EXPECT_EQ(same(cutAndWhole, bothWhole, {side / 2, 0}, bottomRight), 0) << "the whole one beside it";
    // Proves that the mask did cut something; without it the comparisons above would say little.
    EXPECT_GT(same(cutAlone, bothWhole, {0, side / 2}, {side / 2, side}), 0) << "below the cut";
}

// Drawn at the size at which the canvas shows it, never above its own, into a corner of one texture; the size holds
// through a frame, for the canvas keeps what it was given until the frame is drawn.
TEST_F(DrawingTest, AnOffscreenViewIsDrawnWithNoMorePixelsThanItIsShownAt)
{
    auto& booth = scene.AddChild("booth").Add<camera::Camera>(Vec2(side));
    Object& canvas = scene.AddChild("canvas");
    ui::MakeCanvas(canvas);
    // Half of the 200 pixels each way, so the view is shown at 100.
    auto& image = ui::AddImage(canvas, "image", "").Fitted(ui::Image::Fit::Stretch).Anchors({0, 0}, {0.5f, 0.5f});
    image.SetPicture(*booth.GetPicture());
    Picture& picture = *booth.GetPicture();
    std::set<const Texture*> textures;
    // Asking is not free of effect: the size asked for here counts towards the next frame's
    // drawing. The result is the part of the texture in use, in pixels.
    auto drawn = [&](Vec2 onScreen) {
        const Picture::Drawn part = picture.Resolve({Vec2(0), Vec2(side)}, onScreen);
        textures.insert(part.texture);
        return glm::ivec2(glm::round(Vec2(part.texture->Size()) * part.uv.Size()));
    };
    auto frame = [this] {
        Step();
        Window::Instance().Capture();
    };

    frame();
    EXPECT_EQ(drawn(Vec2(1)), glm::ivec2(side / 2)) << "as the canvas showed it";
    // 600 is asked for, but the picture keeps its 100 until the next frame, where the request is
    // capped at 200.
    EXPECT_EQ(drawn(Vec2(3 * side)), glm::ivec2(side / 2)) << "in the same frame";
    frame();
    EXPECT_EQ(drawn(Vec2(1)), glm::ivec2(side)) << "the larger size of the frame before, and no more than its own";
    // No large request was made since, so the size falls back to what the canvas needs.
    frame();
    EXPECT_EQ(drawn(Vec2(1)), glm::ivec2(side / 2));
    image.Anchors({0, 0}, {0.6f, 0.6f});
    frame();
    EXPECT_EQ(drawn(Vec2(1)), glm::ivec2(0.6f * side));
    // Changing sizes use a larger or smaller part of the same texture instead of making new ones.
    EXPECT_EQ(textures.size(), 1u);
}

TEST_F(DrawingTest, AFigureIsOneDrawCallAndSceneryOutOfViewIsNone)
{
    Renderer& renderer = Renderer::Instance();
    // Draws no picture; the counters are all this test needs.
    renderer.Attach(MakeNullDevice());
    // Keeps shadow drawing out of the counts.
    renderer.lighting.sun.shadowDistance = 0;
    auto cost = [&] {
        Step();
        return renderer.DrawFrame({side, side}, {0, 0, side, side});
    };
    // The cost of a frame without models, to be subtracted from the next.
    const DrawCounters empty = cost();

    Show(R"({"node": "link", "box": 0.1, "at": [0, 0, 5], "repeat": 30, "step": [0, 0.1, 0]})");
    const DrawCounters figure = cost();
    // The thirty links move with one node and have to share a call.
    EXPECT_EQ(figure.drawCalls, empty.drawCalls + 1);

    constexpr int triangles = 1000 * 12;
    // A thousand turns of 0.36 degrees close a ring around the eye, at a distance of 100. A view
    // of 60 degrees takes in a sixth of it; less than a third may be drawn, so most of the ring
    // has to be culled.
    Show(R"({"box": 0.2, "at": [0, 0, 100], "repeat": 1000, "stepTurn": [0, 0.36, 0]})");
    const DrawCounters scenery = cost();
    EXPECT_GE(scenery.triangles - figure.triangles, triangles / 6);
    EXPECT_LT(scenery.triangles - figure.triangles, triangles / 3);
    EXPECT_LE(scenery.drawCalls - figure.drawCalls, 4);
}

// A program built in the middle of a fight holds up its frame, so a view has them all before its first spark.
TEST_F(DrawingTest, TheFirstGlowOfAViewBuildsNoProgram)
{
    auto counter = std::make_unique<CountingDevice>();
    // Taken before the device is handed over: the renderer owns it from then on, and the reference
    // holds as long as the device lives.
    const int& programs = counter->programs;
    Renderer& renderer = Renderer::Instance();
    renderer.Attach(std::move(counter));
    auto frame = [&] {
        Step();
        renderer.DrawFrame({side, side}, {0, 0, side, side});
    };
    Show(R"({"box": 1, "at": [0, 0, 5]})");
    frame();
    // Counted after a frame with nothing but a plain box, so a program built for the line would
    // raise it.
    const int before = programs;

    scene.AddChild("laser").Add<LineRenderer>().points = {{-1, 0, 4}, {1, 0, 4}};
    frame();
    EXPECT_EQ(programs, before);
}

TEST(GameArea, AWindowWiderThanATabletGetsSideBars)
{
    EXPECT_EQ(Window::GameArea({540, 1110}), (PixelRect{0, 0, 540, 1110}));
    // The area is 3/4 as wide as it is high, 1080 * 3/4 = 810, and centred: (1920 - 810) / 2 =
    // 555. The narrower window above is used whole.
    EXPECT_EQ(Window::GameArea({1920, 1080}), (PixelRect{555, 0, 810, 1080}));
}

}  // namespace
}  // namespace varnock::render
