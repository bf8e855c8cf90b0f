/*
 * Opens the subscription screen on a press or by itself, and stores the time from which the
 * cooldown runs. The button's object and the screen take turns: opening switches the button off,
 * and closing switches it on again. That enabling starts the next wait for the cooldown.
 */
#include "meta/subscription/UISubscriptionScreenButton.h"

#include "core/save/Stored.h"
#include "meta/runtime/MetaServices.h"

namespace varnock::meta {

namespace {

constexpr auto LastOpenedKey = "VIPScreen_LastOpenedTime";
constexpr auto PackageId = Package::VIPScreen.Id;

}  // namespace

void UISubscriptionScreenButton::OnCreated()
{
    GetObject().Get<ui::Button>()->onClick.Connect(*this, [this] {
        MetaServices::PackageAnalyticsTriggered(PackageId);
        OpenScreen();
    });
    if (const auto stored = core::Stored::LoadDate(LastOpenedKey, core::Stored::DateForm::Ticks))
        lastOpenedTime = *stored;
    else
        SetLastOpenedTime();

    MetaServices::PackageAnalyticsInstalled(PackageId);
    MetaServices::PackageAnalyticsEnabled(PackageId, config.enabled);
    if (!config.popupEnabled || (!CanAutoOpen() && !config.shownOnLaunch))
        MetaServices::PackageAnalyticsSuggested(PackageId, true);
}

void UISubscriptionScreenButton::OnEnabled()
{
    if (!config.enabled) {
        screen->OnCloseAnimationOver();
        return GetObject().SetActive(false);
    }
    if (!screen->IsInitialized()) {
        // Connected before `Initialize`, which may raise the signal within the call. This opening
        // does not wait for the cooldown.
        if (config.popupEnabled && config.shownOnLaunch)
            screen->Initialized.Connect(*this, &UISubscriptionScreenButton::OpenScreen);
        screen->Initialize();
    }
    // An opening within `Initialize` has switched this object off, and then no wait may start.
    if (config.popupEnabled && GetObject().IsActive())
        Start(CheckAutoOpen());
}

void UISubscriptionScreenButton::OnDisabled()
{
    // Otherwise a screen opened by a press before the prices came would be opened again when they
    // arrive.
    if (screen)
        screen->Initialized.Disconnect(*this);
    MetaServices::PackageAnalyticsSuggested(PackageId, false);
}

bool UISubscriptionScreenButton::CanAutoOpen() const
{
    return config.popupEnabled && (DateTime::Now() - lastOpenedTime).TotalSeconds() >= config.cooldown;
}

Routine UISubscriptionScreenButton::CheckAutoOpen()
{
    while (!CanAutoOpen())
        co_await Seconds(1);
    OpenScreen();
}

void UISubscriptionScreenButton::OpenScreen()
{
    screen->Closed.ConnectOnce(*this, &UISubscriptionScreenButton::OnScreenClosed);
    screen->Open();
    GetObject().SetActive(false);
}

void UISubscriptionScreenButton::OnScreenClosed()
{
    // First, because the button checks the cooldown as soon as it is active.
    SetLastOpenedTime();
    GetObject().SetActive(true);
    MetaServices::PackageAnalyticsSuggested(PackageId, true);
}

// Despite the name this is the time of the last closing, or of the creation that found nothing
// stored. With a cooldown of 60, 45 seconds later is too early to open and 60 is enough.
void UISubscriptionScreenButton::SetLastOpenedTime()
{
    lastOpenedTime = DateTime::Now();
    core::Stored::SaveDate(LastOpenedKey, lastOpenedTime, core::Stored::DateForm::Ticks);
}

}  // namespace varnock::meta
