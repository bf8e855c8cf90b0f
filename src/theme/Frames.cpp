/*
 * Lays out whole screens and the surfaces on them, and sets widgets in motion. Popup and Page tag
 * the root, put down a blocking layer, build the frame with its header, title, body and footer
 * over it, and return these as a Screen for the caller to fill. What is added later lies on top,
 * so the order of the calls matters. The components that move a widget run on real time and write
 * the scale or rotation of their own object.
 */
#include "theme/Frames.h"

#include "engine/runtime/Time.h"
#include "engine/tween/Tween.h"
#include "theme/Readouts.h"

namespace varnock::theme {

using ui::Anchor;

namespace {

constexpr float PopupWidth = 1280;
constexpr float RibbonHeight = 200;
constexpr float PageHeaderHeight = 190;

// Takes the angle from the clock instead of adding it up, so a slow frame loses nothing and
// objects of one speed turn in step.
class Turning : public Component {
public:
    explicit Turning(float degreesPerSecond) : speed(degreesPerSecond) {}

private:
    void OnUpdate() override
    {
        // Takes off whole turns before the narrowing to float, which keeps the angle precise:
        // after 100 seconds at -14, -1400 becomes -320.
        GetObject().SetLocalRotation(Euler(0, 0, static_cast<float>(std::fmod(Time::RealNow() * speed, 360))));
    }

    float speed;
};

// Swings the scale between 1 and 1 + growth, once in about 1.26 seconds (2 pi / 5). It sets the
// scale each frame, as PopIn's tween does, so the two do not belong on one object.
class Pulsing : public Component {
public:
    explicit Pulsing(float growth) : growth(growth) {}

private:
    void OnUpdate() override
    {
        constexpr double RadiansPerSecond = 5;
        GetObject().SetLocalScale(1 + growth *
                                          static_cast<float>(0.5 + 0.5 * std::sin(Time::RealNow() * RadiansPerSecond)));
    }

    float growth;
};

class PoppingIn : public Component {
    void OnEnabled() override { PopIn(GetObject()); }
};

ui::Text& TitleIn(ui::Parent parent, std::string_view key)
{
    // Leaves 172 free on each side: a header button of 140 and a gap of 32.
    return Title(parent, key).Fill({TouchSize + Gap, 0});
}

}  // namespace

Screen Popup(ui::Parent root, std::string_view titleKey, Tone ribbonTone)
{
    root.object.tag = ScreenTag;
    Dim(root);
    auto& card = Panel(root, "card").Place(Anchor::Center).Width(PopupWidth);
    card.Column({.spacing = Gap, .padding = {Margin, 0, Margin, Margin}});
    // Set on the card and not on the root, so that the Dim does not grow with it.
    PopInWhenShown(card.GetObject());

    // The ribbon straddles the card's top edge, and the header's buttons sit on its corners.
    auto& slot = ui::AddRect(card, "top").Height(RibbonHeight * 0.7f);
    // The slot is 140 high and the header 200, measured from the same bottom, so 60 stand out
    // above the card. Sideways it reaches 96 past the padded width of 1152, which makes 1344, or
    // 32 beyond each edge of the card; the ribbon takes the middle 1000.
    auto& header = ui::AddRect(slot, "header").Bottom(RibbonHeight, {-Margin - Gap, 0});
    const Color tint = ColorOf(ribbonTone);
    auto& ribbon = ui::AddBox(header, "ribbon",
                              {.color = Lighter(tint, 0.2f),
                               .bottomColor = tint,
                               .radius = Corner,
                               .shadowColor = Darker(tint, 0.5f),
                               .shadowOffset = {0, -14}})
                       .Fill({TouchSize + Gap, 0});
    auto& title = Title(ribbon, titleKey).Colored(InkOn(ribbonTone)).Fill({Gap, 0});

    auto& body = ui::AddColumn(card, "body", {.spacing = Gap, .padding = {0, Gap / 2}});
    auto& footer = ui::AddColumn(card, "footer", {.spacing = Gap});
    return {card.GetRect(), title, header, body, footer};
}

Screen Page(ui::Parent root, std::string_view titleKey, PageKind kind, Color tint)
{
    root.object.tag = ScreenTag;
    Backdrop(root, tint);
    const float bottom = kind == PageKind::Tab ? NavigationBarHeight + Gap : Margin;
    auto& frame = ui::AddColumn(root, "frame", {.spacing = Gap}).Fill({Margin, CurrencyBarHeight, Margin, bottom});
    auto& header = ui::AddRect(frame, "header").Height(PageHeaderHeight);
    // The title exists even without a key; a caller who sets its text later must switch the header
    // on too.
    header.GetObject().SetActive(!titleKey.empty());
    auto& title = TitleIn(header, titleKey);
    auto& body = ui::AddColumn(frame, "body", {.spacing = Gap}).Flex();
    auto& footer = ui::AddColumn(frame, "footer", {.spacing = Gap});
    return {frame, title, header, body, footer};
}

ui::Box& Backdrop(ui::Parent parent, Color tint)
{
    return ui::AddBox(parent, "backdrop", {.color = tint, .bottomColor = color::Ink}).Fill().Blocking();
}

ui::Box& Dim(ui::Parent parent, float opacity)
{
    auto& dim = ui::AddBox(parent, "dim", {.color = Color::Hex(0x060B16, opacity)}).Fill().Blocking();
    dim.GetObject().tag = DimTag;
    return dim;
}

ui::Box& Sky(ui::Parent parent)
{
    return ui::AddBox(parent, "sky", {.color = Color::Hex(0x3D8EDC), .bottomColor = Color::Hex(0xCDE9F5)}).Fill();
}

ui::Box& Panel(ui::Parent parent, std::string_view name)
{
    return ui::AddBox(parent, name,
                      {.color = Lighter(color::Panel, 0.03f),
                       .bottomColor = Darker(color::Panel, 0.25f),
                       .radius = Corner * 1.5f,
                       .border = 4,
                       .borderColor = color::Edge.WithAlpha(0.7f)});
}

ui::Box& Card(ui::Parent parent, std::string_view name)
{
    return ui::AddBox(parent, name,
                      {.color = Lighter(color::Raised, 0.04f),
                       .bottomColor = color::Raised,
                       .radius = Corner,
                       .shadowColor = color::Ink.WithAlpha(0.55f),
                       .shadowOffset = {0, -8}});
}

ui::Box& Card(ui::Parent parent, std::string_view name, Tone tone)
{
    auto& card = Card(parent, name);
    // Only the upper colour takes the tone; the lower one stays that of a plain card, so the tint
    // fades downwards.
    card.color = Mix(color::Raised, ColorOf(tone), 0.5f);
    card.border = 5;
    card.borderColor = ColorOf(tone);
    return card;
}

ui::Box& Well(ui::Parent parent, std::string_view name)
{
    return ui::AddBox(parent, name, {.color = color::Ink.WithAlpha(0.6f), .radius = Corner});
}

ui::Box& Medal(ui::Parent parent, std::string_view name, Tone tone)
{
    const Color tint = ColorOf(tone);
    return ui::AddBox(parent, name,
                      {.color = Lighter(tint, 0.15f),
                       .bottomColor = Darker(tint, 0.1f),
                       .radius = ui::fullyRound,
                       .border = 7,
                       .borderColor = Lighter(tint, 0.4f),
                       .shadowColor = color::Ink.WithAlpha(0.7f),
                       .shadowOffset = {0, -10}});
}

ui::Box& Pill(ui::Parent parent, std::string_view name, float height)
{
    return ui::AddBox(parent, name, {.color = color::Ink.WithAlpha(0.75f), .radius = ui::fullyRound})
        .Height(height)
        .Blocking(false)
        .Row({.spacing = 12, .padding = {height / 3, 0}});
}

ui::Box& Highlight(ui::Parent parent, std::string_view name, Tone tone)
{
    // Filling by -6 lets the outline reach 6 beyond its parent, and the radius grows by the same 6
    // to follow a Card's corner. Touches pass through to what it marks.
    return ui::AddBox(parent, name,
                      {.color = Transparent, .radius = Corner + 6, .border = 10, .borderColor = ColorOf(tone)})
        .Fill(-6)
        .Blocking(false);
}

ui::Text& Section(ui::Parent parent, std::string_view key)
{
    auto& row = ui::AddRow(parent, "section", {.spacing = Gap}).Height(120);
    // Called before and after the heading; both rules flex, so they share the spare width and keep
    // the heading centred.
    const auto rule = [&] { ui::AddBox(row, "rule", {.color = color::Edge, .radius = 3}).Height(6).Flex(); };
    rule();
    auto& text = Heading(row, key);
    rule();
    return text;
}

ui::Box& Glow(ui::Parent parent, float size, Color tint)
{
    return ui::AddBox(parent, "glow", {.color = tint.WithAlpha(0.35f), .radius = ui::fullyRound, .softness = size / 2})
        .Place(Anchor::Center, {0, 0}, Vec2(size / 2))
        .Blocking(false);
}

ui::Image& Rays(ui::Parent parent, float size, Color tint)
{
    auto& rays = ui::AddImage(parent, "rays", "theme/rays", tint).Place(Anchor::Center, {0, 0}, Vec2(size));
    KeepTurning(rays.GetObject(), -14);
    return rays;
}

ui::Image& Prize(ui::Parent parent, const std::string& sprite, float size, Color tint)
{
    auto& stage = ui::AddRect(parent, "prize").Height(size);
    // Comes before the picture, to lie behind it. For a size of 400, the rays are 540 and the
    // picture 320, so the rays reach 70 past the stage above and below.
    Rays(stage, size * 1.35f, tint);
    return Picture(stage, sprite, size * 0.8f).Place(Anchor::Center);
}

void KeepTurning(Object& object, float degreesPerSecond)
{
    object.Add<Turning>(degreesPerSecond);
}

void KeepPulsing(Object& object, float growth)
{
    object.Add<Pulsing>(growth);
}

void PopIn(Object& object, float fromScale)
{
    // Ends what is still running, so that a second call in mid-growth does not leave two tweens
    // writing the scale.
    tween::KillAll(object);
    // OutBack goes a little past 1 before it settles. Real time lets a pop-up grow while game time
    // stands still.
    tween::Scale(object.SetLocalScale(fromScale), 1, 0.3f).With(Ease::OutBack).RealTime();
}

void PopInWhenShown(Object& object)
{
    object.Add<PoppingIn>();
}

}  // namespace varnock::theme
