/*
 * Connects to signals of the ad facade and of the providers behind it, and sends an analytics
 * record for each event through Track. An interstitial's showing and a video's reward also raise a
 * lifetime count in the preferences and the attribution counters. Initialize needs a facade whose
 * ads already exist, because it connects to them. An interstitial's count is saved at once, while
 * a video's waits until the facade has settled the reward.
 */
#include "ads/facade/AdsAnalytics.h"

#include "ads/facade/Adverts.h"
#include "platform/Preferences.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/config/Config.h"
#include "sdk/startup/PelkBridgeServices.h"

namespace varnock::ads {

namespace {

using platform::Preferences;
using sdk::Analytics;

// Lifetime counts and first-time marks are both stored under this prefix. With another one, an
// installation's earlier counts and marks would no longer be found.
constexpr std::string_view KeyPrefix = "vaz.erurazezo.zudidorizu.";
constexpr std::string_view RewardedCountKey = "lifetime_rw_watched";
constexpr std::string_view InterstitialCountKey = "lifetime_is_watched";

std::string Key(std::string_view name)
{
    return fmt::format("{}{}", KeyPrefix, name);
}

std::string AnalyticsAdTypeName(AdType type)
{
    return sdk::ToUnderscoreCase(ToName(type));
}

// Adds the fields that ad records share to those the caller gives. The rewarded name depends on
// the record's name, not on the type: "RewardedAdClosed" carries it, "AdRevenue" for a video does
// not.
void Track(std::string_view recordName, const std::string& placementName, AdType type, sdk::EventData data = {})
{
    data.insert({{"placement_name", placementName},
                 {"ad_type", AnalyticsAdTypeName(type)},
                 {"impression_id", sdk::EventValue()},
                 {"level_id", Analytics::CurrentLevelId()}});
    if (recordName.starts_with("RewardedAd"))
        data["rewarded_ad_name"] = placementName;
    sdk::AnalyticsEventTracker::TrackEvent(
        {sdk::EventCategory::ad_event, sdk::ToUnderscoreCase(recordName), std::move(data)});
}

void TrackFirstTime(std::string_view recordName, const IAdInfo& ad, AdType type)
{
    Track(recordName, ad.placementName, type, {{"total_gameplay_seconds", Analytics::TotalGameplaySeconds()}});
}

// Sets the mark, and says whether it was missing.
bool IsFirstEver(std::string_view mark, const IAdInfo& ad)
{
    // The placement is part of the key, so the first ad at a second placement is a first one
    // again.
    const std::string key = Key(mark) + ad.placementName;
    // Must be read before the mark is written below, or no ad would ever be the first.
    const bool first = !Preferences::HasKey(key);
    Preferences::SetInt(key, 1);
    return first;
}

// `secondAdCounter` grows with every second ad of its kind. A video's count is written with its reward, and the
// analytics record after that (see rewardSettled), so that neither says that a video was watched which did not pay.
void CountAd(std::string_view countKey, const std::string& secondAdCounter, AdType type)
{
    // The sum is made as a double, because adding 1 to the largest int would overflow.
    const int count = Truncate(Preferences::GetInt(Key(countKey)) + 1.0);
    Preferences::SetInt(Key(countKey), count);
    const bool isVideo = type == AdType::RewardedVideo;
    // A video's count stays in the preferences group that PolicyBasedFullScreenAds opened before
    // it raised the reward, and is written when that group closes.
    if (!isVideo)
        Preferences::Save();

    auto& services = sdk::PelkBridgeServices::Instance();
    services.IncrementAttributionCounter("count_rv-is_watched");
    // A stored count of 2 becomes 3 and raises the shared counter alone; the next ad makes it 4
    // and raises both.
    if (count % 2 == 0)
        services.IncrementAttributionCounter(secondAdCounter);
    if (!isVideo)
        Analytics::Database().Save();
    if (sdk::Config::GetOrDefault<sdk::AttributionConfig>().trackAdViews)
        sdk::PelkPlinth::Bridge().TrackAttributionEvent("ad_view", {{"ad_type", AnalyticsAdTypeName(type)}});
}

// Works on its own copy, since the ad type is replaced by the analytics name before the bridge
// gets the data.
void TrackRevenue(sdk::AdRevenueData paid, AdType type)
{
    paid.adType = AnalyticsAdTypeName(type);
    sdk::PelkPlinth::Bridge().TrackAdRevenue(paid);
    Track("AdRevenue", paid.adPlacamentName, type,
          {{"ad_platform", paid.adPlatform},
           {"currency", paid.currency},
           {"revenue", paid.revenue},
           {"network_name", paid.networkName},
           {"ad_unit_id", paid.adUnitId},
           {"precision", paid.precision}});
}

}  // namespace

// Loads and clicks are heard from the provider, because the full-screen facade has no signals for
// them. Closings and failed shows are heard from the facade, whose adShowFailed also covers the
// shows it refuses itself without asking the provider.
void AdsAnalytics::Initialize(Adverts& adverts)
{
    using enum AdType;
    IServiceProvider& providers = adverts.Providers();

    adverts.Interstitial().adShown.Connect(*this, &AdsAnalytics::OnInterstitialShown);
    TrackEach(providers.Interstitial().adLoaded, "InterstitialAdReady", Interstitial);
    TrackEach(providers.Interstitial().adLoadFailed, "InterstitialAdLoadFailed", Interstitial);
    TrackEach(providers.Interstitial().adClicked, "InterstitialAdClicked", Interstitial);
    TrackEach(adverts.Interstitial().adHidden, "InterstitialAdClosed", Interstitial);
    TrackEach(adverts.Interstitial().adShowFailed, "InterstitialAdShowFailed", Interstitial);

    adverts.Rewarded().adRewardEarned.Connect(*this, &AdsAnalytics::OnRewardEarned);
    // By now the group with the video's count has been closed, so the records of the video are
    // saved after the count they speak of.
    adverts.Rewarded().rewardSettled.Connect(*this, [] { Analytics::Database().Save(); });
    TrackEach(adverts.Rewarded().adShowFailed, "RewardedAdShowFailed", RewardedVideo);
    TrackEach(adverts.Rewarded().adShown, "RewardedAdOpened", RewardedVideo);
    TrackEach(adverts.Rewarded().adHidden, "RewardedAdClosed", RewardedVideo);

    // Revenue is taken straight from the providers, without the frame of delay that the facade's
    // own events have.
    const auto trackRevenue = [this](IAdProvider& provider, AdType type) {
        provider.adRevenuePaid.Connect(*this, [type](const sdk::AdRevenueData& paid) { TrackRevenue(paid, type); });
    };
    trackRevenue(providers.Interstitial(), Interstitial);
    trackRevenue(providers.Rewarded(), RewardedVideo);
    trackRevenue(providers.Banner(), Banner);
}

// An attempt is noted before it is known whether an ad can be shown. A banner's attempt is tracked
// but changes neither of the remembered names.
void AdsAnalytics::UserTriesToShowAnAd(const std::string& placementName, AdType type)
{
    if (type == AdType::Interstitial)
        lastInterstitialAttempt = placementName;
    if (type == AdType::RewardedVideo)
        lastRewardedAttempt = placementName;
    Track("UserTriesToShowAnAd", placementName, type);
}

// Carries the reason, which the signal does not. A refused video thus leaves three records:
// "UserTriesToShowAnAd", "AdShowFailed" with the reason, and "RewardedAdShowFailed" from the
// facade's signal.
void AdsAnalytics::AdShowFailed(const std::string& placementName, const std::string& reason, AdType type)
{
    Track("AdShowFailed", placementName, type, {{"reason", reason}});
}

void AdsAnalytics::AdProviderShowRequest(const std::string& placementName, AdType type)
{
    Track("AdProviderShowRequest", placementName, type);
}

int AdsAnalytics::RewardedAdsWatched()
{
    return Preferences::GetInt(Key(RewardedCountKey));
}

int AdsAnalytics::InterstitialAdsWatched()
{
    return Preferences::GetInt(Key(InterstitialCountKey));
}

void AdsAnalytics::TrackEach(AdSignal& event, std::string_view recordName, AdType type)
{
    // The handler keeps the record name as a view, so the text behind it must outlive the
    // connection, as the literals passed by Initialize do.
    event.Connect(*this, [=](const IAdInfo& ad) { Track(recordName, ad.placementName, type); });
}

void AdsAnalytics::OnInterstitialShown(const IAdInfo& ad)
{
    const bool firstEver = IsFirstEver("interstitial_ad_first_time_", ad);
    CountAd(InterstitialCountKey, "count_2is_watched", AdType::Interstitial);
    Track("InterstitialAdShowSucceeded", ad.placementName, AdType::Interstitial);
    if (firstEver)
        TrackFirstTime("InterstitialAdFirstWatchedEver", ad, AdType::Interstitial);
}

// The first video ever taken at a placement sends three records: first of the session, first ever,
// and taken. The first one there in a later run sends two, and a repeat in the same run only the
// last.
void AdsAnalytics::OnRewardEarned(const IAdInfo& ad)
{
    const bool firstEver = IsFirstEver("rewarded_ad_first_time_taken_ever_", ad);
    CountAd(RewardedCountKey, "count_2rv_watched", AdType::RewardedVideo);
    if (rewardedThisRun.insert(ad.placementName).second)
        TrackFirstTime("RewardedAdFirstTakenSession", ad, AdType::RewardedVideo);
    if (firstEver)
        TrackFirstTime("RewardedAdFirstTakenEver", ad, AdType::RewardedVideo);
    Track("RewardedAdTaken", ad.placementName, AdType::RewardedVideo);
}

}  // namespace varnock::ads
