#pragma once

#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class SettingButton;
}

namespace varnock::menus {

// The sliders and switches that the settings and the pause screen share. Every change is saved at once.
class SettingsPanel : public Component {
public:
    static SettingsPanel& Create(ui::Parent parent);

    // Sets the controls to the player's settings.
    void Show();
    void Hide() { isVisible = false; }

private:
    struct Sensitivity {
        SharedRef<float> value;
        Ref<ui::Slider> slider;
        Ref<ui::Text> valueText;
    };
    struct Switch {
        SharedRef<bool> value;
        Ref<core::SettingButton> toggle;
    };

    void AddSensitivity(std::string_view name, std::string_view key, const std::string& icon, SharedRef<float> value);
    void AddSwitch(std::string_view name, std::string_view key, const std::string& symbol, SharedRef<bool> value);
    static void SetSensitivity(const Sensitivity& sensitivity, float value);

    std::vector<Sensitivity> sensitivities;
    std::vector<Switch> switches;
    bool isVisible = false;
};

}  // namespace varnock::menus
