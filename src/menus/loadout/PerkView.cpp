/*
 * Shows an agent's perks as a stack of cards and plays a show in which their descriptions slide
 * out and back. CreatePerks has to run first, because ShowPerks fills only slots that exist.
 * ShowPerks resets the slots, fills one for each perk and starts PerkAnimation. That routine and
 * the player's taps drive the same toggle, so the buttons are off while the show runs.
 */
#include "menus/loadout/PerkView.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/perks/PerkBase.h"
#include "core/remote/DVR.h"
#include "engine/base/Content.h"
#include "engine/text/Translations.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::AgentModel;
using ui::Anchor;

constexpr float PassiveAlpha = 0.75f;
constexpr float UnlockScale = 1.25f;
constexpr float UnlockSeconds = 0.3f;

combat::AgentSystem& Agents()
{
    return combat::AgentSystem::Instance();
}

// The key names the perk's table here and serves as its translation key in Init.
const combat::PerkDefinition& PerkOf(const std::string& key)
{
    return Content::Get<combat::PerkDefinition>(fmt::format("tables/perks/{}.json", key));
}

}  // namespace

PerkViewItem& PerkViewItem::Create(ui::Parent parent, std::string_view name)
{
    // The icon on a tile of its own, and the description on a bar that slides away with it, so that a hidden
    // description leaves the icon alone and no empty bar.
    auto& card = ui::AddRect(parent, name).Height(112).Row({.spacing = 8});
    auto& item = card.GetObject().Add<PerkViewItem>();
    item.fade = card.GetObject().Add<ui::Group>();
    auto& tile = theme::Well(card, "iconTile").Size(112, 112).Blocking(false);
    item.background = tile;
    item.icon = ui::AddImage(tile, "icon", "").Place(Anchor::Center, {0, 0}, {96, 96});
    auto& window = ui::AddMask(card, "descriptionMask", theme::Corner).Flex();
    auto& bar = theme::Well(window, "description").Fill().Blocking(false);
    item.descriptionBackground = bar;
    item.description = bar.GetRect();
    item.descriptionText = theme::Sentence(bar).Wrap().Fill({20, 0});
    item.button = card.GetObject().Add<ui::Button>();
    // Taps are off during the show, and greying the button then would blur the difference between
    // active and passive perks.
    item.button->greysWhenDisabled = false;
    item.button->onClick.Connect(item, &PerkViewItem::ChangeDescriptionVisibility);
    return item;
}

// Moves the description in but leaves isVisible alone. ShowPerks hides the slots first, which
// clears the flag; with a stale true the first toggle would slide in instead of out.
void PerkViewItem::Init(const std::string& perkKey, bool active, float duration)
{
    visibilityChangeDuration = duration;
    description->position = HiddenPoint;
    icon->SetSprite(PerkOf(perkKey).icon);
    descriptionText->SetText(Translate(perkKey));
    SetActiveStatus(active);
}

void PerkViewItem::Show()
{
    isInTransition = false;
    GetObject().SetActive(true);
}

void PerkViewItem::Hide()
{
    description->position = HiddenPoint;
    isVisible = false;
    isInTransition = false;
    visibility.Kill();
    unlock.Kill();
    // The unlock tween may have been killed halfway, between 1.25 and 1, and the slot is used
    // again for other perks.
    GetObject().SetLocalScale(1);
    GetObject().SetActive(false);
}

void PerkViewItem::SetActiveStatus(bool active)
{
    for (ui::Box* box : {&*background, &*descriptionBackground})
        box->color = active ? theme::color::Raised : theme::color::Ink.WithAlpha(0.6f);
    fade->alpha = active ? 1 : PassiveAlpha;
}

void PerkViewItem::SetClickable(bool clickable)
{
    button->interactable = clickable;
}

// isVisible holds the side the description is heading for, not where it is, so a tap in the middle
// of a slide turns it round. The old tween is killed first, or two would move the same position.
void PerkViewItem::ChangeDescriptionVisibility()
{
    isInTransition = true;
    visibility.Kill();
    isVisible = !isVisible;
    visibility = tween::Slide(*description, isVisible ? VisiblePoint : HiddenPoint, visibilityChangeDuration)
                     .OnComplete(*this, [this] { isInTransition = false; });
}

// Unlike Hide, this leaves the card itself switched on and its perk in place.
void PerkViewItem::Rest()
{
    visibility.Kill();
    description->position = HiddenPoint;
    isVisible = false;
    isInTransition = false;
    SetClickable(true);
}

void PerkViewItem::PlayUnlockAnimation()
{
    unlock.Kill();
    GetObject().SetLocalScale(UnlockScale);
    unlock = tween::Scale(GetObject(), 1, UnlockSeconds).With(Ease::OutBack);
}

PerkView& PerkView::Create(ui::Parent parent, std::string_view name)
{
    // The first perk at the bottom, nearest the upgrade.
    return ui::Add<PerkView>(parent, name).Column({.spacing = 12, .align = Anchor::Bottom});
}

// Makes as many slots as the longest perk list needs: agents with 2, 4 and 3 perks give four. They
// are reused for every agent, and later calls return at once.
void PerkView::CreatePerks()
{
    if (!perkViews.empty())
        return;
    std::size_t slots = 0;
    for (const AgentModel& agent : Agents().agentModels)
        slots = std::max(slots, agent.perks.size());
    for (std::size_t i = 0; i < slots; ++i) {
        auto& slot = PerkViewItem::Create(*this, fmt::format("perk{}", i));
        // Each new slot goes ahead of the earlier ones, so three slots lie as perk2, perk1, perk0,
        // while perkViews stays in perk order.
        slot.GetObject().SetSiblingIndex(0);
        slot.Hide();
        perkViews.push_back(slot);
    }
}

void PerkView::ShowPerks(int agentIndex)
{
    animation.Stop();
    Hide();
    // The view is already cleared here, so an index out of range, such as -1, leaves it empty.
    if (!core::DVR::AgentPerksEnable || !HasIndex(Agents().agentModels, agentIndex))
        return;
    const auto& perks = Agents().agentModels[agentIndex].perks;
    const auto info = Agents().GetAgentInfo(agentIndex);
    for (int i = 0; i < Count(perks) && i < Count(perkViews); ++i) {
        perkViews[i]->Init(perks[i], false, visibilityChangeDuration);
        // Levels count from 0: at level 1 perks 0 and 1 are active and perk 2 is passive. An agent
        // without info has them all passive.
        perkViews[i]->SetActiveStatus(info && info->level >= i);
        perkViews[i]->Show();
    }
    animation = Start(PerkAnimation());
}

Routine PerkView::PerkAnimation()
{
    // Only the slots in use take part; the spare ones stay hidden.
    std::vector<Ref<PerkViewItem>> shown;
    for (const auto& slot : perkViews)
        if (slot->GetObject().IsActive())
            shown.push_back(slot);
    for (const auto& slot : shown)
        slot->SetClickable(false);
    // With the default delays, three descriptions start at 0, 0.15 and 0.3 seconds. Each slides
    // for 0.3 seconds, so the last arrives at about 0.6, and the way back starts about 1.5 seconds
    // later.
    for (const auto& slot : shown) {
        slot->ChangeDescriptionVisibility();
        co_await Seconds(delayBetweenPerks);
    }
    co_await Until(
        [shown] { return std::ranges::none_of(shown, [](const auto& slot) { return slot->IsInTransition(); }); });
    co_await Seconds(delayBetweenAnim);
    for (const auto& slot : std::views::reverse(shown)) {
        slot->ChangeDescriptionVisibility();
        co_await Seconds(delayBetweenPerks);
    }
    for (const auto& slot : shown)
        slot->SetClickable(true);
}

// Expects the agent's new level to be stored already. The level is also the index of the perk it
// unlocks: reaching level 2 pops perk 2. Past the agent's last perk nothing pops.
void PerkView::UnlockNewPerk(int agentIndex)
{
    ShowPerks(agentIndex);
    const auto info = Agents().GetAgentInfo(agentIndex);
    if (info && HasIndex(perkViews, info->level) && perkViews[info->level]->GetObject().IsActive())
        perkViews[info->level]->PlayUnlockAnimation();
}

void PerkView::OnDisabled()
{
    animation.Stop();
    for (const auto& perk : perkViews)
        if (perk)
            perk->Rest();
}

void PerkView::Hide()
{
    animation.Stop();
    for (const auto& perk : perkViews) {
        perk->SetClickable(true);
        perk->Hide();
    }
}

}  // namespace varnock::menus
