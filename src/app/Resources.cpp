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
#include "menus/unlock/WeaponUnlockPage.h"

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
    for (int type = 0; type < Count(economy::OfferPage::Keys); ++type)
        core::PanelManager::Declare(economy::OfferPage::Keys[type], [type](Object& root) {
            economy::OfferPage::Build(root, static_cast<economy::OfferType>(type));
        });
    core::PanelManager::Declare<economy::LootPage>();
    core::PanelManager::Declare<economy::RatingPage>();
    core::PanelManager::Declare<economy::ReviveKitUpsellPage>();

    // Side modes

    // Live events

    // Meta features
}

}  // namespace varnock::app
