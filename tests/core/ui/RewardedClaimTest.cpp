/*
 * Plays the suitcase panel inside the running game with scripted taps and ads. A video closed
 * early must leave the wallet unchanged and the claim button usable, and a finished one pays the
 * multiplied sum and closes the panel.
 */
#include "core/ui/PanelManager.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "economy/ads/AdsSystem.h"
#include "sdk/analytics/Analytics.h"
#include "support/PlayTest.h"

namespace varnock::core {
namespace {

using RewardedClaim = PlayTest;

TEST_F(RewardedClaim, ASkippedVideoPaysNothingAndTheButtonCanBeTriedAgain)
{
    OpenMenu();
    int offers = 0;
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [&](const sdk::AnalyticsEvent& event) {
        // The comparison adds 1 for an event whose name contains the word and 0 otherwise.
        offers += event.eventName.find("suggested") != std::string::npos;
    });
    const int before = Wallet::Instance().money;
    int closed = 0;
    UI_SuitcaseOpening_Panel::Create(PanelManager::MainCanvas()).Show(1000, 0, "placement", true, [&] { ++closed; });
    driver.Wait(5);
    EXPECT_EQ(offers, 1) << "however often it polls";

    script.Run("tap UI_SuitcaseOpening_Panel/rvClaimButton");
    script.Run("ad close");
    driver.Wait(4);
    EXPECT_EQ(Wallet::Instance().money, before);

    script.Run("tap UI_SuitcaseOpening_Panel/rvClaimButton");
    script.Run("ad finish");
    script.Run("until-gone UI_SuitcaseOpening_Panel 3");
    const int multiplier = economy::AdsSystem::Instance().MultiplierCategory().lootPageRVMultiplier;
    // With a multiplier of 1 the next check could not tell the video reward from the plain one.
    EXPECT_GT(multiplier, 1);
    EXPECT_EQ(Wallet::Instance().money, before + 1000 * multiplier);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace varnock::core
