/*
 * Offers revive kits, either free or in return for a video, and plays their flight to the currency
 * bar. Show decides which of the two buttons is visible. The free button starts Claim directly,
 * and the video button gets there through RequestVideo once the ad has paid. Claim credits and
 * saves the kits before anything is animated, then closes the page when the icons have landed.
 * Skipping goes straight to Hide.
 */
#include "economy/prompts/ReviveKitUpsellPage.h"

#include "core/analytics/AnalyticsController.h"
#include "core/save/DataManager.h"
#include "core/save/Stored.h"
#include "core/sound/SoundManager.h"
#include "core/state/Progress.h"
#include "core/state/Tuning.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelManager.h"
#include "core/ui/RewardedButton.h"
#include "economy/ads/AdsSystem.h"
#include "theme/Theme.h"

namespace varnock::economy {

void ReviveKitUpsellPage::Build(Object& root)
{
    auto& page = root.Add<ReviveKitUpsellPage>();
    const theme::Screen popup = theme::Popup(root, "hard_level", theme::Tone::Danger);
    theme::Prize(popup.body, "icons/revive_kit", 520, theme::color::Confirm);
    page.rewardAmountText = theme::Hero(popup.body);
    theme::Sentence(popup.body, "revive_upsell_hint");

    // The slot keeps its height, so that the card holds still as buttons come and go.
    auto& buttons = ui::AddColumn(popup.footer, "buttons", {.spacing = theme::Gap});
    buttons.Height(theme::ButtonHeight + theme::Gap + theme::TouchSize);
    page.rewardedButton = core::RewardedButton::Create(buttons, "rewardedButton", "claim");
    page.claimButton = theme::Button(buttons, "claimButton", "free");
    page.skipButton = theme::QuietButton(buttons, "skipButton", "no_thanks");
    page.reviveKitFlow = core::ObjectFlow::Create(root, "reviveKitFlow", core::Counter::ReviveKit);

    page.rewardedButton->Init([&page] { page.RequestVideo(); }, AdsSystem::ReviveKit);
    page.claimButton->onClick.Connect(page, [&page] { page.Start(page.Claim()); });
    page.skipButton->onClick.Connect(page, &ReviveKitUpsellPage::Hide);
}

void ReviveKitUpsellPage::Show()
{
    const auto& tuning = core::Tuning::Instance();
    rewardAmountText->SetText(Format("+{0}", tuning.reviveKitReward.Get()));
    View().Show();

    // The flag stands for the free offer being still open. Claim clears it, so later visits show
    // the video button instead.
    const bool isFree = core::Progress::Instance().hasReviveTutorial;
    claimButton->GetObject().SetActive(isFree);
    rewardedButton->GetObject().SetActive(!isFree);
    rewardedButton->StartCheck();
    skipButton->GetObject().SetActive(false);
    // The handle is kept so that Claim can cancel the delay.
    skipDelay = AfterReal(tuning.rewardedSkipDelay, [this] { skipButton->GetObject().SetActive(true); });
}

void ReviveKitUpsellPage::Hide()
{
    // Keeps the buttons from being tapped during the fade.
    View().CanvasGroup().interactable = false;
    View().Hide();
}

void ReviveKitUpsellPage::RequestVideo()
{
    AdsSystem::Instance().ShowCustomReward(AdsSystem::ReviveKit, *this, [this](bool paid) {
        // An ad that did not pay changes nothing, and the page stays as it was.
        if (paid)
            Start(Claim());
    });
}

// Both ways of claiming end here. The kits are in the wallet before the first wait, so a game
// closed during the animation does not lose them.
Routine ReviveKitUpsellPage::Claim()
{
    constexpr float pause = 0.25f;
    const int kits = core::Tuning::Instance().reviveKitReward;
    {
        // The kits and the end of the free offer reach the disk in one write.
        const core::Stored::Claim claim;
        core::Wallet::Instance().reviveKitAmount.Add(kits);
        core::Progress::Instance().hasReviveTutorial.Set(false);
        core::DataManager::Instance().SavePlayerData(true);
        core::AnalyticsController::TrackResourceEvent(core::ResourceFlowType::Source, "soft", kits, "revive_kit",
                                                      "revive_kit_upsell");
    }
    // If left running, the delay would bring the skip button back in the middle of the animation.
    skipDelay.Stop();
    // With all three buttons gone, the kits cannot be claimed a second time while the icons fly.
    for (Object* button : {&rewardedButton->GetObject(), &claimButton->GetObject(), &skipButton->GetObject()})
        button->SetActive(false);
    co_await Seconds(pause);

    const Ref<core::CurrencyView> bar = core::PanelManager::Get<core::CurrencyView>();
    bar->Show();
    reviveKitFlow->FlowToBar(kits);
    core::SoundManager::PlaySoundEffect("reward_pop");
    // The bar is where the icons are heading, so it stays until they have arrived.
    co_await Until([this] { return !reviveKitFlow->IsFlying(); });
    co_await Seconds(pause);
    bar->Hide();
    Hide();
}

}  // namespace varnock::economy
