/*
 * Declares the desktop plugins together with the state that steers and records them. Some public
 * members are set from outside to choose an outcome, such as whether a unit fills or a bid comes;
 * others keep what the plugin was told, to be read afterwards. The private members carry the
 * progress of loads, banners and watched units between calls.
 */
#pragma once

#include "platform/ads/AdPlugins.h"

#include <map>
#include <set>

// The plugins as a desktop has them: they contact nobody, and do what their public members tell them to.
namespace varnock::platform {

class DesktopMediation : public IMediationPlugin {
public:
    // What it is to do, and what it has been told.
    struct Unit {
        // Set to false, each load of the unit ends in loadFailed with "No fill".
        bool fills = true;
        float loadSeconds = 1;
        double revenue = 0.01;

        std::map<std::string, std::string> parameters;
        std::map<std::string, std::string> localParameters;  // those that went with its latest load
        // Both Show and SetBannerPlacement write here, and later signals about the unit carry the
        // latest value.
        std::string placement;
        std::string customData;
    };
    // Entries appear at the first mention of an id, so a unit that nobody set up fills after one
    // second and earns 0.01 dollars.
    std::map<std::string, Unit> units;
    std::map<std::string, std::string> parameters;
    std::string userId;
    bool hasUserConsent = false;

    void SetExtraParameter(Id key, Id value) override { parameters[key] = value; }
    void SetUserId(Id id) override { userId = id; }
    void SetHasUserConsent(bool given) override { hasUserConsent = given; }
    void Initialize(const std::vector<std::string>& adUnitIds) override;
    void SetAdExtraParameter(Id adUnitId, Id key, Id value) override { units[adUnitId].parameters[key] = value; }
    // These are kept apart from the unit until Load moves them over, so setting one does not alter
    // what is recorded for the load before.
    void SetLocalExtraParameter(Id adUnitId, Id key, Id value) override { forNextLoad[adUnitId][key] = value; }

    void Load(AdFormat format, Id adUnitId) override;
    bool IsReady(Id adUnitId) const override { return ready.contains(adUnitId); }
    void Show(AdFormat format, Id adUnitId, Id placement, Id customData) override;

    void CreateBanner(Id adUnitId, bool atTop) override;
    void SetBannerPlacement(Id adUnitId, Id placement) override { units[adUnitId].placement = placement; }
    void SetBannerCustomData(Id adUnitId, Id customData) override { units[adUnitId].customData = customData; }
    void SetBannerBackgroundColor(Id adUnitId, Color color) override
    {
        // Here and in the next two methods, at throws if the unit has no banner, so CreateBanner
        // has to come first.
        banners.at(adUnitId)->SetBackgroundColor(color);
    }
    void UpdateBannerPosition(Id adUnitId, bool atTop) override { banners.at(adUnitId)->SetAtTop(atTop); }
    void SetBannerShown(Id adUnitId, bool shown) override { banners.at(adUnitId)->GetObject().SetActive(shown); }
    void DestroyBanner(Id adUnitId) override;
    ui::Area GetBannerLayout(Id adUnitId) const override;

private:
    Ad Describe(Id adUnitId);
    void FinishLoad(AdFormat format, Id adUnitId);
    void Display(AdFormat format, const Ad& ad);

    std::map<std::string, std::map<std::string, std::string>> forNextLoad;
    // FinishLoad adds a unit, whatever its format, and Show takes it out.
    std::set<std::string> ready;
    std::map<std::string, Ref<TestBanner>> banners;
};

class DesktopBidding : public IBiddingPlugin {
public:
    bool bids = true;
    float answerSeconds = 0.2f;
    // Each Load adds its request, including those that get no bid.
    std::vector<Request> requests;

    // Both arguments are ignored; only the fact of the call matters, because Load refuses to bid
    // before it.
    void Initialize(const std::string&, bool) override { isInitialized = true; }
    Promise<Answer> Load(const Request& request) override;

private:
    bool isInitialized = false;
};

class DesktopAdQuality : public IAdQualityPlugin {
public:
    // Left empty, the start succeeds; otherwise this text is the result of Initialize.
    std::optional<std::string> startError;
    // Read anew for each answer, so a unit can be blocked or released between loads.
    std::set<std::string> blockedUnits;

    Promise<std::optional<std::string>> Initialize(const std::string& apiKey, bool debug) override;
    void Watch(AdFormat, const std::string& adUnitId, std::string_view) override { watched.insert(adUnitId); }
    void UnwatchBanner(const std::string& adUnitId) override { watched.erase(adUnitId); }
    AdState GetState(const std::string& adUnitId) const override;

private:
    std::set<std::string> watched;
};

// Provides the desktop form of each plugin that has no form yet.
void ProvideDesktopAdPlugins();

}  // namespace varnock::platform
