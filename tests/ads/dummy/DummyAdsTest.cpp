/*
 * Takes the dummy banner through loading, showing, restyling, a click, replacement and destruction
 * in a running test engine. Loads are coroutines, so their outcomes are gathered in a list and
 * read after some frames have passed.
 */
#include "ads/dummy/DummyAds.h"

#include "platform/ads/TestAds.h"
#include "sdk/config/Config.h"
#include "support/EngineTest.h"

namespace varnock::ads {
namespace {

struct DummyBanner : EngineTest {
    Routine Load(BannerPosition position)
    {
        results.push_back(co_await banner.LoadAdAsync("unit", "menu", {position}) ? "loaded" : "failed");
    }
    int BannersOnScreen() const
    {
        return static_cast<int>(std::ranges::count_if(
            Scenes::Persistent().Children(), [](const auto& child) { return child->name == "DummyBannerAd"; }));
    }

    DummyBannerAdProvider banner;
    std::vector<std::string> results;
};

TEST_F(DummyBanner, SitsInsideTheSafeAreaAndHasARectOnlyWhileShown)
{
    // A negative load time counts as none.
    WriteContent("Pelk/Configuration/Catalog.json", R"({"sdk-ads-dummy": {"BannerLoadDurationInSeconds": -1}})");
    // The configuration has to be written before this reads it, and read before the banner loads.
    Start(sdk::Config::Instance().Initialize());
    ui::Canvases::Instance().unsafeEdges.bottom = 34;
    std::vector<std::string> clicks;
    banner.adClicked.Connect(*this, [&](const IAdInfo& ad) { clicks.push_back(ad.adUnitId + " " + ad.placementName); });

    Start(Load(BannerPosition::Bottom));
    Step(2);
    ASSERT_EQ(results, std::vector<std::string>{"loaded"});
    EXPECT_EQ(banner.GetAdRect("unit"), AdRect{});
    banner.ShowAd("unit");
    Step(2);
    // The y is counted from the bottom edge, so the banner rests on the 34 units set above.
    EXPECT_EQ(banner.GetAdRect("unit"), (AdRect{0, 34, 540, 75}));

    banner.SetAdStyle("unit", {BannerPosition::Top});
    Step(2);
    // The banner's upper edge is at 1035 + 75 = 1110; the bottom inset plays no part here.
    EXPECT_EQ(banner.GetAdRect("unit"), (AdRect{0, 1035, 540, 75}));
    Scenes::Persistent().Find("banner")->Get<ui::Button>()->onClick.Raise();
    EXPECT_EQ(clicks, std::vector<std::string>{"unit menu"});

    // A second banner takes the place of the first.
    Start(Load(BannerPosition::Bottom));
    Step(2);
    EXPECT_EQ(BannersOnScreen(), 1);
    // The new banner is loaded but not shown, so the rect is empty again.
    EXPECT_EQ(banner.GetAdRect("unit"), AdRect{});
    banner.DestroyAd("unit");
    Step();
    EXPECT_EQ(BannersOnScreen(), 0);
    EXPECT_FALSE(banner.CanShowAd("unit"));
}

}  // namespace
}  // namespace varnock::ads
