/*
 * Exercises the services around the game through simulated launches: day counting, level
 * announcements, wallets, package analytics, the store, video rewards and unlockable assets. Each
 * test drives singletons or small objects directly, moves time with the test clock or by passing
 * seconds, and then reads what listeners, stored values or the captured design events hold.
 * MetaServices::Init is the turning point in several of them, since what is reported or registered
 * before it takes effect only there. Tests of persistence relaunch the game in the middle and look
 * everything up again afterwards.
 */
#include "meta/runtime/MetaServices.h"

#include "meta/runtime/DayManager.h"
#include "sdk/PelkPlinth.h"
#include "sdk/PelkPlinthProxy.h"
#include "support/GameTest.h"
#include "support/UiTest.h"

namespace varnock::meta {

using MetaRuntime = GameTest;

// The day of the first launch is day 1, not day 0. Day 14 is still week 2, day 7, because weeks
// and their days also count from 1; the next day rolls over to week 3, day 1.
TEST_F(MetaRuntime, DaysAndWeeksCountFromTheFirstLaunch)
{
    const auto today = [] {
        const auto& days = DayManager::Instance();
        return std::array{days.TotalDays(), days.CurrentWeek(), days.CurrentDay()};
    };
    EXPECT_EQ(today(), (std::array{1, 1, 1}));
    WallClock::Instance().Set(DateTime::From(2025, 1, 21, 0, 1));
    QuitAndRelaunch();
    EXPECT_EQ(today(), (std::array{14, 2, 7}));
    DayManager::Instance().SimulateEndOfDay();
    EXPECT_EQ(today(), (std::array{15, 3, 1}));
}

// The stored source adds its offset of 10, so level 4 is heard as 4 and 14. With the automatic
// announcement on, OnEnteredLevel adds nothing. With it off, level 5 stays silent until
// stored.OnEnteredLevel announces 15, and banked, which is not asked again, never announces its 5.
TEST_F(MetaRuntime, ALevelKeptElsewhereIsAnnouncedOnlyWhileThatIsAutomatic)
{
    MetaGameInfo banked;
    PlayerPrefsGameInfo stored;
    banked.currentLevel.emplace("level");
    stored.currentLevelPlayerPrefs = "level";
    stored.currentLevelOffset = 10;
    std::vector<int> heard;
    const auto reach = [&](int level) {
        banked.currentLevel->SetValue(level);
        platform::Preferences::SetInt("level", level);
        Step(2);
    };
    for (GameInfoBase* info : std::array<GameInfoBase*, 2>{&banked, &stored}) {
        info->CurrentLevelChanged.Connect(*this, [&](int level) { heard.push_back(level); });
        info->Initialize();
    }

    reach(4);
    banked.OnEnteredLevel();
    banked.autoTriggerCurrentLevelChanged = stored.autoTriggerCurrentLevelChanged = false;
    reach(5);
    stored.OnEnteredLevel();
    EXPECT_THAT(heard, testing::ElementsAre(4, 14, 15));
}

using MetaWallets = UiTest;

TEST_F(MetaWallets, ACurrencyReachesOnlyItsOwnWalletAndLeavesNoIconBehind)
{
    const CurrencyData stars{sdk::IntScriptableData("stars"), "Stars", "icons/coin"};
    Object& wallet = ui::AddRect(root, "wallet").GetObject();
    wallet.Add<CurrencyWallet>(stars);
    auto& sender = ui::AddRect(root, "sender").GetObject().Add<UISendToWallet>();

    sender.Send(stars, 3);
    sender.Send({sdk::IntScriptableData("moons")}, 5);
    EXPECT_TRUE(TakeError("Cannot find wallet to send currency of type moons"));
    // The value is credited as soon as the currency is sent. The one child is the flying icon,
    // which must be gone a second later so that repeated sends do not pile up objects under the
    // wallet.
    EXPECT_EQ(stars.value.Value(), 3);
    EXPECT_EQ(wallet.ChildCount(), 1);
    Pass(1);
    EXPECT_EQ(wallet.ChildCount(), 0);
}

// Two early Installed calls produce one event, and only once Init has run. Enabled is reported on
// each change to true, so true, true, false, true gives two events. A suggestion that was not
// shown gives none, and neither does the Triggered call after it.
TEST_F(MetaRuntime, TheFunnelWaitsForTheStartAndReportsEachStageByItsOwnRule)
{
    StartSystems();
    const auto id = Package::ChestRoom.Id;
    MetaServices::PackageAnalyticsInstalled(id);
    MetaServices::PackageAnalyticsInstalled(id);
    EXPECT_TRUE(designEvents.empty());
    MetaServices::Init();

    for (const bool enabled : {true, true, false, true})
        MetaServices::PackageAnalyticsEnabled(id, enabled);
    for (const bool shown : {true, false}) {
        MetaServices::PackageAnalyticsSuggested(id, shown);
        MetaServices::PackageAnalyticsTriggered(id);
    }
    MetaServices::PackageAnalyticsInteracted("unknown");

    // The missions reported themselves earlier, as they were started.
    std::vector<std::string> expected{"InternalPackage:InfiniteMissions:2:Installed=0"};
    for (const char* stage : {"Installed", "Enabled", "Enabled", "Suggested", "Triggered"})
        expected.push_back(fmt::format("InternalPackage:ChestRoom:2:{}=0", stage));
    EXPECT_EQ(designEvents, expected);
    EXPECT_TRUE(TakeError("Cannot find package info for id unknown"));
}

TEST_F(MetaRuntime, APurchaseThatFailsWithoutAProductStillNamesWhatWasAskedFor)
{
    MetaServices::Init();
    // The store does not have to be ready when Init returns, so the test gives it a second before
    // asking for a purchase.
    Pass(1);
    auto& store = MetaServices::Store();
    ASSERT_TRUE(store.IsInitialised());

    std::vector<std::string> heard;
    store.OnPurchaseFailedForProduct.Connect(*this, [&](const std::string& id) { heard.push_back("failed " + id); });
    store.OnPurchaseFinishedForProduct.Connect(*this,
                                               [&](const std::string& id) { heard.push_back("finished " + id); });
    store.PurchaseProduct("nothing");
    Pass(2);
    // A failure is followed by the finished event as well, so a listener that waits for the end of
    // a purchase is released either way. Finished therefore does not mean bought.
    EXPECT_THAT(heard, testing::ElementsAre("failed nothing", "finished nothing"));
}

TEST_F(MetaRuntime, AVideosRewardReachesTheProxysListeners)
{
    MetaServices::Init();
    std::string heard;
    sdk::PelkPlinthProxy::Events().onRewardedVideoAdRewardedEvent.Connect(
        *this, [&](const sdk::proxy::VideoAdReward& reward, const sdk::proxy::AdInfo& info) {
            heard = reward.ToString() + " " + info.ToString();
        });
    // Only the unit and the ad type are passed here, so the closing "Default" in the text comes
    // from AdInfo itself.
    sdk::Events::Instance().onRewardedVideoAdRewardedEvent.Raise({"keys", 3, "chest_room"},
                                                                 {"unit", ads::AdType::RewardedVideo});
    EXPECT_EQ(heard, "chest_room : keys : 3 [unit - RewardedVideo - Default]");
}

TEST_F(MetaRuntime, AnUnlockOutlastsTheRun)
{
    // Registers the asset before Init and hands back the object the list owns. It has to run again
    // after the relaunch, with the same keys, so that the new object finds what the old one
    // stored; a reference from before the relaunch must not be used.
    const auto listSkin = []() -> UnlockableAsset& {
        auto& item = *MetaServices::Assets().emplace_back(
            std::make_unique<UnlockableAsset>("skin", "skin_progress", "skin_unlocked"));
        MetaServices::Init();
        return static_cast<UnlockableAsset&>(item);
    };
    listSkin().Unlock();
    QuitAndRelaunch();

    auto& skin = listSkin();
    EXPECT_TRUE(skin.IsUnlocked());
    // Locking also clears the progress, so an asset locked again starts from nothing.
    skin.Lock();
    EXPECT_EQ(skin.Progression(), 0);
}

}  // namespace varnock::meta
