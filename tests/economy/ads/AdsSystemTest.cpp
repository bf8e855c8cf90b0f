/*
 * Checks the advertising rules in the running game with test ads. Remote values and seeds are set
 * before the game opens, then a test asks AdsSystem for a video, an interstitial or a banner, ends
 * the ad by script and lets time pass. Much depends on these waits, because the pacing counts
 * seconds since the last ad or paid video.
 */
#include "economy/ads/AdsSystem.h"

#include "core/state/GlobalBinder.h"
#include "core/state/Purchases.h"
#include "drive/Sight.h"
#include "economy/ads/BackfillAdsController.h"
#include "sdk/PelkPlinth.h"
#include "support/PlayTest.h"

namespace varnock::economy {
namespace {

// The whole game in its menu, on the test ads.
struct AdPolicy : PlayTest {
    // Runs the setup before the menu opens, so that the game finds the remote values and seeds
    // when it starts.
    void Launch(std::initializer_list<const char*> setup = {})
    {
        for (const char* command : setup)
            script.Run(command);
        OpenMenu();
    }
    // Ends the requested video in the given way and collects the answer. The four seconds at the
    // end belong to the time that the pacing tests add up.
    void Watch(const std::string& how)
    {
        Ads().ShowCustomReward("shop", *this, [this](bool paid) { answers.push_back(paid); });
        script.Run("ad " + how);
        driver.Wait(4);
    }
    bool ShowsInterstitial(int mission)
    {
        Ads().ShowProgressionLevelInterstitial(mission);
        // Remembered before the ad is closed, because closing it removes what is being looked for.
        // The closing leaves the screen free for the next request.
        const bool shown = drive::IsVisible("DummyInterstitialAd");
        if (shown)
            script.Run("ad close");
        return shown;
    }
    static AdsSystem& Ads() { return AdsSystem::Instance(); }

    std::vector<bool> answers;
};

TEST_F(AdPolicy, AVideoPaysOnlyWhenFinishedAndEachRequestIsAnsweredOnce)
{
    Launch();
    for (const char* how : {"close", "fail", "finish"})
        Watch(how);
    // This video was not requested through AdsSystem, so finishing it must not add an answer.
    sdk::PelkPlinth::Bridge().ShowRewardedVideoAd("somebody else's");
    script.Run("ad finish");
    driver.Step(2);
    EXPECT_EQ(answers, (std::vector{false, false, true}));

    // Coming right after another video, this request is refused, and the answer arrives within the
    // call.
    Ads().ShowCustomReward("too soon", *this, [this](bool paid) { answers.push_back(paid); });
    EXPECT_EQ(answers, (std::vector{false, false, true, false}));
    // Three are counted although a single one paid, so the total does not depend on the reward.
    EXPECT_EQ(AdsSystem::TotalRVWatched.Get(), 3);
}

// A new day that begins while a video shows picks the category with that video counted, as started.
TEST_F(AdPolicy, AVideoStillShowingCountsForTheCategoryOfANewDay)
{
    Launch();
    Ads().ShowCustomReward("shop", *this, [this](bool paid) { answers.push_back(paid); });
    Play({"pause", "clock 2025-01-10 10:00:00", "resume", "wait 1"});
    EXPECT_EQ(AdsSystem::RvMultiplierCategoryIndex.Get(), 1);
    Play({"ad finish", "wait 4"});
    EXPECT_EQ(answers, std::vector{true});
    // Finishing does not count the video a second time.
    EXPECT_EQ(AdsSystem::TotalRVWatched.Get(), 1);
}

TEST_F(AdPolicy, InterstitialsKeepTheirStartLevelAndPacing)
{
    Launch();
    EXPECT_FALSE(ShowsInterstitial(5));
    EXPECT_TRUE(ShowsInterstitial(6));
    driver.Wait(39);
    EXPECT_FALSE(ShowsInterstitial(7));
    Watch("finish");
    // Watch has already waited 4 seconds, so this makes 39 of the 40; two more bring 41.
    driver.Wait(35);
    EXPECT_FALSE(ShowsInterstitial(7)) << "a paid video restarts the 40 seconds";
    driver.Wait(2);
    EXPECT_TRUE(ShowsInterstitial(7));

    driver.Wait(3);
    // Three seconds after an ad the interval would still refuse, but this flag lets the request
    // through.
    Ads().triggerBountyLevelIS = true;
    EXPECT_TRUE(ShowsInterstitial(7));
    // The interval is over after 41 seconds, so the refusal that follows comes from the
    // subscription.
    driver.Wait(41);
    Ads().SetNoAdsFromSubscription(true);
    EXPECT_FALSE(ShowsInterstitial(7));
}

TEST_F(AdPolicy, AnUnreadablePressureTableGivesNinetySeconds)
{
    Launch({"remote IS_PRESSURE_NON_RV_WATCHERS_CONFIG {broken", "expect-error IS_PRESSURE_NON_RV_WATCHERS_CONFIG",
            "remote IS_INTERVAL 10"});
    // The configured interval of 10 does not step in for the broken table: there is still no ad
    // after 85 seconds, and one after 91.
    EXPECT_TRUE(ShowsInterstitial(6));
    driver.Wait(85);
    EXPECT_FALSE(ShowsInterstitial(6));
    driver.Wait(6);
    EXPECT_TRUE(ShowsInterstitial(6));
}

TEST_F(AdPolicy, ByLevelOnlyTheRequestAfterAPaidVideoIsSkipped)
{
    Launch({"remote IS_BY_LEVEL_ENABLED true"});
    EXPECT_TRUE(ShowsInterstitial(6));
    Watch("finish");
    // The paid video uses up one request. The next one succeeds at once, with no waiting in
    // between.
    EXPECT_FALSE(ShowsInterstitial(6));
    EXPECT_TRUE(ShowsInterstitial(6));
}

TEST_F(AdPolicy, TheBannerLoadsWithoutHighValueAdsAndGoesWithNoAds)
{
    Launch({"remote HVA_ENABLE false"});
    auto& active = core::GlobalBinder::Instance().isBannerActive;
    active.Set(true);
    EXPECT_GT(sdk::PelkPlinth::Bridge().GetBannerHeight(), 0);
    core::Purchases::Instance().hasNoAds.Set(true);
    // Once ads are bought off, switching the banner on again must have no effect.
    active.Set(true);
    EXPECT_FALSE(active || drive::IsVisible("DummyBannerAd"));
}

TEST_F(AdPolicy, TheBannerAndTheFirstInterstitialWaitForTheirRemoteLevels)
{
    struct Case {
        bool bannerEnabled;
        int bannerLevel;
        bool pressure;
        int pressureLevel;
        int startLevel;
        bool banner;
        int firstInterstitial;
    };
    bool running = false;
    // The first two cases keep the banner away, once by its switch and once by a level not yet
    // reached. In the last two the first interstitial comes at 9 with pressure on and at 3 with it
    // off, so the switch decides which level applies.
    for (auto c : {Case{false, 1, true, 6, 6, false, 6}, Case{true, 2, true, 6, 6, false, 6},
                   Case{true, 1, true, 9, 3, true, 9}, Case{true, 1, false, 9, 3, true, 3}}) {
        const std::string what = fmt::format("banner {} from {}, pressure {} from {}, else from {}", c.bannerEnabled,
                                             c.bannerLevel, c.pressure, c.pressureLevel, c.startLevel);
        // The exchange returns the old value, so the game is quit before each launch except the
        // first.
        if (std::exchange(running, true))
            script.Run("quit");
        // The formatted strings are temporaries that live until the whole call ends, so the
        // pointers stay valid while Launch uses them.
        Launch({fmt::format("remote BANNER_ENABLED {}", c.bannerEnabled).c_str(),
                fmt::format("remote LOAD_BANNER_AT_LEVEL_X {}", c.bannerLevel).c_str(),
                fmt::format("remote IS_PRESSURE_NON_RV_WATCHERS_ENABLED {}", c.pressure).c_str(),
                fmt::format("remote IS_PRESSURE_NON_RV_WATCHERS_STARTING_LEVEL {}", c.pressureLevel).c_str(),
                fmt::format("remote IS_START_LEVEL {}", c.startLevel).c_str()});
        auto& active = core::GlobalBinder::Instance().isBannerActive;
        active.Set(true);
        EXPECT_EQ(active.Get(), c.banner) << what;
        // One level lower must be refused, which shows that the limit is exact.
        EXPECT_FALSE(ShowsInterstitial(c.firstInterstitial - 1)) << what;
        EXPECT_TRUE(ShowsInterstitial(c.firstInterstitial)) << what;
    }
}

TEST_F(AdPolicy, TheBackfillAdsAreThereOnlyWhenSwitchedOn)
{
    for (const bool on : {false, true}) {
        if (on)
            script.Run("quit");
        // The switch is written out in both rounds, so the first does not lean on a default.
        Launch({on ? "remote ANDROID_ADS_BACKFILL true" : "remote ANDROID_ADS_BACKFILL false"});
        const auto& backfill = BackfillAdsController::Instance();
        EXPECT_EQ(backfill.IsInterstitialAvailable(), on);
        EXPECT_EQ(backfill.IsRewardedVideoAvailable(), on);
    }
}

TEST_F(AdPolicy, TheNoAdsOfferStandsInForAnInterstitialOnceInItsRemoteCooldown)
{
    Launch({"remote NOADS_POPUP_BEFORE_IS_V2_ENABLE true", "remote NOADS_POPUP_BEFORE_IS_COOLDOWN 100"});
    EXPECT_FALSE(ShowsInterstitial(6));
    driver.Wait(1);
    ASSERT_TRUE(drive::IsVisible("NoAdsOffer"));
    script.Run("tap NoAdsOffer/skipButton");
    // Skipping the offer leads on to the interstitial it stood in for, which has to be closed.
    script.Run("ad close");
    // About 51 seconds after the offer the 100 still hold and a normal ad shows; 60 more make 111,
    // and the offer returns.
    driver.Wait(50);
    EXPECT_TRUE(ShowsInterstitial(6)) << "within the cooldown";
    driver.Wait(60);
    EXPECT_FALSE(ShowsInterstitial(6)) << "after the cooldown";
    driver.Wait(1);
    EXPECT_TRUE(drive::IsVisible("NoAdsOffer"));
}

TEST_F(AdPolicy, TheCategoryIsSettledOnTheSecondDayForGood)
{
    Launch({"seed TotalRVWatched 5"});
    EXPECT_EQ(Ads().MultiplierCategory().endLevelRewardMultiplier, 1);
    // The next day settles the category from the 5 videos. The 50 seeded afterwards, with the game
    // closed, must not change it at the following start.
    for (const char* command :
         {"quit", "clock 2025-01-09 09:00:00", "wait 1", "quit", "seed TotalRVWatched 50", "wait 1"})
        script.Run(command);
    EXPECT_EQ(AdsSystem::RvMultiplierCategoryIndex.Get(), 1);
    EXPECT_EQ(Ads().MultiplierCategory().endLevelRewardMultiplier, 0.75f);
}

TEST_F(AdPolicy, ALoadPromptCanBeSkippedOrCancelled)
{
    TemporaryFolder overlay;
    driver.options.contentOverlay = overlay.GetPath();
    driver.Launch();
    Files::Instance().Replace(overlay.GetPath() / "Pelk/Configuration/Catalog.json", R"({
        "sdk-ads-ad-provider-selection": {"ForceDummyAdsOnDevice": true},
        "sdk-ads-dummy": {"ShowAdPrompts": true, "RewardedLoadDurationInSeconds": 600},
        "sdk-ads-rewarded-waterfall": {"Ads": [{"AdUnitId": "first"}, {"AdUnitId": "second"}]}})");
    // Cancelling the first unit passes the request on to the second. Skipping there ends a load
    // set to last 600 seconds, so the video is available almost at once.
    for (const char* command :
         {"expect-text first", "tap LoadAdPromptContainer/cancel-button", "expect-text second",
          "tap LoadAdPromptContainer/skip-button", "until-gone LoadAdPromptContainer 1", "wait 0.1"})
        script.Run(command);
    EXPECT_TRUE(sdk::PelkPlinth::Bridge().IsRewardedVideoAdAvailable());
}

}  // namespace
}  // namespace varnock::economy
