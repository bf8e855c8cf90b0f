/*
 * Chooses at most one screen for a live event when the main menu runs its pop-ups, then waits
 * until that screen is done. The routine and the screen share a flag: making an UpsellLock sets
 * it, releasing the lock clears it, and Released waits for that. When no branch applies, no lock
 * is made and nothing holds up the wait.
 */
#include "liveops/MenuUpsells.h"

#include "core/state/Progress.h"
#include "core/ui/PanelManager.h"
#include "liveops/chains/ChainRewardsScreens.h"
#include "liveops/chains/ChainRewardsSystem.h"
#include "liveops/race/OperationMoneyChasePage.h"
#include "liveops/race/OperationMoneyChaseSystem.h"
#include "liveops/race/RacePanels.h"

namespace varnock::liveops {

using core::PanelManager;
using core::Progress;

namespace {

Wait Released(SharedRef<bool> held)
{
    // Captured by value, so the condition keeps its own handle to the flag.
    return Until([held] { return !held->Get(); });
}

// A chain's page opens by itself only after a level, never at the start of the game.
Routine ChainUpsell(Ref<ChainRewardsSystem> chain)
{
    const SharedRef<bool> held;
    if (!chain->Enabled())
        co_return;
    if (chain->State() == EventState::Started && chain->OpensAfterLevel() && Progress::Instance().missionComplete)
        ChainRewardsPage::Open(*chain, UpsellLock(held));
    else if (chain->kind.hasEndPage && chain->State() == EventState::Ended && chain->BeforeNextEvent() &&
             !chain->EndPageSeen())
        PanelManager::Get<ChainRewards3StepEndPage>()->Show(UpsellLock(held));
    co_await Released(held);
}

}  // namespace

Routine RaridivedUpsell(bool isLogin)
{
    const auto& race = OperationMoneyChaseSystem::Instance();
    const Progress& progress = Progress::Instance();
    const SharedRef<bool> held;
    if (!race.Enabled())
        co_return;

    const bool afterLevel = race.Config().showEventPageAfterLevel && progress.missionComplete;
    // After a level the announcement comes only when the mission index equals startLevel; at login
    // the other switch alone decides.
    const bool announce = (afterLevel && race.Config().startLevel == progress.currentMissionIndex) ||
                          (isLogin && race.Config().showEventOnGameStarted);
    // The first match wins, so the end panel is left for a started race that is not live and has
    // no page due after a level.
    if (race.State() == OperationState::Prepared && announce)
        PanelManager::Get<OperationMoneyChasePreparingInfoPanel>()->Show(false, UpsellLock(held));
    else if (race.State() == OperationState::Started && afterLevel)
        PanelManager::Get<OperationMoneyChasePage>()->Show(UpsellLock(held));
    else if (race.State() == OperationState::Started && !race.Live())
        PanelManager::Get<OperationMoneyChaseEndInfoPanel>()->Show(UpsellLock(held));
    co_await Released(held);
}

Routine Chain3StepUpsell()
{
    return ChainUpsell(ChainRewardsSystem::ThreeStep());
}

Routine Chain6StepUpsell()
{
    return ChainUpsell(ChainRewardsSystem::SixStep());
}

}  // namespace varnock::liveops
