/*
 * Builds the controls a player touches out of plain boxes, rows, pictures and texts. Raised
 * buttons go through Raised, which lays a ButtonFace on a bare clickable button. That look is held
 * by a Face component, which LabelOf, SetIcon and SetTone find again from the button alone. Round,
 * card and invisible buttons get no Face, so their look is set once, as they are built.
 */
#include "theme/Buttons.h"

#include "theme/Frames.h"
#include "theme/Readouts.h"

namespace varnock::theme {

using ui::Anchor;

namespace {

// Both the plate's bottom margin and the drop of its shadow, so the shadow stays inside the
// button: a height of 190 gives 176 to the plate and 14 to the lip.
constexpr float LipHeight = 14;

// The parts of a button's look that change after it is built.
struct Face : Component {
    // Colours plate, lettering and icon from one tone. A QuietButton has no plate, hence the test;
    // label and icon are used unchecked and must be set before the first call.
    void Paint(Tone next)
    {
        tone = next;
        const Color tint = ColorOf(tone);
        if (plate) {
            plate->color = Lighter(tint, 0.22f);
            plate->bottomColor = tint;
            plate->shadowColor = Darker(tint, 0.5f);
        }
        label->Colored(InkOn(tone));
        icon->color = icon->SpriteName().starts_with("symbol:") ? InkOn(tone) : White;
    }

    // An empty name switches the icon off. The repaint is needed because the icon's colour depends
    // on its name: after a change from glyph to picture, the ink tint would stay.
    void ShowIcon(const std::string& sprite)
    {
        icon->SetSprite(sprite).GetObject().SetActive(!sprite.empty());
        Paint(tone);
    }

    Tone tone = Tone::Plain;
    Ref<ui::Box> plate;
    Ref<ui::Image> icon;
    Ref<ui::Text> label;
};

// Finds the Face on the button itself (QuietButton) or on its plate (Raised), even while switched
// off. The result is dereferenced unchecked, so the button must have one; a SymbolButton has none.
Face& FaceOf(ui::Button& button)
{
    return *button.GetObject().GetInChildren<Face>(Search::IncludeInactive);
}

// Scales everything with the height: 190 gives an icon of 98.8 and letters of 102.6. The icon has
// no sprite yet, so the caller must go on to ShowIcon, which also does the first painting.
Face& AddFace(ui::Rect& row, float height)
{
    auto& face = row.GetObject().Add<Face>();
    row.Row({.spacing = height * 0.12f, .padding = {height * 0.2f, 0}});
    face.icon = Picture(row, "", height * 0.52f);
    ui::TextStyle lettering = style::Heading;
    lettering.size = height * 0.54f;
    face.label = ui::AddText(row, "label", lettering);
    return face;
}

ui::Button& Clickable(ui::Parent parent, std::string_view name)
{
    auto& button = ui::AddButton(parent, name);
    button.sound = "ui_click";
    return button;
}

ui::Button& Raised(ui::Parent parent, std::string_view name, std::string_view key, Tone tone, float height)
{
    auto& button = Clickable(parent, name).Height(height);
    auto& label = ButtonFace(button, tone, {}, height);
    if (!key.empty())
        label.SetKey(key);
    return button;
}

}  // namespace

ui::Text& ButtonFace(ui::Parent parent, Tone tone, const std::string& icon, float height)
{
    auto& plate = ui::AddBox(parent, "plate", {.radius = Corner, .shadowOffset = {0, -LipHeight}});
    plate.Margin({0, 0, 0, LipHeight});
    Face& face = AddFace(plate.GetRect(), height);
    face.plate = plate;
    face.tone = tone;
    // Paints for the first time, so plate and tone must be set before it.
    face.ShowIcon(icon);
    return *face.label;
}

ui::Button& Button(ui::Parent parent, std::string_view name, std::string_view key, Tone tone)
{
    return Raised(parent, name, key, tone, ButtonHeight);
}

ui::Button& SmallButton(ui::Parent parent, std::string_view name, std::string_view key, Tone tone)
{
    return Raised(parent, name, key, tone, SmallButtonHeight);
}

ui::Button& VideoButton(ui::Parent parent, std::string_view name, std::string_view key)
{
    auto& button = Button(parent, name, key, Tone::Confirm);
    SetIcon(button, "symbol:play_circle_filled");
    return button;
}

ui::Button& QuietButton(ui::Parent parent, std::string_view name, std::string_view key)
{
    auto& button = Clickable(parent, name).Height(TouchSize);
    Face& face = AddFace(button.GetRect(), TouchSize);
    face.ShowIcon({});
    // Colours the label after ShowIcon, whose painting would otherwise replace the muted colour
    // with Plain's ink.
    face.label->SetKey(key).Colored(color::Muted);
    return button;
}

ui::Text& LabelOf(ui::Button& button)
{
    return *FaceOf(button).label;
}

void SetIcon(ui::Button& button, const std::string& sprite)
{
    FaceOf(button).ShowIcon(sprite);
}

void SetTone(ui::Button& button, Tone tone)
{
    FaceOf(button).Paint(tone);
}

ui::Button& SymbolButton(ui::Parent parent, std::string_view name, const std::string& symbol, Tone tone, float size)
{
    auto& button = Clickable(parent, name).Size(size, size);
    const Color tint = ColorOf(tone);
    // At the default size of 140, the disc is inset by 8.4, which leaves room for its shadow 8
    // below.
    auto& disc = ui::AddBox(button, "disc",
                            {.color = Lighter(tint, 0.15f),
                             .bottomColor = tint,
                             .radius = ui::fullyRound,
                             .shadowColor = Darker(tint, 0.55f),
                             .shadowOffset = {0, -8}})
                     .Fill(size * 0.06f);
    Symbol(disc, symbol, size * 0.56f, InkOn(tone)).Place(Anchor::Center);
    return button;
}

ui::Button& CloseButton(ui::Parent header, std::string_view name)
{
    return SymbolButton(header, name, "close").Place(Anchor::Right);
}

ui::Button& InfoButton(ui::Parent header, std::string_view name)
{
    return SymbolButton(header, name, "help_outline").Place(Anchor::Left);
}

ui::Button& CardButton(ui::Parent parent, std::string_view name)
{
    auto& button = Card(parent, name).GetObject().Add<ui::Button>();
    button.sound = "ui_click";
    return button;
}

ui::Button& AnywhereButton(ui::Parent parent, std::string_view name)
{
    auto& button = ui::AddButton(parent, name).Fill();
    button.sinks = false;
    return button;
}

ui::Button& OutsideButton(const Screen& popup, std::string_view name)
{
    Object& card = popup.frame.GetObject();
    auto& button = AnywhereButton(*card.Parent(), name);
    button.sound = "ui_click";
    // Moves the button from the end to the card's place, over the Dim and under the card: Dim 0,
    // card 1, button 2 become Dim 0, button 1, card 2. Left last, it would cover the card.
    button.GetObject().SetSiblingIndex(card.SiblingIndex());
    return button;
}

Shortcut ShortcutButton(ui::Parent parent, std::string_view name, const std::string& sprite, std::string_view key)
{
    constexpr float StripHeight = 62;
    auto& button = CardButton(parent, name).Size(Shortcut::Size);
    // Spans 10 to 160 from the top, clear of the strip, which begins at 230 - 62 = 168.
    auto& picture = Picture(button, sprite, 150).Place(Anchor::Top, {0, -10});
    auto& strip = Well(button, "strip").Bottom(StripHeight);
    strip.corners = ui::Corners::Bottom;
    ui::TextStyle lettering = style::Label;
    lettering.size = 48;
    auto& caption = ui::AddText(strip, "caption", lettering).Fill({10, 0});
    if (!key.empty())
        caption.SetKey(key);
    return {button, picture, caption};
}

ui::Slider& Slider(ui::Parent parent, std::string_view name)
{
    constexpr float HandleSize = 96;
    // Keeps half a handle free on each side, so a handle centred on either end of the track stays
    // within the given width.
    auto& slider = ui::Add<ui::Slider>(parent, name).Height(TouchSize).Margin({HandleSize / 2, 0});
    auto& track = ui::AddBox(slider, "track", {.color = color::Ink, .radius = ui::fullyRound}).Height(32);
    auto& fill = ui::AddBox(track, "fill", {.color = color::Gems, .radius = ui::fullyRound});
    auto& handle =
        ui::AddBox(slider, "handle",
                   {.color = color::Text, .radius = ui::fullyRound, .border = 12, .borderColor = color::Gems})
            .Size(HandleSize, HandleSize);
    slider.SetParts(&fill.GetRect(), &handle.GetRect());
    return slider;
}

ui::TextInput& TextField(ui::Parent parent, std::string_view name, std::string_view placeholderKey)
{
    auto& well = Well(parent, name).Height(TouchSize);
    well.border = 4;
    well.borderColor = color::Edge;
    // Tags are off, so that what the player types shows as it was typed.
    ui::TextStyle lettering{.font = ui::Font::BodyBold, .size = 60, .color = color::Text, .readsTags = false};
    auto& label = ui::AddText(ui::AddMask(well, "room").Fill({Gap, 0}), "label", lettering);
    auto& input = well.GetObject().Add<ui::TextInput>();
    // The placeholder has the same inset as the mask, so it stands where the typed text does.
    input.SetParts(label, &Caption(well, placeholderKey).Fill({Gap, 0}));
    return input;
}

}  // namespace varnock::theme
