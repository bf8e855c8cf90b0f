/*
 * Runs SDK start-up in a simulated session and checks what is ready at which moment. The start-up
 * tests set the scene first (vendors, network state, catalog or scenes), then start the SDK and
 * move time on with Pass or Step before looking at the singletons. Logged errors that a test
 * provokes are claimed through TakeError. The last two tests need no start-up: one looks up
 * manifest values, the other computes the screen area beside a banner.
 */
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "platform/network/Network.h"
#include "sdk/PelkPlinth.h"
#include "sdk/foundation/Manifest.h"
#include "sdk/privacy/BannerSafeAreaHelper.h"
#include "sdk/privacy/PrivacyService.h"
#include "sdk/remote/ZephalConfig.h"
#include "sdk/startup/PelkBridgeServices.h"
#include "support/SdkTest.h"

namespace varnock::sdk {
namespace {

using testing::ElementsAre;

class SdkStart : public SdkTest {
protected:
    // Connected before a test body runs, so an early or repeated raise of the event is counted
    // too.
    SdkStart()
    {
        Events::Instance().onInitialized.Connect(*this, [this] { ++timesInitialized; });
    }

    int timesInitialized = 0;
};

// Being offline holds back the bridge but not the remote config, which is ready while the bridge
// still waits. The event tracked in that state has to reach the vendor once the network returns.
TEST_F(SdkStart, OfflineItWaitsForTheNetworkAndKeepsAttributionEvents)
{
    const auto vendor = std::make_shared<platform::RecordingAttribution>("test");
    PelkBridgeServices::Instance().attribution = {vendor};
    platform::Network::Instance().SetOnline(false);
    StartSdk();
    PelkPlinth::Bridge().TrackAttributionEvent("early");
    Pass(10);
    EXPECT_TRUE(Zephal::Config::Initialized());
    EXPECT_FALSE(PelkPlinth::Bridge().IsInitialized());

    platform::Network::Instance().SetOnline(true);
    Pass(3);
    EXPECT_TRUE(PelkPlinth::Bridge().IsInitialized());
    EXPECT_THAT(vendor->Received(), testing::Contains("event early"));
    // More time passes so that a second raise of the event would show up in the count.
    Pass(10);
    EXPECT_EQ(timesInitialized, 1);
}

TEST_F(SdkStart, AServiceThatFailsCostsOnlyTheGracePeriod)
{
    struct Failing : platform::RecordingAttribution {
        using RecordingAttribution::RecordingAttribution;
        // Throws without calling the completion callback, so start-up can go on only by giving up
        // on this service.
        void Initialize(std::function<void()>) override { throw std::runtime_error("no"); }
    };
    PelkBridgeServices::Instance().attribution.push_back(std::make_shared<Failing>("Failing"));
    StartSdk();
    // 4.9 is still too early and 4.9 + 0.2 = 5.1 is late enough, which puts the end of the grace
    // period between the two.
    Pass(4.9);
    EXPECT_EQ(timesInitialized, 0);
    Pass(0.2);
    EXPECT_EQ(timesInitialized, 1);
    EXPECT_TRUE(TakeError("Exception initializing Failing"));
}

TEST_F(SdkStart, ASemaphoreHoldsItAndThePrivacySceneIsLeft)
{
    const std::vector<std::string> scenes{"Pelk Games DataPrivacy Scene", "Next"};
    for (const std::string& scene : scenes)
        Scenes::Register(scene, [](Object&) {});
    Scenes::LoadNow(scenes[0]);
    const Promise<> semaphore;
    CoreInitializer::AddSemaphore(semaphore);
    CoreInitializer::AfterFirstScene(scenes);
    Pass(10);
    EXPECT_FALSE(PelkPlinth::Bridge().IsPreInitializationCompleted());

    // A semaphore that fails also releases the start: the failure is logged, the next scene loads
    // and initialization completes once.
    semaphore.Fail(std::make_exception_ptr(std::runtime_error("no")));
    Pass(1);
    EXPECT_TRUE(TakeError("One of the semaphores failed"));
    EXPECT_TRUE(Scenes::Loaded("Next"));
    EXPECT_EQ(timesInitialized, 1);
}

TEST_F(SdkStart, ABrokenCatalogStillLeavesTheGameItsRemoteVariables)
{
    // Valid JSON, but an array, so it parses and is then refused for not being an object.
    WriteCatalog("[]");
    StartSdk();
    EXPECT_TRUE(Zephal::Config::Initialized());
    EXPECT_TRUE(TakeError("not a JSON object"));
    // The result is not checked, so the test accepts a run with or without this message.
    TakeError("ConfigService is not initialized");
}

TEST_F(SdkStart, ThePlayerManagesConsentOnTheSheet)
{
    PrivacyService& privacy = PrivacyService::Instance();
    EXPECT_EQ(privacy.GetConsentStatus(ConsentKind::AdsTailoring), ConsentStatus::NotDetermined);
    EXPECT_FALSE(privacy.RegionRequiresConsentManagement());
    StartSdk();
    EXPECT_TRUE(privacy.RegionRequiresConsentManagement());
    EXPECT_EQ(privacy.GetConsentStatus(ConsentKind::Tracking), ConsentStatus::Granted);
    EXPECT_FALSE(privacy.ShowConsentManagement(ConsentKind::TermsAndConditions));

    std::vector<ConsentStatus> changes;
    privacy.consentStatusChanged.Connect(*this, [&](ConsentKind, ConsentStatus status) { changes.push_back(status); });
    // Three visits to the sheet give two changes: deny and allow each report a status, while close
    // reports none. Press and release are separated by a Step so that they fall in different
    // frames.
    for (const char* button : {"denyButton", "allowButton", "closeButton"}) {
        privacy.ShowConsentManagement();
        Pass(0.5);
        input::Input::Instance().Press(ui::Rect::Of(*Scenes::Root().Find(button)).ScreenArea().Centre());
        Step();
        input::Input::Instance().Release();
        Step(2);
    }
    EXPECT_THAT(changes, ElementsAre(ConsentStatus::Denied, ConsentStatus::Granted));

    KillAndRelaunch();
    StartSdk();
    // The service is fetched anew because the reference above dates from before the relaunch.
    // Granted was the last choice made on the sheet.
    EXPECT_EQ(PrivacyService::Instance().GetConsentStatus(ConsentKind::AdsTailoring), ConsentStatus::Granted);
}

TEST_F(SdkStart, TheManifestsLaterEntryWins)
{
    // Both entries have the path a.b, which the lookup takes as separate parts; the second value,
    // 2, is returned. A key that the file lacks gives nullopt.
    WriteContent("pelk_data.json", R"({"configData": [{"path": "a.b", "value": "1"}, {"path": "a.b", "value": "2"}]})");
    EXPECT_EQ(PelkPlinthManifestConfiguration::TryGetString({"a", "b"}), "2");
    EXPECT_EQ(PelkPlinthManifestConfiguration::PelkLabToken(), std::nullopt);
}

TEST(BannerSafeArea, EndsAtTheBannersInnerEdge)
{
    const ui::Area screen{{0, 0}, {1080, 2400}};
    EXPECT_EQ(WithoutBanner(screen, {0, 0, 1080, 50}, false).min, Vec2(0, 50));
    // A bottom banner is given here with a negative height: it starts at 2400 and reaches up 50,
    // so the remaining area ends at 2350. An empty rectangle leaves the screen whole.
    EXPECT_EQ(WithoutBanner(screen, {0, 2400, 1080, -50}, true).max, Vec2(1080, 2350));
    EXPECT_EQ(WithoutBanner(screen, {}, true).max, screen.max);
}

}  // namespace
}  // namespace varnock::sdk
