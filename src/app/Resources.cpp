/*
 * Registers the panels, levels and item views that the game can load by name, without building any
 * of them here. Most panels are declared by their type alone. Where one page class serves several
 * keys, as with the offers and the reward chains, each key is declared with a function that
 * remembers which variant to build. All this has to happen before the first load of such a name,
 * which is why StartGame calls it ahead of the scenes.
 */
#include "app/Game.h"
#include "combat/flow/FailPanels.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/levels/LevelLoader.h"
#include "core/ui/PanelManager.h"
#include "economy/loot/LootPage.h"
#include "economy/membership/MembershipPage.h"
#include "economy/offers/OfferPage.h"
#include "economy/prompts/RatingPage.h"
#include "economy/prompts/ReviveKitUpsellPage.h"
#include "economy/store/StorePage.h"
#include "economy/store/WaitingPage.h"
#include "engine/runtime/Scenes.h"
#include "liveops/chains/ChainRewardsScreens.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "liveops/chests/ChestPage.h"
#include "liveops/chests/ChestRewardViews.h"
#include "liveops/profile/ProfileScreens.h"
#include "liveops/race/OperationMoneyChasePage.h"
#include "liveops/race/RacePanels.h"
#include "menus/unlock/WeaponUnlockPage.h"
#include "meta/chestroom/UIChestRoom.h"
#include "modes/defense/BaseDefenseLevelController.h"
#include "modes/defense/BaseDefensePage.h"
#include "modes/defense/BaseDefenseResultPanel.h"
#include "modes/defense/PerkSelectionPage.h"
#include "modes/defense/SupportOfferController.h"
#include "modes/metro/MetroLevelController.h"

namespace varnock::app {

void RegisterResources()
{
    // Core

    // Combat
    combat::RegisterLevels();
    core::PanelManager::Declare<combat::RevivePanel>();
    core::PanelManager::Declare<combat::MissionFailPanel>();
    core::PanelManager::Declare<combat::TargetInfoPanel>();

    // Menus
    core::PanelManager::Declare<menus::WeaponUnlockPage>();  // for the developer page; a level has its own

    // Economy
    core::PanelManager::Declare<economy::StorePage>();
    core::PanelManager::Declare<economy::WaitingPage>();
    core::PanelManager::Declare<economy::MembershipPage>();
    // One page class serves all the offers. The index into Keys is also the OfferType, so the keys
    // must stand in the order of that enum, counted from 0; a key out of place would open the page
    // of another offer.
    for (int type = 0; type < Count(economy::OfferPage::Keys); ++type)
        core::PanelManager::Declare(economy::OfferPage::Keys[type], [type](Object& root) {
            // `type` is captured by value, because the loop is over by the time a page is built.
            economy::OfferPage::Build(root, static_cast<economy::OfferType>(type));
        });
    core::PanelManager::Declare<economy::LootPage>();
    core::PanelManager::Declare<economy::RatingPage>();
    core::PanelManager::Declare<economy::ReviveKitUpsellPage>();

    // Side modes
    core::PanelManager::Declare<modes::BaseDefensePage>();
    core::PanelManager::Declare<modes::BaseDefenseResultPanel>();
    core::PanelManager::Declare<modes::PerkSelectionPage>();
    core::PanelManager::Declare<modes::SupportOfferView>();
    // The two side-mode levels are registered under plain names, so whoever loads them must use
    // exactly these strings.
    Resources::Register("BaseDefense", modes::BaseDefenseLevelController::Build);
    Resources::Register("Metro", modes::MetroLevelController::Build);

    // Live events
    core::PanelManager::Declare<liveops::OperationMoneyChasePage>();
    core::PanelManager::Declare<liveops::OperationMoneyChasePreparingInfoPanel>();
    core::PanelManager::Declare<liveops::OperationMoneyChaseEndInfoPanel>();
    core::PanelManager::Declare<liveops::OperationMoneyChaseFailPanel>();
    core::PanelManager::Declare<liveops::OperationMoneyChaseRewardInfoView>();
    core::PanelManager::Declare<liveops::ProfilePage>();
    core::PanelManager::Declare<liveops::ProfileAvatarPage>();
    core::PanelManager::Declare<liveops::ChainRewards3StepEndPage>();
    core::PanelManager::Declare<liveops::ChestPage>();
    // Both chains share one page class, each under its own key. The builder keeps just the
    // pointer, so a chain has to live as long as its page can be loaded.
    for (auto* chain : liveops::ChainRewardsSystem::Both())
        core::PanelManager::Declare(chain->kind.pageKey,
                                    [chain](Object& root) { liveops::ChainRewardsPage::Build(root, *chain); });
    Resources::Register("ProfileAvatarItem", liveops::ProfileAvatarItem::Build);
    liveops::ChestRewardView::RegisterResources();

    // Meta features
    core::PanelManager::Declare<meta::ChestRoomPage>();
}

}  // namespace varnock::app
