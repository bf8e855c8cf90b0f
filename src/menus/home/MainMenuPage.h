#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::liveops {
class DailyRewardsManager;
}

namespace varnock::modes {
class BaseDefenseTournamentManager;
class MetroEventManager;
}  // namespace varnock::modes

namespace varnock::menus {

class ChapterProgressPanel;
class PlayerLevelInfo;
class UI_ChapterSelection;
class UI_LevelSelection;
class UISagaMap;

// The lobby behind the Mission tab: the next campaign level, the way into it, and the entries of the other features.
// What it does for those features is in MainMenuFeatures.cpp.
class MainMenuPage : public core::Panel {
public:
    static void Build(Object& root);

    // Each Show brings the features up to date and starts the sequence of pop-ups.
    void Show();
    void Hide() { View().Hide(); }
    void UpdateView();
    void ButtonPlay();

    bool fromLoginScene = false;  // this is the first menu of the run
    Ref<ui::Rect> playButtonPointTarget;

private:
    void OnCreated() override;

    // Returns the place where the agent stands.
    ui::Rect& BuildMissionCard(ui::Parent parent);
    void BuildPlayButtons(ui::Parent parent);
    void BuildShortcuts(ui::Rect& left, ui::Rect& right);

    void StartFeatures(int mission);
    void OfferPicks(int mission);
    Routine ShowUpsell();
    void OnButtonBaseDefenseClicked();

    Ref<ui::Image> chapterIcon;
    Ref<ui::Image> targetImage;
    Ref<ui::Text> locationInfo;
    Ref<ui::Text> levelText;
    Ref<ui::Text> targetCount;
    Ref<ui::Text> bountyText;
    Ref<ui::Text> bountyAmountText;
    Ref<Object> hardLevelWarning;
    Ref<ChapterProgressPanel> chapterProgressPanel;
    Ref<PlayerLevelInfo> playerLevelInfo;
    Ref<UI_ChapterSelection> chapterSelection;
    Ref<UI_LevelSelection> levelSelection;
    Ref<UISagaMap> sagaMap;
    Ref<Object> emblem;  // in place of the map while that is switched off
    Ref<ui::Button> playButton;
    Ref<ui::Button> playHardButton;
    Ref<ui::Button> baseDefenseButton;
    Ref<modes::BaseDefenseTournamentManager> baseDefenseTournamentManager;
    Ref<modes::MetroEventManager> metroEventManager;

    Ref<liveops::DailyRewardsManager> dailyRewardsManager;
    RoutineHandle upsell;
};

}  // namespace varnock::menus
