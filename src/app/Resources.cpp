#include "app/Game.h"
#include "combat/flow/FailPanels.h"
#include "combat/hud/TargetInfoViews.h"
#include "combat/levels/LevelLoader.h"
#include "core/ui/PanelManager.h"
#include "economy/loot/LootPage.h"
#include "economy/prompts/RatingPage.h"
#include "economy/prompts/ReviveKitUpsellPage.h"
#include "economy/store/StorePage.h"
#include "engine/runtime/Scenes.h"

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

    // Economy
    core::PanelManager::Declare<economy::StorePage>();
    core::PanelManager::Declare<economy::LootPage>();
    core::PanelManager::Declare<economy::RatingPage>();
    core::PanelManager::Declare<economy::ReviveKitUpsellPage>();

    // Side modes

    // Live events

    // Meta features
}

}  // namespace varnock::app
