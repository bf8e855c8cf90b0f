#pragma once

#include "combat/hud/TargetInfoViews.h"

namespace varnock::combat {

class LevelController;

// What lies over a level while it is played: the pause button, the targets, the player's state and the announcements.
class GameHudManager : public core::Panel {
public:
    static void Build(Object& root);

    void Init(LevelController& level);
    void Show();
    void Hide() { View().Hide(); }

    Ref<TargetInfoHUD> targetInfoHUD;
    Ref<ui::Button> pauseButton;

private:
    void OnAlarmStateChange(bool on);
    void OnBulletTimeChange(bool on);
    void OnKill();
    void OnWaveStart(int wave);
    void OnWaveEnd(int wave);
    void Announce(const std::string& text, float realSeconds);

    Ref<ui::Text> waveText;
    Ref<ui::Text> announcementText;
    Ref<Object> specialLevelEnemyInfo;
    Ref<ui::Text> killSeriesIndicator;

    RoutineHandle announcementEnd;
    Tween alarmSequence;
    std::optional<double> lastKillTime;
    int multikillCount = 0;  // kills in the running series, less one
};

// Builds the canvas of the scene "Game" with all its screens.
GameHudManager& BuildHud(Object& scene);

}  // namespace varnock::combat
