#include "core/state/Settings.h"
#include "core/ui/PanelManager.h"
#include "menus/settings/SettingsPage.h"
#include "support/PlayTest.h"

#include <clocale>

namespace varnock::menus {
namespace {

struct SettingsPanelTest : PlayTest {
    static ui::Slider& Slider(std::string_view name)
    {
        return *core::PanelManager::Get<SettingsPage>()->GetObject().Find(name)->Get<ui::Slider>();
    }
};

// The slider spans half to one and a half times the starting sensitivity; a value keeps two decimals at most, is
// written with a point whatever the device's language, and is saved at once.
TEST_F(SettingsPanelTest, SensitivityKeepsTwoDecimalsAndIsSavedAtOnce)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    OpenMenu();
    Play({"tap MainMenuPage/settingsButton", "wait 1"});
    auto& settings = core::Settings::Instance();
    ui::Slider& pistol = Slider("pistolSensitivitySlider");

    pistol.SetValue(10.3456f);
    EXPECT_EQ(settings.pistolSensitivity.Get(), 10.35f);
    Play({"expect-text 10.35", "expect settings_data.pSensitivity == 10.35"});
    for (auto [wanted, kept] : {std::pair{1.f, 4.f}, {30.f, 12.f}}) {
        pistol.SetValue(wanted);
        EXPECT_EQ(settings.pistolSensitivity.Get(), kept) << wanted;
    }

    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace varnock::menus
