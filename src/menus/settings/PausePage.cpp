#include "menus/settings/PausePage.h"

#include "combat/flow/GameManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Scenes.h"
#include "menus/settings/SettingsPanel.h"
#include "theme/Theme.h"

namespace varnock::menus {

namespace {

using UpdateMode = camera::BlendController::UpdateMode;

void SetCameraUpdate(UpdateMode mode)
{
    Scenes::First<camera::BlendController>()->updateMode = mode;
}

}  // namespace

void PausePage::Build(Object& root)
{
    auto& page = root.Add<PausePage>();
    const theme::Screen popup = theme::Popup(root, "settings_paused");
    page.content = popup.frame.GetObject();
    page.settingsPanel = SettingsPanel::Create(popup.body);
    theme::OutsideButton(popup, "exitTouchArea").onClick.Connect(page, &PausePage::Continue);
    theme::Button(popup.footer, "resumeButton", "settings_resume").onClick.Connect(page, &PausePage::Continue);
    theme::SmallButton(popup.footer, "backToMenuButton", "back_to_menu").onClick.Connect(page, &PausePage::BackToMenu);
}

void PausePage::Show()
{
    View().CanvasGroup().interactable = true;
    View().Show();
    theme::PopIn(*content);
    settingsPanel->Show();
    SetCameraUpdate(UpdateMode::FixedStep);
    combat::GameManager::Instance()->PauseGame();
}

void PausePage::Hide()
{
    SetCameraUpdate(UpdateMode::Smart);
    // A second tap during the fade must not leave the level twice.
    View().CanvasGroup().interactable = false;
    View().Hide();
    settingsPanel->Hide();
}

void PausePage::Continue()
{
    Hide();
    combat::GameManager::Instance()->UnpauseGame();
}

void PausePage::BackToMenu()
{
    Hide();
    combat::GameManager::Instance()->BackToMenu(true);
}

}  // namespace varnock::menus
