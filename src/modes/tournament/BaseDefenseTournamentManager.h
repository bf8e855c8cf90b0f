#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"
#include "modes/tournament/BaseDefenseTournament.h"

namespace varnock::core {
class ObjectFlow;
class UI_SuitcaseOpening_Panel;
}  // namespace varnock::core

namespace varnock::modes {

class UI_BaseDefenseTournament_Button;
class UI_BaseDefenseTournament_Panel;

// Runs the tournament while the menu is loaded and puts its screens up. The main menu and the base-defense page both
// call Init and then OnMainMenuLoaded whenever they show.
class BaseDefenseTournamentManager : public Component, public SceneInstance<BaseDefenseTournamentManager> {
public:
    // Also makes the main menu's way into base defense, which wears the player's division and the week's countdown.
    static BaseDefenseTournamentManager& Create(ui::Parent shortcuts);

    void Init();
    void OnMainMenuLoaded();
    void OnBaseDefenseOpened();
    // Logs the configuration that the tournament runs with, indented, for a designer to edit.
    static void GenerateJson();

    Ref<ui::Button> baseDefenseTournamentButton;
    Ref<UI_BaseDefenseTournament_Button> leaderboardButton;  // the page's, while there is one

private:
    void OnCreated() override;
    void OnUpdate() override;
    void UpdateTournament();
    void ShowDivision();
    void ShowTimers();
    void ShowNotification(bool lit);
    void ShowPromotion();
    void ScoreCachedPoints();
    void OnLeaderboardButtonClick();
    void ShowTournamentEndRewards();
    void ClaimReward(BaseDefenseTournamentRewards prize);

    BaseDefenseTournament tournament;
    Ref<UI_BaseDefenseTournament_Panel> panel;
    Ref<core::UI_SuitcaseOpening_Panel> suitcase;
    Ref<core::ObjectFlow> pointsFlow;
    Ref<ui::Image> shortcutDivision;
    Ref<ui::Text> shortcutTimer;
    Ref<Object> shortcutNotification;
    bool raceEnabled = false;
    bool isBaseDefenseOpen = false;
    float sinceLastTick = 0;
};

}  // namespace varnock::modes
