/*
 * Drives the advert facade against a made-up ad network and checks when it loads, retries, shows,
 * hides and refuses. A typical test writes a catalog, starts the facade over the fake, lets time
 * pass and compares the recorded calls or signals. The fixture keeps a bare pointer to the fake,
 * so that a test can change which units fill, or raise the network's own signals, in the middle of
 * a run. The module lookup and the policies are tested on objects of their own.
 */
#include "ads/facade/Adverts.h"

#include "ads/facade/CrossModuleServiceProvider.h"

#include "platform/network/Network.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/Config.h"
#include "support/EngineTest.h"

namespace varnock::ads {
namespace {

using Trace = std::vector<std::string>;

// Loads take a tenth of a second, and succeed for the units that `fills` names.
struct Network : IServiceProvider {
    // The call is logged with the engine's time before anything is awaited, so `calls` shows the
    // starts of loads in order, whatever their outcome.
    Task<bool> Load(std::string unit, AdSignal* loaded)
    {
        calls.push_back(fmt::format("load {} at {:.2f}", unit, Time::RealNow()));
        // Decided before the wait: a change of `fills` during a load affects the loads after it
        // and leaves this one's outcome alone.
        const bool filled = Contains(fills, unit);
        co_await RealSeconds(loadSeconds);
        if (filled)
            loaded->Raise({unit});
        co_return filled;
    }

    struct FullScreen : IFullScreenAdProvider {
        explicit FullScreen(Network& network) : network(network) {}
        bool CanShowAd(const std::string&) override { return true; }
        Task<bool> LoadAdAsync(std::string unit) override { return network.Load(unit, &adLoaded); }
        void ShowAd(const std::string& unit, const std::string& placement) override
        {
            adShown.Raise({unit, placement});
        }
        Network& network;
    } rewarded{*this}, interstitial{*this};

    struct Strip : IBannerAdProvider {
        explicit Strip(Network& network) : network(network) {}
        bool CanShowAd(const std::string&) override { return true; }
        Task<bool> LoadAdAsync(std::string unit, std::string, BannerStyle) override
        {
            return network.Load(unit, &adLoaded);
        }
        void ShowAd(const std::string&) override { state = "shown"; }
        void HideAd(const std::string&) override { state = "hidden"; }
        void DestroyAd(const std::string&) override { state = "destroyed"; }
        std::optional<BannerStyle> GetAdStyle(const std::string&) override { return {}; }
        void SetAdStyle(const std::string&, const BannerStyle&) override {}
        AdRect GetAdRect(const std::string&) override { return {}; }
        Network& network;
        std::string state;
    } banner{*this};

    IRewardedAdProvider& Rewarded() override { return rewarded; }
    IInterstitialAdProvider& Interstitial() override { return interstitial; }
    IBannerAdProvider& Banner() override { return banner; }

    Trace fills;
    Trace calls;
    double loadSeconds = 0.1;
};

struct AdFacade : EngineTest {
    // The catalog must be written before the configuration is read, and `fills` set before
    // InitializeAsync starts the first loads. Ownership goes to Adverts; `network` points at the
    // newest fake until the next call replaces it.
    Adverts& StartAds(const std::string& catalog, Trace fills)
    {
        WriteContent("Pelk/Configuration/Catalog.json", "{" + catalog + "}");
        Start(sdk::Config::Instance().Initialize());
        auto made = std::make_unique<Network>();
        network = made.get();
        network->fills = std::move(fills);
        Adverts& adverts = Adverts::Provide(std::move(made));
        Start(adverts.InitializeAsync());
        return adverts;
    }

    Routine Load(Ref<IFullScreenAdProvider> provider, std::string unit)
    {
        lastLoad = co_await provider->LoadAdAsync(unit);
    }

    static constexpr auto TwoVideos =
        R"("sdk-ads-rewarded-waterfall": {"Ads": [{"AdUnitId": "A", "IsHighValue": true}, {"AdUnitId": "B"}]})";
    static constexpr auto OneBanner = R"("sdk-ads-banner-waterfall": {"Ads": [{"AdUnitId": "banner"}]})";
    Network* network = nullptr;
    std::optional<bool> lastLoad;
};

TEST_F(AdFacade, TheWaterfallRetriesItsLastUnitAndGivesUpAfterThreePasses)
{
    auto& videos = StartAds(TwoVideos, {}).Rewarded();
    Pass(1.7);
    // Each failed load takes 0.1 s. B fails at 0.20 and is tried again after 0.5 s, fails at 0.80
    // and is tried again after 0.75 s; its third failure at 1.65 ends the pass, and the next
    // begins at once with A.
    EXPECT_EQ(network->calls,
              (Trace{"load A at 0.00", "load B at 0.10", "load B at 0.70", "load B at 1.55", "load A at 1.65"}));
    EXPECT_EQ(videos.UnavailableReason(), AdUnavailableReason::AdLoading);

    Pass(10);
    network->fills = {"A"};
    // Three passes of four loads are spent by now, so a closing ad starts no thirteenth load even
    // though A would fill.
    network->rewarded.adHidden.Raise({});
    Pass(10);
    EXPECT_EQ(network->calls.size(), 12u);

    bool failed = false;
    videos.adShowFailed.Connect(*this, [&] { failed = true; });
    videos.ShowAd("shop");
    EXPECT_TRUE(failed && TakeError("Ad show failed: AdNotLoaded"));
}

TEST_F(AdFacade, AnExtraAttemptThatCannotBeWaitedForFailsThePass)
{
    auto& videos = StartAds(R"("sdk-ads-rewarded-waterfall": {"MaxWaterfallAttempts": 1, "Ads": [{"AdUnitId": "A"}],
                                   "ExtraLoadDelay": {"InitialValue": 500, "GrowthRate": 1e38}})",
                            {})
                       .Rewarded();
    Pass(3);
    // The first extra attempt waits 500 ms: 0.10 + 0.50 = 0.60. The next delay, 500 × 1e38 ms,
    // does not fit an int and comes out negative, so the pass ends there instead of retrying
    // without a wait.
    EXPECT_EQ(network->calls, (Trace{"load A at 0.00", "load A at 0.60"}));
    EXPECT_TRUE(TakeError("The delay before another attempt is -2147483648 ms"));
    EXPECT_EQ(videos.UnavailableReason(), AdUnavailableReason::AdNotLoaded);
}

TEST_F(AdFacade, AWaterfallWithEndlessAttemptsKeepsTryingAndHoldsUpNoFrame)
{
    // The interstitial waterfall names no units, so its passes have nothing to wait for and, run
    // back to back, would never let a frame end.
    auto& videos = StartAds(R"("sdk-ads-interstitial-waterfall": {"MaxWaterfallAttempts": 2147483647},
        "sdk-ads-rewarded-waterfall": {"MaxWaterfallAttempts": 2147483647, "ExtraLoadAttempts": 0,
                                       "Ads": [{"AdUnitId": "A"}]})",
                            {})
                       .Rewarded();
    Pass(30);
    network->fills = {"A"};
    Pass(1);
    EXPECT_TRUE(videos.IsAdAvailable());
}

TEST_F(AdFacade, AvailabilityIsAnnouncedOnceForEachChangeAndLoadsWaitForTheConnection)
{
    platform::Network::Instance().SetOnline(false);
    auto& videos = StartAds(TwoVideos, {"B"}).Rewarded();
    Trace changes;
    videos.adAvailabilityChanged.Connect(
        *this, [&](const IAdInfo& ad, bool on) { changes.push_back(ad.adUnitId + (on ? "+" : "-")); });
    Pass(3);
    EXPECT_EQ(network->calls, Trace{});

    platform::Network::Instance().SetOnline(true);
    Pass(3);
    // A is tried first and fails, so B, which is not marked as high value, becomes the loaded ad.
    EXPECT_TRUE(videos.IsAdAvailable() && !videos.IsHighValueAdAvailable());
    videos.ShowAd("shop");
    // B would still fill during these 3 seconds; that `changes` holds no second "B+" shows that
    // the next load waits for the ad to be hidden.
    Pass(3);
    network->fills = {"A"};
    network->rewarded.adHidden.Raise({});
    Pass(3);
    EXPECT_EQ(changes, (Trace{"B+", "B-", "A+"}));
    EXPECT_TRUE(videos.IsHighValueAdAvailable());
}

TEST_F(AdFacade, ABannerAskedForEarlyIsShownLaterAndCanThenBeHidden)
{
    auto& banner = StartAds(OneBanner, {"banner"}).Banner();
    banner.LoadAd();
    // The load has only begun when the show is asked for, so the show is remembered until the ad
    // arrives.
    banner.ShowAd();
    Pass(2);
    EXPECT_EQ(network->banner.state, "shown");
    banner.HideAd();
    EXPECT_EQ(network->banner.state, "hidden");
    banner.ShowAd();
    EXPECT_EQ(network->banner.state, "shown");

    // Once the deferred show has happened, a destruction is no longer taken for the cancelling of it.
    banner.DestroyAd();
    banner.LoadAd();
    banner.ShowAd();
    Pass(2);
    ASSERT_EQ(network->banner.state, "shown");
    banner.DestroyAd();
    EXPECT_EQ(network->banner.state, "destroyed");

    banner.adLoaded.Connect(*this, [&] { banner.DestroyAd(); });
    banner.DestroyAd();
    // Emptied so that the last check cannot be met by the destruction just before.
    network->banner.state.clear();
    banner.LoadAd();
    Pass(1);
    EXPECT_EQ(network->banner.state, "destroyed");
}

TEST_F(AdFacade, AShownBannerCanBeHiddenAfterThePoliciesHaveTurnedAgainstIt)
{
    StartAds(OneBanner, {"banner"});
    ManualAdBlocker blocker;
    blocker.areAdsAllowed = true;
    // A provider of its own over the same strip, so that the test holds the blocker that judges
    // it.
    PolicyBasedBannerAdProvider banner(network->banner, blocker, sdk::Config::GetHandle<BannerWaterfallConfig>());
    Start(banner.InitializeAsync());
    banner.LoadAd();
    Pass(1);
    banner.ShowAd();
    ASSERT_EQ(network->banner.state, "shown");

    blocker.areAdsAllowed = false;
    // Hiding must still reach the network, or the banner would stay on the screen after ads were
    // forbidden.
    banner.HideAd();
    EXPECT_EQ(network->banner.state, "hidden");
}

TEST_F(AdFacade, ReplacedBannerLoadsNeitherUseUpTheAttemptsNorEraseTheBanner)
{
    auto& banner = StartAds(OneBanner, {}).Banner();
    // Each load fails after 0.1 s and is replaced while it waits to retry, so these four add four
    // calls and no retries; the fifth load, which fills, brings the total to 5.
    for (int i = 0; i < 4; ++i) {
        banner.LoadAd();
        Pass(0.2);
    }
    network->fills = {"banner"};
    banner.LoadAd();
    Pass(5);
    EXPECT_EQ(network->calls.size(), 5u);
    EXPECT_TRUE(banner.IsAdAvailable());

    // A replaced load whose answer comes after the newer one's leaves the newer banner in place.
    banner.DestroyAd();
    network->fills.clear();
    network->loadSeconds = 1;
    banner.LoadAd();
    // The slow load has 0.8 s left when the newer one starts, so its failure comes after the newer
    // banner has arrived at 0.3 s.
    Pass(0.2);
    network->fills = {"banner"};
    network->loadSeconds = 0.1;
    banner.LoadAd();
    Pass(3);
    EXPECT_EQ(banner.UnavailableReason(), AdUnavailableReason::Unknown);
}

TEST_F(AdFacade, TheLookupTakesTheFirstOfTheHighestModulesThatCanBeMade)
{
    constexpr int Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    const auto module = [](std::string name, bool made) {
        return CrossModuleServiceProvider::Module{name, [=]() -> std::unique_ptr<IServiceProvider> {
                                                      if (!made)
                                                          throw std::runtime_error("no");
                                                      auto network = std::make_unique<Network>();
                                                      network->fills = {name};
                                                      return network;
                                                  }};
    };
    struct Case {
        bool mediationIsMade;
        int dummyPriority;
        const char* chosen;
    };
    // Dummy loses at the lowest priority and wins at the highest; at 0 the module listed first is
    // taken. In the last case making Mediation throws, so the lookup goes on to Dummy in spite of
    // its lowest priority.
    for (const Case c : {Case{true, Lowest, "Mediation"}, Case{true, Highest, "Dummy"}, Case{true, 0, "Mediation"},
                         Case{false, Lowest, "Dummy"}}) {
        CrossModuleServiceProvider modules({module("Mediation", c.mediationIsMade), module("Dummy", true)});
        modules.SetPriority("Dummy", c.dummyPriority);
        const auto made = modules.GetService();
        const auto* chosen = dynamic_cast<Network*>(made.get());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->fills, Trace{c.chosen}) << c.dummyPriority;
        EXPECT_EQ(TakeError("Making Mediation failed"), !c.mediationIsMade);
    }

    // With no module at all, every load fails and nothing can be shown.
    auto none = CrossModuleServiceProvider({module("Mediation", false)}).GetService();
    EXPECT_TRUE(TakeError("Making Mediation failed"));
    Trace failed;
    none->Rewarded().adLoadFailed.Connect(*this, [&](const IAdInfo& ad) { failed.push_back(ad.adUnitId); });
    Start(Load(none->Rewarded(), "A"));
    Step();
    // An optional that holds false, not an empty one: the load did finish, with a failure.
    EXPECT_EQ(lastLoad, false);
    EXPECT_FALSE(none->Rewarded().CanShowAd("A"));
    EXPECT_EQ(failed, Trace{"A"});
}

TEST_F(AdFacade, EachPolicyRefusesUntilItsConditionIsMet)
{
    using enum AdType;
    AdsGameState state(true);
    PolicyAdBlocker blocker(state);
    EXPECT_FALSE(blocker.IsAdTypeAllowed(Banner));

    AdPolicyConfig config{.useAdPolicies = true};
    config.bannerAdPolicies.allowAds = false;
    config.rewardedAdPolicies.showImprLimit = 2;
    config.interstitialAdPolicies.showOnboardingFinishLevels = 1;
    config.interstitialAdPolicies.showFrequencyLevels = 1;
    blocker.SetPolicies(AdPolicies::FromConfig(config, true));
    // Every look at a refusal also checks that the message is empty exactly when the ad may be
    // shown.
    const auto refusal = [&](AdType type) {
        EXPECT_EQ(blocker.CanShowAd(type), blocker.CreateCannotShowAdMessage(type).empty());
        return blocker.CreateCannotShowAdMessage(type);
    };

    EXPECT_FALSE(blocker.CanPreloadAd(Banner));
    EXPECT_EQ(refusal(Interstitial), "Game startup delay (0:05:00)\nLevel startup delay (1)");

    // In a later session the banner has no rule for showing, and the interstitial waits for no startup delay.
    AdsGameState later(false);
    PolicyAdBlocker laterBlocker(later);
    config.bannerAdPolicies.allowAds = true;
    laterBlocker.SetPolicies(AdPolicies::FromConfig(config, false));
    EXPECT_TRUE(laterBlocker.CanShowAd(Banner));
    EXPECT_TRUE(laterBlocker.CanShowAd(Interstitial));
    // 300 seconds pass in one step, which uses up the 0:05:00 delay; the completed level lifts the
    // other refusal.
    engine->Step(300);
    state.RecordLevelCompleted();
    EXPECT_EQ(refusal(Interstitial), "");

    // The two videos reach the rewarded limit of 2; the interstitial is now held back by the time
    // since both types and by a missing level.
    for (const AdType shown : {Interstitial, RewardedVideo, RewardedVideo})
        state.RecordAdImpression(shown);
    EXPECT_EQ(refusal(Interstitial), "Cannot show 90 seconds after Interstitial.\nComplete 1 levels since last "
                                     "Interstitial impression\nCannot show 90 seconds after RewardedVideo.");
    state.RecordLevelCompleted();
    engine->Step(90);
    EXPECT_EQ(refusal(Interstitial), "");
    // This makes 90 + 210 = 300 seconds since the videos: at exactly five minutes the cooldown
    // still holds, and one more frame ends it.
    engine->Step(210);
    EXPECT_EQ(refusal(RewardedVideo), "Cooldown every 2 RewardedVideo (0:05:00)");
    Step();
    EXPECT_EQ(refusal(RewardedVideo), "");
}

TEST_F(AdFacade, APlacementsFirstRewardIsReportedOnceARunAndOnceEver)
{
    Trace events;
    const auto earnTwice = [&] {
        StartAds(TwoVideos, {"A"});
        events.clear();
        sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(
            *this, [&](const sdk::AnalyticsEvent& event) { events.push_back(event.eventName); });
        // In a first run the first reward yields both first-time events and the plain one, the
        // second just the plain one. After the relaunch the session event comes again, but the
        // "ever" mark has been kept.
        for (int i = 0; i < 2; ++i)
            network->rewarded.adRewardEarned.Raise({"A", "shop"}, {});
        Step();
    };
    earnTwice();
    EXPECT_EQ(events, (Trace{"rewarded_ad_first_taken_session", "rewarded_ad_first_taken_ever", "rewarded_ad_taken",
                             "rewarded_ad_taken"}));
    KillAndRelaunch();
    earnTwice();
    EXPECT_EQ(events, (Trace{"rewarded_ad_first_taken_session", "rewarded_ad_taken", "rewarded_ad_taken"}));
}

}  // namespace
}  // namespace varnock::ads
