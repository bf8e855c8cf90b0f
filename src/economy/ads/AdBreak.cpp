/*
 * Offers coins for an ad, in one of two forms that a setting picks at each Show. In the plain
 * form, a tap or the end of a countdown accepts, and the coins come once the interstitial has
 * closed. In the other, the player chooses between a rewarded video with its own sum and
 * declining, which takes the same path as accepting the plain offer. Both ways end in Close and
 * ClaimReward, and the view's visibility turns away taps that come too late.
 */
#include "economy/ads/AdBreak.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/ui/Layers.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdsSystem.h"
#include "sdk/PelkPlinth.h"
#include "theme/Theme.h"

namespace varnock::economy {

using namespace core;

namespace {

constexpr auto Placement = "AdBreakRV";
constexpr float AcceptSeconds = 5;
constexpr float CloseSeconds = 1;

}  // namespace

void AdBreak::Build(Object& root)
{
    ui::MakeCanvas(root, layer::AdOffers);
    auto& self = root.Add<AdBreak>();
    self.container = ui::AddRect(root, "container").GetObject();
    auto popup = theme::Popup(*self.container, "ad_break", theme::Tone::Gems);
    self.container->tag.clear();  // the root is the screen
    theme::Prize(popup.body, "store/ad_break", 620, theme::color::Gems);

    auto& announcement = ui::AddColumn(popup.footer, "isPanel", {.spacing = theme::Gap});
    self.isPanel = announcement.GetObject();
    self.isRewardText = theme::Sentence(announcement);
    self.countdownBar = theme::ProgressBar(announcement, theme::Tone::Gems, 48).fill;
    theme::Caption(announcement, "ad_break_tap");

    auto& choice = ui::AddColumn(popup.footer, "rvPanel", {.spacing = theme::Gap});
    self.rvPanel = choice.GetObject();
    theme::Sentence(choice, "ad_break_video");
    self.rvRewardText = theme::Amount(choice, "icons/coin", theme::style::Hero).text;
    self.rvButton = RewardedButton::Create(choice, "rvButton", "ad_break_watch");
    self.isButtonDeclineRV = theme::SmallButton(choice, "isButtonDeclineRV");

    self.isButtonWholeScreen = theme::AnywhereButton(*self.container, "isButtonWholeScreen");
    // Beside the screen, which has faded out by the time the coins fly.
    self.goldFlow = ObjectFlow::Create(*root.Parent(), "goldFlow", Counter::Gold);
    self.container->SetActive(false);
}

void AdBreak::OnCreated()
{
    isButtonWholeScreen->onClick.Connect(*this, &AdBreak::Accept);
    isButtonDeclineRV->onClick.Connect(*this, &AdBreak::Accept);
    rvButton->Init([this] { WatchVideo(); }, Placement);
}

void AdBreak::Show(std::function<void()> showInterstitial)
{
    // Ends the timer of an earlier Close, which would switch this new offer off, and any countdown
    // left over.
    StopAllRoutines();
    onAccepted = std::move(showInterstitial);
    Occurrence.Set(Truncate(Occurrence.Get() + 1.0));

    const bool withVideo = DVR::AdBreakBeforeIsWithRv;
    container->SetActive(true);
    isPanel->SetActive(!withVideo);
    // With video, a tap anywhere must not count as a choice.
    isButtonWholeScreen->GetObject().SetActive(!withVideo);
    rvPanel->SetActive(withVideo);
    isRewardText->SetText(Translate("ad_break_reward", DVR::AdBreakBeforeIsReward.Value()));
    theme::LabelOf(*isButtonDeclineRV).SetText(Translate("ad_break_decline", DVR::AdBreakBeforeIsReward.Value()));
    rvRewardText->SetText(std::to_string(DVR::AdBreakBeforeIsRewardRv.Value()));
    View().Show();

    if (withVideo) {
        AnalyticsController::TrackDesignEvent(Format("AdBreakwithRV:Available:Available_{0}", Occurrence.Get()));
        rvButton->StopCheck();
        rvButton->SetLoading();
        rvButton->StartCheck();
    } else {
        tween::KillAll(*countdownBar);
        countdownBar->fillAmount = 0;
        // The bar is for show: the timer below, of the same 5 real seconds, is what accepts.
        tween::Field(*countdownBar, countdownBar->fillAmount, 1, AcceptSeconds).With(Ease::Linear).RealTime();
        AfterReal(AcceptSeconds, [this] { Accept(); });
    }
}

void AdBreak::Accept()
{
    // The screen takes touches until it has faded.
    if (!View().Visible())
        return;
    onAccepted();
    // The coins wait for the interstitial to close, and connecting once keeps later interstitials
    // from paying again.
    sdk::Events::Instance().onInterstitialAdClosedEvent.ConnectOnce(*this, &AdBreak::OnInterstitialClosed);
    Close();
}

void AdBreak::OnInterstitialClosed()
{
    ClaimReward(DVR::AdBreakBeforeIsReward);
}

void AdBreak::WatchVideo()
{
    if (!View().Visible())
        return;
    AdsSystem::Instance().ShowCustomReward(Placement, *this, [this](bool paid) {
        Close();
        // Unpaid, the offer closes all the same, with 0 coins and without onAccepted being called.
        ClaimReward(paid ? DVR::AdBreakBeforeIsRewardRv.Value() : 0);
        if (paid)
            AnalyticsController::TrackDesignEvent(Format("AdBreakwithRV:RvTaken:RvTaken_{0}", Occurrence.Get()));
    });
}

void AdBreak::ClaimReward(int coins)
{
    // Added before the check for the bar, which only decides whether icons fly: the coins are in
    // the wallet either way.
    Wallet::Instance().money.Add(coins);
    // Between two scenes there is no bar.
    if (coins <= 0 || !PanelManager::IsLoaded<CurrencyView>())
        return;
    CurrencyView::Of(Counter::Gold).Init();
    goldFlow->projectileAmount = coins;
    goldFlow->Flow();
}

void AdBreak::Close()
{
    // This must come before AfterReal, or it would stop the timer that switches the container off.
    // It also ends the countdown, so that a tap at 2 seconds is not followed by a second Accept at
    // 5.
    StopAllRoutines();
    View().Hide();
    AfterReal(CloseSeconds, [this] { container->SetActive(false); });
}

}  // namespace varnock::economy
