/*
 * Builds four small widgets, each made by a static Create that adds its parts and keeps references
 * to them for later updates. The reward number and the path item change only when their owner
 * calls them, as does the perk card, while the price tag also listens to the wallet and recolours
 * itself.
 */
#include "core/ui/SmallViews.h"

#include "combat/campaign/LevelConfig.h"
#include "core/state/Wallet.h"
#include "theme/Theme.h"

namespace varnock::core {

RewardView& RewardView::Create(ui::Parent parent, std::string_view name)
{
    auto& view = ui::Add<RewardView>(parent, name);
    view.valueText = theme::Heading(view);
    view.Hide();
    return view;
}

void RewardView::Show(int value)
{
    constexpr float popSeconds = 0.2f;
    Object& text = valueText->SetText(std::to_string(value)).GetObject();
    text.SetActive(true);
    // A pop still running from an earlier value would pull the scale along with the new one.
    tween::KillAll(text);
    // The text shrinks from double size, and OutBack takes it slightly below 1 before it settles.
    tween::Scale(text.SetLocalScale(2), 1, popSeconds).With(Ease::OutBack);
}

PriceTagView& PriceTagView::Create(ui::Parent parent, std::string_view name)
{
    auto& view = ui::Add<PriceTagView>(parent, name);
    view.valueText = theme::Amount(view, "icons/coin").text;
    Wallet::Instance().money.onChanged.Connect(view, &PriceTagView::OnChange);
    return view;
}

void PriceTagView::Init(int newPrice)
{
    price = newPrice;
    valueText->SetText(std::to_string(price));
    // The wallet signals changes only, so a new price has to be compared with the present money
    // here. With a price of 100, 100 coins are enough and 99 give the danger colour.
    OnChange(Wallet::Instance().money);
}

void PriceTagView::OnChange(int money)
{
    valueText->color = money >= price ? theme::color::Text : theme::color::Danger;
}

ActivePerkItemView& ActivePerkItemView::Create(ui::Parent parent, std::string_view name)
{
    auto& card = theme::Card(parent, name).Size(150, 150);
    auto& view = card.GetObject().Add<ActivePerkItemView>();
    view.perkIcon = ui::AddImage(card, "perkIcon", "").Fill(14);
    theme::Flag badge = theme::Tag(card, {}, theme::Tone::Action);
    view.countObject = badge.root.Place(ui::Anchor::BottomRight, {16, -20}).GetObject();
    view.countText = badge.text;
    view.FillCountInfo();
    return view;
}

void ActivePerkItemView::Init(std::string perkKey, const std::string& icon)
{
    key = std::move(perkKey);
    perkIcon->SetSprite(icon);
    // Starting again at 1 hides the badge, so a card can be given another perk; the first
    // IncrementCount then shows "x2".
    count = 1;
    FillCountInfo();
}

void ActivePerkItemView::IncrementCount()
{
    ++count;
    FillCountInfo();
}

void ActivePerkItemView::FillCountInfo()
{
    countObject->SetActive(count > 1);
    countText->SetText(Format("x{0}", count));
}

PathItem& PathItem::Create(ui::Parent row, std::string_view name)
{
    constexpr float markSize = 68;
    auto& item = ui::Add<PathItem>(row, name).Flex().Height(markSize);
    item.pathImage = ui::AddBox(item, "pathImage", {.color = theme::color::Edge, .radius = ui::fullyRound}).Height(36);
    // The return type is spelled out because a lambda would otherwise deduce a plain Object and
    // try to copy it.
    const auto addMark = [&](const char* markName, const char* sprite, theme::Tone tone) -> Object& {
        auto& disc = theme::Medal(item, markName, tone).Place(ui::Anchor::Center, {0, 0}, Vec2(markSize));
        ui::AddImage(disc, "mark", sprite).Fill(10);
        return disc.GetObject();
    };
    item.targetLevelIcon = addMark("targetLevelIcon", "symbol:gps_fixed", theme::Tone::Premium);
    item.hardLevelIcon = addMark("hardLevelIcon", "icons/skull", theme::Tone::Danger);
    return item;
}

void PathItem::Init(const combat::LevelConfig& targetLevel)
{
    targetLevelIcon->SetActive(targetLevel.isSpecialLevel);
    // Both marks sit at the centre of the item, so a level that is special and hard shows only the
    // special one.
    hardLevelIcon->SetActive(targetLevel.isHardLevel && !targetLevel.isSpecialLevel);
}

}  // namespace varnock::core
