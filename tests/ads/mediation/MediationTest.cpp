/*
 * Runs the advert stack from the SDK's start to the ad pages on screen, over the desktop's ad
 * plugins. Prepare must run before StartSdk: it writes the catalog, makes the plugins and begins
 * to collect analytics events, while StartSdk starts the SDK and gives the first loads time to
 * finish. Between and after the two, a test changes units on the plugins, acts through the bridge
 * or the providers beneath it, and reads back the plugins' records, the collected events and its
 * own `results`.
 */
#include "ads/facade/Adverts.h"
#include "ads/mediation/AdMonitors.h"
#include "platform/ads/DesktopAdPlugins.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/privacy/PrivacyService.h"
#include "sdk/startup/CoreInitializer.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace varnock::ads {
namespace {

using namespace platform;
using testing::HasSubstr;
using Trace = std::vector<std::string>;

struct Mediation : EngineTest {
    // Makes the plugins, so that a test can tell them what to do before the SDK starts.
    void Prepare(bool adQuality = false)
    {
        // fmt::format reads this text, hence the doubled braces; the one single pair takes
        // `adQuality`.
        WriteContent("Pelk/Configuration/Catalog.json", fmt::format(R"({{
            "sdk-ads-rewarded-waterfall": {{"Ads": [{{"AdUnitId": "rv1"}}, {{"AdUnitId": "rv2"}}]}},
            "sdk-ads-interstitial-waterfall": {{"Ads": [{{"AdUnitId": "is"}}]}},
            "sdk-ads-banner-waterfall": {{"Ads": [{{"AdUnitId": "bn"}}]}},
            "appharbr-sdk-config": {{"Enabled": {}, "AndroidApiKey": "key"}}}})",
                                                                    adQuality));
        mediation = &IMediationPlugin::Provide<DesktopMediation>();
        bidding = &IBiddingPlugin::Provide<DesktopBidding>();
        quality = &IAdQualityPlugin::Provide<DesktopAdQuality>();
        events.clear();
        sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [this](const sdk::AnalyticsEvent& event) {
            events[event.eventName].push_back(json::Write(event.properties));
        });
    }
    void StartSdk()
    {
        sdk::CoreInitializer::BeforeFirstScene();
        sdk::CoreInitializer::AfterFirstScene();
        Pass(4);
    }
    void Click(std::string_view button)
    {
        Scenes::Persistent().Find(button)->Get<ui::Button>()->onClick.Raise();
        Step(2);
    }
    Routine Load(Ref<IFullScreenAdProvider> provider, std::string unit)
    {
        const bool loaded = co_await provider->LoadAdAsync(unit);
        results.push_back(unit + (loaded ? " loaded" : " failed"));
    }
    Routine PrepareAndValidate(Ref<AdMonitorBundle> bundle)
    {
        co_await bundle->BeforeAdLoadAsync({AdFormat::Interstitial, "is"});
        results.push_back(co_await bundle->ValidateAdLoadAsync("is") ? "accepted" : "refused");
    }
    // Goes to the provider directly, beneath the facade's waterfall, so no retries take part.
    Routine LoadBanner(std::string unit)
    {
        const bool loaded = co_await Adverts::Instance().Providers().Banner().LoadAdAsync(unit, "menu", {});
        results.push_back(unit + (loaded ? " loaded" : " failed"));
    }
    static sdk::PelkBridge& Bridge() { return sdk::PelkPlinth::Bridge(); }
    void OnClosed(const AdInfo& ad) { results.push_back("closed " + ad.placementId); }

    DesktopMediation* mediation = nullptr;
    DesktopBidding* bidding = nullptr;
    DesktopAdQuality* quality = nullptr;
    std::map<std::string, Trace> events;  // each one's properties, by name
    Trace results;
};

TEST_F(Mediation, AVideoPaysBeforeItClosesAndIsReportedWithoutItsTimeInTheBackground)
{
    Prepare();
    mediation->units["rv1"].fills = false;
    mediation->units["rv2"].revenue = -1;
    StartSdk();
    EXPECT_EQ(mediation->parameters["disable_b2b_ad_unit_ids"], "is,rv1,rv2,bn");
    EXPECT_THAT(events["load_failed"].at(0),
                HasSubstr(R"("networks":[{"name":"Desktop","ad_load_state":"FailedToLoad")"));
    // The two are rv2, which stepped in for rv1, and the interstitial; the banner is not loaded
    // before it is asked for.
    ASSERT_EQ(events["load_succeeded"].size(), 2u);
    EXPECT_THAT(events["load_succeeded"].at(0),
                testing::AllOf(testing::ContainsRegex(R"("load_time_ms":1000,)"),
                               HasSubstr(R"("wf_name":"Default","wf_test":"Control")")));

    // Both signals write to one list, so its order shows that the reward comes before the closing.
    sdk::Events::Instance().onRewardedVideoAdRewardedEvent.Connect(
        *this, [&](const VideoAdReward& reward) { results.push_back(reward.placementName); });
    sdk::Events::Instance().onRewardedVideoAdClosedEvent.Connect(
        *this, [&](const AdInfo& ad) { results.push_back(ad.placementId); });
    sdk::Analytics::Database().userProperties = {{"B", "2"}, {"a", "1"}};
    Bridge().ShowRewardedVideoAd("double_cash");
    // The playtime of 4.0 is StartSdk's four seconds. The user properties come out with "a" before
    // "B", though "B" is first in byte order: their order ignores case.
    EXPECT_THAT(mediation->units["rv2"].customData,
                testing::MatchesRegex(
                    R"(\{"placement":"double_cash","impression_id":null,"ntestingid":.*,"segment_bit_array":.*,)"
                    R"("total_playtime":4.0,"level":0,"app_version":"[0-9.]+","a":"1","B":"2"\})"));
    Step();
    // The 30 seconds in the background are not counted: the reported duration is the 5 seconds
    // after them.
    Application::Instance().SetPaused(true);
    Pass(30);
    Application::Instance().SetPaused(false);
    Pass(5);
    Click("grant-reward-button");

    EXPECT_EQ(results, (Trace{"double_cash", "rv2"}));
    EXPECT_THAT(events["ad_duration"].at(0),
                testing::ContainsRegex(R"("ad_type":"rv","ad_unit":"rv2","duration":(5\.0|4\.99))"));
    // The unit's revenue of -1 is reported as 0.0, with "error" as its precision.
    EXPECT_THAT(events["ad_revenue"].at(0), HasSubstr(R"("precision":"error","revenue":0.0)"));
    Pass(3);
    EXPECT_TRUE(Bridge().IsRewardedVideoAdAvailable());
}

TEST_F(Mediation, AnAdThatWasOpenWhenTheGameWasKilledIsReportedOnce)
{
    // `reports` is the number expected from the run before: nothing precedes the first run, the
    // first is killed with its ad open, and the second closes its ad before it is killed.
    for (const std::size_t reports : {0, 1, 0}) {
        Prepare();
        StartSdk();
        EXPECT_EQ(events["app_killed_during_ad"].size(), reports);
        Bridge().ShowInterstitial("interstitial");
        Step();
        if (reports > 0) {
            EXPECT_THAT(events["app_killed_during_ad"][0], HasSubstr(R"("2025-01-08T)"));
            Click("close-button");
        }
        KillAndRelaunch();
    }
}

TEST_F(Mediation, OnlyTheAdsConsentReachesThePluginAndNotDeterminedCountsAsGiven)
{
    using enum ConsentStatus;
    Prepare();
    StartSdk();
    EXPECT_FALSE(mediation->hasUserConsent);  // the desktop asks nobody, and tailored ads stay off

    struct Case {
        ConsentKind kind;
        ConsentStatus status;
        bool given;
    };
    // The cases build on each other, as the plugin keeps its last value: the denied Tracking
    // follows a given consent and must leave it standing, and each other case turns the value
    // round.
    for (const Case c :
         {Case{ConsentKind::AdsTailoring, NotDetermined, true}, Case{ConsentKind::Tracking, Denied, true},
          Case{ConsentKind::AdsTailoring, Restricted, false}, Case{ConsentKind::AdsTailoring, Granted, true},
          Case{ConsentKind::AdsTailoring, Denied, false}}) {
        sdk::PrivacyService::Instance().consentStatusChanged.Raise(c.kind, c.status);
        EXPECT_EQ(mediation->hasUserConsent, c.given) << static_cast<int>(c.kind) << " " << static_cast<int>(c.status);
    }
}

TEST_F(Mediation, TheBridgeWaitsForTheStartOnlyWithTheBanner)
{
    Prepare();
    sdk::CoreInitializer::BeforeFirstScene();
    sdk::CoreInitializer::AfterFirstScene();
    // A single frame, so the SDK has started but is not yet initialized while the bridge is
    // called.
    Step();
    ASSERT_FALSE(Bridge().IsInitialized());
    // The final `results` hold no "failed": an interstitial asked for too early is dropped without
    // this signal.
    sdk::Events::Instance().onInterstitialAdShowFailedEvent.Connect(*this, [&] { results.push_back("failed"); });
    Bridge().ShowInterstitial("interstitial");
    Bridge().LoadBanner(BannerPosition::Top);
    EXPECT_FALSE(Bridge().IsRewardedVideoAdAvailable("any"));
    EXPECT_EQ(Bridge().GetBannerHeight(), 0);
    // The same member function connected twice is called once, as the single "closed rv1" at the
    // end shows.
    for (int i = 0; i < 2; ++i)
        sdk::Events::Instance().onRewardedVideoAdClosedEvent.Connect(*this, &Mediation::OnClosed);

    Pass(4);
    EXPECT_FALSE(Scenes::First<TestAdPage>());
    // The banner request, unlike the interstitial's, was kept with its position and led to one
    // load.
    EXPECT_EQ(Adverts::Instance().Banner().AdStyle().position, BannerPosition::Top);
    EXPECT_EQ(
        std::ranges::count_if(events["load_started"],
                              [](const std::string& event) { return event.find(R"("ad_unit":"bn")") != event.npos; }),
        1);
    EXPECT_TRUE(Bridge().IsRewardedVideoAdAvailable("any"));
    Bridge().ShowRewardedVideoAd("shop", "any");
    Step();
    Click("close-button");
    EXPECT_EQ(results, Trace{"closed rv1"});
}

TEST_F(Mediation, OverlappingLoadsEachGetTheirOwnAnswer)
{
    Prepare();
    StartSdk();
    // Two seconds against the shorter load of an untouched unit, so that the later request is
    // answered first and a mixed-up answer would show in `results`.
    mediation->units["slow"] = {.fills = false, .loadSeconds = 2};
    mediation->units["slow banner"] = {.fills = false, .loadSeconds = 2};
    for (const char* unit : {"slow", "quick"})
        Start(Load(Adverts::Instance().Providers().Rewarded(), unit));
    for (const char* unit : {"slow banner", "quick banner"})
        Start(LoadBanner(unit));
    Pass(3);
    EXPECT_EQ(results, (Trace{"quick loaded", "quick banner loaded", "slow failed", "slow banner failed"}));
    EXPECT_FALSE(Adverts::Instance().Providers().Banner().CanShowAd("slow banner"));
}

TEST_F(Mediation, AnAnalyticsListenerThatThrowsDoesNotHoldUpTheLoad)
{
    Prepare();
    // Throws in the middle of the load's own report, for rewarded ads alone; the error is logged
    // and the ad still counts as loaded.
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [](const sdk::AnalyticsEvent& event) {
        if (event.eventName == "load_succeeded" && event.Property<std::string>("ad_type") == "rv")
            throw std::runtime_error("no");
    });
    StartSdk();
    EXPECT_TRUE(TakeError("Tracking load_succeeded failed"));
    EXPECT_TRUE(Bridge().IsRewardedVideoAdAvailable());
}

TEST_F(Mediation, ABannerThatFailedCanBeLoadedAtTheNextAttempt)
{
    Prepare();
    StartSdk();
    mediation->units["bn"].fills = false;
    Bridge().LoadBanner(BannerPosition::Top);
    // Ends in the wait after the first failed load, which takes a second. The next attempt finds
    // the unit filling, and the show asked for meanwhile is carried out then.
    Pass(1.2);
    mediation->units["bn"].fills = true;
    Bridge().ShowBanner();
    Pass(4);
    EXPECT_EQ(Adverts::Instance().Banner().GetAdRect(), (AdRect{0, 1035, 540, 75}));
}

TEST_F(Mediation, AFailedBidGoesWithTheLoadAndAUnitIsBidForOnce)
{
    WriteContent("pelk_data.json", R"({"configData": [{"path": "applovin_amazon.s_android_app_id", "value": "app"},
        {"path": "applovin_amazon.s_android_interstitial_ad_unit_id", "value": "slot"}]})");
    Prepare();
    bidding->bids = false;
    StartSdk();
    // The failed bid does not stop the load: its error travels with it as a local parameter.
    EXPECT_TRUE(mediation->units["is"].localParameters.contains("amazon_ad_error"));

    Bridge().ShowInterstitial("interstitial");
    Step();
    Click("close-button");
    Pass(2);
    EXPECT_TRUE(Bridge().IsInterstitialAvailable());
    // The interstitial was loaded again after closing, yet a bid was requested for the first load
    // alone.
    EXPECT_EQ(bidding->requests.size(), 1u);
}

TEST_F(Mediation, WithoutAnAppIdOnlyBannersAreBidForAndEachOfTheirLoadsIs)
{
    WriteContent("pelk_data.json",
                 R"({"configData": [{"path": "applovin_amazon.s_android_banner_ad_unit_id", "value": "slot"},
        {"path": "applovin_amazon.s_android_interstitial_ad_unit_id", "value": "slot"}]})");
    Prepare();
    StartSdk();
    // A unit that does not fill is retried, which gives several loads to compare with the bids.
    mediation->units["bn"].fills = false;
    Bridge().LoadBanner();
    Pass(3);
    const auto bannerLoads = std::ranges::count_if(
        events["load_started"], [](const std::string& event) { return event.find(R"("ad_unit":"bn")") != event.npos; });
    EXPECT_GE(bannerLoads, 2);
    // There are as many bids as banner loads; the interstitial has a slot too, but without an app
    // id it adds none.
    EXPECT_EQ(std::ssize(bidding->requests), bannerLoads);
    for (const auto& request : bidding->requests)
        EXPECT_TRUE(!request.isVideo && request.width == 320 && request.height == 50 && request.slotId == "slot");
    EXPECT_TRUE(mediation->units["bn"].localParameters.contains("amazon_ad_error"));
}

TEST_F(Mediation, ABlockedAdIsNeitherLoadedNorShown)
{
    Prepare(true);
    // Blocked from the start, rv1 is passed over and the waterfall goes on to rv2.
    quality->blockedUnits = {"rv1"};
    StartSdk();
    EXPECT_EQ(Adverts::Instance().Rewarded().LoadedAdConfig().value().adUnitId, "rv2");

    // The interstitial was loaded before this block, so it is the check at the time of showing
    // that stops it.
    quality->blockedUnits = {"is"};
    Bridge().ShowInterstitial("interstitial");
    EXPECT_FALSE(Scenes::First<TestAdPage>());
    EXPECT_EQ(events["appharbr_ad_blocked"], (Trace{R"({"ad_type":"Rewarded","ad_unit_id":"rv1"})",
                                                    R"({"ad_type":"Interstitial","ad_unit_id":"is"})"}));
}

TEST_F(Mediation, TheMonitorsAreAllAskedAndOneThatThrowsCountsAsAccepting)
{
    struct Monitor : IAdMonitor {
        Monitor(std::string name, bool accepts, Trace& asked) : name(std::move(name)), accepts(accepts), asked(asked) {}
        Routine BeforeAdLoadAsync(AdRequest) override
        {
            // The first monitor takes longer, so "second prepared" coming first in `asked` shows
            // that the two prepare side by side.
            co_await RealSeconds(name == "first" ? 0.5 : 0.1);
            asked.push_back(name + " prepared");
            throw std::runtime_error(name + " cannot prepare");
        }
        Task<bool> ValidateAdLoadAsync(std::string) override
        {
            asked.push_back(name + " validated");
            co_return accepts;
        }
        bool ValidateAdCanShow(const std::string&) override
        {
            // Here the accepting monitor throws and the other says yes; the throw counts as a yes
            // as well.
            if (accepts)
                throw std::runtime_error(name + " cannot judge");
            return true;
        }
        std::string name;
        bool accepts;
        Trace& asked;
    };
    Trace asked;
    AdMonitorBundle bundle(
        AdFormat::Interstitial,
        {std::make_shared<Monitor>("first", false, asked), std::make_shared<Monitor>("second", true, asked)},
        sdk::LoggerFactory::Create("Test"));
    Start(PrepareAndValidate(bundle));
    Pass(1);
    // Flushed so that TakeError below finds what was logged.
    sdk::LoggerFactory::Flush();
    // Validation follows the order of the list, and the second monitor is still asked after the
    // first has refused; the one refusal decides.
    EXPECT_EQ(asked, (Trace{"second prepared", "first prepared", "first validated", "second validated"}));
    EXPECT_EQ(results, Trace{"refused"});
    EXPECT_TRUE(TakeError("Error while calling IInterstitialAdMonitor.BeforeAdLoadAsync"));
    // Both threw while preparing, but no error is left that tells of the second one.
    EXPECT_FALSE(TakeError("second cannot prepare"));

    EXPECT_TRUE(bundle.ValidateAdCanShow("is"));
    sdk::LoggerFactory::Flush();
    EXPECT_TRUE(TakeError("Exception while calling IInterstitialAdMonitor.ValidateAdCanShow"));
}

TEST_F(Mediation, AServiceThatThrowsIsLoggedAndTheLoadGoesOn)
{
    struct Broken : AppLovinPreInitializationService {
        std::string ServiceName() const override { return "Broken"; }
        void BeforeInitialization() override { ++calls; }
        Routine BeforeLoad(AdFormat format, std::string) override
        {
            // The throw comes after a frame has passed, from the resumed coroutine and not from
            // the call itself.
            co_await NextFrame();
            if (format == AdFormat::Rewarded)
                throw std::runtime_error("no");
        }
        int calls = 0;
    } broken;
    // Subscribed before the SDK starts, as BeforeInitialization runs during the start.
    // `broken.calls` is read at the end, so the list must refer to this very object.
    AppLovinPreInitializationService::Subscribers::Instance().services.push_back(broken);
    Prepare();
    StartSdk();
    sdk::LoggerFactory::Flush();
    EXPECT_TRUE(TakeError("preloading Rewarded Video ad with pre-initialization service Broken"));
    EXPECT_TRUE(Bridge().IsRewardedVideoAdAvailable());
    EXPECT_EQ(broken.calls, 1);
}

}  // namespace
}  // namespace varnock::ads
