#pragma once

#include "core/ui/PanelView.h"

namespace varnock::menus {

class SettingsPanel;

// Stops the level for as long as it is shown.
class PausePage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void Continue();
    void BackToMenu();

    Ref<Object> content;
    Ref<SettingsPanel> settingsPanel;
};

}  // namespace varnock::menus
