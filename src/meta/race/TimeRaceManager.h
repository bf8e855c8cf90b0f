#pragma once

#include "engine/Runtime.h"
#include "engine/ui/Rect.h"

namespace varnock::core {
class ObjectFlow;
class UI_SuitcaseOpening_Panel;
}  // namespace varnock::core

namespace varnock::meta {

class UI_TimeRacePanel;

// Runs the race's clock while the menu is loaded, and shows what comes of it.
class TimeRaceManager : public Component, public SceneInstance<TimeRaceManager> {
public:
    static void Create(ui::Parent canvas);
    // For each headshot of the player's, in a level.
    static void OnHeadshot();

    // Both at each showing of the main menu. Init reads the remote values.
    void Init();
    void OnMainMenuLoaded(int missionIndex);

    // From the menu's button.
    void Open();
    void ClaimReward();

private:
    Routine RunClock();
    void Tick();
    void ShowPanel();
    void CheckMoreCoinsRV();
    Routine Celebrate(int headshots);

    Ref<UI_TimeRacePanel> timeRaceUI;
    Ref<core::UI_SuitcaseOpening_Panel> suitcaseRewardPopup;
    Ref<core::ObjectFlow> coinFlow;
    RoutineHandle clock;
    bool raceEnabled = false;
};

}  // namespace varnock::meta
