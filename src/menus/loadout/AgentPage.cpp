/*
 * Shows the agents for looking at, equipping, buying and upgrading, either as a tab for the
 * player's own slot or as a pop-up for a slot that the caller passes in. Build lays the page out,
 * OnCreated connects its buttons, and each Show refreshes the list and selects the slot's agent.
 * Taps, equipping, buying and finished upgrades all lead back to ItemSelected, which redraws the
 * page from two values: selectedItemIndex, the agent being looked at, and Slot(), the agent in
 * use. The skin picker shares the preview and takes the place of the list while it is open.
 */
#include "menus/loadout/AgentPage.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/SkinSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/state/Loadout.h"
#include "core/state/Purchases.h"
#include "core/state/Tuning.h"
#include "core/ui/PointerView.h"
#include "core/ui/StatWidgets.h"
#include "core/ui/Widgets.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferSystem.h"
#include "menus/loadout/LoadoutButtons.h"
#include "menus/loadout/ScrollUIItem.h"
#include "menus/loadout/UpgradeView.h"
#include "menus/previews/RenderTextureView.h"
#include "menus/skins/SkinPanels.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using combat::AgentModel;
using combat::AgentSystem;
using core::Loadout;
using ui::Anchor;

constexpr Vec2 PreviewSize{560, 840};
constexpr float SideWidth = 720;  // beside the stage, for the stats and the perks
constexpr float NameBand = 110;   // under the preview, for the agent's name
// Handed to the stat bars as the minimum of their range; the maximum comes from GetMaxValues.
constexpr float MinHealth = 140, MinReloadSpeed = 90, MinHiding = 90;
constexpr core::Stored::Value<bool> AnalyticsSent{"AgentPageAnalyticsSent"};

AgentSystem& Agents()
{
    return AgentSystem::Instance();
}

}  // namespace

void AgentPage::Build(Object& root)
{
    auto screen = theme::Page(root, "tab_agents", theme::PageKind::Tab);
    auto& page = root.Add<AgentPage>();
    page.backButton = theme::CloseButton(screen.header, "backButton");
    screen.footer.GetObject().SetActive(false);
    ui::Rect& body = screen.body;
    body.Column({.spacing = 24});

    // The stage takes what the stats and the perks leave of the row: all of it while skins are picked.
    auto& top = ui::AddRow(body, "top", {.spacing = theme::Gap}).Height(1090);
    auto& stage = ui::AddRect(top, "stage").Flex();
    theme::Glow(stage, 560);
    page.renderTextureView = RenderTextureView::Create(stage, "renderTextureView", 20);
    page.renderTextureView->Place(Anchor::Center, {0, 40}, PreviewSize);
    page.agentNameLabel = theme::Title(stage).Bottom(NameBand);
    page.buttonCustomize =
        theme::SymbolButton(stage, "buttonCustomize", "palette", theme::Tone::Gems).Place(Anchor::TopLeft, {0, 0});
    auto& side = ui::AddColumn(top, "side", {.spacing = 20}).Width(SideWidth);
    auto& stats = theme::Card(side, "stats").Column({.spacing = 16, .padding = theme::Gap});
    page.healthStatBar = core::StatBar::Create(stats, "healthStatBar", "favorite", "health");
    page.reloadSpeedBar = core::StatBar::Create(stats, "reloadSpeedBar", "autorenew", "stat_reload");
    page.damageBar = core::StatBar::Create(stats, "damageBar", "visibility_off", "stat_hiding");
    page.upgradeBar = core::UpgradeBar::Create(stats, "upgradeBar");
    page.perkView = PerkView::Create(side, "perkView").Flex();

    // The agent list and the skin picker take turns in the same place.
    auto& content = ui::AddRect(body, "content").Flex();
    auto& agentContent = ui::AddColumn(content, "agentContent", {.spacing = 24}).Fill();
    auto& skinContent = ui::AddRect(content, "skinContent").Fill();
    // The picker gets the agent list's object because the two swap places, and the rest of the
    // layout because it works on the same stage and preview as the list.
    page.skinPanel = SkinPanel::Create(root, skinContent, agentContent.GetObject(), "buy_agent_skin_rewarded",
                                       {.frame = screen.frame,
                                        .stage = top,
                                        .preview = page.renderTextureView->GetRect(),
                                        .content = content,
                                        .nameBand = NameBand,
                                        .aside = &side.GetObject()});

    auto& actions = ui::AddRect(agentContent, "actions").Height(320);
    page.agentUpgradeView = AgentUpgradeView::Create(actions, "agentUpgradeView");
    page.agentUpgradeView->Fill();
    page.upgradePointTarget = page.agentUpgradeView->upgradeView->pointSpot;
    page.buttons = LoadoutButtons::Create(actions, "buttons", core::CurrencyType::Diamond, economy::OfferType::Agent)
                       .Place(Anchor::Center, {0, 0}, {1000, theme::ButtonHeight});
    page.buyPointTarget = core::AddPointSpot(*page.buttons->buyButton, {0.9f, 0.25f});

    page.agentScroll = ui::AddScrollView(agentContent, "agentScroll", ui::Axis::Horizontal, {.spacing = 24}).Flex();
    // Show creates the agent items under this content.
    page.parent = page.agentScroll->Content();
}

void AgentPage::OnCreated()
{
    // Connected once, so the handler reads selectedItemIndex at the tap and serves whichever agent
    // is selected by then.
    buttons->equipButton->onClick.Connect(*this, [this] { Equip(selectedItemIndex); });
    backButton->onClick.Connect(*this, &AgentPage::Hide);
    if (core::Tuning::Instance().enableNewUpgradeSystem)
        upgradeBar->Init();
    buttonCustomize->onClick.Connect(*this, &AgentPage::OnButtonCustomizeClicked);
    // The skin may have changed in the picker, so the agent's icon in the list is drawn anew.
    skinPanel->onHidden = [this] { UpdateSelectedItemSkin(); };
}

bool AgentPage::HasSkins(int index) const
{
    return combat::SkinSystem::Instance().HasSkins(Agents().agentModels.at(index).name);
}

void AgentPage::OnButtonCustomizeClicked()
{
    if (!HasIndex(agentItems, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    // Copied, so that the picker's callbacks stay with the agent it was opened for even if the
    // selection moves on; the first of them compares the two.
    const int index = selectedItemIndex;
    const AgentModel& model = Agents().agentModels.at(index);
    skinPanel->Show(
        model.name, model.iconPath, [this, index] { return index == selectedItemIndex; },
        [this, index](const std::string& skin) { Preview(index, skin); },
        [this, index] {
            // Brings the customized agent into use as well. With agent 2 in the slot and the
            // picker open for agent 5, this equips 5; if 5 is there already, nothing is equipped
            // again.
            if (Slot().Get() != index)
                Equip(index);
        });
}

void AgentPage::Preview(int index, const std::string& skin)
{
    renderTextureView->ShowAgent(index, skin, FavouriteWeaponOf(index));
}

// Everything here that reads or equips the agent in use goes through this, so the same code serves
// the tab and the pop-up. Only a pointer to the caller's variable is kept, so it must outlive its
// use by the page. Show() clears the pointer; Hide does not.
SharedVariable<int>& AgentPage::Slot() const
{
    return customSlot ? *customSlot : Loadout::Instance().currentAgentIndex;
}

void AgentPage::Show()
{
    customSlot = nullptr;
    Show(false);
}

// Banned agents can still be selected and looked at, but ItemSelected gives them neither an equip
// nor a sale button. The list holds until Hide.
void AgentPage::ShowAsPopup(SharedVariable<int>& slot, std::vector<int> bannedAgents)
{
    customSlot = &slot;
    bannedAgentList = std::move(bannedAgents);
    GetObject().MoveToFront();
    Show(true);
}

void AgentPage::Show(bool withBackButton)
{
    backButton->GetObject().SetActive(withBackButton);
    Loadout::Instance().agentOnboarding.Set(false);
    // The items are made at the first showing and reused after that. Position i in agentItems
    // stands for agent i throughout the page, so the vector has to keep the order of agentModels.
    if (agentItems.empty())
        for (int i = 0; i < Count(Agents().agentModels); ++i)
            agentItems.push_back(ScrollUIItem::Create(*parent, fmt::format("item{}", i)));
    for (int i = 0; i < Count(agentItems); ++i)
        ConfigureItem(i);
    perkView->CreatePerks();

    PutFirst(agentItems, [this](int i) { return OfferFor(i) || IsMembershipItem(i); });

    // A negative slot is an empty one, and agent 0 is shown instead. It does not count as
    // equipped: with -1 in the slot, ItemSelected finds 0 != -1 and offers equip or sale, not the
    // upgrade.
    const int slotAgent = Slot().Get() < 0 ? 0 : Slot().Get();
    // Makes ItemSelected see a change even when the same agent was selected last time, so the
    // preview and the perks are always loaded afresh. The stats are set without animation, as the
    // page is not shown yet.
    selectedItemIndex = -1;
    ItemSelected(slotAgent, false);
    perkView->ShowPerks(slotAgent);
    View().Show();
    core::AnalyticsController::TrackDesignEvent("Panel_Open:agent_page");
    // The flag is a stored value, so the event is sent at the first opening only, while Panel_Open
    // goes out at each one.
    if (!AnalyticsSent.Get()) {
        AnalyticsSent.Set(true);
        sdk::Analytics::DesignEvent("Agents:Available");
    }
    // A scroll left from an earlier showing must not compete with the new one.
    focus.Stop();
    focus = Start(FocusEquippedAgent());
}

void AgentPage::Hide()
{
    skinPanel->Close();
    // Bans belong to one showing; left in place, they would withhold the buttons when the page
    // next opens as a tab.
    bannedAgentList.clear();
    focus.Stop();
    agentUpgradeView->Hide();
    renderTextureView->Hide();
    View().Hide();
}

Ref<ui::Rect> AgentPage::AgentItemTarget(int index) const
{
    // Empty until the first Show has made the items, and for an index outside the list; callers
    // have to check.
    return HasIndex(agentItems, index) ? agentItems[index]->pointSpot : Ref<ui::Rect>{};
}

Routine AgentPage::FocusEquippedAgent()
{
    constexpr float ScrollSeconds = 0.3f;
    // Gives the row a frame to lay its items out before one's position is used. The index is
    // looked up after the wait, so the scroll goes to whatever is selected then.
    co_await NextFrame();
    if (HasIndex(agentItems, selectedItemIndex))
        agentScroll->ScrollTo(agentItems[selectedItemIndex]->GetRect(), ScrollSeconds);
}

void AgentPage::ConfigureItem(int i)
{
    // An agent is owned exactly when GetAgentInfo returns a value; the page uses this test
    // throughout. Equipped refers to Slot(), so in a pop-up it marks the agent of the caller's
    // slot.
    const ScrollUIItem::Flags flags{.equipped = Slot().Get() == i,
                                    .owned = Agents().GetAgentInfo(i).has_value(),
                                    .offer = OfferFor(i).has_value(),
                                    .membershipItem = IsMembershipItem(i)};
    agentItems[i]->Init(Agents().agentModels[i].iconPath, Agents().agentModels[i].price, i, flags, 0, selectedItemIndex,
                        [this](int index) { ItemSelected(index, true); });
    agentItems[i]->SetActionIndicator(flags.equipped && Agents().IsUpgradeAvailable(i));
    agentItems[i]->SetPriceIcon("icons/gem");
    // Has to follow Init, which sets the model's plain icon; this puts the icon for the agent's
    // skin in its place.
    ApplyIcon(i);
}

void AgentPage::ApplyIcon(int index) const
{
    const AgentModel& model = Agents().agentModels.at(index);
    agentItems[index]->ShowSkinIcon(model.name, model.iconPath);
}

void AgentPage::UpdateSelectedItemSkin()
{
    if (HasIndex(agentItems, selectedItemIndex))
        ApplyIcon(selectedItemIndex);
}

std::optional<int> AgentPage::OfferFor(int index) const
{
    return economy::OfferSystem::Instance().RunningOfferOf(economy::OfferType::Agent, index);
}

bool AgentPage::IsMembershipItem(int index) const
{
    return index == core::Membership::agentIndex;
}

void AgentPage::ItemSelected(int index, bool statAnimation)
{
    agentUpgradeView->Hide();
    const AgentModel& model = Agents().agentModels.at(index);
    // Selecting the same agent again, as after an upgrade, leaves the preview and the perks alone.
    // Before the page is visible the preview is loaded in any case.
    if (index != selectedItemIndex || !View().Visible()) {
        Preview(index, combat::SkinSystem::Instance().GetSkinName(model.name));
        if (index != selectedItemIndex)
            perkView->ShowPerks(index);
    }
    // Set after the comparison above, which needs the old value, and before SetStats and
    // UpdateUpgradeBar, which read the new one.
    selectedItemIndex = index;
    // All items are gone through, not just the old and the new one, because equipping, buying or
    // upgrading may have changed ownership, levels or the slot since the last call.
    for (int i = 0; i < Count(agentItems); ++i) {
        agentItems[i]->SetSelected(index);
        agentItems[i]->SetActionIndicator(Slot().Get() == i && Agents().IsUpgradeAvailable(i));
        if (const auto info = Agents().GetAgentInfo(i))
            agentItems[i]->ShowLevelInfo(info->level, Agents().IsUpgradeAvailable(i));
        else
            agentItems[i]->HideLevelInfo();
    }
    agentNameLabel->SetText(model.name);
    SetStats(statAnimation);
    UpdateUpgradeBar();
    buttonCustomize->GetObject().SetActive(Agents().GetAgentInfo(index) && HasSkins(index));

    buttons->HideAll();
    // The order of the cases matters. The slot's agent gets the upgrade view, even if banned;
    // another banned agent gets no buttons; an owned one can be equipped; the rest are for sale.
    if (index == Slot().Get()) {
        agentUpgradeView->Init(index, [this] { UpgradeCompleted(); });
        return;
    }
    if (Contains(bannedAgentList, index))
        return;
    if (Agents().GetAgentInfo(index))
        buttons->ShowEquip();
    else
        buttons->ShowSale(index,
                          IsMembershipItem(index) && economy::MembershipSystem::Config().isMembershipSystemEnabled,
                          model.price, [this] { BuyAgent(selectedItemIndex); });
    // Reached only for an agent that is neither in the slot nor banned. Equip selects the agent
    // after filling the slot, so its own sound is not doubled by this one.
    core::SoundManager::PlaySoundEffect("weapon_select");
}

void AgentPage::SetStats(bool animated)
{
    // Compares the slot's agent with the selected one. The member pointer picks the same stat from
    // all three results: for health the bar gets now.health, then.health, 140 and max.health.
    const auto [now, then] = Agents().GetCompareData(Slot().Get(), selectedItemIndex);
    const combat::AgentStat max = Agents().GetMaxValues();
    const auto fill = [&](core::StatBar& bar, int combat::AgentStat::* part, float minimum) {
        bar.Fill(static_cast<float>(now.*part), static_cast<float>(then.*part), minimum, static_cast<float>(max.*part),
                 animated);
    };
    fill(*healthStatBar, &combat::AgentStat::health, MinHealth);
    fill(*reloadSpeedBar, &combat::AgentStat::reloadSpeed, MinReloadSpeed);
    fill(*damageBar, &combat::AgentStat::hiding, MinHiding);
}

void AgentPage::UpdateUpgradeBar()
{
    const auto info = Agents().GetAgentInfo(selectedItemIndex);
    // An agent not owned passes no count at all, which is different from an owned one with 0
    // steps.
    ShowUpgradeSteps(*upgradeBar, info ? std::optional(info->upgradeCount) : std::nullopt,
                     Agents().IsMaxLevel(selectedItemIndex));
}

void AgentPage::Equip(int index)
{
    if (!HasIndex(agentItems, index))  // the page still takes taps while it fades out, with nothing chosen
        return;
    // The slot is written first, since SetStats and ItemSelected both read it. ItemSelected then
    // finds the agent in the slot and swaps the equip button for the upgrade view.
    Agents().EquipAgent(Slot(), index);
    for (int i = 0; i < Count(agentItems); ++i)
        agentItems[i]->SetEquip(i == index);
    core::AnalyticsController::TrackDesignEvent(Format("Equip:Agent:{0}", index));
    buttons->HideAll();
    if (index != -1)
        SetStats(true);
    ItemSelected(index, true);
    core::SoundManager::PlaySoundEffect("weapon_equip");
}

void AgentPage::BuyAgent(int index)
{
    if (!HasIndex(agentItems, index))  // the page still takes taps while it fades out, with nothing chosen
        return;
    Agents().BuyAgent(index);
    agentItems[index]->SetOwned();
    // Buying also equips, into the caller's slot if the page is a pop-up. The agent has to be
    // bought by then, as the redraw asks for its info.
    Equip(index);
    ItemSelected(index, true);
    // Follows the selection, so that the perk is unlocked in a view that already shows this agent.
    perkView->UnlockNewPerk(selectedItemIndex);
    buttons->HideAll();
    UpdateUpgradeBar();
}

void AgentPage::UpgradeCompleted()
{
    if (!HasIndex(agentItems, selectedItemIndex))  // the page still takes taps while it fades out, with nothing chosen
        return;
    // Selecting the same agent again refreshes its level, stats and indicator and sets the upgrade
    // view up for the next upgrade.
    ItemSelected(selectedItemIndex, true);
    UpdateUpgradeBar();
    const auto info = Agents().GetAgentInfo(selectedItemIndex);
    // In the new system an upgrade is one step, and a perk comes only when the count is back at 0:
    // counts of 1 or 2 unlock nothing. With that system off, each completed upgrade unlocks one.
    if (!core::Tuning::Instance().enableNewUpgradeSystem || (info && info->upgradeCount == 0))
        perkView->UnlockNewPerk(selectedItemIndex);
}

}  // namespace varnock::menus
