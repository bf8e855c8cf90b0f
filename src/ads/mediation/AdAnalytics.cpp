/*
 * Times ad loads and shows, reports them as analytics events, and builds the JSON that goes with
 * an impression. A start call stores the clock under the ad unit, and the matching end call takes
 * that entry out and reports the difference. The ad that is open is also written to the
 * preferences, where it outlives the process: closing the same ad unit deletes the record, and one
 * still found at a later start is reported as a kill. Every event passes through Track, which adds
 * the ad type and the ad unit.
 */
#include "ads/mediation/AdAnalytics.h"

#include "platform/Preferences.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/foundation/Identifiers.h"
#include "sdk/foundation/SdkInfo.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::ads {

namespace {

using platform::Preferences;
using sdk::Analytics;
using sdk::EventCategory;
using Remote = sdk::Zephal::Config;

constexpr std::string_view AppKilledKey = "dod.urodaruvu.analytics.app_killed_key";
constexpr auto Missing = "null";

// A snapshot: the remote values are read by the member initializers when the object is made, so a
// new one is built for each JSON string.
struct BannerCustomData {
    BannerCustomData(const std::string& adUnitId, std::string placementName)
        : placementName(std::move(placementName)), impressionId(Analytics::GetCurrentImpressionIdFor(adUnitId))
    {}

    std::string placementName;
    std::optional<std::string> impressionId;
    std::optional<std::string> nTestingId = Remote::Instance().nTestingId.Value();
    std::optional<std::string> segmentBitArray = Remote::Instance().segmentationIdentifiers.playerSegmentsId;

    void Members(json::Fields& field)
    {
        field("placement", placementName)("impression_id", impressionId);
        field("ntestingid", nTestingId)("segment_bit_array", segmentBitArray);
    }
};

struct AdCustomData : BannerCustomData {
    using BannerCustomData::BannerCustomData;

    double totalPlayTime = GameClock::UnpausedUnscaledTime();
    int level = Analytics::CurrentLevelId();
    std::string appVersion = sdk::ApplicationInfo::ApplicationVersion();

    // Hides the base's Members rather than overriding it, so the base fields appear only because
    // they are written by the explicit call.
    void Members(json::Fields& field)
    {
        BannerCustomData::Members(field);
        field("total_playtime", totalPlayTime)("level", level)("app_version", appVersion);

        // In the order of a dictionary, not of the character codes.
        const auto byCode = Analytics::GetUserProperties();
        // Copied out so that it can be sorted without regard to case. By character codes "Zone"
        // comes before "apple", as 'Z' is 90 and 'a' is 97; in lower case "apple" comes first. The
        // sort is stable, so names that differ only in case keep the order they came in.
        std::vector<std::pair<std::string, std::string>> properties(byCode.begin(), byCode.end());
        std::ranges::stable_sort(properties, {}, [](const auto& property) { return ToLower(property.first); });
        for (auto& [name, value] : properties)
            field(name, value);
    }
};

// Stored by one run and read back by a later one, so the names in Members are a storage format:
// after a renaming, a record left by an earlier run no longer matches.
struct AnalyticsData {
    AdType adType = AdType::Undefined;
    std::string placementId;  // the ad unit
    bool wasClicked = false;
    std::string timestamp;

    void Members(json::Fields& field)
    {
        field("AdType", adType)("PlacementId", placementId)("WasClicked", wasClicked)("Timestamp", timestamp);
    }
};

// The defaults describe a network that gave no response. DescribeLoad fills the members by
// position, so their order matters.
struct NetworkEntry {
    std::string name = Missing;
    std::string loadState = Missing;
    std::int64_t latencyMs = 0;
    std::string error;

    void Members(json::Fields& field)
    {
        field("name", name)("ad_load_state", loadState)("latency_ms", latencyMs)("error", error);
    }
};

// Having no record is the normal case and gives nullopt before any JSON is read.
std::optional<AnalyticsData> OpenAd()
{
    if (!Preferences::HasKey(AppKilledKey))
        return std::nullopt;
    return json::TryRead<AnalyticsData>(Preferences::GetString(AppKilledKey), "The record of the open ad");
}

// Saved at once, or a kill soon afterwards could bring the record back and have it reported again.
void ForgetOpenAd()
{
    Preferences::DeleteKey(AppKilledKey);
    Preferences::Save();
}

std::string AdTypeToString(AdType type)
{
    switch (type) {
    case AdType::RewardedVideo: return "rv";
    case AdType::Interstitial: return "is";
    case AdType::Banner: return "bn";
    default: return "unknown";
    }
}

// The type is a parameter because a kill is reported with the type from the stored record, which
// need not be that of the caller.
void Track(EventCategory category, std::string name, AdType type, const std::string& adUnitId, sdk::EventData data = {})
{
    data.insert({{"ad_type", AdTypeToString(type)}, {"ad_unit", adUnitId}});
    // A listener that fails must not keep a load from its answer, or an ad from closing.
    Guarded("Tracking " + name, [&] { sdk::AnalyticsEventTracker::TrackEvent({category, name, std::move(data)}); });
}

}  // namespace

Routine PelkSdkAnalytics::Initialize()
{
    co_await Until([] { return sdk::PelkPlinth::Bridge().IsPreInitializationCompleted(); });
    // Tested after the wait, not before: overlapping calls may all wait, but only the first one
    // through subscribes, and the others end here.
    if (std::exchange(initialized, true))
        co_return;
    // The testing id and the segments are both part of the banner JSON, so a change of either
    // makes the strings handed out earlier stale.
    const auto invalidate = [this] { customBannerDataInvalidated.Raise(); };
    Remote::Instance().nTestingId.Subscribe(*this, invalidate, false);
    Remote::Instance().segmentationIdentifiers.identifiersChanged.Connect(*this, invalidate);
}

std::string PelkSdkAnalytics::UserId() const
{
    return sdk::Identifiers::DedoVuzedId();
}

std::string PelkSdkAnalytics::GetCustomFullScreenAdDataFor(const std::string& adUnitId,
                                                           const std::string& placementName) const
{
    return json::Write(AdCustomData(adUnitId, placementName));
}

std::string PelkSdkAnalytics::GetCustomBannerDataFor(const std::string& adUnitId,
                                                     const std::string& placementName) const
{
    return json::Write(BannerCustomData(adUnitId, placementName));
}

void AdAnalytics::RegisterAdLoadStarted(const std::string& adUnitId)
{
    // A second start for the same ad unit overwrites the first, so the time counts from the latest
    // one.
    loads[adUnitId] = GameClock::UnpausedSeconds();
    Track(EventCategory::ad_load, "load_started", adType, adUnitId);
}

void AdAnalytics::RegisterAdLoaded(const Plugin::Ad& ad)
{
    Track(EventCategory::ad_load, "load_succeeded", adType, ad.adUnitId, DescribeLoad(ad.adUnitId, ad.waterfall));
}

void AdAnalytics::RegisterAdLoadFailed(const Plugin::LoadError& error)
{
    // This also stops the load timer, so it may run only once per load; a second call would report
    // 0 ms.
    sdk::EventData data = DescribeLoad(error.adUnitId, error.waterfall);
    // Code and message are reported only along with a waterfall. Without one the event carries 0
    // and "null", whatever the error held.
    data["wf_error_code"] = error.waterfall ? error.code : 0;
    data["wf_error_message"] = error.waterfall ? error.message : Missing;
    Track(EventCategory::ad_load, "load_failed", adType, error.adUnitId, std::move(data));
}

sdk::EventData AdAnalytics::DescribeLoad(const std::string& adUnitId, const std::optional<Plugin::Waterfall>& known)
{
    // A load without a waterfall is still described in full, with "null" for both names, so that
    // its event has the same keys as the others.
    const auto waterfall = known.value_or(Plugin::Waterfall{Missing, Missing});
    std::vector<NetworkEntry> networks;
    for (const auto& response : waterfall.responses)
        networks.push_back(response ? NetworkEntry{response->name.value_or(Missing), response->loadState,
                                                   response->latencyMs, response->error}
                                    : NetworkEntry{});
    // Whole milliseconds, the fraction cut off; the clock's sums are trusted to the microsecond, so that a load of one
    // second is not reported as 999.
    const std::int64_t microseconds = std::llround(StopTimer(loads, adUnitId) * 1'000'000);
    // Example: 0.9999999 s is 999999.9 microseconds, rounds to 1000000 and gives 1000 ms, where
    // cutting directly would give 999. A true fraction is still cut: 1.2345678 s gives 1234568
    // microseconds and 1234 ms.
    return {{"load_time_ms", static_cast<int>(microseconds / 1000)},
            {"wf_name", waterfall.name},
            {"wf_test", waterfall.testName},
            {"wf_latency_ms", waterfall.latencyMs},
            {"networks", sdk::EventTree{json::Write(networks)}}};
}

void AdAnalytics::RegisterAdDisplayed(const std::string& adUnitId)
{
    displays[adUnitId] = GameClock::UnpausedSeconds();
}

void AdAnalytics::RegisterAdHidden(const Plugin::Ad& ad)
{
    // erase both answers whether the ad was clicked and clears the mark, so a click does not count
    // for the unit's next show. Several clicks in one show count as one. A show that was never
    // registered as displayed has a duration of 0.
    Track(EventCategory::ad_event, "ad_duration", adType, ad.adUnitId,
          {{"duration", static_cast<float>(StopTimer(displays, ad.adUnitId))},
           {"was_clicked", clicked.erase(ad.adUnitId) > 0},
           {"network_name", ad.networkName}});
    StopTrackingAppKilledDuringAd(ad.adUnitId);
}

double AdAnalytics::StopTimer(Timers& timers, const std::string& adUnitId)
{
    // The entry is taken out, not just read, so each start is answered once and an old start can't
    // leak into a later measurement.
    const auto timer = timers.extract(adUnitId);
    return timer ? GameClock::UnpausedSeconds() - timer.mapped() : 0;
}

void AdAnalytics::StartTrackingAppKilledDuringAd(const std::string& adUnitId) const
{
    // There is one key for all kinds of ads, so a later ad replaces the record of an earlier one.
    // The save can't be put off, as a killed process gets no later chance.
    const std::string now = DateTime::UtcNow().Format("yyyy-MM-ddTHH:mm:ss.fffffffZ");
    Preferences::SetString(AppKilledKey, json::Write(AnalyticsData{adType, adUnitId, false, now}));
    Preferences::Save();
}

void AdAnalytics::StopTrackingAppKilledDuringAd(const std::string& adUnitId)
{
    // The unit is compared because the record may belong to another ad by now: if A is recorded
    // and then B, closing A leaves B's record in place.
    if (const auto open = OpenAd(); open && open->placementId == adUnitId)
        ForgetOpenAd();
}

void AdAnalytics::TrackIfLastSessionEndedDuringAnAd()
{
    if (const auto open = OpenAd()) {
        // Deleted before the report, so that one kill is reported at most once even if the game
        // dies while tracking. This has to run before the first ad of the session is recorded, or
        // that ad would replace the old record or be taken for a killed one.
        ForgetOpenAd();
        Track(EventCategory::ad_event, "app_killed_during_ad", open->adType, open->placementId,
              {{"ad_open_timestamp", open->timestamp}});
    }
}

sdk::AdRevenueData ApplovinMaxAdRevenue::CreateAdRevenueData(const platform::IMediationPlugin::Ad& ad)
{
    // A revenue of -1, give or take 0.0001, means unknown and becomes 0 with the precision
    // "error", so that it is not subtracted from any sum. Thus -1.00005 gives 0, while 0.02 passes
    // unchanged with its own precision.
    const bool unknown = std::abs(ad.revenue + 1) <= 0.0001;
    return {.adPlatform = "AppLovin",
            .currency = "USD",
            .revenue = unknown ? 0 : ad.revenue,
            .networkName = ad.networkName,
            .adPlacamentName = ad.placement,
            .adUnitId = ad.adUnitId,
            .precision = unknown ? "error" : ad.revenuePrecision};
}

}  // namespace varnock::ads
