/*
 * Turns a click into a reward, paid by a ticket when one is usable and otherwise by a rewarded
 * video. Refresh chooses the icon, decides whether the button can be pressed and reports new video
 * offers; it runs again on changes in the proxy's videos or the ticket count. The video's outcome
 * comes back through events of the shared proxy, so isWatching marks the button that started it.
 */
#include "meta/chestroom/UIRewardVideoButton.h"

#include "core/save/Stored.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/PelkPlinthProxy.h"
#include "sdk/analytics/Analytics.h"
#include "theme/Theme.h"

namespace varnock::meta {

namespace {

using sdk::PelkPlinthProxy;

// Null unless a ticket can stand in for the video.
CurrencyData* UsableTickets()
{
    auto& service = MetaServices::RewardVideoService();
    auto& tickets = service.rvTickets;
    // Asked anew at each use, since the count may have changed after the icon was drawn.
    return service.skipRewardedVideoWithTickets && tickets && tickets->value.Value() > 0 ? &*tickets : nullptr;
}

}  // namespace

UIRewardVideoButton& UIRewardVideoButton::Create(ui::Parent parent, std::string_view name, std::string_view key)
{
    auto& root = ui::AddRect(parent, "videoOffer").Height(theme::ButtonHeight);
    auto& offer = root.GetObject().Add<UIRewardVideoButton>();
    offer.button = theme::VideoButton(root, name, key);
    offer.spinner = theme::Spinner(root, 90).Place(ui::Anchor::Right, {-theme::Gap, 0}).GetObject();
    return offer;
}

void UIRewardVideoButton::OnCreated()
{
    button->onClick.Connect(*this, &UIRewardVideoButton::OnClick);
    auto& events = PelkPlinthProxy::Events();
    events.onRewardedVideoAvailabilityChangedEvent.Connect(*this, &UIRewardVideoButton::Refresh);
    events.onRewardedVideoAdStartedEvent.Connect(*this, &UIRewardVideoButton::Refresh);
    events.onRewardedVideoAdRewardedEvent.Connect(*this, [this] {
        // Other buttons hear this event too. Clearing the flag while testing it also limits one
        // video to one reward.
        if (std::exchange(isWatching, false))
            onRewardedVideoAdRewardedCallback.Raise();
    });
    events.onRewardedVideoAdClosedEvent.Connect(*this, [this] {
        isWatching = false;
        // Brings the button back after OnClick disabled it, if another video is available.
        Refresh();
    });
    // Tickets are optional, so without them there is nothing to listen to.
    if (const auto& tickets = MetaServices::RewardVideoService().rvTickets)
        tickets->value.OnValueChange().Connect(*this, &UIRewardVideoButton::Refresh);
}

void UIRewardVideoButton::OnEnabled()
{
    Refresh();
}

void UIRewardVideoButton::Refresh()
{
    const CurrencyData* tickets = UsableTickets();
    theme::SetIcon(*button, tickets ? tickets->icon : "symbol:play_circle_filled");
    SetAvailable(tickets || PelkPlinthProxy::Instance().IsRewardedVideoAdAvailable());
    const bool offersVideo = !tickets && button->interactable && button->GetObject().IsActive();
    // Reports only the change from not offered to offered, so repeated refreshes count as one
    // offer. A ticket is not a video offer and resets the flag.
    if (!std::exchange(informedOffered, offersVideo) && offersVideo)
        sdk::Analytics::RewardedAdSuggested(placement);
}

void UIRewardVideoButton::SetAvailable(bool available)
{
    using enum ButtonDisableMode;
    // In the mode Nothing the button stays pressable without a video; in Hide it vanishes, and
    // only DisableWithSpinner shows the spinner.
    button->interactable = available || buttonDisableMode == Nothing;
    button->GetObject().SetActive(available || buttonDisableMode != Hide);
    spinner->SetActive(!available && buttonDisableMode == DisableWithSpinner);
    informedOffered &= button->interactable;
}

void UIRewardVideoButton::OnClick()
{
    if (CurrencyData* tickets = UsableTickets()) {
        // Lives until the return is done, so it spans both the spending and the listeners that pay
        // the reward.
        const core::Stored::Claim spend;  // the ticket goes to disk with what it pays
        tickets->value.Add(-1);
        return onRewardedVideoAdRewardedCallback.Raise();
    }
    SetAvailable(false);
    // Set before the video is requested, so an event raised during that call already finds it.
    isWatching = true;
    PelkPlinthProxy::Instance().ShowRewardedVideoAd(placement);
}

}  // namespace varnock::meta
