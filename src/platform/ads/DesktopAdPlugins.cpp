/*
 * Plays out ad loads, shows, bids and inspections with timers and test pages. A load waits for the
 * unit's time, then FinishLoad marks the unit ready and raises a signal; Show uses up that mark
 * and turns the test page's events into the mediation's callbacks. The quality plugin listens to
 * the mediation's loaded signals, so a mediation has to be provided before the quality plugin is
 * initialised.
 */
#include "platform/ads/DesktopAdPlugins.h"

#include "engine/runtime/Application.h"
#include "platform/network/Network.h"

namespace varnock::platform {

namespace {

constexpr auto NetworkName = "Desktop";
constexpr std::int64_t NoFill = 204;

template <class Interface, class Form>
void ProvideUnlessPresent()
{
    if (!Interface::Find())
        Interface::template Provide<Form>();
}

}  // namespace

float IMediationPlugin::ScreenDensity()
{
    // A test banner is 200 canvas units high and has to measure 50 density-independent units, so
    // one such unit is 4 canvas units. At 2 pixels per canvas unit the density is 8.
    return ui::Canvases::PixelsPerUnit() * TestBanner::Height / AdaptiveBannerHeight;
}

void DesktopMediation::Initialize(const std::vector<std::string>&)
{
    // Even a delay of zero goes through the timer, because callers are promised that answers come
    // after the call has returned.
    AfterReal(0, [this] { initialized.Raise(); });
}

void DesktopMediation::Load(AdFormat format, Id adUnitId)
{
    // The exchange leaves an empty map behind, so these parameters go with this load and the next
    // one starts without them.
    units[adUnitId].localParameters = std::exchange(forNextLoad[adUnitId], {});
    AfterReal(units[adUnitId].loadSeconds, [this, format, adUnitId] { FinishLoad(format, adUnitId); });
}

IMediationPlugin::Ad DesktopMediation::Describe(Id adUnitId)
{
    // Looking up an unknown id creates a unit with the default settings, which is why this method
    // cannot be const.
    const Unit& unit = units[adUnitId];
    const std::int64_t latency = RoundToInt(unit.loadSeconds * 1000);
    const NetworkResponse response{NetworkName, unit.fills ? "AdLoaded" : "FailedToLoad", latency,
                                   unit.fills ? "" : "No fill"};
    return {adUnitId,     NetworkName, unit.placement,
            unit.revenue, "estimated", Waterfall{"Default", "Control", latency, {response}}};
}

void DesktopMediation::FinishLoad(AdFormat format, Id adUnitId)
{
    const Ad ad = Describe(adUnitId);
    // Both conditions are read when the wait is over, so a change made during the load still
    // decides how it ends.
    if (!units[adUnitId].fills || !Network::IsReachable())
        return CallbacksOf(format).loadFailed.Raise({adUnitId, NoFill, "No fill", ad.waterfall});
    // The mark is set before the signal, so that a listener can show the ad from within loaded.
    ready.insert(adUnitId);
    CallbacksOf(format).loaded.Raise(ad);
}

void DesktopMediation::Show(AdFormat format, Id adUnitId, Id placement, Id customData)
{
    units[adUnitId].placement = placement;
    units[adUnitId].customData = customData;
    const Ad ad = Describe(adUnitId);
    // Erasing returns 1 only if the unit was ready. One load thus pays for one show, and a second
    // Show without a new load ends in displayFailed.
    if (ready.erase(adUnitId))
        Display(format, ad);
    else
        AfterReal(0, [this, format, ad] { CallbacksOf(format).displayFailed.Raise(ad); });
}

void DesktopMediation::Display(AdFormat format, const Ad& ad)
{
    Callbacks& callbacks = CallbacksOf(format);
    auto& page = TestAdPage::Open("MediatedAd", format == AdFormat::Rewarded, ad.adUnitId, ad.placement);
    // The ad is captured by copy, since the caller's own is gone by the time a button is pressed.
    page.failedToShow.Connect(*this, [&callbacks, ad] { callbacks.displayFailed.Raise(ad); });
    page.closed.Connect(*this, [&callbacks, ad](const std::optional<AdReward>& reward) {
        // The reward is reported before hidden, which stays the last signal of a show. Closing
        // without a reward raises hidden alone.
        if (reward)
            callbacks.receivedReward.Raise(ad, *reward);
        callbacks.hidden.Raise(ad);
    });
    AfterReal(0, [&callbacks, ad] {
        callbacks.displayed.Raise(ad);
        callbacks.revenuePaid.Raise(ad);
    });
}

void DesktopMediation::CreateBanner(Id adUnitId, bool atTop)
{
    // A unit has at most one banner, so an earlier one is removed before its entry is overwritten.
    DestroyBanner(adUnitId);
    auto& banner = TestBanner::Create("MediatedBanner");
    banners[adUnitId] = banner;
    banner.SetAtTop(atTop);
    banner.bannerClicked.Connect(*this,
                                 [this, adUnitId] { CallbacksOf(AdFormat::Banner).clicked.Raise(Describe(adUnitId)); });
    Load(AdFormat::Banner, adUnitId);
}

void DesktopMediation::DestroyBanner(Id adUnitId)
{
    // For an unknown id, extract gives an empty handle and nothing happens.
    if (const auto entry = banners.extract(adUnitId))
        entry.mapped()->GetObject().DestroyNow();
}

ui::Area DesktopMediation::GetBannerLayout(Id adUnitId) const
{
    if (!banners.contains(adUnitId))
        return {};
    const ui::Area pixels = banners.at(adUnitId)->ScreenArea();
    // Pixels count y up from the bottom, the result down from the top. With a screen 1920 pixels
    // high, a density of 4 and a banner from 0 to 200, the top edge is (1920 - 200) / 4 = 430 and
    // the height 50.
    const Vec2 corner = Vec2(pixels.min.x, Application::ScreenSize().y - pixels.max.y) / ScreenDensity();
    return {corner, corner + pixels.Size() / ScreenDensity()};
}

Promise<IBiddingPlugin::Answer> DesktopBidding::Load(const Request& request)
{
    requests.push_back(request);
    const Promise<Answer> answer;
    // Success is settled when the call is made; changing bids during the wait does not alter this
    // answer.
    const bool succeeded = bids && isInitialized;
    AfterReal(answerSeconds, [=] { answer.Set({succeeded, succeeded ? "bid:" + request.slotId : "No bid"}); });
    return answer;
}

Promise<std::optional<std::string>> DesktopAdQuality::Initialize(const std::string&, bool)
{
    const auto inspect = [this](const IMediationPlugin::Ad& ad) {
        // Whether a unit is watched is checked at its load, but whether it is blocked only when
        // the delayed call runs.
        if (watched.contains(ad.adUnitId))
            AfterReal(0, [this, id = ad.adUnitId] { (blockedUnits.contains(id) ? adBlocked : adAnalyzed).Raise(id); });
    };
    for (const AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        IMediationPlugin::Instance().CallbacksOf(format).loaded.Connect(*this, inspect);

    const Promise<std::optional<std::string>> started;
    AfterReal(0, [this, started] { started.Set(startError); });
    return started;
}

IAdQualityPlugin::AdState DesktopAdQuality::GetState(const std::string& adUnitId) const
{
    if (!watched.contains(adUnitId))
        return AdState::Unknown;
    // A watched unit counts as verified even before its first load, unless it is listed as
    // blocked.
    return blockedUnits.contains(adUnitId) ? AdState::Blocked : AdState::Verified;
}

void ProvideDesktopAdPlugins()
{
    ProvideUnlessPresent<IMediationPlugin, DesktopMediation>();
    ProvideUnlessPresent<IBiddingPlugin, DesktopBidding>();
    ProvideUnlessPresent<IAdQualityPlugin, DesktopAdQuality>();
}

}  // namespace varnock::platform
