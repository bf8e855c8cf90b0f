/*
 * Builds bars for stats and upgrade levels and animates them towards the values they are given.
 * StatBar lays two fills over each other to compare a current value with the next, and UpgradeItem
 * joins such a bar to a priced button. That button follows both the wallet and the last call of
 * Fill or SetAsMax, since each of these ends in ApplyMoneyRule. UpgradeBar shows steps as separate
 * segments instead of one fill.
 */
#include "core/ui/StatWidgets.h"

#include "combat/loadout/UpgradeRule.h"
#include "core/state/Wallet.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr Color neutralColor = theme::color::Gems;
constexpr Color betterColor = theme::color::Confirm;
constexpr Color worseColor = theme::color::Danger;
constexpr float fillDuration = 0.25f;
constexpr float trackHeight = 36;

std::string HexOf(Color color)
{
    // Gives the six digits that a color tag takes, without alpha: (1, 0.2, 0) becomes FF3300.
    // Channels must lie within 0 to 1, as a larger one would need a third digit.
    return fmt::format("{:02X}{:02X}{:02X}", RoundToInt(color.r * 255), RoundToInt(color.g * 255),
                       RoundToInt(color.b * 255));
}

ui::Box& AddTrack(ui::Parent parent)
{
    return ui::AddBox(parent, "track", {.color = theme::color::Ink, .radius = ui::fullyRound}).Height(trackHeight);
}

ui::Box& AddFill(ui::Box& track, std::string_view name)
{
    auto& fill = ui::AddBox(track, name, {.color = neutralColor, .radius = ui::fullyRound}).Fill(5);
    // Starting empty lets the first animated update grow the bar from nothing.
    fill.fillAmount = 0;
    return fill;
}

// A name at the left and, returned, a value at the right.
ui::Text& AddCaption(ui::Parent row, std::string_view key)
{
    // Flex gives the name the spare width, which pushes the value to the right end of the row.
    theme::Label(row, key).Colored(theme::color::Muted).Align(ui::Anchor::Left).Flex();
    return theme::Label(row);
}

}  // namespace

StatBar& StatBar::Create(ui::Parent parent, std::string_view name, const std::string& symbol, std::string_view key)
{
    auto& bar = ui::Add<StatBar>(parent, name).Column({.spacing = 8, .align = ui::Anchor::Center});
    auto& caption = ui::AddRow(bar, "caption", {.spacing = 12});
    theme::Symbol(caption, symbol, 56, theme::color::Muted);
    bar.statValue = AddCaption(caption, key);
    auto& track = AddTrack(bar);
    // The back bar is added first so that the front bar is drawn over it.
    bar.backBar = AddFill(track, "backBar");
    bar.frontBar = AddFill(track, "frontBar");
    return bar;
}

void StatBar::Fill(float currentStatValue, float nextStatValue, float minValue, float maxValue, bool isAnimated)
{
    constexpr float smallestMove = 0.01f;
    constexpr float pauseSeconds = 0.2f;
    if (currentStatValue == nextStatValue) {
        statValue->SetText(Format("{0:0}", currentStatValue));
    } else {
        backBar->color = nextStatValue > currentStatValue ? betterColor : worseColor;
        statValue->SetText(
            Format("{0:0} > <color=#{1}>{2:0}</color>", currentStatValue, HexOf(backBar->color), nextStatValue));
    }

    // The front bar takes the smaller value and the back bar the larger, so the difference sticks
    // out either way. On a scale of 0 to 100, going from 40 to 60 gives 0.4 and 0.6 with the
    // better colour; going from 60 to 40 gives the same lengths with the worse colour.
    float front = InverseLerp(minValue, maxValue, std::min(currentStatValue, nextStatValue));
    float back = InverseLerp(minValue, maxValue, std::max(currentStatValue, nextStatValue));
    // Needed for the immediate path too, since a running sequence would overwrite the amounts set
    // there.
    animation.Kill();
    if (!isAnimated) {
        frontBar->fillAmount = front;
        backBar->fillAmount = back;
        return;
    }
    animation = tween::Sequence(*this);
    // A bar within 0.01 of its goal is left where it is and takes no time in the sequence. When
    // both move, the run lasts 0.25 + 0.2 + 0.25 = 0.7 seconds; when only the back bar moves, it
    // starts at once.
    if (std::abs(frontBar->fillAmount - front) > smallestMove)
        animation.Append(tween::Field(*frontBar, frontBar->fillAmount, front, fillDuration)).AppendDelay(pauseSeconds);
    if (std::abs(backBar->fillAmount - back) > smallestMove)
        animation.Append(tween::Field(*backBar, backBar->fillAmount, back, fillDuration));
}

StatPanelItem& StatPanelItem::Create(ui::Parent parent, std::string_view name, std::string_view key,
                                     int maxUpgradePoint)
{
    auto& item = ui::Add<StatPanelItem>(parent, name).Column({.spacing = 8, .align = ui::Anchor::Center});
    item.levelText = AddCaption(ui::AddRow(item, "caption"), key);
    item.progressBar = AddFill(AddTrack(item), "progressBar");
    item.maxUpgradePoint = maxUpgradePoint;
    return item;
}

void StatPanelItem::UpdateView(int value, int previousLevel)
{
    Color change = previousLevel < value ? betterColor : worseColor;
    // For equal levels the change colour holds the worse one, so equality is tested again here and
    // below.
    levelText->SetText(std::to_string(value)).Colored(previousLevel == value ? White : change);
    progressBar->color = previousLevel == value ? neutralColor : change;
    tween::KillAll(*progressBar);
    // The bar moves on from its present amount: level 3 of 12 takes it to 0.25.
    tween::Field(*progressBar, progressBar->fillAmount, InverseLerp(0, float(maxUpgradePoint), float(value)),
                 fillDuration);
}

UpgradeItem& UpgradeItem::Create(ui::Parent parent, std::string_view name, const std::string& symbol,
                                 std::string_view key)
{
    auto& card = theme::Card(parent, name).Row({.spacing = theme::Gap, .padding = theme::Gap});
    auto& item = card.GetObject().Add<UpgradeItem>();
    item.statBar = StatBar::Create(card, "statBar", symbol, key).Flex();
    item.upgradeButton = theme::SmallButton(card, "upgradeButton", {}, theme::Tone::Action).Width(340);
    item.upgradeButtonShiny = ui::AddShine(item.upgradeButton, false);
    item.upgradeShiny = ui::AddShine(card, false);
    // This shine plays through once for each click, unlike the button's own.
    item.upgradeShiny->loop = false;
    item.upgradeButton->onClick.Connect(item, &UpgradeItem::OnUpgradeClick);
    Wallet::Instance().money.onChanged.Connect(item, &UpgradeItem::ApplyMoneyRule);
    return item;
}

void UpgradeItem::Init(std::function<void()> upgradeAction)
{
    upgradeCallback = std::move(upgradeAction);
    // Plays before any price is known; the ApplyMoneyRule call in Fill or SetAsMax then decides
    // whether it goes on.
    upgradeButtonShiny->Play();
}

void UpgradeItem::Fill(float currentValue, float nextValue, float minValue, float maxValue, int newPrice,
                       bool isAnimated)
{
    price = newPrice;
    isMaxLevel = false;
    theme::SetIcon(*upgradeButton, "icons/coin");
    theme::LabelOf(*upgradeButton).SetText(std::to_string(price));
    statBar->Fill(currentValue, nextValue, minValue, maxValue, isAnimated);
    ApplyMoneyRule();
}

void UpgradeItem::SetAsMax(float statValue, float minValue, float maxValue)
{
    isMaxLevel = true;
    theme::SetIcon(*upgradeButton, "");
    theme::LabelOf(*upgradeButton).SetText("MAX LV.");
    // Passing the value twice makes the bar show a single number and no difference.
    statBar->Fill(statValue, statValue, minValue, maxValue, false);
    ApplyMoneyRule();
}

void UpgradeItem::OnUpgradeClick()
{
    upgradeShiny->Play();
    // The copy keeps the function alive while it runs, even if it calls Init and replaces the
    // member.
    if (auto callback = upgradeCallback)
        callback();
}

void UpgradeItem::ApplyMoneyRule()
{
    // The old price stays stored at the maximum level, so the flag has to rule the button out
    // however many coins there are.
    upgradeButton->interactable = !isMaxLevel && Wallet::Instance().money >= price;
    upgradeButton->interactable ? upgradeButtonShiny->Play() : upgradeButtonShiny->Stop();
}

UpgradeBar& UpgradeBar::Create(ui::Parent parent, std::string_view name)
{
    auto& track = theme::Well(parent, name).Height(56).Row({.spacing = 6, .padding = 10});
    track.radius = 18;
    track.GetObject().SetActive(false);
    return track.GetObject().Add<UpgradeBar>();
}

void UpgradeBar::Init()
{
    GetObject().SetActive(true);
    for (int i = 0; i < combat::UpgradeRule::upgradeCountToLevel; ++i) {
        // Lines go only between segments and are not kept in barItems, so an index there equals a
        // step number.
        if (i > 0)
            ui::AddBox(*this, "line", {.color = theme::color::Edge}).Width(4);
        barItems.push_back(ui::AddBox(*this, "barItem", {.radius = 10}).Flex());
        Enable(*barItems.back(), false, false);
    }
}

void UpgradeBar::UpdateView(bool isMaxLevel, int upgradeCount)
{
    // With a count of 3, segments 0 to 2 are on and segment 2 blinks. A count of 0 makes the
    // blinking index -1, which matches none, and at the maximum level all are on and none blinks.
    for (int i = 0; i < Count(barItems); ++i)
        Enable(*barItems[i], i < upgradeCount || isMaxLevel, i == upgradeCount - 1 && !isMaxLevel);
}

void UpgradeBar::Enable(ui::Box& segment, bool isEnabled, bool isUpgradeTarget)
{
    constexpr float tintSeconds = 0.25f;
    constexpr float blinkSeconds = 0.75f;
    // The blink loops for ever and may have left the segment tinted and half faded, so it is
    // stopped before colour and alpha are restored.
    tween::KillAll(segment);
    segment.SetEnabled(isEnabled);
    segment.color = White;
    segment.alpha = 1;
    if (isUpgradeTarget) {
        tween::Tint(segment, betterColor, tintSeconds);
        tween::Fade(segment, 0, blinkSeconds).Loops(Tween::Forever, Tween::Loop::Yoyo);
    }
}

}  // namespace varnock::core
