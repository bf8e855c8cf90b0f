/*
 * Builds the cards, plates and text lines of a shop out of the theme's simpler widgets. The
 * functions keep no state: each one adds its widgets under the given parent and returns references
 * to the parts that the screen goes on to fill. Banner, tile and showcase start from the same
 * tinted card, so a single tone sets their fill, border and light.
 */
#include "theme/Shop.h"

namespace varnock::theme {

using ui::Anchor;

namespace {

ui::Box& TintedCard(ui::Parent parent, std::string_view name, Tone tone)
{
    auto& card = Card(parent, name, tone);
    // Amber mixed with the panel's blue turns to mud, so it leans towards red instead.
    card.color = tone == Tone::Action ? Darker(Mix(color::Action, color::Danger, 0.3f), 0.28f)
                                      : Mix(color::Raised, ColorOf(tone), 0.5f);
    card.bottomColor = color::Panel;
    card.borderColor = ColorOf(tone).WithAlpha(0.75f);
    return card;
}

}  // namespace

Banner ShopBanner(ui::Parent parent, std::string_view name, const std::string& sprite, Tone tone, float height)
{
    constexpr float StageWidth = 500;
    auto& card = TintedCard(parent, name, tone).Height(height);
    // The mask lies 5 units inside the card, which keeps the rays off the border. At 1.6 × 500 =
    // 800 they spill past the stage and are cut at the mask.
    auto& stage = ui::AddRect(ui::AddMask(card, "light", Corner).Fill(5), "stage").Left(StageWidth);
    Rays(stage, StageWidth * 1.6f, Lighter(ColorOf(tone), 0.4f));
    // The shorter side sets the size: the default height of 480 gives 412.8, and a height of 600
    // stops at 430.
    auto& picture = Picture(stage, sprite, std::min(height, StageWidth) * 0.86f).Place(Anchor::Center);

    auto& column = ui::AddColumn(card, "column", {.spacing = 12}).Fill({StageWidth + Gap / 2, Gap, Gap, Gap});
    auto& title = Heading(column).Align(Anchor::Left).Height(100);
    auto& details = ui::AddColumn(column, "details", {.spacing = 12, .align = Anchor::Left}).Flex();
    auto& action = ui::AddRect(column, "action").Height(SmallButtonHeight);
    return {card, picture, title, details, action};
}

Tile ShopTile(ui::Parent parent, std::string_view name, const std::string& sprite, Tone tone)
{
    constexpr float Inset = 22;
    auto& card = TintedCard(parent, name, tone);
    card.Column({.padding = Inset});
    auto& title = Label(card).Height(76);
    // Takes the height that the title, amount and button leave over.
    auto& stage = ui::AddRect(card, "stage").Flex();
    Glow(stage, 380, ColorOf(tone));
    auto& picture = ui::AddImage(stage, "picture", sprite).Fill();
    auto& amount = ui::AddText(card, "amountText", style::Outlined(style::Heading)).Height(112);
    auto& action = ui::AddRect(card, "action").Height(SmallButtonHeight);
    return {card, title, picture, amount, action};
}

Captioned WaitPlate(ui::Parent parent, std::string_view name)
{
    auto& well = Well(parent, name).Row({.spacing = 12});
    auto& clock = Symbol(well, "schedule", 64, color::Action);
    return {well.GetRect(), clock, Label(well)};
}

ui::Rect& Showcase(ui::Parent parent, float height, Tone tone)
{
    auto& card = TintedCard(parent, "showcase", tone).Height(height);
    auto& window = ui::AddMask(card, "window", Corner).Fill(5);
    Rays(window, 1700, Lighter(ColorOf(tone), 0.4f));
    ui::AddParticles(window, "sparkles", ui::ParticleStyle::Sparkles()).Fill();
    // What the screen adds to this window lies over the rays and sparkles and is cut at the same
    // rounded corners.
    return window.GetRect();
}

ui::Text& Benefit(ui::Parent parent, const std::string& sprite, std::string_view key)
{
    auto& line = Card(parent, "benefit").Height(156).Row({.spacing = Gap, .padding = {Gap, 0}});
    Picture(line, sprite, 132);
    return Sentence(line, key).Align(Anchor::Left).Flex();
}

ui::Text& StruckOut(ui::Text& price)
{
    ui::TextStyle lettering = price.Style();
    lettering.size *= 0.68f;
    auto& text = ui::AddText(*price.GetObject().Parent(), "oldPriceText", lettering);
    // The new text was added last; moving it to the price's index puts it directly before the
    // price.
    text.Colored(price.color.WithAlpha(0.65f)).GetObject().SetSiblingIndex(price.GetObject().SiblingIndex());
    auto& line = ui::AddBox(text, "strike", {.color = color::Danger, .radius = 4});
    // Anchored to both ends at half height, so the line follows the text's width and reaches 6
    // units past it at each side.
    line.Anchors({0, 0.5f}, {1, 0.5f}).Height(7).Margin({-6, 0}).Blocking(false);
    line.GetObject().SetLocalRotation(Euler(0, 0, 8));
    return text;
}

ui::Button& LinkButton(ui::Parent parent, std::string_view name, std::string_view key)
{
    auto& button = ui::AddButton(parent, name).Height(TouchSize).Column({.align = Anchor::Center});
    button.sound = "ui_click";
    Caption(button, key).Colored(color::Gems);
    return button;
}

}  // namespace varnock::theme
