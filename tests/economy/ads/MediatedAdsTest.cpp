/*
 * Plays a scripted session of ads through the desktop mediation plugin and checks two records of
 * it: a tally of analytics events by name and ad type, and the custom data left on each ad unit.
 * The listener is connected between the launch and the ads step, so the tally starts before the
 * first scripted ad.
 */
#include "platform/ads/DesktopAdPlugins.h"
#include "sdk/analytics/Analytics.h"
#include "support/PlayTest.h"

namespace varnock::economy {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

using MediatedAds = PlayTest;

TEST_F(MediatedAds, EachLoadAndImpressionOfAPlayerIsReportedWithItsCustomData)
{
    Play({"option --content-overlay ads/mediation", "include steps/before-ads"});
    driver.Launch();
    std::map<std::string, int> counts;
    // The key joins both parts, as in "load_started rv", and a key seen for the first time starts
    // at zero.
    sdk::AnalyticsEventTracker::Instance().eventTracked.Connect(*this, [&](const sdk::AnalyticsEvent& event) {
        ++counts[event.eventName + " " + event.Property<std::string>("ad_type")];
    });
    Play({"include steps/every-ad", "wait 3"});

    // The video that failed was displayed, and so earned, but never closed.
    const std::map<std::string, int> expected{
        {"load_started rv", 4},           {"load_succeeded rv", 4},       {"load_succeeded is", 2},
        {"load_succeeded bn", 1},         {"ad_duration rv", 2},          {"ad_duration is", 1},
        {"ad_revenue rewarded_video", 3}, {"ad_revenue interstitial", 1}, {"rewarded_ad_taken rewarded_video", 1}};
    // Other events may turn up too, but a listed key must have exactly its count, since key and
    // count are matched as a pair.
    EXPECT_THAT(counts, testing::IsSupersetOf(expected));

    auto& units = dynamic_cast<platform::DesktopMediation&>(platform::IMediationPlugin::Instance()).units;
    EXPECT_THAT(units["rewarded"].customData, StartsWith(R"({"placement":"free_cash")"));
    EXPECT_THAT(units["interstitial"].customData,
                AllOf(StartsWith(R"({"placement":"interstitial")"), HasSubstr(R"("level":7,)")));
    EXPECT_THAT(units["banner"].customData, HasSubstr(R"("segment_bit_array")"));
    EXPECT_EQ(units["banner"].localParameters["amazon_ad_response"], "bid:banner-slot");
}

}  // namespace
}  // namespace varnock::economy
