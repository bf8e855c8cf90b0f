#include "menus/settings/SettingsPanel.h"

#include "core/save/DataManager.h"
#include "core/sound/SoundManager.h"
#include "core/state/Settings.h"
#include "core/ui/Widgets.h"
#include "platform/Device.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

constexpr float sensitivitySpan = 0.5f;  // of the initial value, to either side
constexpr float mostSensitivity = 20;

}  // namespace

SettingsPanel& SettingsPanel::Create(ui::Parent parent)
{
    auto& panel = ui::AddColumn(parent, "settingsPanel", {.spacing = 20}).GetObject().Add<SettingsPanel>();
    auto& settings = core::Settings::Instance();
    panel.AddSensitivity("pistolSensitivitySlider", "settings_pistol", "hud/pistol", settings.pistolSensitivity);
    panel.AddSensitivity("sniperSensitivitySlider", "settings_sniper", "hud/sniper", settings.sniperSensitivity);
    panel.AddSwitch("musicToggle", "settings_music", "music_note", settings.isMusicOn);
    panel.AddSwitch("soundToggle", "settings_sound", "volume_up", settings.isSoundOn);
    panel.AddSwitch("vibrationsToggle", "settings_vibration", "vibration", settings.isVibrationOn);
    panel.switches.back().toggle->onValueChanged.Connect(panel, [](bool on) { platform::Haptics::SetEnabled(on); });
    panel.AddSwitch("powerSaveToggle", "settings_power_save", "battery_charging_full", settings.isHighFPS);
    return panel;
}

void SettingsPanel::AddSensitivity(std::string_view name, std::string_view key, const std::string& icon,
                                   SharedRef<float> value)
{
    auto& card = theme::Card(*this, "sensitivity").Column({.padding = {40, 20, 40, 0}});
    auto& heading = ui::AddRow(card, "heading", {.spacing = 24});
    theme::Picture(heading, icon, 76).color = theme::color::Muted;
    theme::Sentence(heading, key).Align(ui::Anchor::Left).Flex();
    const Sensitivity sensitivity{value, theme::Slider(card, name), theme::Heading(heading)};

    const float initial = value->Initial();
    sensitivity.slider->SetRange(initial - initial * sensitivitySpan, initial + initial * sensitivitySpan);
    sensitivity.slider->onValueChanged.Connect(*this, [sensitivity](float now) { SetSensitivity(sensitivity, now); });
    sensitivities.push_back(sensitivity);
}

void SettingsPanel::AddSwitch(std::string_view name, std::string_view key, const std::string& symbol,
                              SharedRef<bool> value)
{
    auto& toggle = core::SettingButton::Create(theme::StatLine(*this, symbol, key).root.Height(160), name);
    toggle.onValueChanged.Connect(*this, [this, value](bool on) {
        value->Set(on);
        if (!isVisible)
            return;
        core::SoundManager::PlaySoundEffect("ui_click");
        core::DataManager::Instance().SaveSettingsData(true);
    });
    switches.push_back({value, toggle});
}

void SettingsPanel::SetSensitivity(const Sensitivity& sensitivity, float value)
{
    const auto rounded = static_cast<float>(ParseDouble(FormatNumber(value, "0.##")).value_or(0));
    const float next = std::clamp(rounded, 0.f, mostSensitivity);
    const bool isChange = next != *sensitivity.value;
    sensitivity.value->Set(next);
    sensitivity.valueText->SetText(FormatNumber(next, "0.##"));
    sensitivity.slider->SetValue(next);
    if (isChange)
        core::DataManager::Instance().SaveSettingsData(true);
}

void SettingsPanel::Show()
{
    for (const Sensitivity& sensitivity : sensitivities)
        SetSensitivity(sensitivity, *sensitivity.value);
    for (const Switch& each : switches)
        each.toggle->SetIsOn(*each.value);
    isVisible = true;
}

}  // namespace varnock::menus
