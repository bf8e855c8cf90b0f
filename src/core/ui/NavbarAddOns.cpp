/*
 * Hangs the extras on the navigation tabs and switches them on and off from shared game state.
 * Each AddTo puts a component on the tab's own object and builds its parts hidden; OnFirstRun
 * later connects it to signals that can change its dot. The agent and bounty tabs have their lock
 * and bubble refreshed from outside, through NavigationBarView::UpdateView. The lock works by
 * setting NavBarItem::locked, which the tab itself reads when it is tapped.
 */
#include "core/ui/NavbarAddOns.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/sound/SoundManager.h"
#include "core/state/Bounties.h"
#include "core/state/Progress.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "menus/loadout/WeaponStorePage.h"
#include "modes/bounty/BountySystem.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

Object& SwitchedOff(Component& widget)
{
    widget.GetObject().SetActive(false);
    return widget.GetObject();
}

Object& AddIndicator(NavBarItem& tab)
{
    return SwitchedOff(theme::Badge(tab, "indicator").root.CenterOn(ui::Anchor::Center, {78, 74}));
}

Object& AddBubble(NavBarItem& tab)
{
    auto& bubble = theme::Tag(tab, "tab_new", theme::Tone::Action).root.CenterOn(ui::Anchor::Top, {0, 40});
    theme::Symbol(bubble, "arrow_drop_down", 110, theme::color::Action).CenterOn(ui::Anchor::Bottom, {0, -6});
    theme::KeepPulsing(bubble.GetObject(), 0.14f);
    return SwitchedOff(bubble);
}

// NavBarItem::Create puts the tab on its button's own object, so the button is found right there.
Signal<>& ClicksOn(Component& tab)
{
    return tab.GetObject().Get<ui::Button>()->onClick;
}

// Zero or negative once the mission is reached: with missionIndex 7, mission 5 gives 2 and mission
// 9 gives -2.
int MissionsUntil(int missionIndex)
{
    return missionIndex - Progress::Instance().currentMissionIndex;
}

}  // namespace

LockedNavbarItem& LockedNavbarItem::AddTo(NavBarItem& tab)
{
    auto& lock = tab.GetObject().Add<LockedNavbarItem>();
    lock.item = tab;
    auto& info = ui::AddColumn(tab, "unlockInfo", {.spacing = 10, .padding = {16, 0}, .align = ui::Anchor::Center});
    theme::Symbol(info, "lock", 100, theme::color::Muted.WithAlpha(0.7f));
    ui::TextStyle lettering = theme::style::Label;
    lettering.size = 48;
    lock.infoText = ui::AddText(info, "infoText", lettering).Colored(theme::color::Muted);
    lock.unlockInfo = SwitchedOff(info);
    return lock;
}

// The flag, the icon and the lock change together, as the lock column takes the icon's place. The
// count is kept for the message in OnClick.
void LockedNavbarItem::Show(bool isLocked, int remainingLevel)
{
    missionsLeft = remainingLevel;
    item->locked = isLocked;
    item->icon->GetObject().SetActive(!isLocked);
    unlockInfo->SetActive(isLocked);
    infoText->SetText(Format("{0} {1}", remainingLevel, Translate("level_left")));
}

// Runs beside NavBarItem::OnItemSelected, which returns silently on a locked tab, so the message
// and the error sound come from here alone.
void LockedNavbarItem::OnClick()
{
    if (!item->locked)
        return;
    LineInfo::Show(Format("{0} {1}", missionsLeft,
                          missionsLeft > 1 ? TranslateCounted("missions_to_unlock", missionsLeft)
                                           : Translate("mission_to_unlock")));
    SoundManager::PlaySoundEffect("ui_error");
}

void UnlockableNavbarItem::AddParts(NavBarItem& tab)
{
    lockedNavbarItem = LockedNavbarItem::AddTo(tab);
    indicator = AddIndicator(tab);
    onboardingInfo = AddBubble(tab);
}

// Hiding the bubble leaves the onboarding flag as it is, so the next refresh shows it again while
// the flag is still set.
void UnlockableNavbarItem::OnClick()
{
    lockedNavbarItem->OnClick();
    onboardingInfo->SetActive(false);
}

AgentNavbarItem& AgentNavbarItem::AddTo(NavBarItem& tab)
{
    auto& item = tab.GetObject().Add<AgentNavbarItem>();
    item.AddParts(tab);
    return item;
}

// The lock needs an inactive agent system and the bubble an active one, both during onboarding, so
// they never show together, and after onboarding both are gone. With a start index of 4 and
// current mission 1, the lock says 3.
void AgentNavbarItem::UpdateView()
{
    const auto& agents = combat::AgentSystem::Instance();
    bool onboarding = Loadout::Instance().agentOnboarding;
    lockedNavbarItem->Show(!agents.IsActive() && onboarding, MissionsUntil(agents.agentStartLevelIndex));
    onboardingInfo->SetActive(agents.IsActive() && onboarding);
}

void AgentNavbarItem::UpdateIndicator()
{
    indicator->SetActive(combat::AgentSystem::Instance().IsUpgradeAvailable(Loadout::Instance().currentAgentIndex));
}

void AgentNavbarItem::OnFirstRun()
{
    for (auto* value : {&Wallet::Instance().money, &Wallet::Instance().diamond, &Loadout::Instance().currentAgentIndex})
        value->onChanged.Connect(*this, &AgentNavbarItem::UpdateIndicator);
    combat::AgentSystem::Instance().onUpgrade.Connect(*this, &AgentNavbarItem::UpdateIndicator);
    ClicksOn(*this).Connect(*this, &AgentNavbarItem::OnClick);
    // The dot was built hidden; this gives it its first state without waiting for a signal.
    UpdateIndicator();
}

BountyNavbarItem& BountyNavbarItem::AddTo(NavBarItem& tab)
{
    auto& item = tab.GetObject().Add<BountyNavbarItem>();
    item.AddParts(tab);
    return item;
}

// Two missions left give the lock with a 2; zero or fewer give the bubble while onboarding lasts.
void BountyNavbarItem::OnShowView()
{
    int missionsLeft = modes::BountySystem::Instance().MissionsUntilActive();
    lockedNavbarItem->Show(missionsLeft > 0, missionsLeft);
    onboardingInfo->SetActive(missionsLeft <= 0 && Bounties::Instance().bountyOnboarding);
    // OnFirstRun only connects the signals, so the dot gets its first state here.
    UpdateBountyIndicator();
}

void BountyNavbarItem::UpdateBountyIndicator()
{
    const auto& bounties = modes::BountySystem::Instance();
    // The bubble needs bountyOnboarding on and the dot needs it off, so a refresh never turns on
    // both.
    indicator->SetActive(bounties.IsActive() && !Bounties::Instance().bountyOnboarding && bounties.IsBountyAvailable());
}

void BountyNavbarItem::OnFirstRun()
{
    auto& bounties = modes::BountySystem::Instance();
    bounties.onBountyGenerated.Connect(*this, &BountyNavbarItem::UpdateBountyIndicator);
    bounties.onBountyCompleted.Connect(*this, &BountyNavbarItem::UpdateBountyIndicator);
    ClicksOn(*this).Connect(*this, &BountyNavbarItem::OnClick);
}

WeaponPageNavbarItem& WeaponPageNavbarItem::AddTo(NavBarItem& tab)
{
    auto& item = tab.GetObject().Add<WeaponPageNavbarItem>();
    item.indicator = AddIndicator(tab);
    return item;
}

void WeaponPageNavbarItem::UpdateIndicator()
{
    indicator->SetActive(std::ranges::any_of(Loadout::Instance().carriedWeaponIndexList.Items(), [](int weapon) {
        return combat::WeaponSystem::Instance().IsUpgradeAvailable(weapon);
    }));
}

void WeaponPageNavbarItem::OnFirstRun()
{
    // Nothing is connected then, and the dot stays hidden as AddIndicator left it.
    if (!isUpgradeEnabled)
        return;
    // Get would load the page just to listen to it, so it is asked for only when it is already
    // there.
    if (PanelManager::IsLoaded<menus::WeaponStorePage>())
        PanelManager::Get<menus::WeaponStorePage>()->onWeaponChanged.Connect(*this,
                                                                             &WeaponPageNavbarItem::UpdateIndicator);
    // Base defense also swaps the player's weapons, without the Weapon tab.
    Loadout::Instance().carriedWeaponIndexList.onChanged.Connect(*this, &WeaponPageNavbarItem::UpdateIndicator);
    Wallet::Instance().money.onChanged.Connect(*this, &WeaponPageNavbarItem::UpdateIndicator);
    combat::WeaponSystem::Instance().onUpgrade.Connect(*this, &WeaponPageNavbarItem::UpdateIndicator);
    UpdateIndicator();
}

void DisabledNavBarItem::OnCreated()
{
    ClicksOn(*this).Connect(*this, [] { SoundManager::PlaySoundEffect("ui_error"); });
}

}  // namespace varnock::core
