/*
 * Points a hand at the button a new player should press next. The navigation bar drives it:
 * showing the bar starts a routine that picks one hint, and hiding it stops the routine. A hint is
 * a function that looks at the open page and the player's progress on each call and returns the
 * target for that moment, so the hand follows the player from page to page without any stored
 * step. LoadRemoteConfig has to run before Init, which does nothing while the feature is off.
 */
#include "combat/tutorials/FingerTutorialSystem.h"

#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "core/ui/PointerView.h"
#include "menus/home/MainMenuPage.h"
#include "menus/loadout/AgentPage.h"
#include "menus/loadout/WeaponStorePage.h"
#include "modes/bounty/BountyPage.h"
#include "modes/bounty/BountySystem.h"

namespace varnock::combat {
namespace {

using core::PanelManager;

core::NavigationBarView& Bar()
{
    return *PanelManager::Get<core::NavigationBarView>();
}

// Null while the page is hidden. The page itself must be known to the PanelManager, since it is
// used unchecked.
template <class Page>
Ref<Page> IfOpen()
{
    const Ref<Page> page = PanelManager::Get<Page>();
    return page->View().Visible() ? page : nullptr;
}

// -1 when there is none.
int FirstBounty(bool completed)
{
    const auto& board = core::Bounties::Instance().availableBounties;
    // Compares the completed flag of each bounty and stops at the first match, so the order of the
    // board decides.
    const auto found = std::ranges::find(board, completed, &core::BountyData::completed);
    return found == board.end() ? -1 : static_cast<int>(found - board.begin());
}

Ref<ui::Rect> WayToPlay()
{
    const auto menu = IfOpen<menus::MainMenuPage>();
    return menu ? menu->playButtonPointTarget : Bar().operationPointTarget;
}

Ref<ui::Rect> WayToBounty(int index)
{
    const auto page = IfOpen<modes::BountyPage>();
    // The index is checked on each call because the list may be shorter by then; the hand then
    // falls back to the bar.
    return page && HasIndex(page->BountyItems, index) ? page->BountyItems[index]->pointerTarget
                                                      : Bar().bountyPagePointTarget;
}

bool IsUpgraded(const core::OwnedItem& item)
{
    return item.level > 0 || item.upgradeCount > 0;
}

bool AnyWeaponUpgraded()
{
    return std::ranges::any_of(core::Loadout::Instance().availableWeapons.Items(), IsUpgraded);
}

bool AnyAgentUpgraded()
{
    return std::ranges::any_of(core::Loadout::Instance().availableAgents.Items(), IsUpgraded);
}

int OwnedAgentCount()
{
    return Count(core::Loadout::Instance().availableAgents);
}

bool AgentsReached()
{
    const auto& agents = AgentSystem::Instance();
    return agents.IsActive() && core::Progress::Instance().currentMissionIndex >= agents.agentStartLevelIndex;
}

Ref<ui::Rect> WayToWeaponUpgrade()
{
    // Asked first on each call, so the hand moves on to the play button as soon as an upgrade is
    // bought.
    if (AnyWeaponUpgraded())
        return WayToPlay();
    const auto page = IfOpen<menus::WeaponStorePage>();
    return page ? page->upgradePointTarget : Bar().weaponStorePointTarget;
}

Ref<ui::Rect> WayToAgentUpgrade()
{
    if (AnyAgentUpgraded())
        return WayToPlay();
    const auto page = IfOpen<menus::AgentPage>();
    if (!page)
        return Bar().agentStorePointTarget;
    if (AgentSystem::Instance().IsAgentExist(page->SelectedItemIndex()))
        return page->upgradePointTarget;
    // The hand first leads to the current agent, and to the upgrade button once the selection
    // passes the check above.
    return page->AgentItemTarget(core::Loadout::Instance().currentAgentIndex);
}

Ref<ui::Rect> WayToSecondAgent()
{
    // Indices count from 0, so this is the agent that ShouldShowAgentUnlockTutorial asks about as
    // well.
    constexpr int secondAgent = 1;
    if (OwnedAgentCount() >= 2)
        return WayToPlay();
    const auto page = IfOpen<menus::AgentPage>();
    if (!page)
        return Bar().agentStorePointTarget;
    // Two steps: select the agent, then buy.
    return page->SelectedItemIndex() == secondAgent ? page->buyPointTarget : page->AgentItemTarget(secondAgent);
}

}  // namespace

void FingerTutorialSystem::LoadRemoteConfig()
{
    tutorialHand = core::DVR::TutorialHand;
}

void FingerTutorialSystem::Init(Owner& newHost)
{
    // When off, pointerView stays empty, which Showing allows for. Enable and Disable do not check
    // it or the host, and are connected only below this point.
    if (!tutorialHand)
        return;
    host = newHost;
    pointerView = PanelManager::Get<core::PointerView>();
    Bar().View().onShow.Connect(newHost, [this] { Enable(); });
    Bar().View().onHide.Connect(newHost, [this] { Disable(); });
}

bool FingerTutorialSystem::Showing() const
{
    return pointerView && pointerView->Showing();
}

void FingerTutorialSystem::Enable()
{
    // A second show of the bar must not start a second routine to move the same hand.
    if (!running)
        running = host->Start(ShowTutorials());
}

void FingerTutorialSystem::Disable()
{
    // Stopped first, so that the routine cannot point again after the hand is hidden.
    running.Stop();
    pointerView->Hide();
}

bool FingerTutorialSystem::ShouldShowWeaponUpgradeTutorial() const
{
    // Three conditions together: no weapon upgraded yet, enough money for the price, and the
    // starting mission reached.
    return !AnyWeaponUpgraded() && core::Wallet::Instance().money >= WeaponSystem::Instance().GetUpgradePrice(0) &&
           core::Progress::Instance().currentMissionIndex >= upgradeTutorialStartIndex;
}

bool FingerTutorialSystem::ShouldShowAgentUpgradeTutorial() const
{
    const auto& agents = AgentSystem::Instance();
    return !AnyAgentUpgraded() && AgentsReached() &&
           core::Wallet::Instance().Of(agents.UpgradeCurrency()) >= agents.GetUpgradePrice(0);
}

bool FingerTutorialSystem::ShouldShowAgentUnlockTutorial() const
{
    return OwnedAgentCount() < 2 && AgentSystem::Instance().CanPurchaseAgent(1) && AgentsReached();
}

FingerTutorialSystem::Hint FingerTutorialSystem::DueHint() const
{
    // The order is the priority: weapon upgrade, agent upgrade, second agent, then bounties. With
    // both upgrades affordable, only the weapon is shown.
    if (ShouldShowWeaponUpgradeTutorial())
        return WayToWeaponUpgrade;
    if (ShouldShowAgentUpgradeTutorial())
        return WayToAgentUpgrade;
    if (ShouldShowAgentUnlockTutorial())
        return WayToSecondAgent;
    if (!modes::BountySystem::Instance().IsActive())
        return {};

    const auto& bounties = core::Bounties::Instance();
    if (bounties.bountyOnboarding && FirstBounty(false) >= 0)
        return [] { return WayToBounty(0); };
    // The index is fixed when the hint is chosen, but the flag is read on each call, so the hand
    // turns to the play button once the flag is cleared.
    if (const int won = FirstBounty(true); !bounties.bountyOnboarding && bounties.bountyClaimOnboarding && won >= 0)
        return [won] { return core::Bounties::Instance().bountyClaimOnboarding ? WayToBounty(won) : WayToPlay(); };
    return {};
}

Routine FingerTutorialSystem::ShowTutorials()
{
    constexpr float startDelay = 1, tutorialInitializeDelay = 0.2f, stepDelay = 0.1f;
    // If the bar is hidden within this second, nothing appears at all.
    co_await Seconds(startDelay);
    // Chosen once for each run. Another hint that falls due meanwhile has to wait until the bar is
    // shown again.
    const Hint hint = DueHint();
    if (!hint)
        co_return;

    pointerView->ShowOnCenter();
    co_await Seconds(tutorialInitializeDelay);
    // Has no end of its own; Disable stops it. The target is worked out anew about every tenth of
    // a second.
    while (true) {
        co_await NextFrame();
        co_await Seconds(stepDelay);
        pointerView->Point(hint());
    }
}

}  // namespace varnock::combat
