// Where the other features meet the main menu. The order within each function is what the player sees.
#include "menus/home/MainMenuPage.h"

#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"
#include "economy/prompts/RatingPage.h"

namespace varnock::menus {

// Each side has room for six of theme::ShortcutButton; one that is switched off leaves no gap.
void MainMenuPage::BuildShortcuts([[maybe_unused]] ui::Rect& left, [[maybe_unused]] ui::Rect& right)
{
    // Left: daily rewards, missions, the diorama

    // Left: the headshot challenge, the metro event, base defense

    // Right: VIP, no ads, offers

    // Right: the money chase, the reward chains
}

void MainMenuPage::StartFeatures([[maybe_unused]] int mission)
{
    // Missions, the diorama, the headshot challenge

    // The metro event

    // Daily rewards

    // The base-defense tournament
}

// Each step ends when its pop-up has closed, or at once when it has nothing to show.
Routine MainMenuPage::ShowUpsell()
{
    // Membership, then the queued offers

    co_await NextFrame();
    // The money chase

    co_await NextFrame();
    // The 3-step chain

    co_await NextFrame();
    // The 6-step chain

    core::Progress::Instance().missionComplete.Set(false);
    core::PanelManager::Get<economy::RatingPage>()->Show();
}

}  // namespace varnock::menus
