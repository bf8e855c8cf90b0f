#pragma once

#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
}

namespace varnock::menus {

// The main menu's badge of the player's path: level, experience and the next reward. A new badge counts up from what
// the last one showed, so a level-up is seen when the menu comes back after a win.
class PlayerLevelInfo : public ui::Widget<PlayerLevelInfo> {
public:
    static PlayerLevelInfo& Create(ui::Parent parent, std::string_view name);

    void UpdateUI();

private:
    static constexpr float SfxInterval = 0.1f;

    void OnFirstRun() override;
    void Begin();
    void Refresh(int level, int exp);
    Routine Progress(int level, int exp);
    void DrawBar(float value, bool silent);
    void DrawBadge(int level, int exp, bool silent);

    Ref<ui::Text> levelText;
    Ref<ui::Text> expText;
    Ref<ui::Box> expBar;
    Ref<ui::Image> rewardIconImage;
    Ref<Object> claimObject;
    Ref<ui::Button> playerPathButton;
    Ref<core::ObjectFlow> expFlow;

    int lastLevel = 1;
    int lastExp = 0;
    int targetExp = 0;
    double lastSfxTime = 0;
    bool started = false;
    RoutineHandle expProgress;
};

}  // namespace varnock::menus
