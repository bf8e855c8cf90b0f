#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/base/Signal.h"
#include "engine/runtime/Async.h"
#include "platform/ads/TestAds.h"

// The three outside plugins behind mediated ads. All of them answer on the main thread, after the call has returned.
namespace varnock::platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

constexpr auto EnumNames(AdFormat)
{
    return std::array{"Banner", "Interstitial", "Rewarded"};
}

// Runs the auction among ad networks, and shows the winner.
class IMediationPlugin : public Service<IMediationPlugin> {
public:
    using Id = const std::string&;

    struct NetworkResponse {
        std::optional<std::string> name;
        std::string loadState;
        std::int64_t latencyMs = 0;
        std::string error;
    };
    struct Waterfall {
        std::string name;
        std::string testName;
        std::int64_t latencyMs = 0;
        std::vector<std::optional<NetworkResponse>> responses;
    };
    struct Ad {
        std::string adUnitId;
        std::string networkName;
        std::string placement;
        double revenue = 0;  // dollars; -1 when it is not known
        std::string revenuePrecision;
        std::optional<Waterfall> waterfall;
    };
    struct LoadError {
        std::string adUnitId;
        std::int64_t code = 0;
        std::string message;
        std::optional<Waterfall> waterfall;
    };
    struct Callbacks {
        Signal<const Ad&> loaded, clicked, displayed, displayFailed, hidden, revenuePaid;
        Signal<const LoadError&> loadFailed;
        Signal<const Ad&, const AdReward&> receivedReward;
    };

    // Settings come before Initialize; the consent may change later too.
    virtual void SetExtraParameter(Id key, Id value) = 0;
    virtual void SetUserId(Id userId) = 0;
    virtual void SetHasUserConsent(bool given) = 0;
    virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;
    Signal<> initialized;

    Callbacks& CallbacksOf(AdFormat format) { return callbacks[static_cast<int>(format)]; }
    virtual void SetAdExtraParameter(Id adUnitId, Id key, Id value) = 0;
    // Goes with the unit's next load only.
    virtual void SetLocalExtraParameter(Id adUnitId, Id key, Id value) = 0;

    // Interstitials and rewarded ads. A load ends in loaded or loadFailed; a show in displayFailed or, in the end,
    // hidden.
    virtual void Load(AdFormat format, Id adUnitId) = 0;
    virtual bool IsReady(Id adUnitId) const = 0;
    virtual void Show(AdFormat format, Id adUnitId, Id placement, Id customData) = 0;

    // Banners. Creating one starts its load; destroying one that does not exist is harmless.
    virtual void CreateBanner(Id adUnitId, bool atTop) = 0;
    virtual void SetBannerPlacement(Id adUnitId, Id placement) = 0;
    virtual void SetBannerCustomData(Id adUnitId, Id customData) = 0;
    virtual void SetBannerBackgroundColor(Id adUnitId, Color color) = 0;
    virtual void UpdateBannerPosition(Id adUnitId, bool atTop) = 0;
    virtual void SetBannerShown(Id adUnitId, bool shown) = 0;
    virtual void DestroyBanner(Id adUnitId) = 0;
    // In density-independent units, y down from the top of the screen; without size until it has a frame.
    virtual ui::Area GetBannerLayout(Id adUnitId) const = 0;

    // Neither needs the plugin to be started. The height is in density-independent units.
    static float ScreenDensity();
    static constexpr float AdaptiveBannerHeight = 50;

private:
    Callbacks callbacks[3];
};

// Fetches a bid that joins the mediation's auction.
class IBiddingPlugin : public Service<IBiddingPlugin> {
public:
    struct Request {
        bool isVideo = false;
        int width = 0;
        int height = 0;
        std::string slotId;
    };
    struct Answer {
        bool succeeded = false;
        std::string value;  // the bid or the error, in the form that the mediation takes
    };

    // While testing, the plugin keeps a log and its bids are test bids.
    virtual void Initialize(const std::string& appId, bool testing) = 0;
    // Always answered, even when the plugin was never initialised.
    virtual Promise<Answer> Load(const Request& request) = 0;
};

// Inspects the ads that the mediation loads, and blocks harmful ones.
class IAdQualityPlugin : public Service<IAdQualityPlugin> {
public:
    enum class AdState { Unknown, Verified, Blocked, Reported };

    // The result is an error text, or none.
    virtual Promise<std::optional<std::string>> Initialize(const std::string& apiKey, bool debug) = 0;
    // After each load of a watched unit, one of the two signals comes with its id.
    virtual void Watch(AdFormat format, const std::string& adUnitId, std::string_view bannerPosition) = 0;
    virtual void UnwatchBanner(const std::string& adUnitId) = 0;
    virtual AdState GetState(const std::string& adUnitId) const = 0;

    Signal<const std::string&> adAnalyzed;
    Signal<const std::string&> adBlocked;
};

}  // namespace varnock::platform
