// Where the other features meet the main menu. The order within each function is what the player sees.
#include "menus/home/MainMenuPage.h"

#include "core/remote/DVR.h"
#include "core/state/Progress.h"
#include "core/ui/NavigationBarView.h"
#include "core/ui/PanelManager.h"
#include "economy/membership/MembershipPage.h"
#include "economy/membership/MembershipSystem.h"
#include "economy/offers/OfferLabels.h"
#include "economy/offers/OfferPage.h"
#include "economy/prompts/RatingPage.h"
#include "economy/store/ProductItem.h"
#include "economy/vip/VIPManager.h"
#include "liveops/MenuUpsells.h"
#include "liveops/chains/ChainRewardsScreens.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "liveops/daily/DailyRewardsManager.h"
#include "liveops/race/RacePanels.h"
#include "meta/chestroom/KeyViews.h"
#include "meta/diorama/UIDioramaPanel.h"
#include "meta/missions/MissionScreens.h"
#include "meta/race/TimeRaceManager.h"
#include "meta/race/TimeRaceScreens.h"
#include "modes/defense/BaseDefensePage.h"
#include "modes/defense/BaseDefenseSystem.h"
#include "modes/metro/MetroEventManager.h"
#include "modes/tournament/BaseDefenseTournamentManager.h"
#include "theme/Theme.h"

namespace varnock::menus {

// Each side holds six of theme::ShortcutButton at full size, and shrinks for more. One that is switched off leaves no
// gap.
void MainMenuPage::BuildShortcuts(ui::Rect& left, ui::Rect& right)
{
    // The managers returned here are kept because StartFeatures calls them, so the shortcuts must
    // be built before the page is first shown.
    dailyRewardsManager = liveops::DailyRewardsManager::Create(left);
    meta::UI_InfiniteMissions_Button::Create(left);
    meta::ChestRoomOpenButton::Create(left);
    meta::DioramaMenuButton::Create(left);

    meta::UI_TimeRaceButton::Create(left);
    metroEventManager = modes::MetroEventManager::Create(left);
    baseDefenseButton = theme::ShortcutButton(left, "baseDefenseButton", "defense/shield", "base_defense_short").button;
    baseDefenseTournamentManager = modes::BaseDefenseTournamentManager::Create(left);
    // Both buttons lead to the same page. StartFeatures decides which of them is seen, and never
    // leaves both on.
    for (const auto& button : {baseDefenseButton, baseDefenseTournamentManager->baseDefenseTournamentButton})
        button->onClick.Connect(*this, &MainMenuPage::OnButtonBaseDefenseClicked);

    economy::VIPMainMenuButton::Create(right);
    economy::NoAdsProductItem::CreateShortcut(right, "noAdsButton").Init();
    economy::MenuOfferLabelController::Create(right, View());

    liveops::OperationMoneyChaseButton::Create(right);
    // Each chain gets a button of its own, bound to its system.
    for (liveops::ChainRewardsSystem* chain : liveops::ChainRewardsSystem::Both())
        liveops::ChainRewardsButton::Create(right, *chain);
}

// Runs each time the page is shown, not just once, so whatever is called here has to bear being
// called again. Where a manager has both Init and a call for the loaded menu, Init comes first.
void MainMenuPage::StartFeatures(int mission)
{
    meta::InfiniteMissions_Manager::Instance().OnLevelStarted(mission);
    meta::DioramaManager::Instance()->Initialize();
    meta::DioramaMenuButton::Instance()->Refresh();
    meta::TimeRaceManager::Instance()->Init();
    meta::TimeRaceManager::Instance()->OnMainMenuLoaded(mission);

    metroEventManager->Init();
    metroEventManager->OnMainMenuLoaded(mission);

    dailyRewardsManager->OnMainMenuLoaded(mission);

    baseDefenseTournamentManager->Init();
    baseDefenseTournamentManager->OnMainMenuLoaded();

    const bool canDefend = modes::BaseDefenseSystem::Instance().IsActive();
    const bool hasTournament = core::DVR::BaseDefenseTournamentEnabled;
    // Without base defence both buttons are off. With it, the tournament's button takes the place
    // of the plain one whenever tournaments are enabled.
    baseDefenseButton->GetObject().SetActive(canDefend && !hasTournament);
    baseDefenseTournamentManager->baseDefenseTournamentButton->GetObject().SetActive(canDefend && hasTournament);
}

void MainMenuPage::OnButtonBaseDefenseClicked()
{
    core::PanelManager::Get<core::NavigationBarView>()->Hide();
    core::PanelManager::Get<modes::BaseDefensePage>()->Show();
    Hide();
}

// Each step ends when its pop-up has closed, or at once when it has nothing to show.
Routine MainMenuPage::ShowUpsell()
{
    // The steps run strictly in turn, so two pop-ups of this routine never lie over each other.
    // Membership needs both its own rule and the switch in its configuration.
    if (economy::MembershipSystem::Instance().ShouldShowMembershipUpsell() &&
        economy::MembershipSystem::Config().isMembershipSystemEnabled) {
        const auto page = core::PanelManager::Get<economy::MembershipPage>();
        page->Show();
        co_await core::UntilHidden(page->View());
    }
    // The queue is the offer system's own, not a copy, and is looked at again after each pop-up,
    // so an offer added meanwhile is still shown.
    for (auto& queue = economy::OfferSystem::Instance().popupOfferList; !queue.empty();) {
        // The index is copied before the entry is erased, since front() is gone after that.
        // Erasing before the page opens means that an offer is not repeated if the routine is
        // stopped while the page is up, and the offers behind it stay queued. Where Open gives no
        // page, the loop goes straight on to the next offer.
        const int offerIndex = queue.front().index;
        queue.erase(queue.begin());
        if (const auto page = economy::OfferPage::Open(offerIndex, false))
            co_await core::UntilHidden(page->View());
    }

    co_await NextFrame();
    co_await liveops::RaridivedUpsell(fromLoginScene);
    co_await NextFrame();
    co_await liveops::Chain3StepUpsell();
    co_await NextFrame();
    co_await liveops::Chain6StepUpsell();

    // The flag is cleared only when all the steps are over. A run that Show() stops before this
    // point leaves it as it was, and the new run starts again from the top.
    core::Progress::Instance().missionComplete.Set(false);
    core::PanelManager::Get<economy::RatingPage>()->Show();
}

}  // namespace varnock::menus
