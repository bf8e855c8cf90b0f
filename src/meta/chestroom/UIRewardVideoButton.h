#pragma once

#include "engine/ui/Controls.h"

namespace varnock::meta {

// Offers something for a video, which it shows itself through the SDK's proxy, or for a ticket where those are used.
class UIRewardVideoButton : public Component {
public:
    // What the button does while no video can be shown.
    enum class ButtonDisableMode { Nothing, Disable, Hide, DisableWithSpinner };

    static UIRewardVideoButton& Create(ui::Parent parent, std::string_view name, std::string_view key);

    std::string placement;
    ButtonDisableMode buttonDisableMode = ButtonDisableMode::DisableWithSpinner;
    Signal<> onRewardedVideoAdRewardedCallback;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void Refresh();
    void SetAvailable(bool available);
    void OnClick();

    Ref<ui::Button> button;
    Ref<Object> spinner;
    bool informedOffered = false;
    bool isWatching = false;
};

}  // namespace varnock::meta
