#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::menus {

class SettingsPanel;

// A button for each language; the choice takes effect at once.
class LanguagePanel : public core::Panel {
public:
    static LanguagePanel& Create(ui::Parent parent);

    void Show();
    void Hide() { View().Hide(); }

private:
    void MarkCurrent();

    Ref<Object> content;
    std::vector<Ref<ui::Button>> buttons;  // in the order of `languages`
};

// The main menu's settings. It is part of the menu's scene from the start, because restored purchases are granted
// while it exists.
class SettingsPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void OnFirstRun() override;

    Ref<Object> content;
    Ref<SettingsPanel> settingsPanel;
    Ref<LanguagePanel> languagePanel;
    Ref<ui::Button> languageButton;
};

}  // namespace varnock::menus
