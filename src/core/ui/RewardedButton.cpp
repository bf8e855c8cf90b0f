/*
 * Keeps a button in step with the supply of rewarded videos. Create builds two faces under one
 * button, and Poll picks one of them through SetLoaded or SetLoading. Both go through SwitchTo,
 * which changes the face and the click handler together, so a click is answered according to the
 * look on show.
 */
#include "core/ui/RewardedButton.h"

#include "core/sound/SoundManager.h"
#include "core/ui/LineInfo.h"
#include "sdk/PelkPlinth.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::core {

namespace {

constexpr float statusUpdateInterval = 1;

}  // namespace

bool RewardedButton::IsVideoAvailable()
{
    const auto& bridge = sdk::PelkPlinth::Bridge();
    return bridge.IsHighValueRewardedVideoAdAvailable() || bridge.IsRewardedVideoAdAvailable();
}

RewardedButton& RewardedButton::Create(ui::Parent parent, std::string_view name, std::string_view key, Look look)
{
    float height = look == Look::Full ? theme::ButtonHeight : theme::SmallButtonHeight;
    ui::Button& button = ui::AddButton(parent, name).Height(height);
    auto& self = button.GetObject().Add<RewardedButton>();
    self.button = button;

    auto& ready = ui::AddRect(button, "adReadyParent");
    self.label = theme::ButtonFace(ready, theme::Tone::Confirm, "symbol:play_circle_filled", height).SetKey(key);
    self.adReadyParent = ready.GetObject();

    auto& waiting = ui::AddRect(button, "adNotReadyParent");
    auto& waitingLabel = theme::ButtonFace(waiting, theme::Tone::Plain, {}, height).SetKey("loading");
    // Index 0 puts the spinner ahead of the label that was added before it.
    theme::Spinner(*waitingLabel.GetObject().Parent(), height * 0.4f).GetObject().SetSiblingIndex(0);
    self.adNotReadyParent = waiting.GetObject();

    // With both faces off, the first SwitchTo finds its face inactive and so connects a handler,
    // whichever face it is.
    self.adReadyParent->SetActive(false);
    self.adNotReadyParent->SetActive(false);
    return self;
}

void RewardedButton::Init(std::function<void()> callback, std::string placement)
{
    rewardedCallback = std::move(callback);
    placementID = std::move(placement);
}

void RewardedButton::StartCheck()
{
    // The handle keeps a second call from starting another loop beside the running one.
    if (GetObject().IsActive() && !polling)
        polling = Start(Poll());
}

void RewardedButton::SetLoaded()
{
    // SwitchTo returns true only when the face changes, so the suggestion is reported once per
    // appearance and not at each poll.
    if (SwitchTo(*adReadyParent, *adNotReadyParent, &RewardedButton::OnClickReadyButton))
        sdk::Analytics::RewardedAdSuggested(placementID);
}

void RewardedButton::SetLoading()
{
    SwitchTo(*adNotReadyParent, *adReadyParent, &RewardedButton::OnClickNotReadyButton);
}

Routine RewardedButton::Poll()
{
    while (true) {
        // Checking before waiting gives the button a face without a second's delay.
        IsVideoAvailable() ? SetLoaded() : SetLoading();
        co_await RealSeconds(statusUpdateInterval);
    }
}

bool RewardedButton::SwitchTo(Object& shown, Object& hidden, void (RewardedButton::*onClick)())
{
    if (shown.IsActiveSelf())
        return false;
    shown.SetActive(true);
    hidden.SetActive(false);
    // This drops every listener of the button, so one connected from outside lasts only until the
    // next switch.
    button->onClick.Clear();
    button->onClick.Connect(*this, onClick);
    return true;
}

void RewardedButton::OnClickReadyButton()
{
    // A copy, because the callback may call Init.
    if (auto callback = rewardedCallback)
        callback();
    StopCheck();
    SoundManager::PlaySoundEffect("ui_click");
}

void RewardedButton::OnClickNotReadyButton()
{
    LineInfo::Show(Translate("ad_is_loading"));
}

}  // namespace varnock::core
