#pragma once

#include "meta/subscription/UISubscriptionScreen.h"

namespace varnock::meta {

struct SubscriptionScreenConfig {
    bool enabled = true;
    bool popupEnabled = true;  // it may open the screen by itself
    float cooldown = 60;       // seconds from the last closing
    bool shownOnLaunch = true;
};

// Makes the button on its object an entry that opens the screen, and does so by itself after each cooldown. It knows
// nothing of who has subscribed, which is why the main menu has economy::VIPMainMenuButton instead.
class UISubscriptionScreenButton : public Component {
public:
    UISubscriptionScreenButton(UISubscriptionScreen& screen, SubscriptionScreenConfig config)
        : screen(screen), config(config)
    {}

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool CanAutoOpen() const;
    Routine CheckAutoOpen();
    void OpenScreen();
    void OnScreenClosed();
    void SetLastOpenedTime();

    Ref<UISubscriptionScreen> screen;
    SubscriptionScreenConfig config;
    DateTime lastOpenedTime;
};

}  // namespace varnock::meta
